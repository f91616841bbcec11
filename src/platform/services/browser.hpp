// Opening an address in the user's browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url) = 0;
};

// Remembers what it was asked to open; the headless program and tests use it.
class RecordingBrowser : public Browser {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Whether an address may go to the platform's opener: an empty one opens nothing, and one
// starting with '-' would reach a desktop's opener as an option. An opener takes the address
// as its one argument, never through a shell, so that no character of it is interpreted.
bool openable_address(std::string_view url);

}  // namespace antariksa
