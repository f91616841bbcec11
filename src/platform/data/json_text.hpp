// What a JSON text may hold that the parser passes over without a word: a NUL byte, where it
// stops reading (so the rest of the file would be lost unseen), and a key that appears twice
// in one object (the parser keeps the last value).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace antariksa {

// The offset of the first NUL byte, if any.
std::optional<size_t> nul_byte(std::string_view text);

// The JSON path (as in "/objects/0/name") of the first key that appears a second time in its
// object, if any. A text that is not JSON has none; its parse says what is wrong. One pass,
// in time linear in the text.
std::optional<std::string> first_duplicate_key(std::string_view text);

}  // namespace antariksa
