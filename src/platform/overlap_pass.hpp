// Once per physics step: overlap_stay for every overlapping pair of live hit areas and
// overlap_exit for pairs that overlapped in the previous step and no longer do.
#pragma once

#include <vector>

#include "platform/handle.hpp"
#include "platform/hit_area.hpp"

namespace antariksa {

class OverlapPass {
 public:
  // `areas` are the live ones in tree order.
  void run(const std::vector<HitArea*>& areas);

 private:
  struct Pair {
    Ref<HitArea> first, second;  // first comes earlier in tree order
  };
  std::vector<Pair> previous_;
};

}  // namespace antariksa
