/*
 * Hands each line to the sink, if set, before storing it; lookup scans for whole-line matches.
 */
#include "platform/core/log.hpp"

#include <algorithm>

namespace antariksa {

void Log::write(std::string line) {
  if (sink_) sink_(line);
  lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace antariksa
