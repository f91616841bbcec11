// Playthrough commands about what the program keeps in files: the preference store and
// pictures of the screen.
#include "cli/playthrough_commands.hpp"

#include <string>


namespace antariksa {

namespace {

// Carries out the lines that change stored preferences or take a picture. The preference actions
// use run.engine(), which leaves the start scene unopened, so they can prepare values before a
// `start` line. A picture goes through run.world(), which opens the scene first.
void store(Preferences& prefs, const std::string& key, const Preferences::Value& value) {
  if (const auto* whole = std::get_if<int32_t>(&value)) {
    prefs.set_int(key, *whole);
  } else if (const auto* real = std::get_if<float>(&value)) {
    prefs.set_float(key, *real);
  } else {
    prefs.set_string(key, std::get<std::string>(value));
  }
}

}  // namespace

ScriptAction read_prefs_clear(Words&) {
  return [](ScriptRun& run) { run.engine().prefs().clear(); };
}

ScriptAction read_prefs_set(Words& words) {
  std::string key = words.word("the key");
  Preferences::Value value = words.pref_value();
  return [key, value](ScriptRun& run) { store(run.engine().prefs(), key, value); };
}

ScriptAction read_shot(Words& words) {
  std::string path = words.word("the picture's file");
  return [path](ScriptRun& run) {
    // The driver returns an empty string on success; other text becomes the refusal that ends the
    // run.
    if (const std::string problem = run.driver().shot(run.world(), path); !problem.empty()) {
      throw Refusal{problem};
    }
  };
}

}  // namespace antariksa
