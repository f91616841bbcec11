// Scene files: one JSON file holds one scene, a tree of objects with their components.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine.hpp"

namespace antariksa {

// Why a file was refused: where in it, and what is wrong.
struct SceneProblem {
  std::string file;
  std::string where;  // JSON path, e.g. "/objects/0/components/1/jeda"
  std::string reason;
  std::string text() const;  // "file: where: reason"
};

struct SceneDocument {
  std::string file;
  std::string name;  // the scene's name
  json document;
};

// Reads and parses a file and checks its outline; the problem is empty on success.
SceneDocument read_scene_file(const std::filesystem::path& path, SceneProblem& problem);
SceneDocument parse_scene(std::string file, const std::string& text, SceneProblem& problem);

// Builds the scene's objects detached from the world, resolving every reference. On any
// problem nothing is returned and `build.error` says why.
SceneBuild build_scene(Engine& engine, const SceneDocument& scene);

// Every *.json scene file in `folder`, registered with the engine under its scene name.
// Files that cannot be used are not registered; their problems are returned.
std::vector<SceneProblem> register_scene_folder(Engine& engine, const std::filesystem::path& folder);

}  // namespace antariksa
