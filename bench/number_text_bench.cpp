// Numbers to and from text, beside the standard library's own floating-point text as the floor.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/number_text.hpp"

namespace antariksa::bench {
namespace {

// Floats as scenes and labels hold them: a few short decimals, scores, and whole odd bits.
const std::vector<float>& floats() {
  // Built on the first call and kept, so every benchmark here converts the same 4,000 values.
  static const std::vector<float> values = [] {
    std::vector<float> out;
    for (int i = 0; i < 1000; ++i) {
      out.push_back(static_cast<float>(i) * 0.25f);
      out.push_back(static_cast<float>(i) / 7.0f);
      out.push_back(static_cast<float>(i) * 1e6f);
      // The product wraps at 32 bits and the remainder is taken before the addition, so the bits
      // stay within 0x3f800000 to 0x4f7fffff: finite floats from 1 to just under 2^32. For i = 1
      // the remainder is 0x0e3779b1, giving 0x4db779b1, about 3.85e8.
      uint32_t bits = 0x3f800000u + static_cast<uint32_t>(i) * 2654435761u % 0x10000000u;
      float odd = 0;
      // Copying the bytes keeps the bit pattern; a pointer cast would break the aliasing rules.
      std::memcpy(&odd, &bits, sizeof odd);
      out.push_back(odd);
    }
    return out;
  }();
  return values;
}

const std::vector<std::string>& texts() {
  static const std::vector<std::string> values = [] {
    std::vector<std::string> out;
    for (const float value : floats()) {
      char buffer[32];
      // The returned pointer marks the end of the text, so the buffer needs no terminating null.
      out.emplace_back(buffer, write_number(buffer, buffer + sizeof buffer, value).ptr);
    }
    return out;
  }();
  return values;
}

template <bool kOurs>
void BM_WriteFloats(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    for (const float value : floats()) {
      // Settled at compile time, so the choice adds no branch to the measured loop.
      if constexpr (kOurs) {
        benchmark::DoNotOptimize(write_number(buffer, buffer + sizeof buffer, value).ptr);
      } else {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(floats().size()));
}
BENCHMARK(BM_WriteFloats<true>)->Name("WriteFloats");
BENCHMARK(BM_WriteFloats<false>)->Name("StdToChars");

template <bool kOurs>
void BM_ReadFloats(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : texts()) {
      // Both readers parse into a double, although the texts were written from floats.
      double value = 0;
      if constexpr (kOurs) {
        read_number(text.data(), text.data() + text.size(), value);
      } else {
        std::from_chars(text.data(), text.data() + text.size(), value);
      }
      benchmark::DoNotOptimize(value);
    }
  }
  // Counts single texts, so the reported rate is numbers per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts().size()));
}
BENCHMARK(BM_ReadFloats<true>)->Name("ReadNumbers");
BENCHMARK(BM_ReadFloats<false>)->Name("StdFromChars");

}  // namespace
}  // namespace antariksa::bench
