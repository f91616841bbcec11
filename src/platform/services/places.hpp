// Where the program's own files and the user's data live on this platform. One function each,
// so that every platform answers it its own way: desktop Linux here, from the environment and
// the process, without any backend (so headless runs start no SDL); on platforms where the
// system keeps these places (Android's internal storage, the browser's storage), the backend
// that runs there defines them instead.
#pragma once

#include <filesystem>

namespace antariksa {

// The folder for the user's data, where the preference file is kept:
// $XDG_DATA_HOME/antariksa when that is an absolute path, else ~/.local/share/antariksa.
std::filesystem::path preference_folder();

// The folder that holds the running program's executable; empty when the system cannot say.
std::filesystem::path program_folder();

}  // namespace antariksa
