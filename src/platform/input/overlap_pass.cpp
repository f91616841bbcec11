#include "platform/input/overlap_pass.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/object.hpp"

namespace antariksa {

namespace {

// Areas covering more cells than this meet the others by a sweep instead, so that one
// screen-sized area cannot fill the grid.
constexpr int64_t kMaxCellsPerArea = 64;
constexpr uint32_t kNone = UINT32_MAX;

int32_t cell_of(float coordinate, float per_cell) {
  constexpr float kLimit = static_cast<float>(INT32_MAX / 2);
  return static_cast<int32_t>(std::clamp(std::floor(coordinate * per_cell), -kLimit, kLimit));
}

uint64_t cell_key(int32_t column, int32_t row) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
}

bool finite(const Bounds& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
         std::isfinite(b.max.y);
}

using AreaKey = std::pair<const HitArea*, const HitArea*>;

// By address, not by tree order, which a handler may change between two steps.
AreaKey key_of(const HitArea* a, const HitArea* b) {
  return std::less<const HitArea*>{}(a, b) ? AreaKey{a, b} : AreaKey{b, a};
}

// Tells the components of the area's object, when that object is still active.
void tell(HitArea& area, HitArea& other, bool staying) {
  Object& object = area.object();
  if (!object.active_in_hierarchy()) return;
  object.send([&](Component& c) { staying ? c.overlap_stay(other) : c.overlap_exit(other); });
}

}  // namespace

