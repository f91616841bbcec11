#include "platform/core/handle.hpp"

#include <memory>
#include <vector>

namespace antariksa::detail {

namespace {

// Cells in blocks that are never returned, so that a handle in a static that outlives the
// rest still has its cell.
struct CellPool {
  static constexpr size_t kBlock = 4096;
  std::vector<std::unique_ptr<LifeCell[]>> blocks;
  LifeCell* free = nullptr;
};

CellPool& pool() {
  static CellPool* const cells = new CellPool;
  return *cells;
}

}  // namespace

LifeCell* take_cell(Tracked* target) {
  CellPool& cells = pool();
  if (!cells.free) {
    cells.blocks.push_back(std::make_unique<LifeCell[]>(CellPool::kBlock));
    LifeCell* block = cells.blocks.back().get();
    for (size_t i = 0; i < CellPool::kBlock; ++i) {
      block[i].next_free = i + 1 < CellPool::kBlock ? &block[i + 1] : nullptr;
    }
    cells.free = block;
  }
  LifeCell* cell = cells.free;
  cells.free = cell->next_free;
  cell->target = target;
  cell->holders = 1;
  return cell;
}

LifeCell* hold(LifeCell* cell) {
  if (cell) ++cell->holders;
  return cell;
}

void let_go(LifeCell* cell) {
  if (!cell || --cell->holders > 0) return;
  CellPool& cells = pool();
  cell->target = nullptr;
  cell->next_free = cells.free;
  cells.free = cell;
}

}  // namespace antariksa::detail
