// The component registry: every component type declares once its name, a factory, its author
// fields and its public operations. The loader, copying, the linter and the inspector all
// read that one declaration.
//
//   static void describe(TypeBuilder<loading>& type) {
//     type.field("load", &loading::load).field("jeda", &loading::jeda).op("pindah",
//     &loading::pindah);
//   }
//   registry.add<loading>("loading");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/binding.hpp"
#include "platform/declare/json_document.hpp"

namespace antariksa {

using json = nlohmann::json;

// A value in a scene file that does not fit its field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FieldKind { Bool, Int, Float, String, Colour, Vec3, Enum, Object, Component, Call };
enum class ArgumentKind { None, String, Int, Float, Object };

// Where a value lies in its file: a span of `FieldReader::places`, which holds the JSON path
// of every value that waits for the loader, one after another, so that waiting values cost no
// string each.
struct Place {
  uint32_t begin = 0;
  uint32_t size = 0;
};

// A reference read from a scene file, resolved once every object of the file exists.
struct PendingReference {
  std::string_view reference;  // "#id" or a path of names from a root, in the file's document
  Place where;                 // of the value, for messages
  std::string_view expects;    // the registered name of the component needed; empty for any object
  // Takes the resolved object; returns false when it lacks the component the field needs.
  std::function<bool(Object*)> assign;
};

// A check of a value that can only be judged once every reference is resolved.
struct PendingCheck {
  Place where;
  std::function<std::string()> problem;  // why the value cannot work; empty when it can
};

// What field readers need from the loader.
class FieldReader {
 public:
  // `reference` must outlive the loader's resolving: it lies in the document being read.
  void defer(std::string_view reference, std::function<bool(Object*)> assign) {
    pending.push_back({reference, here(), target, std::move(assign)});
  }
  void check(std::function<std::string()> problem) {
    checks.push_back({here(), std::move(problem)});
  }
  // Appends a step to `where`; `leave` with the size returned takes it off again. A read that
  // throws skips `leave`, so that `where` names the value it failed on.
  size_t enter(std::string_view step) {
    const size_t size = where.size();
    where += '/';
    where += step;
    return size;
  }
  void leave(size_t size) { where.resize(size); }
  std::string place(Place at) const { return places.substr(at.begin, at.size); }

  std::string where;        // JSON path of the value being read
  std::string_view target;  // registered name of the component a reference field needs, if any
  std::vector<PendingReference> pending;
  std::vector<PendingCheck> checks;
  std::string places;

 private:
  Place here() {
    const Place at{static_cast<uint32_t>(places.size()), static_cast<uint32_t>(where.size())};
    places += where;
    return at;
  }
};

// Originals to copies, for references inside a copied subtree.
using CopyMap = std::unordered_map<const Tracked*, Tracked*>;

struct FieldInfo {
  std::string name;
  FieldKind kind;
  bool list = false;
  std::string target;                          // component fields: the registered type name
  std::type_index target_type = typeid(void);  // component fields: the C++ type referred to
  std::vector<std::string> enum_members;       // enumeration fields: member names in order
  json default_value;
  // What the linter checks of the author's value.
  bool scene_name = false;  // names a scene that some scene file must bear
  bool picture = false;     // names a painted picture or a picture file of the course
  std::string parallel_to;  // a value list at least as long as this key list
  std::string index_into;   // an index (or list of indexes) into this list field
  std::function<void(Component&, JsonView, FieldReader&)> read;
  std::function<json(const Component&)> write;
  std::function<void(Component& to, const Component& from, const CopyMap&)> copy;
  // Call fields: the calls the author wrote, for the linter to follow.
  std::function<std::vector<const Call*>(const Component&)> calls;
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument;
  std::string index_into;  // lint mark: the whole-number argument indexes this list field
  std::function<void(Component&, const Argument&)> call;
};

// An author mistake that a component's own check finds in a scene file: the field it lies in
// (empty for the component as a whole) and what is wrong.
struct LintNote {
  std::string field;
  std::string message;
};

// An object that the component looks up by name in its own scene, and what that object must
// be like: `check` says what is wrong with it, or nothing.
struct SceneFind {
  std::string name;
  std::function<std::string(const Object&)> check;
};

struct TypeInfo {
  std::string name;
  std::string summary;  // one line saying what the component does, for authors
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Object names the component looks up at run time; some scene must hold each.
  std::vector<std::string> finds;
  // Objects the component looks up in the scene it belongs to; that scene must hold each.
  std::vector<SceneFind> scene_finds;
  // Checks of what the author built around the component (children, list lengths), run by the
  // linter on the checked scene; each appends what it finds wrong.
  std::vector<std::function<void(const Component&, std::vector<LintNote>&)>> lint_checks;

