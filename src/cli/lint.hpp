// `antariksa lint`: checks a folder of scene files before anything runs them.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/data/scene_file.hpp"

namespace antariksa {

// Everything the loader would refuse, and the author mistakes that the components would
// trip over at run time: value lists shorter than their key lists, indexes outside their
// lists, scene names that no file bears, fixed object names that no scene holds, and files and
// folders that the folder's indexes (when it has one) leave out or name without them. The
// engine supplies the registered component types; nothing is attached to its world.
// `folder_readable`, when given, tells whether the folder itself could be listed.
std::vector<SceneProblem> lint_scene_folder(Engine& engine, const std::filesystem::path& folder,
                                            bool* folder_readable = nullptr);

// Prints each problem as "file: /json/path: message"; returns 0 when there is none, 1 when
// there are, and 2 when the folder cannot be read.
int run_lint(Engine& engine, const std::filesystem::path& folder, std::ostream& out);

}  // namespace antariksa
