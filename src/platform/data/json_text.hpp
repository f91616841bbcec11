// What a JSON text may hold that the parser passes over without a word: a NUL byte, where it
// stops reading (so the rest of the file would be lost unseen), and a key that appears twice
// in one object (the parser keeps the last value).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

// The offset of the first NUL byte, if any.
std::optional<size_t> nul_byte(std::string_view text);

// Watches a parse for keys that appear twice in one object:
//   DuplicateKeys duplicates;
//   json::parse(text, duplicates.callback());
class DuplicateKeys {
 public:
  nlohmann::json::parser_callback_t callback();
  // The JSON path (as in "/objects/0/name") of the first key seen twice, if any.
  const std::optional<std::string>& first() const { return first_; }

 private:
  struct Level {
    bool object = false;
    std::set<std::string, std::less<>> keys;
    std::string key;   // in an object: the key being read
    size_t index = 0;  // in a list: the element being read
  };
  void on_key(const std::string& key);
  void element_done();

  std::vector<Level> levels_;
  std::optional<std::string> first_;
};

}  // namespace antariksa
