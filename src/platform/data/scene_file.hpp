// Scene files: one JSON file holds one scene, a tree of objects with their components.
//
// Loading is two passes over the document: every object and component is created detached
// from the world with its plain fields, then every reference ("#id" or a path of names from a
// root, within the same file) is resolved through a map of the file's ids and one walk of the
// built tree for the paths that references name. A file with any problem yields no objects
// at all.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/data/file_source.hpp"
#include "platform/declare/json_document.hpp"

namespace antariksa {

// Why a file was refused: where in it, and what is wrong.
struct SceneProblem {
  std::string file;
  std::string where;  // JSON path, e.g. "/objects/0/components/1/jeda"; empty for the whole file
  std::string reason;
  std::string text() const;  // "file: where: reason"
};

struct SceneDocument {
  std::string file;
  std::string name;  // the scene's name
  JsonDocument document;
};

// A JSON path one step further down: a key (escaped as in a JSON pointer) or an index.
std::string json_path(const std::string& where, const std::string& key);
std::string json_path(const std::string& where, size_t index);

// Scene files larger than this are refused unread: a lesson scene is a few kilobytes.
inline constexpr size_t kMaxSceneFileBytes = size_t{16} << 20;

// Parses a file's text and checks its outline; the problem is empty on success.
SceneDocument parse_scene(std::string file, const std::string& text, SceneProblem& problem);

// A component built from a file and the JSON path it was written at.
struct BuiltComponent {
  Component* component;
  std::string where;
};

// Everything a document describes, built detached, and every problem found in it. The
// objects are only good to look at when there are no problems.
struct BuiltScene {
  std::vector<std::unique_ptr<Object>> roots;
  std::vector<BuiltComponent> components;
  std::vector<SceneProblem> problems;
};
BuiltScene check_scene(Engine& engine, const SceneDocument& scene);

// Builds the scene's objects detached from the world, resolving every reference. On any
// problem nothing is returned and `build.error` gives the first.
SceneBuild build_scene(Engine& engine, const SceneDocument& scene);

// Every *.json file of a folder of `files` (its index aside), read in file-name order. A file
// that cannot be read, or that bears a scene name an earlier file bears, is a problem and not
// among the scenes.
struct SceneFolder {
  std::vector<SceneDocument> scenes;
  std::vector<SceneProblem> problems;
  bool readable = true;  // false: the folder or its index could not be listed (the one problem)
};
// A scene read already: the folder's file `listed` is not read again, and counts as bearing
// the scene `name`, reported as `file`.
struct SceneReadAlready {
  std::string listed, file, name;
};
SceneFolder read_scene_folder(const FileSource& files, std::string_view folder,
                              const SceneReadAlready* already = nullptr);
// The scene files of a folder on disk, read as a source of its own.
SceneFolder read_scene_folder(const std::filesystem::path& folder);

// Every scene file in the folder that builds without a problem, registered with the engine
// under its scene name; each load rebuilds the scene from the document read now. The
// problems of the files that were left out are returned.
std::vector<SceneProblem> register_scene_folder(Engine& engine, const FileSource& files,
                                                std::string_view folder);
std::vector<SceneProblem> register_scene_folder(Engine& engine,
                                                const std::filesystem::path& folder);

// A start that reads no more of the folder than its first scene needs: when the file named
// after the scene `first` ("first.json") bears that scene and builds, it alone is registered
// now, and `rest` reads, checks and registers every other file, returning their problems as
// register_scene_folder would. Otherwise the whole folder is registered now (its problems
// returned) and `rest` is empty.
struct FirstScene {
  std::vector<SceneProblem> problems;
  std::function<std::vector<SceneProblem>()> rest;
};
FirstScene register_first_scene(Engine& engine, std::shared_ptr<const FileSource> files,
                                std::string folder, const std::string& first);

}  // namespace antariksa
