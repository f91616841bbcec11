// What a JSON text may hold that the parser passes over without a word: a NUL byte, where it
// stops reading (so the rest of the file would be lost unseen), and a key that appears twice
// in one object (the parser keeps the last value).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace antariksa {

// The offset of the first NUL byte, if any.
std::optional<size_t> nul_byte(std::string_view text);

// The text parsed, or a discarded value when it is not JSON, a NUL byte included (the parser
// would stop there and drop the rest unseen).
nlohmann::json parse_json_text(std::string_view text);

// Why `text` is not JSON, with the line and column where reading stops ("not JSON at line 2,
// column 15: ..."): a NUL byte, or the parser's own words. Meant for a text known to be refused.
std::string not_json(std::string_view text);

// What is said of a key that appears twice in its object, at the key's JSON path.
inline constexpr std::string_view kRepeatedKey = "this key appears twice in its object; keep one";

// The JSON path (as in "/objects/0/name") of the first key that appears a second time in its
// object, if any. A text that is not JSON has none; its parse says what is wrong. One pass,
// in time linear in the text.
std::optional<std::string> first_duplicate_key(std::string_view text);

}  // namespace antariksa
