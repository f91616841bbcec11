/*
 * Decodes one UTF-8 sequence strictly from its lead byte, and splits text by stepping from
 * sequence to sequence, a malformed byte becoming a piece of its own.
 */
#include "platform/core/utf8.hpp"

#include <algorithm>
#include <cstdint>

namespace antariksa {

size_t utf8_sequence_length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint32_t value = 0;
  // C0 and C1 could only begin overlong forms, so two-byte values need no overlong test below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  // Must precede the loop, which reads up to length - 1 bytes past the lead.
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  // E0 80 80, for example, decodes to 0, below 0x800.
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) return 0;
  return length;
}

std::vector<std::string_view> utf8_characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (size_t at = 0; at < text.size();) {
    // Raising 0 to 1 keeps the loop advancing past malformed bytes.
    const size_t length = std::max<size_t>(1, utf8_sequence_length(text, at));
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

}  // namespace antariksa
