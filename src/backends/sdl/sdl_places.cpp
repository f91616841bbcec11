// The places of platforms where the system, not the environment, says where an application's
// files are (Android's internal storage, the browser's storage on the web). Desktop Linux
// answers in platform/services/places.cpp without SDL.
#include "platform/services/places.hpp"

#if !defined(__linux__) || defined(__ANDROID__)

#include <SDL.h>

namespace antariksa {

namespace {

std::filesystem::path taken(char* path) {
  if (!path) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace

std::filesystem::path preference_folder() { return taken(SDL_GetPrefPath("", "antariksa")); }

std::filesystem::path program_folder() { return taken(SDL_GetBasePath()); }

}  // namespace antariksa

#endif
