#include "platform/data/scene_file.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "platform/data/file_text.hpp"
#include "platform/data/json_text.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

namespace fs = std::filesystem;

// Deep enough for any real scene, shallow enough that building and destroying the tree
// stays well within the stack.
constexpr int kMaxDepth = 100;

const std::vector<std::string> kSceneKeys{"scene", "objects"};
// In the order in which they are applied: components before children, so that components
// come out in tree order.
enum ObjectKey { kName, kActive, kPosition, kRotation, kScale, kId, kComponents, kChildren };
const std::vector<std::string> kObjectKeys{"name",  "active", "position",   "rotation",
                                           "scale", "id",     "components", "children"};

// Hands each value of `in` whose key is among `known` to `found` with the key's index, and
// refuses the other keys.
template <class Found, class Report>
void sort_keys(JsonView in, const std::vector<std::string>& known, const std::string& where,
               const Found& found, const Report& report) {
  for (size_t i = 0; i < in.size(); ++i) {
    const JsonView::Member entry = in.member(i);
    const auto match = std::find(known.begin(), known.end(), entry.key);
    if (match == known.end()) {
      const std::string key(entry.key);
      report(json_path(where, key),
             "unknown key " + in_quotes(key) + did_you_mean(nearest_name(key, known)));
    } else {
      found(static_cast<size_t>(match - known.begin()), entry.value);
    }
  }
}

std::optional<SceneProblem> outline_problem(const std::string& file, JsonView document) {
  if (!document.is_object()) {
    return SceneProblem{file, "", "expected an object {\"scene\": name, \"objects\": [...]}"};
  }
  std::optional<SceneProblem> problem;
  sort_keys(
      document, kSceneKeys, "", [](size_t, JsonView) {},
      [&](const std::string& where, const std::string& reason) {
        if (!problem) problem = SceneProblem{file, where, reason};
      });
  if (problem) return problem;
  JsonView scene = document;
  if (!document.find("scene", scene) || !scene.is_string() || scene.string().empty()) {
    return SceneProblem{file, "/scene", "the scene needs a name, a string that is not empty"};
  }
  JsonView objects = document;
  if (!document.find("objects", objects) || !objects.is_array()) {
    return SceneProblem{file, "/objects", "the scene needs \"objects\", a list"};
  }
  return std::nullopt;
}

class Builder {
 public:
  Builder(Engine& engine, const SceneDocument& scene, bool keep_components)
      : engine_(engine), scene_(scene), keep_components_(keep_components) {}

  BuiltScene run() {
    const JsonView document = scene_.document.root();
    if (auto problem = outline_problem(scene_.file, document)) {
      built_.problems.push_back(std::move(*problem));
      return std::move(built_);
    }
    JsonView objects = document;
    document.find("objects", objects);
    built_.roots.reserve(objects.size());
    where_ = "/objects";
    for (size_t i = 0; i < objects.size(); ++i) {
      if (auto root = build_object(objects[i], i, 1)) built_.roots.push_back(std::move(root));
    }
    resolve();
    return std::move(built_);
  }

 private:
  void problem(const std::string& where, std::string reason) {
    built_.problems.push_back({scene_.file, where, std::move(reason)});
  }

  // Runs `read`, turning a value that does not fit into a problem at `where`/`key`.
  template <class Read>
  void attempt(const std::string& where, const char* key, const Read& read) {
    try {
      read();
    } catch (const FieldError& error) {
      problem(where + "/" + key, error.what());
    }
  }

  Vec3 vector(JsonView value) {
    Vec3 out;
    detail::Codec<Vec3>::read(out, value, reader_);
    return out;
  }

  // The object at `index` of the list at `where_`. `where_` is a buffer that each object
  // extends for its own JSON path and gives back as it found it, so that building costs no new
  // string per object for it.
  std::unique_ptr<Object> build_object(JsonView in, size_t index, int depth) {
    const size_t list_end = where_.size();
    where_ += '/';
    where_ += std::to_string(index);
    auto object = build_object_here(in, depth);
    where_.resize(list_end);
    return object;
  }

