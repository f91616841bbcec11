// Opening an address in the user's browser.
#pragma once

#include <string>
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

// Starts the desktop's opener with the address as its single argument, never through a
// shell, so that no character of the address is interpreted, and without waiting for it.
// An empty address, or one starting with '-' (the opener would read it as an option), is
// recorded but not opened.
class SystemBrowser : public RecordingBrowser {
 public:
  void open(const std::string& url) override;
};

}  // namespace antariksa