  const FieldInfo* field(std::string_view field_name) const;
  const OperationInfo* operation(std::string_view operation_name) const;
  std::vector<std::string> field_names() const;
  std::vector<std::string> operation_names() const;
};

class Registry;

namespace detail {

template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {
  using target = T;
};
template <class T>
struct is_vector : std::false_type {
  using element = T;
};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {
  using element = T;
};

[[noreturn]] void wrong_type(JsonView value, std::string_view wanted);
// The text of a reference; false for null, which leaves the reference empty.
bool reference_text(JsonView in, std::string_view& text);
// Refuses a declaration that the loader or the linter could not serve.
void validate(const TypeInfo& type);

template <class V>
struct Codec;

#define ANTARIKSA_SCALAR_CODEC(TYPE, KIND, CHECK, GET, WANTED)                  \
  template <>                                                                   \
  struct Codec<TYPE> {                                                          \
    static constexpr FieldKind kind = FieldKind::KIND;                          \
    static void read(TYPE& out, JsonView in, FieldReader&) {                    \
      if (!(CHECK)) wrong_type(in, WANTED);                                     \
      out = TYPE(in.GET());                                                     \
    }                                                                           \
    static json write(const TYPE& value) { return value; }                      \
    static void copy(TYPE& to, const TYPE& from, const CopyMap&) { to = from; } \
  };
ANTARIKSA_SCALAR_CODEC(bool, Bool, in.is_boolean(), boolean, "true or false")
ANTARIKSA_SCALAR_CODEC(std::string, String, in.is_string(), string, "a string")
#undef ANTARIKSA_SCALAR_CODEC

template <>
struct Codec<int32_t> {
  static constexpr FieldKind kind = FieldKind::Int;
  static void read(int32_t& out, JsonView in, FieldReader&);
  static json write(int32_t value) { return value; }
  static void copy(int32_t& to, int32_t from, const CopyMap&) { to = from; }
};

template <>
struct Codec<float> {
  static constexpr FieldKind kind = FieldKind::Float;
  static void read(float& out, JsonView in, FieldReader&);
  static json write(float value) { return static_cast<double>(value); }
  static void copy(float& to, float from, const CopyMap&) { to = from; }
};

template <>
struct Codec<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
  static void read(Vec3& out, JsonView in, FieldReader&);
  static json write(Vec3 value) { return json::array({value.x, value.y, value.z}); }
  static void copy(Vec3& to, Vec3 from, const CopyMap&) { to = from; }
};

template <>
struct Codec<Colour> {
  static constexpr FieldKind kind = FieldKind::Colour;
  static void read(Colour& out, JsonView in, FieldReader&);
  static json write(Colour value) { return json::array({value.r, value.g, value.b, value.a}); }
  static void copy(Colour& to, Colour from, const CopyMap&) { to = from; }
};

template <>
struct Codec<Call> {
  static constexpr FieldKind kind = FieldKind::Call;
  static void read(Call& out, JsonView in, FieldReader& reader);
  static json write(const Call& value);
  static void copy(Call& to, const Call& from, const CopyMap& map);
};

template <class T>
Ref<T> remap(const Ref<T>& from, const CopyMap& map) {
  if (T* target = from.get()) {
    auto found = map.find(target);
    if (found != map.end()) return Ref<T>(static_cast<T*>(found->second));
  }
  return from;
}

template <class T>
struct Codec<Ref<T>> {
  static constexpr FieldKind kind =
      std::is_same_v<T, Object> ? FieldKind::Object : FieldKind::Component;
  static void read(Ref<T>& out, JsonView in, FieldReader& reader);
  static json write(const Ref<T>& value) {
    if (!value) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return value->path();
    } else {
      return value->object().path();
    }
  }
  static void copy(Ref<T>& to, const Ref<T>& from, const CopyMap& map) { to = remap(from, map); }
};

