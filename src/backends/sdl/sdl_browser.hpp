// Links opened by the platform's own opener (on a Linux desktop SDL hands the address to
// xdg-open as its one argument, without a shell; on Android it is an intent to view it; on the
// web a new tab that cannot reach back to the course's page).
#pragma once

#include <string>

#include "platform/services/browser.hpp"

namespace antariksa {

// Records every address, as the headless browser does, and opens the ones that
// `openable_address` lets through, without waiting for the browser.
class SdlBrowser : public RecordingBrowser {
 public:
  void open(const std::string& url) override;
};

}  // namespace antariksa