  std::unique_ptr<Object> build_object_here(JsonView in, int depth) {
    const std::string& where = where_;
    if (!in.is_object()) {
      problem(where, "expected an object {\"name\": ...}");
      return nullptr;
    }
    if (depth > kMaxDepth) {
      problem(where, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
      return nullptr;
    }
    std::array<std::optional<JsonView>, 8> given{};
    sort_keys(
        in, kObjectKeys, where, [&given](size_t key, JsonView value) { given[key] = value; },
        [this](const std::string& at, std::string reason) { problem(at, std::move(reason)); });
    std::string name;
    if (!given[kName] || !given[kName]->is_string()) {
      problem(where + "/name", "an object needs a name, a string");
    } else {
      name = given[kName]->string();
    }
    auto object = std::make_unique<Object>(engine_, std::move(name));

    auto field = [&](ObjectKey key, auto&& apply) {
      if (given[key]) attempt(where, kObjectKeys[key].c_str(), [&] { apply(*given[key]); });
    };
    field(kActive, [&](JsonView value) {
      bool active = true;
      detail::Codec<bool>::read(active, value, reader_);
      object->set_active(active);
    });
    field(kPosition, [&](JsonView value) { object->set_local_position(vector(value)); });
    field(kRotation,
          [&](JsonView value) { object->set_local_rotation(Quat::euler(vector(value))); });
    field(kScale, [&](JsonView value) { object->set_local_scale(vector(value)); });
    field(kId, [&](JsonView value) { add_id(value, where, *object); });
    field(kComponents, [&](JsonView value) {
      if (!value.is_array()) detail::wrong_type(value, "a list of components");
      object->reserve_components(value.size());
      for (size_t i = 0; i < value.size(); ++i) build_component(*object, value[i], where, i);
    });
    field(kChildren, [&](JsonView value) {
      if (!value.is_array()) detail::wrong_type(value, "a list of objects");
      const size_t object_end = where_.size();
      where_ += "/children";
      for (size_t i = 0; i < value.size(); ++i) {
        if (auto child = build_object(value[i], i, depth + 1)) {
          // The parent is detached, so this only links the two.
          engine_.attach(std::move(child), object.get());
        }
      }
      where_.resize(object_end);
    });
    return object;
  }

  void add_id(JsonView value, const std::string& object_where, Object& object) {
    if (!value.is_string() || value.string().empty()) {
      detail::wrong_type(value, "an id, a string that is not empty");
    }
    const auto [found, fresh] =
        ids_.try_emplace(std::string(value.string()), Identified{&object, object_where + "/id"});
    if (!fresh)
      problem(object_where + "/id",
              "the id " + value.scalar().dump() + " is taken by " + found->second.where);
  }

  // The reader's path follows the component down to each field, so that building it costs no
  // new string per field.
  void build_component(Object& object, JsonView in, const std::string& object_where, size_t index) {
    reader_.where = object_where;
    reader_.enter("components");
    reader_.enter(std::to_string(index));
    const size_t component_end = reader_.where.size();
    if (!in.is_object()) {
      problem(reader_.where, "expected a component {\"type\": name, ...}");
      return;
    }
    JsonView type_name = in;
    if (!in.find("type", type_name) || !type_name.is_string()) {
      problem(reader_.where + "/type",
              "a component needs \"type\", the name of its component type");
      return;
    }
    const std::string_view name = type_name.string();
    const TypeInfo* type = engine_.registry().find(name);
    if (!type) {
      problem(reader_.where + "/type", "unknown component " + in_quotes(std::string(name)) +
                                           did_you_mean(engine_.registry().nearest(name)));
      return;
    }
    Component& component = object.add(type->make());
    if (keep_components_) built_.components.push_back({&component, reader_.where});
    for (size_t i = 0; i < in.size(); ++i) {
      const auto [key, value] = in.member(i);
      if (key == "type") continue;
      reader_.leave(component_end);
      const FieldInfo* field = type->field(key);
      if (!field) {
        problem(json_path(reader_.where, std::string(key)),
                "unknown field " + in_quotes(std::string(key)) + " of " + in_quotes(type->name) +
                    did_you_mean(nearest_name(key, type->field_names())));
        continue;
      }
      reader_.enter(key);
      reader_.target = field->target;
      try {
        field->read(component, value, reader_);
      } catch (const FieldError& error) {
        problem(reader_.where, error.what());
      }
    }
  }

  void resolve() {
    find_referenced_paths();
    for (const PendingReference& pending : reader_.pending) {
      std::string why;
      Object* target = lookup(pending.reference, why);
      if (!target) {
        problem(reader_.place(pending.where), why);
      } else if (!pending.assign(target)) {
        problem(
            reader_.place(pending.where),
            in_quotes(target->path()) + " has no " +
                (pending.expects.empty() ? "fitting" : in_quotes(std::string(pending.expects))) +
                " component");
      }
    }
    for (const PendingCheck& check : reader_.checks) {
      if (std::string why = check.problem(); !why.empty()) {
        problem(reader_.place(check.where), std::move(why));
      }
    }
  }

  // Calls `visit` with the path of names of every built object, in tree order, until it
  // returns false.
  template <class Visit>
  void visit_paths(const Visit& visit) const {
    std::string path;
    auto walk = [&](auto& self, Object& object, bool root) -> bool {
      const size_t end = path.size();
      if (!root) path += '/';
      path += object.name();
      bool more = visit(std::string_view(path), object);
      for (size_t i = 0; more && i < object.child_count(); ++i)
        more = self(self, *object.child(i), false);
      path.resize(end);
      return more;
    };
    for (const auto& root : built_.roots) {
      if (!walk(walk, *root, true)) return;
    }
  }

  // The object at each path that a reference names (the first in tree order where several
  // bear it), found in one walk that ends once every one is found. Only the paths referred to
  // are kept, not every object's: a scene refers to few of its objects.
  void find_referenced_paths() {
    for (const PendingReference& pending : reader_.pending) {
      if (!pending.reference.empty() && pending.reference.front() != '#')
        referenced_.try_emplace(pending.reference, nullptr);
    }
    size_t missing = referenced_.size();
    if (missing == 0) return;
    visit_paths([&](std::string_view path, Object& object) {
      const auto found = referenced_.find(path);
      if (found != referenced_.end() && !found->second) {
        found->second = &object;
        --missing;
      }
      return missing > 0;
    });
  }

  // Every object's path, for suggestions when a reference misses; made then only.
  const std::unordered_map<std::string, const Object*>& every_path() {
    if (every_path_.empty()) {
      visit_paths([this](std::string_view path, const Object& object) {
        every_path_.try_emplace(std::string(path), &object);
        return true;
      });
    }
    return every_path_;
  }

  Object* lookup(std::string_view reference, std::string& why) {
    if (reference.empty()) {
      why = "an empty reference; write null for none";
      return nullptr;
    }
    if (reference.front() == '#') {
      const std::string id(reference.substr(1));
      if (const auto found = ids_.find(id); found != ids_.end()) return found->second.object;
      std::vector<std::string> ids;
      for (const auto& entry : ids_) ids.push_back(entry.first);
      const std::string nearest = nearest_name(id, ids);
      why = "no object has the id " + in_quotes(id) +
            did_you_mean(nearest.empty() ? "" : "#" + nearest);
      return nullptr;
    }
    if (const auto found = referenced_.find(reference); found != referenced_.end() && found->second)
      return found->second;
    why = "no object at " + in_quotes(std::string(reference)) +
          did_you_mean(nearest_path(std::string(reference)));
    return nullptr;
  }

  // The path as far as it reaches, then the name closest to the first step that misses.
  std::string nearest_path(const std::string& reference) {
    const auto& paths = every_path();
    size_t cut = reference.rfind('/');
    const Object* reached = nullptr;
    while (cut != std::string::npos && !reached) {
      if (const auto found = paths.find(reference.substr(0, cut)); found != paths.end()) {
        reached = found->second;
      } else {
        cut = cut == 0 ? std::string::npos : reference.rfind('/', cut - 1);
      }
    }
    const size_t begin = reached ? cut + 1 : 0;
    const std::string missing = reference.substr(begin, reference.find('/', begin) - begin);
    std::vector<std::string> names;
    for (const auto& object : reached ? reached->children() : built_.roots)
      names.push_back(object->name());
    const std::string nearest = nearest_name(missing, names);
    if (nearest.empty()) return {};
    return reached ? reference.substr(0, cut) + "/" + nearest : nearest;
  }

  struct Identified {
    Object* object;
    std::string where;
  };

  Engine& engine_;
  const SceneDocument& scene_;
  const bool keep_components_;
  BuiltScene built_;
  FieldReader reader_;
  std::unordered_map<std::string, Identified> ids_;
  // The paths that references name, each with the object found there (null: none).
  std::unordered_map<std::string_view, Object*> referenced_;
  std::unordered_map<std::string, const Object*> every_path_;
  std::string where_;
};

}  // namespace