template <class E>
struct Codec<std::vector<E>> {
  static constexpr FieldKind kind = Codec<E>::kind;
  static void read(std::vector<E>& out, JsonView in, FieldReader& reader) {
    if (!in.is_array()) wrong_type(in, "a list");
    out.clear();
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      const size_t outer = reader.enter(std::to_string(i));
      if constexpr (std::is_same_v<E, bool>) {
        bool value = false;
        Codec<bool>::read(value, in[i], reader);
        out[i] = value;
      } else {
        Codec<E>::read(out[i], in[i], reader);
      }
      reader.leave(outer);
    }
  }
  static json write(const std::vector<E>& values) {
    json out = json::array();
    for (const auto& value : values) out.push_back(Codec<E>::write(value));
    return out;
  }
  static void copy(std::vector<E>& to, const std::vector<E>& from, const CopyMap& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        to[i] = from[i];
      } else {
        Codec<E>::copy(to[i], from[i], map);
      }
    }
  }
};

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  // Component fields learn their target's registered name from the registry once that type
  // is registered, so types may be registered in any order.
  TypeBuilder(TypeInfo& info, const Registry&) : info_(info) {}

  // `Owner` is T or one of its bases.
  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& field(std::string name, V Owner::*member) {
    using Codec = detail::Codec<V>;
    FieldInfo field;
    field.name = std::move(name);
    field.kind = Codec::kind;
    field.list = detail::is_vector<V>::value;
    field.target_type = target_type<V>();
    field.read = [member](Component& c, JsonView in, FieldReader& reader) {
      Codec::read(static_cast<T&>(c).*member, in, reader);
    };
    field.write = [member](const Component& c) {
      return Codec::write(static_cast<const T&>(c).*member);
    };
    field.copy = [member](Component& to, const Component& from, const CopyMap& map) {
      Codec::copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, map);
    };
    if constexpr (std::is_same_v<typename detail::is_vector<V>::element, Call>) {
      field.calls = [member](const Component& c) {
        std::vector<const Call*> out;
        if constexpr (detail::is_vector<V>::value) {
          for (const Call& call : static_cast<const T&>(c).*member) out.push_back(&call);
        } else {
          out.push_back(&(static_cast<const T&>(c).*member));
        }
        return out;
      };
    }
    info_.fields.push_back(std::move(field));
    return *this;
  }

  // An enumeration, written in scene files by member name.
  template <class E, class Owner>
    requires(std::is_enum_v<E> && std::is_base_of_v<Owner, T>)
  TypeBuilder& field(std::string name, E Owner::*member,
                     std::vector<std::pair<std::string, E>> members) {
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldKind::Enum;
    for (const auto& entry : members) field.enum_members.push_back(entry.first);
    field.read = [member, members](Component& c, JsonView in, FieldReader&) {
      for (const auto& [member_name, value] : members) {
        if (in.is_string() && in.string() == member_name) {
          static_cast<T&>(c).*member = value;
          return;
        }
      }
      detail::wrong_type(in, "one of " + join(members));
    };
    field.write = [member, members](const Component& c) -> json {
      for (const auto& [member_name, value] : members) {
        if (static_cast<const T&>(c).*member == value) return member_name;
      }
      return nullptr;
    };
    field.copy = [member](Component& to, const Component& from, const CopyMap&) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  // Lint marks for the field declared last.
  TypeBuilder& scene_name() {
    info_.fields.back().scene_name = true;
    return *this;
  }
  TypeBuilder& picture() {
    info_.fields.back().picture = true;
    return *this;
  }
  TypeBuilder& parallel_to(std::string key_field) {
    info_.fields.back().parallel_to = std::move(key_field);
    return *this;
  }
  TypeBuilder& index_into(std::string list_field) {
    info_.fields.back().index_into = std::move(list_field);
    return *this;
  }
  // Lint mark for the operation declared last: its whole-number argument is an index into
  // this list field, so every binding's argument must lie within the list.
  TypeBuilder& argument_index_into(std::string list_field) {
    info_.operations.back().index_into = std::move(list_field);
    return *this;
  }
  // The component finds an object by this fixed name.
  TypeBuilder& finds(std::string object_name) {
    info_.finds.push_back(std::move(object_name));
    return *this;
  }

  // The component finds an object by this name in its own scene, where it must be as
  // `check` asks (empty text: as it should be).
  TypeBuilder& finds_in_scene(std::string object_name,
                              std::function<std::string(const Object&)> check = {}) {
    info_.scene_finds.push_back({std::move(object_name), std::move(check)});
    return *this;
  }

  // What the component does, in one line for the component reference.
  TypeBuilder& summary(std::string text) {
    info_.summary = std::move(text);
    return *this;
  }

  // A check of the scene around the component that no field mark can express, such as "the
  // object needs three children". `check(const T&, std::vector<LintNote>&)` appends problems.
  template <class F>
  TypeBuilder& lint(F check) {
    info_.lint_checks.push_back([check](const Component& c, std::vector<LintNote>& notes) {
      check(static_cast<const T&>(c), notes);
    });
    return *this;
  }

  // A public operation with no argument or one string, integer, float or object argument.
  // An operation returning a Routine starts it on the component. `Owner` is T or a base.
  template <class R, class Owner, class... A>
    requires std::is_base_of_v<Owner, T>
  TypeBuilder& op(std::string name, R (Owner::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OperationInfo operation;
    operation.name = std::move(name);
    operation.argument = argument_kind<A...>();
    operation.call = [fn](Component& c, const Argument& argument) {
      auto& self = static_cast<T&>(c);
      auto run = [&](auto&&... args) {
        if constexpr (std::is_same_v<R, Routine>) {
          self.start_routine((self.*fn)(std::forward<decltype(args)>(args)...));
        } else {
          (self.*fn)(std::forward<decltype(args)>(args)...);
        }
      };
      if constexpr (sizeof...(A) == 0) {
        run();
      } else {
        run(argument_as<std::remove_cvref_t<A>...>(argument));
      }
    };
    info_.operations.push_back(std::move(operation));
    return *this;
  }

 private:
  template <class V>
  static std::type_index target_type() {
    using Plain = typename detail::is_vector<V>::element;
    if constexpr (detail::is_ref<Plain>::value) {
      using Target = typename detail::is_ref<Plain>::target;
      if constexpr (!std::is_same_v<Target, Object>) return typeid(Target);
    }
    return typeid(void);
  }

  template <class... A>
  static ArgumentKind argument_kind() {
    if constexpr (sizeof...(A) == 0) {
      return ArgumentKind::None;
    } else {
      return kind_of<std::remove_cvref_t<A>...>();
    }
  }

  template <class V>
  static ArgumentKind kind_of() {
    {
      if constexpr (std::is_same_v<V, std::string>) return ArgumentKind::String;
      else if constexpr (std::is_same_v<V, int32_t>) return ArgumentKind::Int;
      else if constexpr (std::is_same_v<V, float>) return ArgumentKind::Float;
      else {
        static_assert(std::is_same_v<V, Object*>,
                      "argument must be string, int32_t, float or Object*");
        return ArgumentKind::Object;
      }
    }
  }

  // The caller has checked the argument against the operation's kind.
  template <class V>
  static V argument_as(const Argument& argument) {
    if constexpr (std::is_same_v<V, Object*>) {
      auto* ref = std::get_if<Ref<Object>>(&argument);
      return ref ? ref->get() : nullptr;
    } else if constexpr (std::is_same_v<V, float>) {
      if (auto* whole = std::get_if<int32_t>(&argument)) return static_cast<float>(*whole);
      auto* value = std::get_if<float>(&argument);
      return value ? *value : 0.0f;
    } else {
      auto* value = std::get_if<V>(&argument);
      return value ? *value : V{};
    }
  }

  template <class E>
  static std::string join(const std::vector<std::pair<std::string, E>>& members) {
    std::string out;
    for (const auto& entry : members) out += (out.empty() ? "\"" : ", \"") + entry.first + "\"";
    return out;
  }

  TypeInfo& info_;
};

class Registry {
 public:
  template <class T>
  void add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->make = [made_as = info.get()]() -> std::unique_ptr<Component> {
      auto component = std::make_unique<T>();
      component->type_ = made_as;
      return component;
    };
    TypeBuilder<T> builder(*info, *this);
    T::describe(builder);
    detail::validate(*info);
    const auto defaults = std::make_unique<T>();
    for (auto& field : info->fields) field.default_value = field.write(*defaults);
    by_type_[info->type] = info.get();
    // A type registered again under a name replaces the one before it.
    by_hashed_name_.erase(info->name);
    by_hashed_name_.emplace(info->name, info.get());
    by_name_[info->name] = std::move(info);
    link_targets();
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo* find() const {
    return find(std::type_index(typeid(T)));
  }
  // The registered name closest to `name`, for "did you mean" messages.
  std::string nearest(std::string_view name) const;
  const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() const {
    return by_name_;
  }

 private:
  // Names the target of every component field whose target type is registered.
  void link_targets();

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  // The same types for lookups while loading, keyed by the names they hold.
  std::unordered_map<std::string_view, const TypeInfo*> by_hashed_name_;
  std::unordered_map<std::type_index, const TypeInfo*> by_type_;
};

// The closest of `candidates` to `name` by edit distance; empty when none is close.
std::string nearest_name(std::string_view name, const std::vector<std::string>& candidates);
// "; did you mean \"x\"?", or nothing when there is no suggestion.
std::string did_you_mean(const std::string& suggestion);
// A name as messages show it: "x".
std::string in_quotes(const std::string& text);

namespace detail {

template <class T>
void Codec<Ref<T>>::read(Ref<T>& out, JsonView in, FieldReader& reader) {
  out = {};
  std::string_view text;
  if (!reference_text(in, text)) return;
  if constexpr (std::is_same_v<T, Object>) {
    reader.defer(text, [&out](Object* target) {
      out = target;
      return true;
    });
  } else {
    reader.defer(text, [&out](Object* target) {
      out = target->get<T>();
      return static_cast<bool>(out);
    });
  }
}

}  // namespace detail

}  // namespace antariksa
