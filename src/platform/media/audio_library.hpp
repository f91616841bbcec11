// What the engine knows of sound clips without playing them: their lengths.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace antariksa {

class AudioLibrary {
 public:
  void set_length(std::string clip, float seconds) { lengths_[std::move(clip)] = seconds; }
  // Clips the library does not know last `unknown_length` seconds.
  float length(const std::string& clip) const {
    auto found = lengths_.find(clip);
    return found == lengths_.end() ? unknown_length : found->second;
  }
  float unknown_length = 1.0f;

 private:
  std::unordered_map<std::string, float> lengths_;
};

}  // namespace antariksa
