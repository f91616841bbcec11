/*
 * Checks the folder chosen for saved preferences and the folder the program runs from. The first
 * depends on environment variables, which belong to the whole process, so a fixture saves them
 * before each test and restores them afterwards.
 */
#include "platform/services/places.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace antariksa {
namespace {

namespace fs = std::filesystem;

class PreferenceFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Copied because later changes to the environment may overwrite what getenv points to. An
      // unset variable is kept apart from an empty one, so that it can be unset again.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
  }
  static void set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PreferenceFolderTest, PrefersXdgDataHomeElseHome) {
  const struct {
    const char* xdg_data_home;
    const char* expected;
  } cases[] = {
      {"/data", "/data/antariksa"},
      {nullptr, "/home/anak/.local/share/antariksa"},
      {"", "/home/anak/.local/share/antariksa"},
      {"relative/data", "/home/anak/.local/share/antariksa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg_data_home ? c.xdg_data_home : "unset");
    set("HOME", "/home/anak");
    set("XDG_DATA_HOME", c.xdg_data_home);
    EXPECT_EQ(preference_folder(), fs::path(c.expected));
  }
}

TEST(ProgramFolderTest, IsWhereThisTestProgramWasBuilt) {
  // Compares the folders the paths lead to, not their spelling, so a symbolic link makes no
  // difference.
  EXPECT_TRUE(fs::equivalent(program_folder(), ANTARIKSA_BINARY_DIR));
}

}  // namespace
}  // namespace antariksa
