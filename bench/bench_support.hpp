// Small pieces shared by the benchmark programs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/core/component.hpp"
#include "platform/engine.hpp"

namespace antariksa::bench {

// A frame of a 60 Hz screen.
constexpr float kFrame = 1.0f / 60;

// A component whose every hook does nothing, so a benchmark sees only the engine's cost.
class Idle : public Component {
 public:
  void update() override {}
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              (name + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Scene-like trees: `count` objects named "objek <i>", in groups of 100 under group roots,
// so that no level of the tree is unusually wide.
template <class Fill>
void build_groups(Engine& engine, int64_t count, const Fill& fill) {
  constexpr int64_t kGroup = 100;
  Object* group = nullptr;
  for (int64_t i = 0; i < count; ++i) {
    if (i % kGroup == 0) group = &engine.create("grup " + std::to_string(i / kGroup));
    fill(engine.create("objek " + std::to_string(i), group));
  }
}

// How many allocations the benchmark program has made so far.
int64_t allocations_made();

// A counter that reads as time per item: items per iteration, shown inverted as seconds.
inline benchmark::Counter time_per(int64_t items) {
  return benchmark::Counter(
      static_cast<double>(items),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace antariksa::bench