// The broad phase is a uniform grid whose cell is the areas' median extent: each area is
// listed under every cell its bounds cover, and only areas sharing a cell are tested. A pair
// sharing several cells is tested in one only: the cell holding the lower-left corner of the
// two bounds' intersection. The grid is one flat array when the areas fill their extent
// fairly densely (the usual case), else a hash table of the cells in use. Areas far larger
// than the median (drop zones beside small pieces) stay out of the grid and meet the others
// by a sweep along x. Cost grows with the areas and the pairs that are near, not with the
// square of the areas. The order of the calls is in the header.
void OverlapPass::run(const std::vector<HitArea*>& areas) {
  const auto count = static_cast<uint32_t>(areas.size());
  bounds_.clear();
  extents_.clear();
  for (const HitArea* area : areas) {
    const Bounds b = area->bounds();
    bounds_.push_back(b);
    if (finite(b)) extents_.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
  }
  // The median, so that a few huge areas do not make every cell huge.
  float cell = 1.0f;
  if (!extents_.empty()) {
    const auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), middle, extents_.end());
    cell = std::max(*middle, 1e-3f);
  }
  const float per_cell = 1.0f / cell;

  found_.clear();
  auto test = [&](uint32_t i, uint32_t j) {
    if (&areas[i]->object() == &areas[j]->object()) return;
    if (!bounds_[i].overlaps(bounds_[j]) || !areas[i]->overlaps(*areas[j])) return;
    found_.emplace_back(std::min(i, j), std::max(i, j));
  };

  // Which cells each area covers, and how many entries that makes.
  spans_.clear();
  large_.clear();
  size_t entries = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const Bounds& b = bounds_[i];
    constexpr Span kNowhere{0, -1, 0, -1};
    if (!finite(b)) {
      spans_.push_back(kNowhere);  // it overlaps nothing
      continue;
    }
    const Span span{cell_of(b.min.x, per_cell), cell_of(b.max.x, per_cell),
                    cell_of(b.min.y, per_cell), cell_of(b.max.y, per_cell)};
    const int64_t cells = (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1);
    if (cells > kMaxCellsPerArea) {
      large_.push_back(i);
      spans_.push_back(kNowhere);
      continue;
    }
    entries += static_cast<size_t>(cells);
    spans_.push_back(span);
  }

  // Tests the pairs of one cell's areas that this cell is responsible for.
  auto pairs_in_cell = [&](int32_t x, int32_t y, const uint32_t* listed, size_t listed_count) {
    for (size_t a = 0; a < listed_count; ++a) {
      for (size_t b = a + 1; b < listed_count; ++b) {
        const uint32_t i = listed[a], j = listed[b];
        const float corner_x = std::max(bounds_[i].min.x, bounds_[j].min.x);
        const float corner_y = std::max(bounds_[i].min.y, bounds_[j].min.y);
        if (cell_of(corner_x, per_cell) != x || cell_of(corner_y, per_cell) != y) continue;
        test(i, j);
      }
    }
  };

  int64_t x_min = INT64_MAX, x_max = INT64_MIN, y_min = INT64_MAX, y_max = INT64_MIN;
  for (const Span& span : spans_) {
    if (span.x1 < span.x0) continue;
    x_min = std::min<int64_t>(x_min, span.x0);
    x_max = std::max<int64_t>(x_max, span.x1);
    y_min = std::min<int64_t>(y_min, span.y0);
    y_max = std::max<int64_t>(y_max, span.y1);
  }
  const int64_t columns = entries ? x_max - x_min + 1 : 0;
  const int64_t rows = entries ? y_max - y_min + 1 : 0;
  const bool dense = entries > 0 && columns * rows <= static_cast<int64_t>(4 * entries + 64);
  size_t mask = 0;
  int shift = 64;
  if (dense) {
    // Dense: every cell of the areas' extent in one array, filled by a counting sort.
    const auto cells = static_cast<size_t>(columns * rows);
    starts_.assign(cells + 1, 0);
    auto index = [&](int32_t x, int32_t y) {
      return static_cast<size_t>((y - y_min) * columns + (x - x_min));
    };
    for (const Span& span : spans_) {
      for (int32_t y = span.y0; y <= span.y1 && span.x0 <= span.x1; ++y) {
        for (int32_t x = span.x0; x <= span.x1; ++x) ++starts_[index(x, y) + 1];
      }
    }
    for (size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    listed_.resize(entries);
    fill_ = starts_;
    for (uint32_t i = 0; i < count; ++i) {
      const Span& span = spans_[i];
      for (int32_t y = span.y0; y <= span.y1 && span.x0 <= span.x1; ++y) {
        for (int32_t x = span.x0; x <= span.x1; ++x) listed_[fill_[index(x, y)]++] = i;
      }
    }
    for (size_t c = 0; c < cells; ++c) {
      const uint32_t begin = starts_[c], end = starts_[c + 1];
      if (end - begin < 2) continue;
      const auto x = static_cast<int32_t>(x_min + static_cast<int64_t>(c) % columns);
      const auto y = static_cast<int32_t>(y_min + static_cast<int64_t>(c) / columns);
      pairs_in_cell(x, y, listed_.data() + begin, end - begin);
    }
  } else if (entries > 0) {
    // Sparse: an open-addressing table of the cells in use, each heading a list of areas.
    size_t size = 16;
    while (size < 2 * entries) size *= 2;
    if (table_.size() != size) table_.assign(size, Slot{0, kNone});
    mask = size - 1;
    for (size_t left = size; left > 1; left /= 2) --shift;
    used_.clear();
    entries_.clear();
    for (uint32_t i = 0; i < count; ++i) {
      const Span& span = spans_[i];
      for (int32_t x = span.x0; x <= span.x1; ++x) {
        for (int32_t y = span.y0; y <= span.y1; ++y) {
          const uint64_t key = cell_key(x, y);
          size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift) & mask;
          while (table_[slot].head != kNone && table_[slot].key != key) slot = (slot + 1) & mask;
          if (table_[slot].head == kNone) {
            table_[slot].key = key;
            used_.push_back(static_cast<uint32_t>(slot));
          }
          entries_.push_back({i, table_[slot].head});
          table_[slot].head = static_cast<uint32_t>(entries_.size() - 1);
        }
      }
    }
    for (uint32_t slot : used_) {
      listed_.clear();
      for (uint32_t e = table_[slot].head; e != kNone; e = entries_[e].next) {
        listed_.push_back(entries_[e].area);
      }
      const uint64_t key = table_[slot].key;
      pairs_in_cell(static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xFFFFFFFFu),
                    listed_.data(), listed_.size());
    }
  }
  // Calls `visit` with each grid area listed in cell (x, y).
  auto each_in_cell = [&](int32_t x, int32_t y, const auto& visit) {
    if (entries == 0) return;
    if (dense) {
      if (x < x_min || x > x_max || y < y_min || y > y_max) return;
      const auto c = static_cast<size_t>((y - y_min) * columns + (x - x_min));
      for (uint32_t e = starts_[c]; e < starts_[c + 1]; ++e) visit(listed_[e]);
      return;
    }
    const uint64_t key = cell_key(x, y);
    size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift) & mask;
    while (table_[slot].head != kNone && table_[slot].key != key) slot = (slot + 1) & mask;
    for (uint32_t e = table_[slot].head; e != kNone; e = entries_[e].next) visit(entries_[e].area);
  };
  if (!large_.empty()) {
    // Areas too large for the grid look up the grid's areas in the cells they cover, or
    // sweep along x over the areas whose horizontal extent can meet their own, whichever
    // means fewer steps. They meet each other by a sweep too.
    auto left_of = [this](uint32_t i) { return bounds_[i].min.x; };
    auto by_left = [&](uint32_t a, uint32_t b) { return left_of(a) < left_of(b); };
    in_grid_.clear();
    float widest = 0;
    for (uint32_t i = 0; i < count; ++i) {
      if (spans_[i].x0 > spans_[i].x1) continue;  // large or not finite
      in_grid_.push_back(i);
      widest = std::max(widest, bounds_[i].max.x - bounds_[i].min.x);
    }
    std::sort(in_grid_.begin(), in_grid_.end(), by_left);
    large_by_left_.clear();
    for (const uint32_t big : large_) {
      if (finite(bounds_[big])) large_by_left_.push_back(big);
    }
    std::sort(large_by_left_.begin(), large_by_left_.end(), by_left);
    for (size_t a = 0; a < large_by_left_.size(); ++a) {
      const uint32_t big = large_by_left_[a];
      const Bounds& b = bounds_[big];
      // Whichever costs less: the grid's areas whose left edge lies within reach of this
      // one, or the cells it covers.
      const auto first = std::lower_bound(in_grid_.begin(), in_grid_.end(), b.min.x - widest,
                                          [&](uint32_t i, float x) { return left_of(i) < x; });
      const auto last = std::upper_bound(first, in_grid_.end(), b.max.x,
                                         [&](float x, uint32_t i) { return x < left_of(i); });
      const Span span{cell_of(b.min.x, per_cell), cell_of(b.max.x, per_cell),
                      cell_of(b.min.y, per_cell), cell_of(b.max.y, per_cell)};
      const int64_t cells = (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1);
      if (last - first <= cells) {
        for (auto it = first; it != last; ++it) test(big, *it);
      } else {
        for (int32_t y = span.y0; y <= span.y1; ++y) {
          for (int32_t x = span.x0; x <= span.x1; ++x) {
            each_in_cell(x, y, [&](uint32_t i) {
              // Once per pair: in the cell holding the corner of the two bounds' overlap.
              if (cell_of(std::max(b.min.x, bounds_[i].min.x), per_cell) != x ||
                  cell_of(std::max(b.min.y, bounds_[i].min.y), per_cell) != y) {
                return;
              }
              test(big, i);
            });
          }
        }
      }
      // With the other large areas, each pair once.
      for (size_t c = a + 1; c < large_by_left_.size(); ++c) {
        const uint32_t other = large_by_left_[c];
        if (left_of(other) > b.max.x) break;
        test(big, other);
      }
    }
  }
  for (uint32_t slot : used_) table_[slot].head = kNone;  // empty again for the next step
  used_.clear();
  std::sort(found_.begin(), found_.end());

  std::vector<Pair> current;
  current.reserve(found_.size());
  now_.clear();
  for (const auto& [first, second] : found_) {
    current.push_back({areas[first], areas[second]});
    now_.push_back(key_of(areas[first], areas[second]));
  }
  std::sort(now_.begin(), now_.end());

  std::vector<Pair> ended;
  for (const Pair& pair : previous_) {
    if (pair.first && pair.second &&
        !std::binary_search(now_.begin(), now_.end(),
                            key_of(pair.first.get(), pair.second.get()))) {
      ended.push_back(pair);
    }
  }
  previous_ = current;

  for (const Pair& pair : ended) {
    if (pair.first && pair.second) tell(*pair.first, *pair.second, false);
    if (pair.first && pair.second) tell(*pair.second, *pair.first, false);
  }
  auto both_live = [](const Pair& pair) {
    return pair.first && pair.second && pair.first->live() && pair.second->live();
  };
  for (const Pair& pair : current) {
    if (both_live(pair)) tell(*pair.first, *pair.second, true);
    if (both_live(pair)) tell(*pair.second, *pair.first, true);
  }
}

void OverlapPass::end_destroyed_pairs() {
  std::vector<Pair> ended;
  std::erase_if(previous_, [&ended](const Pair& pair) {
    if (!pair.first || !pair.second) return true;
    if (!pair.first->object().destroyed() && !pair.second->object().destroyed()) return false;
    ended.push_back(pair);
    return true;
  });
  // A destroyed side is switched off already, so only the side still active hears it.
  for (const Pair& pair : ended) {
    if (pair.first && pair.second) tell(*pair.first, *pair.second, false);
    if (pair.first && pair.second) tell(*pair.second, *pair.first, false);
  }
}

}  // namespace antariksa
