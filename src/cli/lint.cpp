/*
 * Lints a scene folder in two passes. The first builds every scene that could be read, keeping the
 * loader's problems and gathering the scene and object names of the whole folder. The second walks
 * the built components and compares the values written in the files with the marks on each field's
 * declaration, with the type's own checks and with the objects it looks up by name. Both passes
 * add to one list of problems, which is sorted by file at the end. The printed run turns that list
 * into an exit code.
 */
#include "cli/lint.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "cli/lint_assets.hpp"
#include "cli/lint_indexes.hpp"
#include "cli/lint_sounds.hpp"
#include "platform/engine.hpp"

namespace antariksa {

namespace {

// Only a count of exactly one takes the singular: 1 gives "1 entry", 0 gives "0 entries".
std::string amount(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What the whole folder holds, for the checks that look past one file.
struct FolderNames {
  // The list is what near names are searched in for a suggestion, while the set answers whether a
  // name exists.
  std::vector<std::string> scene_list;
  std::unordered_set<std::string> scenes;
  std::unordered_set<std::string> objects;
};

void collect_object_names(const std::vector<std::unique_ptr<Object>>& objects,
                          std::unordered_set<std::string>& names) {
  for (const auto& object : objects) {
    names.insert(object->name());
    collect_object_names(object->children(), names);
  }
}

// The first object of each name in one scene, in tree order.
using SceneObjects = std::unordered_map<std::string, const Object*>;

void collect_scene_objects(const std::vector<std::unique_ptr<Object>>& objects,
                           SceneObjects& found) {
  for (const auto& object : objects) {
    // An object is entered before its children, and `try_emplace` leaves an existing entry alone,
    // so a later object of the same name never replaces the first.
    found.try_emplace(object->name(), object.get());
    collect_scene_objects(object->children(), found);
  }
}

// The lint marks of one component's declaration, judged against the values the author wrote.
class MarkCheck {
 public:
  // Apart from the file source, the arguments are kept as references, so they must outlive the
  // check. It is made anew for each scene, since `scene` and `file` belong to one scene.
  MarkCheck(const FolderNames& names, const SceneObjects& scene, const std::string& file,
            std::shared_ptr<const FileSource> files, std::vector<SceneProblem>& problems)
      : names_(names), scene_(scene), file_(file), files_(std::move(files)), problems_(problems) {}

  // Goes through one component in three steps: the marks on its fields, the type's own checks,
  // then the objects it looks up. The marks are tested independently, so one field can give
  // several problems.
  void run(const BuiltComponent& built) {
    const Component& component = *built.component;
    const TypeInfo& type = *component.type();
    for (const FieldInfo& field : type.fields) {
      const std::string where = json_path(built.where, field.name);
      if (field.scene_name) scene_names(field.write(component), where);
      if (field.kind == FieldKind::String && !field.list) {
        const std::string value = field.write(component).get<std::string>();
        if (std::string problem = asset_problem(field, value, files_); !problem.empty()) {
          report(where, std::move(problem));
        }
      }
      if (!field.parallel_to.empty()) {
        // The field named by `parallel_to` is looked up in the same type and used without a test,
        // so a declaration must name a field that exists. The same holds for `index_into` below.
        parallel(field.write(component), type.field(field.parallel_to)->write(component), field,
                 where);
      }
      if (!field.index_into.empty()) {
        indexes(field.write(component), type.field(field.index_into)->write(component).size(),
                field.index_into, where);
      }
      if (field.calls) call_indexes(field.calls(component), field.list, where);
    }
    std::vector<LintNote> notes;
    for (const auto& check : type.lint_checks) check(component, notes);
    for (LintNote& note : notes) {
      // A note that names no field is placed at the component itself.
      report(note.field.empty() ? built.where : json_path(built.where, note.field),
             std::move(note.message));
    }
    // These names may be held by any scene of the folder, unlike those in `scene_finds`, which
    // must be in the component's own scene.
    for (const std::string& name : type.finds) {
      if (!names_.objects.contains(name)) {
        report(built.where, in_quotes(type.name) + " looks up an object named " + in_quotes(name) +
                                ", which no scene holds");
      }
    }
    for (const SceneFind& find : type.scene_finds) {
      const auto found = scene_.find(find.name);
      if (found == scene_.end()) {
        report(built.where, in_quotes(type.name) + " looks up an object named " +
                                in_quotes(find.name) + " in its scene, which holds none");
      } else if (const std::string problem = find.check ? find.check(*found->second) : "";
                 !problem.empty()) {
        report(built.where, in_quotes(type.name) + " looks up " + in_quotes(find.name) +
                                ", which " + problem);
      }
    }
  }

 private:
  void report(const std::string& where, std::string reason) {
    problems_.push_back({file_, where, std::move(reason)});
  }

  // A list is taken apart element by element, so that each wrong name is reported at its own path,
  // such as the field's path followed by 2 for the third. Whatever is not a list must be a string,
  // or `get_ref` throws.
  void scene_names(const json& value, const std::string& where) {
    if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) scene_names(value[i], json_path(where, i));
      return;
    }
    const std::string& name = value.get_ref<const std::string&>();
    if (name.empty()) {
      report(where, "no scene name given");
    } else if (!names_.scenes.contains(name)) {
      report(where, "no scene file bears the name " + in_quotes(name) +
                        did_you_mean(nearest_name(name, names_.scene_list)));
    }
  }

