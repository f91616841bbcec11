/*
 * Looks up how far to shift the advance between two glyphs, in the font's own units, from the raw
 * bytes of a GPOS table. The constructor walks from features to lookups to subtables once and
 * keeps only byte offsets, grouped by lookup, beside the bytes themselves. Each query then reads
 * those bytes again: `adjustment` goes through the groups, and `pair_in` finds the pair with the
 * help of `coverage_index` and `glyph_class`. The bytes are big-endian and are read through `u16`.
 */
#include "platform/media/pair_kerning.hpp"

#include <algorithm>
#include <bit>

namespace antariksa {

namespace {

constexpr uint32_t kPairAdjustment = 2;
constexpr uint32_t kExtension = 9;
constexpr uint32_t kXAdvance = 0x0004;

// The bytes of a value record with this format: two per field it holds.
size_t value_record_size(uint32_t format) {
  return 2 * static_cast<size_t>(std::popcount(format & 0xFFu));
}

}  // namespace

uint32_t PairKerning::u16(size_t at) const {
  // A read past the end gives 0, so a count that lies outside the data ends its loop at once.
  if (at + 2 > data_.size()) return 0;
  return (static_cast<uint32_t>(data_[at]) << 8) | data_[at + 1];
}

uint32_t PairKerning::u32(size_t at) const { return (u16(at) << 16) | u16(at + 2); }

PairKerning::PairKerning(std::vector<uint8_t> gpos) : data_(std::move(gpos)) {
  // An early return leaves `subtables_` empty, and `adjustment` then gives 0 for every pair. Empty
  // data ends here too, as its version reads as 0.
  if (u16(0) != 1) return;  // only version 1.x is known
  const size_t features = u16(6), lookups = u16(8);
  if (features == 0 || lookups == 0) return;
  // Every lookup of the "kern" feature, whatever script it serves, each once, in order.
  std::vector<uint32_t> indexes;
  const uint32_t feature_count = u16(features);
  for (uint32_t f = 0; f < feature_count; ++f) {
    const size_t record = features + 2 + 6 * f;
    if (u32(record) != 0x6B65726Eu) continue;  // "kern"
    const size_t feature = features + u16(record + 4);
    const uint32_t count = u16(feature + 2);
    for (uint32_t i = 0; i < count; ++i) indexes.push_back(u16(feature + 4 + 2 * i));
  }
  // `adjustment` adds up the lookups, so one listed by two features would otherwise count twice.
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  const uint32_t lookup_count = u16(lookups);
  for (const uint32_t index : indexes) {
    if (index >= lookup_count) continue;
    const size_t lookup = lookups + u16(lookups + 2 + 2 * index);
    const uint32_t type = u16(lookup);
    const uint32_t count = u16(lookup + 4);
    std::vector<size_t> pairs;
    for (uint32_t i = 0; i < count; ++i) {
      size_t subtable = lookup + u16(lookup + 6 + 2 * i);
      uint32_t kind = type;
      // An extension only wraps the real subtable: its type must be read before `subtable` moves,
      // and the 32-bit offset counts from the wrapper's own start.
      if (kind == kExtension) {
        kind = u16(subtable + 2);
        subtable += u32(subtable + 4);
      }
      if (kind == kPairAdjustment && subtable < data_.size()) pairs.push_back(subtable);
    }
    if (!pairs.empty()) subtables_.push_back(std::move(pairs));
  }
}

int32_t PairKerning::coverage_index(size_t table, uint32_t glyph) const {
  const uint32_t format = u16(table), count = u16(table + 2);
  if (format == 1) {
    // The binary search relies on glyph ids in ascending order; the position found is the coverage
    // index.
    uint32_t low = 0, high = count;
    while (low < high) {
      const uint32_t middle = (low + high) / 2;
      const uint32_t value = u16(table + 4 + 2 * middle);
      if (value == glyph) return static_cast<int32_t>(middle);
      if (value < glyph)
        low = middle + 1;
      else
        high = middle;
    }
  } else if (format == 2) {
    for (uint32_t i = 0; i < count; ++i) {
      const size_t range = table + 4 + 6 * i;
      if (glyph >= u16(range) && glyph <= u16(range + 2)) {
        // A range of glyphs 10 to 20 whose first index is 5 gives glyph 12 the index 7.
        return static_cast<int32_t>(u16(range + 4) + glyph - u16(range));
      }
    }
  }
  return -1;
}

uint32_t PairKerning::glyph_class(size_t table, uint32_t glyph) const {
  const uint32_t format = u16(table);
  if (format == 1) {
    const uint32_t start = u16(table + 2), count = u16(table + 4);
    return glyph >= start && glyph < start + count ? u16(table + 6 + 2 * (glyph - start)) : 0;
  }
  if (format == 2) {
    const uint32_t count = u16(table + 2);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t range = table + 4 + 6 * i;
      if (glyph >= u16(range) && glyph <= u16(range + 2)) return u16(range + 4);
    }
  }
  return 0;
}

