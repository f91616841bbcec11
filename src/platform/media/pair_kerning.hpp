// Kerning of glyph pairs from a font's GPOS table (pair adjustments of its "kern" feature),
// which FreeType does not read: faces such as Andika keep their kerning only there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace antariksa {

class PairKerning {
 public:
  PairKerning() = default;
  // The raw GPOS table; a table that is missing or malformed kerns nothing.
  explicit PairKerning(std::vector<uint8_t> gpos);
  bool empty() const { return subtables_.empty(); }
  // The advance added after `left` when `right` follows it, in font units.
  int32_t adjustment(uint32_t left, uint32_t right) const;

 private:
  // Reads past the end of the table read as 0, so a malformed table cannot reach outside it.
  uint32_t u16(size_t at) const;
  uint32_t u32(size_t at) const;
  // The glyph's index in a coverage table, or -1.
  int32_t coverage_index(size_t table, uint32_t glyph) const;
  uint32_t glyph_class(size_t table, uint32_t glyph) const;
  // The first value record's x advance, or nothing when the subtable does not hold the pair.
  bool pair_in(size_t subtable, uint32_t left, uint32_t right, int32_t& advance) const;

  std::vector<uint8_t> data_;
  std::vector<std::vector<size_t>> subtables_;  // per lookup, its pair subtables in order
};

}  // namespace antariksa
