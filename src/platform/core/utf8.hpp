// UTF-8 as the text layout, input fields, scene files and the preference store judge it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace antariksa {

// The byte length of the well-formed UTF-8 sequence at `at` (< text.size()), or 0 when the
// bytes there are not one (overlong forms, surrogates and values past U+10FFFF included).
size_t utf8_sequence_length(std::string_view text, size_t at);
// The text split into characters; each stray byte counts as one.
std::vector<std::string_view> utf8_characters(std::string_view text);

}  // namespace antariksa