bool PairKerning::pair_in(size_t subtable, uint32_t left, uint32_t right, int32_t& advance) const {
  const uint32_t format = u16(subtable);
  // Coverage has to be checked first: `glyph_class` gives 0 for unlisted glyphs, and class 0 can
  // hold a real adjustment.
  const int32_t covered = coverage_index(subtable + u16(subtable + 2), left);
  if (covered < 0) return false;
  const uint32_t format1 = u16(subtable + 4), format2 = u16(subtable + 6);
  const size_t size1 = value_record_size(format1), size2 = value_record_size(format2);
  // Where the x advance lies in the first record: after the fields before it.
  const size_t advance_at = 2 * static_cast<size_t>(std::popcount(format1 & (kXAdvance - 1)));
  // With format 0x0005 one field comes before the advance, so it lies at byte 2. The cast through
  // `int16_t` keeps the sign: 0xFFCE becomes -50.
  const auto read_advance = [&](size_t record) {
    return (format1 & kXAdvance)
               ? static_cast<int32_t>(static_cast<int16_t>(u16(record + advance_at)))
               : 0;
  };
  if (format == 1) {
    if (static_cast<uint32_t>(covered) >= u16(subtable + 8)) return false;
    const size_t set = subtable + u16(subtable + 10 + 2 * static_cast<size_t>(covered));
    const uint32_t count = u16(set);
    // The second value record is never read, but its size still counts in the step to the next
    // pair.
    const size_t stride = 2 + size1 + size2;
    for (uint32_t i = 0; i < count; ++i) {
      const size_t record = set + 2 + stride * i;
      if (u16(record) == right) {
        advance = read_advance(record + 2);
        return true;
      }
    }
    return false;
  }
  if (format == 2) {
    const uint32_t class1 = glyph_class(subtable + u16(subtable + 8), left);
    const uint32_t class2 = glyph_class(subtable + u16(subtable + 10), right);
    const uint32_t class1_count = u16(subtable + 12), class2_count = u16(subtable + 14);
    if (class1 >= class1_count || class2 >= class2_count) return false;
    // The grid is stored row by row: classes 2 and 3 with five columns give cell 13, which at two
    // bytes a cell starts 42 bytes into the subtable.
    const size_t record =
        subtable + 16 + (static_cast<size_t>(class1) * class2_count + class2) * (size1 + size2);
    advance = read_advance(record);
    // True even for an advance of 0, which stops `adjustment` from trying the lookup's later
    // subtables.
    return true;
  }
  return false;
}

int32_t PairKerning::adjustment(uint32_t left, uint32_t right) const {
  int32_t total = 0;
  for (const auto& lookup : subtables_) {
    // Within a lookup the first subtable that holds the pair decides.
    for (const size_t subtable : lookup) {
      int32_t advance = 0;
      if (pair_in(subtable, left, right, advance)) {
        total += advance;
        break;
      }
    }
  }
  return total;
}

}  // namespace antariksa
