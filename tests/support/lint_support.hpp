// Lints one scene file in a folder of its own and gives back what the linter says of it.
#pragma once

#include <string>
#include <vector>

#include "cli/lint.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {

// "where: reason" for each problem of the scene.
inline std::vector<std::string> lint_problems(Engine& engine, const std::string& scene) {
  samples::SceneFolderFixture folder;
  folder.write("scene.json", scene);
  std::vector<std::string> out;
  for (const SceneProblem& problem : lint_scene_folder(engine, folder.path())) {
    out.push_back(problem.where + ": " + problem.reason);
  }
  return out;
}

}  // namespace antariksa
