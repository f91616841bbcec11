// The preference store killed at random moments while it saves: the file always holds the
// last save that finished or the one under way, whole, never a torn or empty file.
// A long run: ANTARIKSA_KILL_RUNS=2000 build/default/antariksa_tests
// --gtest_filter='PreferencesKill*'
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/data/preferences.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;

// Saves "round" = 1, 2, 3, ... with a payload that makes each file some kilobytes, and
// tells the parent each round that reached the disk.
[[noreturn]] void save_forever(const fs::path& file, int report) {
  Log diagnostics;
  Preferences prefs(diagnostics);
  prefs.open(file);
  for (int32_t round = prefs.get_int("round") + 1;; ++round) {
    prefs.set_int("round", round);
    prefs.set_string("payload",
                     std::string(static_cast<size_t>(4000 + round % 97), 'a' + round % 26));
    if (!prefs.save()) ::_exit(3);
    if (::write(report, &round, sizeof round) != sizeof round) ::_exit(4);
  }
}

int runs() {
  const char* given = std::getenv("ANTARIKSA_KILL_RUNS");
  return given ? std::max(1, std::atoi(given)) : 25;
}

TEST(PreferencesKill, AKilledSaveLeavesTheLastOrTheNextRoundWhole) {
  const fs::path folder =
      fs::temp_directory_path() / ("antariksa-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.json";
  std::mt19937 random(std::random_device{}());
  int32_t last = 0;  // the last round the children reported as saved
  for (int run = 0; run < runs(); ++run) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_ends[0]);
      save_forever(file, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;
    for (int32_t round = 0; ::read(pipe_ends[0], &round, sizeof round) == sizeof round;) {
      last = round;
    }
    ::close(pipe_ends[0]);

    Log diagnostics;
    Preferences prefs(diagnostics);
    prefs.open(file);
    EXPECT_EQ(diagnostics.lines(), std::vector<std::string>{}) << "run " << run;
    const int32_t found = prefs.get_int("round");
    EXPECT_TRUE(found == last || found == last + 1)
        << "run " << run << ": found round " << found << ", the last saved was " << last;
    if (found > 0) {
      EXPECT_EQ(prefs.get_string("payload").size(), 4000u + static_cast<size_t>(found % 97));
    }
    last = found;  // the next child goes on from what is there
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace antariksa