  void parallel(const json& values, const json& keys, const FieldInfo& field,
                const std::string& where) {
    // Extra values are accepted and only a shortage counts: 2 values for 3 keys are reported, 4
    // values for 3 keys are not.
    if (values.size() >= keys.size()) return;
    report(where, "holds " + amount(values.size(), "value", "values") + " for the " +
                      amount(keys.size(), "entry", "entries") + " of " +
                      in_quotes(field.parallel_to));
  }

  void indexes(const json& value, size_t size, const std::string& list_name,
               const std::string& where) {
    if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        indexes(value[i], size, list_name, json_path(where, i));
      }
      return;
    }
    const int64_t index = value.get<int64_t>();
    // For a list of 3 entries, 0 to 2 pass and 3 is reported. In an empty list no index passes.
    // The test for a negative index comes first, so the cast only ever sees numbers from 0 up.
    if (index >= 0 && static_cast<size_t>(index) < size) return;
    report(where, "index " + std::to_string(index) + " is outside " + in_quotes(list_name) +
                      ", which holds " + amount(size, "entry", "entries"));
  }

  // Bound calls whose argument indexes a list of the component they reach.
  void call_indexes(const std::vector<const Call*>& calls, bool listed, const std::string& where) {
    for (size_t i = 0; i < calls.size(); ++i) {
      const CallTarget target = find_call_target(*calls[i]);
      const auto* index = std::get_if<int32_t>(&calls[i]->argument);
      // Nothing is judged here unless the call reaches an operation, that operation marks its
      // argument as an index, and the argument bound is an integer.
      if (!target.operation || target.operation->index_into.empty() || !index) continue;
      const std::string& list_name = target.operation->index_into;
      const FieldInfo& list = *target.component->type()->field(list_name);
      // The size comes from the component that the call reaches, not from the one that holds the
      // call.
      const size_t size = list.write(*target.component).size();
      // A field with a single call has no position in its path, while the second call of a list is
      // reported under 1 and then "argument".
      const std::string at = listed ? json_path(where, i) : where;
      indexes(*index, size, list_name, json_path(at, "argument"));
    }
  }

  const FolderNames& names_;
  const SceneObjects& scene_;
  const std::string& file_;
  const std::shared_ptr<const FileSource> files_;
  std::vector<SceneProblem>& problems_;
};

}  // namespace

std::vector<SceneProblem> lint_scene_folder(Engine& engine, const std::filesystem::path& folder,
                                            bool* folder_readable) {
  const auto shared_files = std::make_shared<const FolderSource>(folder);
  const FolderSource& files = *shared_files;
  SceneFolder read = read_scene_folder(files, "");
  if (folder_readable) *folder_readable = read.readable;
  std::vector<SceneProblem> problems = std::move(read.problems);
  check_indexes(files, problems);
  FolderNames names;
  // The built scenes are all kept until the end, because the second pass uses their components and
  // holds plain pointers to their objects. Entry i belongs to `read.scenes[i]`.
  std::vector<BuiltScene> built;
  for (const SceneDocument& scene : read.scenes) {
    names.scene_list.push_back(scene.name);
    names.scenes.insert(scene.name);
    built.push_back(check_scene(engine, scene));
    collect_object_names(built.back().roots, names.objects);
    problems.insert(problems.end(), built.back().problems.begin(), built.back().problems.end());
  }
  SoundCheck sounds(engine.audio(), shared_files);
  // This has to wait until every scene is built: a component in the first file may name a scene or
  // an object that only the last file holds.
  for (size_t i = 0; i < built.size(); ++i) {
    SceneObjects scene;
    collect_scene_objects(built[i].roots, scene);
    MarkCheck check(names, scene, read.scenes[i].file, shared_files, problems);
    for (const BuiltComponent& component : built[i].components) {
      check.run(component);
      sounds.run(component, read.scenes[i].file, problems);
    }
  }
  // A stable sort groups the problems by file and leaves those of one file in the order they were
  // found, with the loader's ahead of the marks'.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const SceneProblem& a, const SceneProblem& b) { return a.file < b.file; });
  return problems;
}

int run_lint(Engine& engine, const std::filesystem::path& folder, std::ostream& out) {
  bool readable = true;
  const std::vector<SceneProblem> problems = lint_scene_folder(engine, folder, &readable);
  for (const SceneProblem& problem : problems) out << problem.text() << '\n';
  // An unreadable folder gives 2 whatever was found, but its problems have been printed by then.
  if (!readable) return 2;
  return problems.empty() ? 0 : 1;
}

}  // namespace antariksa
