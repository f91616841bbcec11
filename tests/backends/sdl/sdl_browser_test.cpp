#include "backends/sdl/sdl_browser.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

namespace antariksa {
namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop's opener, first on PATH: each run writes how many arguments it
// got and each of them on a line, into a file of its own.
class SdlBrowserTest : public ::testing::Test {
 protected:
  SdlBrowserTest()
      : folder_(fs::temp_directory_path() /
                ("antariksa-opener-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(folder_);
    const fs::path opener = folder_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << folder_.string()
                          << "/run.$$.tmp\"\nmv \"" << folder_.string() << "/run.$$.tmp\" \""
                          << folder_.string() << "/run.$$\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    path_ = std::getenv("PATH");
    ::setenv("PATH", (folder_.string() + ":" + path_).c_str(), 1);
  }
  ~SdlBrowserTest() override {
    ::setenv("PATH", path_.c_str(), 1);
    fs::remove_all(folder_);
  }

  // What the opener's runs wrote: once the first has finished, and the others that were
  // started before it have had a moment longer.
  std::vector<std::string> runs() const {
    for (int tries = 0; tries < 500 && written().empty(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return written();
  }
  std::vector<std::string> written() const {
    std::vector<std::string> runs;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with("run.") &&
          entry.path().extension() != ".tmp") {
        std::ifstream in(entry.path());
        runs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
    return runs;
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(SdlBrowserTest, AnAddressReachesTheOpenerWholeAsItsOneArgumentAndNothingRunsIt) {
  const std::string address =
      "https://antariksa.invalid/a b;touch " + (folder_ / "ran").string() + "&x='1\"$(id)";
  SdlBrowser browser;
  browser.open(address);
  const std::vector<std::string> written = runs();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], "1\n" + address + "\n");
  EXPECT_FALSE(fs::exists(folder_ / "ran"));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{address});
}

TEST_F(SdlBrowserTest, AnEmptyAddressOrOneThatReadsAsAnOptionIsRecordedButNeverOpened) {
  SdlBrowser browser;
  browser.open("");
  browser.open("--help");
  browser.open("-https://antariksa.invalid");
  // The one address that opens tells when the opener's runs have had their time.
  browser.open("https://antariksa.invalid/");
  const std::vector<std::string> written = runs();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], "1\nhttps://antariksa.invalid/\n");
  EXPECT_EQ(browser.opened(), (std::vector<std::string>{"", "--help", "-https://antariksa.invalid",
                                                        "https://antariksa.invalid/"}));
}

}  // namespace
}  // namespace antariksa
