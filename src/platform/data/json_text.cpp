#include "platform/data/json_text.hpp"

#include <algorithm>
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

// "line 3, column 7" for the byte at `offset`, counted from 1 as the parser counts it.
std::string line_and_column(const std::string& text, size_t offset) {
  const size_t end = std::min(offset > 0 ? offset - 1 : 0, text.size());
  size_t line = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(end - line_start + 1);
}

// The parser reports a number too large for a double without its position, only its text
// ("number overflow parsing '1e400'"), so the position is that of the first such text.
std::string number_position(const std::string& text, const std::string& what) {
  const size_t open = what.find('\'');
  const size_t close = what.rfind('\'');
  if (open == std::string::npos || close <= open + 1) return {};
  const size_t at = text.find(what.substr(open + 1, close - open - 1));
  return at == std::string::npos ? std::string() : " at " + line_and_column(text, at + 1);
}

// The parser's own words without its prefix and its idea of the position.
std::string parse_reason(const std::string& what) {
  const size_t at = what.find("parse error");
  const size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Why a text is not JSON, in the general parser's words, which authors may know from other
// tools, and at the position where it stopped.
std::string parse_problem(const std::string& text) {
  try {
    const json parsed = json::parse(text);
  } catch (const json::parse_error& error) {
    return "not JSON at " + line_and_column(text, error.byte) + ": " + parse_reason(error.what());
  } catch (const json::out_of_range& error) {
    return "not JSON" + number_position(text, error.what()) + ": a number too large";
  }
  return "not JSON";  // the two readers refuse the same texts, so the parse above throws
}

}  // namespace

json parse_json_text(std::string_view text) {
  if (nul_byte(text)) return json(json::value_t::discarded);
  return json::parse(text, nullptr, false);
}

std::string not_json(std::string_view text) {
  const std::string whole(text);
  if (const std::optional<size_t> nul = nul_byte(text)) {
    return "not JSON at " + line_and_column(whole, *nul + 1) +
           ": a NUL byte, after which nothing would be read";
  }
  return parse_problem(whole);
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
