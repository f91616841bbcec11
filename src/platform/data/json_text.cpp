#include "platform/data/json_text.hpp"

#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "platform/data/scene_file.hpp"

namespace antariksa {

namespace {

using json = nlohmann::json;

// Follows the parse event by event, keeping the keys of each open object; the parser's own
// callback would not do, since it scans an object for each value it ends.
class KeyWatch : public nlohmann::json_sax<json> {
 public:
  std::optional<std::string> first;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& key) override {
    Level& level = levels_.back();
    level.key = key;
    if (!level.keys.insert(key).second) {
      std::string where;
      for (const Level& outer : levels_) {
        where = outer.object ? json_path(where, outer.key) : json_path(where, outer.index);
      }
      first = where;
      return false;  // the first is all that is told
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Level {
    bool object = false;
    std::unordered_set<std::string> keys;
    std::string key;   // in an object: the key being read
    size_t index = 0;  // in a list: the element being read
  };
  bool open(bool object) {
    levels_.emplace_back();
    levels_.back().object = object;
    return true;
  }
  bool close() {
    levels_.pop_back();
    return value();
  }
  // An element of the enclosing list is complete.
  bool value() {
    if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    return true;
  }

  std::vector<Level> levels_;
};

}  // namespace

std::optional<size_t> too_deep(std::string_view text) {
  size_t depth = 0;
  bool in_string = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (in_string) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMostJsonNesting) return at;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

std::optional<size_t> nul_byte(std::string_view text) {
  const size_t at = text.find('\0');
  return at == std::string_view::npos ? std::nullopt : std::optional<size_t>(at);
}

std::optional<std::string> first_duplicate_key(std::string_view text) {
  KeyWatch watch;
  json::sax_parse(text.begin(), text.end(), &watch);
  return watch.first;
}

}  // namespace antariksa
