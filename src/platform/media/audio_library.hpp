// The sound clips the program makes, by the names that audio sources give: their lengths,
// which the engine needs headless, and their samples, which a backend plays. The program
// fills it; a clip it lacks lasts `unknown_length` and has no samples.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace antariksa {

class AudioLibrary {
 public:
  // Mono samples between -1 and 1, at `rate` per second.
  using Samples = std::function<std::vector<float>(int rate)>;

  void set_length(std::string clip, float seconds) {
    clip_entry(std::move(clip)).seconds = seconds;
  }
  void add_clip(std::string clip, float seconds, Samples samples) {
    Clip& entry = clip_entry(std::move(clip));
    entry.seconds = seconds;
    entry.samples = std::move(samples);
  }
  // Clips the library does not know last `unknown_length` seconds.
  float length(const std::string& clip) const {
    auto found = clips_.find(clip);
    return found == clips_.end() ? unknown_length : found->second.seconds;
  }
  // The clip's samples at `rate`; none for a clip that has none.
  std::vector<float> samples(const std::string& clip, int rate) const {
    auto found = clips_.find(clip);
    return found == clips_.end() || !found->second.samples ? std::vector<float>{}
                                                           : found->second.samples(rate);
  }
  // The clips that have samples, joined by ", " in the order they were added, for messages.
  std::string sounding_names() const {
    std::string names;
    for (const std::string& name : order_) {
      if (clips_.at(name).samples) names += (names.empty() ? "" : ", ") + name;
    }
    return names;
  }
  float unknown_length = 1.0f;

 private:
  struct Clip {
    float seconds = 0;
    Samples samples;
  };
  Clip& clip_entry(std::string clip) {
    auto [at, added] = clips_.try_emplace(clip);
    if (added) order_.push_back(std::move(clip));
    return at->second;
  }

  std::unordered_map<std::string, Clip> clips_;
  std::vector<std::string> order_;
};

}  // namespace antariksa