std::string json_path(const std::string& where, const std::string& key) {
  std::string out = where + "/";
  for (const char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string json_path(const std::string& where, size_t index) {
  return where + "/" + std::to_string(index);
}

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Control characters as escapes (\n, \t, \x01), so that no line break in a name splits a
// problem over two lines; inside quotes, quotes and backslashes are escaped too.
std::string escaped(std::string_view text, bool quoted) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (quoted && (c == '"' || c == '\\')) {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (is_control(byte)) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// A file name as it is, or in quotes and escaped when it holds a control character.
std::string shown_file(std::string_view file) {
  if (std::none_of(file.begin(), file.end(), [](char c) { return is_control(c); })) {
    return std::string(file);
  }
  return "\"" + escaped(file, true) + "\"";
}

}  // namespace

std::string SceneProblem::text() const {
  return shown_file(file) + ": " + escaped(where.empty() ? reason : where + ": " + reason, false);
}

SceneDocument parse_scene(std::string file, const std::string& text, SceneProblem& problem) {
  problem = {};
  SceneDocument scene{.file = std::move(file), .name = {}, .document = {}};
  // The document refuses a NUL byte and nesting deeper than kMostJsonNesting as it reads,
  // rather than a scan of its own going over the text first.
  switch (scene.document.read(text, kMostJsonNesting)) {
    case JsonDocument::Reading::NotJson:
      problem = {scene.file, "", not_json(text)};
      return scene;
    case JsonDocument::Reading::RepeatedKey:
      problem = {scene.file, first_duplicate_key(text).value_or(""), std::string(kRepeatedKey)};
      return scene;
    case JsonDocument::Reading::Read:
      break;
  }
  const JsonView document = scene.document.root();
  if (auto outline = outline_problem(scene.file, document)) {
    problem = std::move(*outline);
    return scene;
  }
  JsonView name = document;
  document.find("scene", name);
  scene.name = name.string();
  return scene;
}

namespace {

// The scene file `name` of `files`; `index`, when the name comes from one, is the index that
// named it.
SceneDocument read_scene_file(const FileSource& files, const std::string& name,
                              const std::string& index, SceneProblem& problem) {
  const std::string shown = files.shown(name);
  std::string text;
  if (const auto reason = files.read(name, kMaxSceneFileBytes, text)) {
    const bool unlisted = !index.empty() && reason->kind == FileProblem::Kind::Missing;
    problem = {shown, "",
               unlisted ? index + " names it, but there is no such file"
                        : "cannot be read: " + reason->reason};
    return {.file = shown, .name = {}, .document = {}};
  }
  return parse_scene(shown, text, problem);
}

// Runs the preparing work of every component of the tree (TypeInfo::prepare).
void prepare_components(Object& object) {
  for (const auto& component : object.components()) {
    if (component->type() && component->type()->prepare) component->type()->prepare(*component);
  }
  for (const auto& child : object.children()) prepare_components(*child);
}

// The builds that a folder's scenes were checked with, by scene, until the engine opens one.
struct CheckedBuilds {
  const Engine* engine = nullptr;
  std::vector<std::vector<std::unique_ptr<Object>>> roots;
};

}  // namespace

BuiltScene check_scene(Engine& engine, const SceneDocument& scene) {
  return Builder(engine, scene, true).run();
}

SceneBuild build_scene(Engine& engine, const SceneDocument& scene) {
  BuiltScene built = Builder(engine, scene, false).run();
  if (!built.problems.empty()) return {.roots = {}, .error = built.problems.front().text()};
  for (const auto& root : built.roots) prepare_components(*root);
  return {.roots = std::move(built.roots), .error = {}};
}

SceneFolder read_scene_folder(const FileSource& files, std::string_view folder,
                              const SceneReadAlready* already) {
  SceneFolder result;
  const FileListing listing = files.list(folder, ".json");
  if (listing.problem) {
    result.readable = false;
    result.problems = {{listing.problem->file, listing.problem->where, listing.problem->reason}};
    return result;
  }
  std::unordered_map<std::string, std::string> bearer;  // scene name to the file that bears it
  for (const std::string& file : listing.names) {
    if (already && file == already->listed) {
      bearer.try_emplace(already->name, already->file);
      continue;
    }
    SceneProblem problem;
    SceneDocument scene = read_scene_file(files, name_in(folder, file), listing.index, problem);
    if (!problem.reason.empty()) {
      result.problems.push_back(std::move(problem));
      continue;
    }
    const auto [first, fresh] = bearer.try_emplace(scene.name, scene.file);
    if (!fresh) {
      result.problems.push_back(
          {scene.file, "/scene",
           "the scene " + in_quotes(scene.name) + " is in " + first->second + " already"});
      continue;
    }
    result.scenes.push_back(std::move(scene));
  }
  return result;
}

SceneFolder read_scene_folder(const fs::path& folder) {
  return read_scene_folder(FolderSource(folder), "");
}

std::vector<SceneProblem> register_scene_folder(Engine& engine, const fs::path& folder) {
  return register_scene_folder(engine, FolderSource(folder), "");
}

namespace {

// Registers every scene of `read` that builds, and returns the problems of those left out.
std::vector<SceneProblem> register_read(Engine& engine, SceneFolder read) {
  std::vector<SceneProblem> problems = std::move(read.problems);
  // Each scene is built here to check it. Rather than build it again, the first scene the
  // engine opens takes the build it was checked with, and the other builds are let go then:
  // a course's start-up scene is built once, and a scene opened later is built when it opens.
  auto checked = std::make_shared<CheckedBuilds>();
  checked->engine = &engine;
  for (SceneDocument& scene : read.scenes) {
    if (engine.has_scene(scene.name)) {
      problems.push_back({scene.file, "/scene",
                          "a scene named " + in_quotes(scene.name) + " is registered already"});
      continue;
    }
    BuiltScene trial = Builder(engine, scene, false).run();
    if (!trial.problems.empty()) {
      problems.insert(problems.end(), trial.problems.begin(), trial.problems.end());
      continue;
    }
    const size_t index = checked->roots.size();
    checked->roots.push_back(std::move(trial.roots));
    auto document = std::make_shared<const SceneDocument>(std::move(scene));
    engine.register_scene(document->name, [document, checked, index](Engine& target) {
      if (&target != checked->engine || checked->roots.empty()) {
        return build_scene(target, *document);
      }
      SceneBuild build{.roots = std::move(checked->roots[index]), .error = {}};
      checked->roots.clear();
      for (const auto& root : build.roots) prepare_components(*root);
      return build;
    });
  }
  return problems;
}

}  // namespace

std::vector<SceneProblem> register_scene_folder(Engine& engine, const FileSource& files,
                                                std::string_view folder) {
  return register_read(engine, read_scene_folder(files, folder));
}

FirstScene register_first_scene(Engine& engine, std::shared_ptr<const FileSource> files,
                                std::string folder, const std::string& first) {
  const FileListing listing = files->list(folder, ".json");
  const std::string file = first + ".json";
  const bool listed = !listing.problem && std::find(listing.names.begin(), listing.names.end(),
                                                    file) != listing.names.end();
  if (listed) {
    SceneProblem problem;
    SceneDocument scene = read_scene_file(*files, name_in(folder, file), listing.index, problem);
    if (problem.reason.empty() && scene.name == first) {
      SceneReadAlready known{file, scene.file, scene.name};
      SceneFolder read;
      read.scenes.push_back(std::move(scene));
      if (register_read(engine, std::move(read)).empty()) {
        return {.problems = {},
                .rest = [&engine, files = std::move(files), folder = std::move(folder),
                         known = std::move(known)] {
                  return register_read(engine, read_scene_folder(*files, folder, &known));
                }};
      }
    }
  }
  // Read as a whole, so that a start-up scene that is refused or found elsewhere is said so
  // in the words and order of every other reading of the folder.
  return {.problems = register_scene_folder(engine, *files, folder), .rest = {}};
}

}  // namespace antariksa
