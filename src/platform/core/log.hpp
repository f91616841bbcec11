// An ordered list of text lines. The engine keeps two: the log, whose lines are part of the
// system's behaviour, and the diagnostics channel, where author mistakes are reported.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

class Log {
 public:
  void write(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  void clear() { lines_.clear(); }
  // Called with every line as it is written (the program prints them).
  void set_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> sink_;
};

}  // namespace antariksa
