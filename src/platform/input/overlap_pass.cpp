#include "platform/input/overlap_pass.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/object.hpp"

namespace antariksa {

namespace {

// Areas covering more cells than this go to a coarser grid, so that one screen-sized area
// cannot fill a grid.
constexpr int64_t kMaxCellsPerArea = 64;
constexpr uint32_t kNone = UINT32_MAX;
constexpr uint64_t kHash = 0x9E3779B97F4A7C15ull;

int32_t cell_of(float coordinate, float per_cell) {
  constexpr float kLimit = static_cast<float>(INT32_MAX / 2);
  return static_cast<int32_t>(std::clamp(std::floor(coordinate * per_cell), -kLimit, kLimit));
}

uint64_t cell_key(int32_t column, int32_t row) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
}

template <typename Span>
int64_t cell_count(const Span& span) {
  return (int64_t{span.x1} - span.x0 + 1) * (int64_t{span.y1} - span.y0 + 1);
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

OverlapPass::Span OverlapPass::Level::span_of(const Bounds& b) const {
  return {cell_of(b.min.x, per_cell), cell_of(b.max.x, per_cell), cell_of(b.min.y, per_cell),
          cell_of(b.max.y, per_cell)};
}

// The cell holding the lower-left corner of the two bounds' intersection: one both cover.
bool OverlapPass::Level::owns(int32_t x, int32_t y, const Bounds& a, const Bounds& b) const {
  return cell_of(std::max(a.min.x, b.min.x), per_cell) == x &&
         cell_of(std::max(a.min.y, b.min.y), per_cell) == y;
}

// One flat array of the members' extent when they fill it fairly densely (the usual case),
// else an open-addressing table of the cells in use, each heading a list of members.
void OverlapPass::Level::build() {
  entries = 0;
  x_min = y_min = INT64_MAX;
  x_max = y_max = INT64_MIN;
  for (const Span& span : spans) {
    entries += static_cast<size_t>(cell_count(span));
    x_min = std::min<int64_t>(x_min, span.x0);
    x_max = std::max<int64_t>(x_max, span.x1);
    y_min = std::min<int64_t>(y_min, span.y0);
    y_max = std::max<int64_t>(y_max, span.y1);
  }
  columns = x_max - x_min + 1;
  const int64_t rows = y_max - y_min + 1;
  dense = columns * rows <= static_cast<int64_t>(4 * entries + 64);
  if (dense) {
    // A counting sort of the members into their cells.
    const auto cells = static_cast<size_t>(columns * rows);
    starts.assign(cells + 1, 0);
    auto index = [&](int32_t x, int32_t y) {
      return static_cast<size_t>((y - y_min) * columns + (x - x_min));
    };
    for (const Span& span : spans) {
      for (int32_t y = span.y0; y <= span.y1; ++y) {
        for (int32_t x = span.x0; x <= span.x1; ++x) ++starts[index(x, y) + 1];
      }
    }
    for (size_t c = 0; c < cells; ++c) starts[c + 1] += starts[c];
    listed.resize(entries);
    fill = starts;
    for (size_t m = 0; m < members.size(); ++m) {
      const Span& span = spans[m];
      for (int32_t y = span.y0; y <= span.y1; ++y) {
        for (int32_t x = span.x0; x <= span.x1; ++x) listed[fill[index(x, y)]++] = members[m];
      }
    }
    return;
  }
  size_t size = 16;
  while (size < 2 * entries) size *= 2;
  if (table.size() != size) table.assign(size, Slot{0, kNone});
  mask = size - 1;
  shift = 64;
  for (size_t left = size; left > 1; left /= 2) --shift;
  used.clear();
  chained.clear();
  for (size_t m = 0; m < members.size(); ++m) {
    const Span& span = spans[m];
    for (int32_t x = span.x0; x <= span.x1; ++x) {
      for (int32_t y = span.y0; y <= span.y1; ++y) {
        const uint64_t key = cell_key(x, y);
        size_t slot = static_cast<size_t>((key * kHash) >> shift) & mask;
        while (table[slot].head != kNone && table[slot].key != key) slot = (slot + 1) & mask;
        if (table[slot].head == kNone) {
          table[slot].key = key;
          used.push_back(static_cast<uint32_t>(slot));
        }
        chained.push_back({members[m], table[slot].head});
        table[slot].head = static_cast<uint32_t>(chained.size() - 1);
      }
    }
  }
}

// Calls `visit` with each member listed in cell (x, y).
template <typename Visit>
void OverlapPass::Level::each_in_cell(int32_t x, int32_t y, const Visit& visit) const {
  if (dense) {
    if (x < x_min || x > x_max || y < y_min || y > y_max) return;
    const auto c = static_cast<size_t>((y - y_min) * columns + (x - x_min));
    for (uint32_t e = starts[c]; e < starts[c + 1]; ++e) visit(listed[e]);
    return;
  }
  const uint64_t key = cell_key(x, y);
  size_t slot = static_cast<size_t>((key * kHash) >> shift) & mask;
  while (table[slot].head != kNone && table[slot].key != key) slot = (slot + 1) & mask;
  for (uint32_t e = table[slot].head; e != kNone; e = chained[e].next) visit(chained[e].area);
}

// Calls `visit(x, y, members, count)` for each cell listing two members or more.
template <typename Visit>
void OverlapPass::Level::each_shared_cell(const Visit& visit) {
  if (dense) {
    for (size_t c = 0; c + 1 < starts.size(); ++c) {
      const uint32_t begin = starts[c], end = starts[c + 1];
      if (end - begin < 2) continue;
      visit(static_cast<int32_t>(x_min + static_cast<int64_t>(c) % columns),
            static_cast<int32_t>(y_min + static_cast<int64_t>(c) / columns), listed.data() + begin,
            end - begin);
    }
    return;
  }
  for (uint32_t slot : used) {
    listed.clear();
    for (uint32_t e = table[slot].head; e != kNone; e = chained[e].next) {
      listed.push_back(chained[e].area);
    }
    if (listed.size() < 2) continue;
    const uint64_t key = table[slot].key;
    visit(static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xFFFFFFFFu), listed.data(),
          listed.size());
  }
}

void OverlapPass::Level::clear() {
  for (uint32_t slot : used) table[slot].head = kNone;
  used.clear();
}

// The broad phase is a stack of uniform grids. The first one's cell is the median extent of
// the areas; the areas covering more than a few of its cells (drop zones beside small pieces,
// a screen-sized area) go to the next grid, whose cell is the median extent of those, and so
// on: each grid takes at least half of the areas left, and its cell is several times the
// one before. An area is listed under every cell its grid's bounds cover, and only areas
// sharing a cell are tested; each area also looks up the few cells of every coarser grid
// that it covers. A pair sharing several cells is tested in one only (Level::owns). Cost
// grows with the areas and the pairs that are near, not with the square of the areas. The
// order of the calls is in the header, and does not depend on how the pairs were found.
void OverlapPass::run(const std::vector<HitArea*>& areas) {
  const auto count = static_cast<uint32_t>(areas.size());
  bounds_.clear();
  pending_.clear();
  for (uint32_t i = 0; i < count; ++i) {
    bounds_.push_back(areas[i]->bounds());
    if (finite(bounds_[i])) pending_.push_back(i);  // an area that is nowhere meets nothing
  }

  found_.clear();
  auto test = [&](uint32_t i, uint32_t j) {
    if (&areas[i]->object() == &areas[j]->object()) return;
    if (!bounds_[i].overlaps(bounds_[j]) || !areas[i]->overlaps(*areas[j])) return;
    found_.emplace_back(std::min(i, j), std::max(i, j));
  };

  size_t depth = 0;
  while (!pending_.empty()) {
    if (levels_.size() == depth) levels_.emplace_back();
    Level& level = levels_[depth++];
    // The median, so that a few huge areas do not make every cell huge; it fits its own
    // cell, so the loop ends.
    extents_.clear();
    for (const uint32_t i : pending_) {
      const Bounds& b = bounds_[i];
      extents_.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
    }
    const auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), middle, extents_.end());
    level.per_cell = 1.0f / std::max(*middle, 1e-3f);
    level.members.clear();
    level.spans.clear();
    too_large_.clear();
    for (const uint32_t i : pending_) {
      const Span span = level.span_of(bounds_[i]);
      if (cell_count(span) > kMaxCellsPerArea) {
        too_large_.push_back(i);
      } else {
        level.members.push_back(i);
        level.spans.push_back(span);
      }
    }
    std::swap(pending_, too_large_);
    level.build();
    level.each_shared_cell([&](int32_t x, int32_t y, const uint32_t* listed, size_t listed_count) {
      for (size_t a = 0; a < listed_count; ++a) {
        for (size_t b = a + 1; b < listed_count; ++b) {
          if (level.owns(x, y, bounds_[listed[a]], bounds_[listed[b]])) test(listed[a], listed[b]);
        }
      }
    });
  }
  for (size_t coarse = 1; coarse < depth; ++coarse) {
    const Level& level = levels_[coarse];
    for (size_t fine = 0; fine < coarse; ++fine) {
      for (const uint32_t i : levels_[fine].members) {
        const Span span = level.span_of(bounds_[i]);
        for (int32_t y = span.y0; y <= span.y1; ++y) {
          for (int32_t x = span.x0; x <= span.x1; ++x) {
            level.each_in_cell(x, y, [&](uint32_t j) {
              if (level.owns(x, y, bounds_[i], bounds_[j])) test(i, j);
            });
          }
        }
      }
    }
  }
  for (size_t d = 0; d < depth; ++d) levels_[d].clear();  // empty tables for the next step
  // By the earlier area, then the later one: a counting sort on the earlier, then a sort of
  // each earlier area's few partners.
  firsts_.assign(count + 1, 0);
  for (const auto& found : found_) ++firsts_[found.first + 1];
  for (uint32_t i = 0; i < count; ++i) firsts_[i + 1] += firsts_[i];
  sorted_.resize(found_.size());
  for (const auto& found : found_) sorted_[firsts_[found.first]++] = found;
  for (auto begin = sorted_.begin(); begin != sorted_.end();) {
    const auto end = std::find_if(begin, sorted_.end(),
                                  [&](const auto& found) { return found.first != begin->first; });
    std::sort(begin, end);
    begin = end;
  }

  std::vector<Pair> current;
  current.reserve(sorted_.size());
  // The pairs found now, in an open-addressing table, to tell which earlier pairs ended.
  size_t size = 16;
  while (size < 2 * sorted_.size()) size *= 2;
  now_.assign(size, AreaKey{nullptr, nullptr});
  const size_t mask = size - 1;
  auto slot_of = [&](const AreaKey& key) {
    const auto hash = (reinterpret_cast<uintptr_t>(key.first) * kHash) ^
                      (reinterpret_cast<uintptr_t>(key.second) >> 4);
    size_t slot = static_cast<size_t>(hash * kHash >> 32) & mask;
    while (now_[slot].first != nullptr && now_[slot] != key) slot = (slot + 1) & mask;
    return slot;
  };
  for (const auto& [first, second] : sorted_) {
    current.push_back({areas[first], areas[second]});
    const AreaKey key = key_of(areas[first], areas[second]);
    now_[slot_of(key)] = key;
  }

  std::vector<Pair> ended;
  for (const Pair& pair : previous_) {
    if (pair.first && pair.second &&
        now_[slot_of(key_of(pair.first.get(), pair.second.get()))].first == nullptr) {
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
