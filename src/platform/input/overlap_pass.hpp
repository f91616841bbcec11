// Once per physics step: overlap_stay for every overlapping pair of live hit areas and
// overlap_exit for pairs that overlapped in the previous step and no longer do.
//
// Which pairs: two live areas (enabled, on an object active in hierarchy) of different
// objects whose shapes meet; touching edges count. Two areas of one object never pair.
//
// The order of the calls within one step, fixed:
// 1. Exits, for each pair reported in the previous step that is not found now (moved apart,
//    an area disabled, an object deactivated), in the order they were reported then: the
//    first area's object hears overlap_exit(second), then the second's hears
//    overlap_exit(first). A side whose object is no longer active in hierarchy hears nothing
//    (its components are off), so the side still active hears it alone.
// 2. Stays, for each pair found now, by the tree order of the pair's earlier area, then of
//    its later one: the earlier area's object hears overlap_stay(later), then the later's
//    hears overlap_stay(earlier).
// A pair one of whose areas is destroyed ends at once instead, when its object has been
// switched off and before any on_destroy, while the destroyed area still exists: the side
// still active hears overlap_exit(destroyed area) (end_destroyed_pairs).
// "Hears" means every enabled component of that object, in order. Handlers may move,
// disable, deactivate or destroy areas: a pair one of whose areas is no longer live is
// skipped for the rest of the step, and since it was found, it ends with exits next step.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/input/hit_area.hpp"

namespace antariksa {

class OverlapPass {
 public:
  // `areas` are the live ones in tree order; they are read before any handler runs.
  void run(const std::vector<HitArea*>& areas);
  // Ends the pairs one of whose areas is on an object being destroyed, in the order they
  // were found.
  void end_destroyed_pairs();

 private:
  struct Pair {
    Ref<HitArea> first, second;  // first comes earlier in tree order
  };
  std::vector<Pair> previous_;
  // Working storage of the broad phase, kept between steps so that a step seldom allocates.
  struct Span {
    int32_t x0, x1, y0, y1;  // the cells an area covers
  };
  struct Slot {
    uint64_t key;   // the cell
    uint32_t head;  // its first entry, or none
  };
  struct Entry {
    uint32_t area, next;
  };
  // One grid of the broad phase, holding the areas whose size suits its cell.
  struct Level {
    float per_cell = 1;
    std::vector<uint32_t> members;  // its areas, in tree order
    std::vector<Span> spans;        // the cells each member covers
    size_t entries = 0;             // member-cell pairs
    bool dense = false;
    int64_t x_min = 0, x_max = -1, y_min = 0, y_max = -1, columns = 0;
    size_t mask = 0;
    int shift = 64;
    std::vector<uint32_t> starts, fill;  // dense grid: where each cell's areas begin
    std::vector<uint32_t> listed;        // the areas of each cell, cell after cell
    std::vector<Slot> table;
    std::vector<uint32_t> used;  // slots holding a cell this step
    std::vector<Entry> chained;  // a member listed under a cell

    Span span_of(const Bounds& b) const;
    // Whether a pair whose bounds share several cells is tested in cell (x, y).
    bool owns(int32_t x, int32_t y, const Bounds& a, const Bounds& b) const;
    void build();  // lists the members under their cells
    template <typename Visit>
    void each_in_cell(int32_t x, int32_t y, const Visit& visit) const;
    template <typename Visit>
    void each_shared_cell(const Visit& visit);
    void clear();  // empties the table for the next step
  };
  std::vector<Bounds> bounds_;
  std::vector<float> extents_;
  std::vector<Level> levels_;
  std::vector<uint32_t> pending_, too_large_;                   // areas not yet given a level
  std::vector<std::pair<uint32_t, uint32_t>> found_;            // overlapping areas, by position
  std::vector<std::pair<uint32_t, uint32_t>> sorted_;           // the same in order
  std::vector<uint32_t> firsts_;                                // where each area's pairs begin
  std::vector<std::pair<const HitArea*, const HitArea*>> now_;  // the pairs found, by address
};

}  // namespace antariksa
