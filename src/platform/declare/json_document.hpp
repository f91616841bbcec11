// A JSON document made for reading scene files: one pass over the text fills a few flat
// arrays (values, numbers, list elements, object members, string bytes), so that a document of
// thousands of objects costs a handful of allocations instead of several per value, and
// dropping it costs nothing per value. It is read only, through `JsonView`.
//
// Object members are kept sorted by key, so that readers meet them in the same order whatever
// order the author wrote them in. A key given twice in one object is not kept: the reading
// says so, and the caller finds where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

enum class JsonType : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, List, Object };

class JsonView;
class JsonReader;

class JsonDocument {
 public:
  enum class Reading { Read, NotJson, RepeatedKey };

  // Reads `text` as one JSON value; on anything but `Read` the document is empty. It accepts
  // exactly the texts that the general JSON parser accepts, a leading byte-order mark
  // included, and gives the same values, so that the two can be told apart only by speed;
  // but a NUL byte, where that parser stops reading, is refused like any other fault. Lists
  // and objects nested deeper than `most_nesting` are refused too, in the same pass.
  // Texts of this many bytes or more are refused.
  Reading read(std::string_view text, size_t most_nesting = std::numeric_limits<size_t>::max());
  static constexpr size_t kMostTextBytes = size_t{1} << 29;

  JsonView root() const;

 private:
  friend class JsonView;
  friend class JsonReader;

  // Eight bytes a value, as a scene holds a few dozen values per object: the type and a size
  // share one word, and a number that needs 64 bits is kept aside.
  struct Value {
    JsonType type() const { return static_cast<JsonType>(type_and_size & kTypeMask); }
    uint32_t size() const { return type_and_size >> kTypeBits; }  // bytes, elements or members
    void set(JsonType type, uint32_t size) {
      type_and_size = static_cast<uint32_t>(type) | size << kTypeBits;
    }
    static constexpr uint32_t kTypeBits = 3;
    static constexpr uint32_t kTypeMask = (1u << kTypeBits) - 1;

    uint32_t type_and_size = 0;  // a null
    // The first byte, element or member; a number's place among the numbers, or its 32 bits
    // when its size is kNumberInValue; a boolean's value; for a list whose elements are the
    // values right after it, kFollowing.
    uint32_t begin = 0;
    static constexpr uint32_t kFollowing = ~uint32_t{0};
    static constexpr uint32_t kNumberInValue = 1;
  };
  union Number {
    int64_t integer;
    uint64_t whole;
    double number;
  };
  struct Member {
    uint32_t key_begin;
    uint32_t key_size;
    uint32_t value;
  };

  void reserve_for(std::string_view text);
  std::string_view text_at(uint32_t begin, uint32_t size) const {
    return {bytes_.data() + begin, size};
  }

  std::vector<Value> values_;
  std::vector<Number> numbers_;
  std::vector<uint32_t> elements_;
  std::vector<Member> members_;
  std::string bytes_;
};

// A value of a document; it must not outlive the document.
class JsonView {
 public:
  struct Member;

  JsonType type() const { return value().type(); }
  bool is_null() const { return type() == JsonType::Null; }
  bool is_boolean() const { return type() == JsonType::Boolean; }
  bool is_string() const { return type() == JsonType::String; }
  bool is_array() const { return type() == JsonType::List; }
  bool is_object() const { return type() == JsonType::Object; }
  // Whole numbers: negative ones are `Integer`, the others `Unsigned`, as JSON parsers type
  // them; one too large for 64 bits is a `Float`.
  bool is_number_integer() const {
    return type() == JsonType::Integer || type() == JsonType::Unsigned;
  }
  bool is_number_unsigned() const { return type() == JsonType::Unsigned; }
  bool is_number() const { return is_number_integer() || type() == JsonType::Float; }

  bool boolean() const { return value().begin != 0; }
  int64_t integer() const;  // a whole number
  uint64_t whole() const;   // an unsigned whole number
  double number() const;    // any number
  std::string_view string() const;

  // Elements of a list, members of an object; 0 for anything else.
  size_t size() const;
  JsonView operator[](size_t index) const;  // an element of a list
  Member member(size_t index) const;        // a member of an object, in key order
  // The member named `key` of an object; false when there is none.
  bool find(std::string_view key, JsonView& found) const;

  // A string, number, true, false or null in the general JSON type, for messages; null for a
  // list or an object, which messages describe rather than show.
  nlohmann::json scalar() const;

 private:
  friend class JsonDocument;
  JsonView(const JsonDocument& document, uint32_t index) : document_(&document), index_(index) {}
  const JsonDocument::Value& value() const { return document_->values_[index_]; }
  JsonDocument::Number held_number() const;

  const JsonDocument* document_;
  uint32_t index_;
};

struct JsonView::Member {
  std::string_view key;
  JsonView value;
};

// The accessors are here rather than out of line: a scene's load calls them for every value.

inline JsonDocument::Number JsonView::held_number() const {
  const JsonDocument::Value& held = value();
  if (held.size() != JsonDocument::Value::kNumberInValue) return document_->numbers_[held.begin];
  JsonDocument::Number number{};
  switch (held.type()) {
    case JsonType::Integer:
      number.integer = static_cast<int32_t>(held.begin);
      break;
    case JsonType::Unsigned:
      number.whole = held.begin;
      break;
    default: {
      float narrow = 0;
      std::memcpy(&narrow, &held.begin, sizeof narrow);
      number.number = narrow;
    }
  }
  return number;
}

inline int64_t JsonView::integer() const {
  return type() == JsonType::Unsigned ? static_cast<int64_t>(held_number().whole)
                                      : held_number().integer;
}

inline uint64_t JsonView::whole() const {
  return type() == JsonType::Integer ? static_cast<uint64_t>(held_number().integer)
                                     : held_number().whole;
}

inline double JsonView::number() const {
  switch (type()) {
    case JsonType::Integer:
      return static_cast<double>(held_number().integer);
    case JsonType::Unsigned:
      return static_cast<double>(held_number().whole);
    default:
      return held_number().number;
  }
}

inline std::string_view JsonView::string() const {
  return document_->text_at(value().begin, value().size());
}

inline size_t JsonView::size() const { return is_array() || is_object() ? value().size() : 0; }

inline JsonView JsonView::operator[](size_t index) const {
  const uint32_t begin = value().begin;
  const auto at = static_cast<uint32_t>(index);
  return JsonView(*document_, begin == JsonDocument::Value::kFollowing
                                  ? index_ + 1 + at
                                  : document_->elements_[begin + at]);
}

inline JsonView::Member JsonView::member(size_t index) const {
  const JsonDocument::Member& member = document_->members_[value().begin + index];
  return {document_->text_at(member.key_begin, member.key_size),
          JsonView(*document_, member.value)};
}

inline bool JsonView::find(std::string_view key, JsonView& found) const {
  if (!is_object()) return false;
  for (size_t i = 0; i < size(); ++i) {
    const Member entry = member(i);
    if (entry.key == key) {
      found = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace antariksa
