// The same preference file serves every build of the program: a file written on one machine
// (x86-64 or 32-bit ARM) reads back unchanged on the other, and both write the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/float_bits.hpp"
#include "platform/data/preferences.hpp"

namespace antariksa {
namespace {

namespace fs = std::filesystem;

const fs::path kWritten = fs::path(ANTARIKSA_SOURCE_DIR) / "tests/platform/data/prefs_written.json";

std::string bytes_of(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

struct Stored {
  const char* key;
  Preferences::Value value;
};

// Values whose encoding could differ between machines: integer extremes, floats that need
// every digit, unusual floats, and text beyond ASCII.
const Stored kStored[] = {
    {"skor", int32_t{825}},
    {"int min", std::numeric_limits<int32_t>::min()},
    {"int max", std::numeric_limits<int32_t>::max()},
    {"bgm_volume", 0.7f},
    {"third", 1.0f / 3.0f},
    {"subnormal", std::numeric_limits<float>::denorm_min()},
    {"max float", std::numeric_limits<float>::max()},
    {"negative zero", -0.0f},
    {"inf", std::numeric_limits<float>::infinity()},
    {"nama", std::string("Bintang ★ ünï")},
};

void expect_stored(const Preferences& prefs) {
  for (const Stored& stored : kStored) {
    SCOPED_TRACE(stored.key);
    ASSERT_TRUE(prefs.has(stored.key));
    const Preferences::Value& found = prefs.values().at(stored.key);
    ASSERT_EQ(found.index(), stored.value.index());
    if (const auto* real = std::get_if<float>(&stored.value)) {
      EXPECT_EQ(float_bits(std::get<float>(found)), float_bits(*real));
    } else {
      EXPECT_EQ(found, stored.value);
    }
  }
}

TEST(PreferenceFilePortability, TheCheckedInFileReadsBackEveryValueBitForBit) {
  Log diagnostics;
  Preferences prefs(diagnostics);
  prefs.open(kWritten);
  EXPECT_EQ(prefs.values().size(), std::size(kStored));
  expect_stored(prefs);
  EXPECT_TRUE(diagnostics.lines().empty());
}

TEST(PreferenceFilePortability, WritingTheSameValuesGivesTheCheckedInBytes) {
  const fs::path folder =
      fs::temp_directory_path() / ("antariksa-portable-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  Log diagnostics;
  {
    Preferences prefs(diagnostics);
    prefs.open(folder / "prefs.json");
    for (const Stored& stored : kStored) {
      if (const auto* number = std::get_if<int32_t>(&stored.value))
        prefs.set_int(stored.key, *number);
      if (const auto* real = std::get_if<float>(&stored.value)) prefs.set_float(stored.key, *real);
      if (const auto* text = std::get_if<std::string>(&stored.value))
        prefs.set_string(stored.key, *text);
    }
    ASSERT_TRUE(prefs.save());
  }
  EXPECT_EQ(bytes_of(folder / "prefs.json"), bytes_of(kWritten));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace antariksa
