#include "platform/overlap_pass.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/object.hpp"

namespace antariksa {

namespace {

struct Candidate {
  Bounds bounds;
  HitArea* area;
  size_t order;  // position in tree order
};

struct PairHash {
  size_t operator()(const std::pair<const HitArea*, const HitArea*>& pair) const {
    return std::hash<const void*>{}(pair.first) * 31 + std::hash<const void*>{}(pair.second);
  }
};

// Tells the components of the area's object, when that object is still active.
void tell(HitArea& area, HitArea& other, bool staying) {
  Object& object = area.object();
  if (!object.active_in_hierarchy()) return;
  object.send([&](Component& c) { staying ? c.overlap_stay(other) : c.overlap_exit(other); });
}

}  // namespace

// Pairs are found by sweeping the areas sorted by their left edge, so only areas whose
// horizontal extents meet are tested. Calls run in a fixed order: first the exits, in the
// order the pairs were reported in the previous step, then the stays, by the tree order of
// the pair's first area and then of its second; within a pair the earlier area hears first.
void OverlapPass::run(const std::vector<HitArea*>& areas) {
  std::vector<Candidate> sweep;
  sweep.reserve(areas.size());
  for (size_t i = 0; i < areas.size(); ++i) sweep.push_back({areas[i]->bounds(), areas[i], i});
  std::sort(sweep.begin(), sweep.end(),
            [](const Candidate& a, const Candidate& b) { return a.bounds.min.x < b.bounds.min.x; });

  std::vector<std::pair<size_t, size_t>> found;
  for (size_t i = 0; i < sweep.size(); ++i) {
    for (size_t j = i + 1; j < sweep.size() && sweep[j].bounds.min.x <= sweep[i].bounds.max.x; ++j) {
      if (!sweep[i].bounds.overlaps(sweep[j].bounds)) continue;
      if (!sweep[i].area->overlaps(*sweep[j].area)) continue;
      found.emplace_back(std::min(sweep[i].order, sweep[j].order), std::max(sweep[i].order, sweep[j].order));
    }
  }
  std::sort(found.begin(), found.end());

  std::vector<Pair> current;
  current.reserve(found.size());
  std::unordered_set<std::pair<const HitArea*, const HitArea*>, PairHash> now;
  for (const auto& [first, second] : found) {
    current.push_back({areas[first], areas[second]});
    now.emplace(areas[first], areas[second]);
  }

  std::vector<Pair> ended;
  for (const Pair& pair : previous_) {
    if (pair.first && pair.second && !now.contains({pair.first.get(), pair.second.get()})) {
      ended.push_back(pair);
    }
  }
  previous_ = current;

  for (const Pair& pair : ended) {
    if (pair.first && pair.second) tell(*pair.first, *pair.second, false);
    if (pair.first && pair.second) tell(*pair.second, *pair.first, false);
  }
  for (const Pair& pair : current) {
    if (pair.first && pair.second && pair.first->live() && pair.second->live()) {
      tell(*pair.first, *pair.second, true);
    }
    if (pair.first && pair.second && pair.first->live() && pair.second->live()) {
      tell(*pair.second, *pair.first, true);
    }
  }
}

}  // namespace antariksa
