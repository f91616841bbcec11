// Lints one scene file built from a list of objects, with every application component known.
#pragma once

#include <string>
#include <vector>

#include "cli/course_engine.hpp"
#include "cli/lint.hpp"
#include "platform/engine.hpp"
#include "platform/data/scene_fixtures.hpp"

namespace antariksa {

// "where: reason" for each problem, the file name left out.
inline std::vector<std::string> lint_objects(const std::string& objects) {
  const std::unique_ptr<Engine> course = course_engine({}).engine;
  Engine& engine = *course;
  samples::SceneFolderFixture folder;
  folder.write("pelajaran.json", R"({"scene": "pelajaran", "objects": [)" + objects + "]}");
  std::vector<std::string> lines;
  for (const SceneProblem& problem : lint_scene_folder(engine, folder.path())) {
    lines.push_back(problem.where + ": " + problem.reason);
  }
  return lines;
}

}  // namespace antariksa
