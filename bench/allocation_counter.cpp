// Every allocation of the benchmark program is counted, so that a benchmark can show how many
// it makes per object.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench_support.hpp"

namespace {
int64_t allocations = 0;
}  // namespace

int64_t antariksa::bench::allocations_made() { return allocations; }

void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
