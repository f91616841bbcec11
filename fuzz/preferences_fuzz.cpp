// Feeds arbitrary bytes to the preference store as its file. Opening must never crash; a file
// it accepts must save and open again to the very same values.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/float_bits.hpp"
#include "platform/core/log.hpp"
#include "platform/data/preferences.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path path = [] {
    fs::path made =
        fs::temp_directory_path() / ("antariksa-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return path;
}

bool same(const antariksa::Preferences::Value& a, const antariksa::Preferences::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return (std::isnan(*x) && std::isnan(y)) ||
           antariksa::float_bits(*x) == antariksa::float_bits(y);
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::remove_all(folder());
  fs::create_directories(folder());
  const fs::path file = folder() / "prefs.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  antariksa::Log diagnostics;
  antariksa::Preferences prefs(diagnostics);
  prefs.open(file);
  if (!fs::exists(file)) return 0;   // set aside as unusable
  prefs.set_int("fuzz written", 1);  // something changed, so the file is written anew
  if (!prefs.save()) std::abort();
  antariksa::Preferences again(diagnostics);
  again.open(file);
  if (again.values().size() != prefs.values().size()) std::abort();
  for (const auto& [key, value] : prefs.values()) {
    const auto found = again.values().find(key);
    if (found == again.values().end() || !same(found->second, value)) std::abort();
  }
  return 0;
}
