/*
 * Turns the two outcomes of a rewarded ad into visible panels: each operation hands its own panel
 * and field name to one helper.
 */
#include "ads/reward_relay.hpp"

#include "platform/declare/author_mistake.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

namespace {

// Activates the given panel and leaves the other as it is; an empty reference is reported by field
// name instead of being dereferenced.
void show_panel(const reward_manager& relay, const Ref<Object>& panel, const char* field) {
  if (panel) {
    panel->set_active(true);
  } else {
    report_mistake(relay, std::string("\"") + field + "\" is empty, so no panel is shown");
  }
}

}  // namespace

void reward_manager::describe(TypeBuilder<reward_manager>& type) {
  type.summary("Shows the reward panel or the failure panel at the end of a rewarded ad.")
      .field("reward_obj", &reward_manager::reward_obj)
      .field("gagal_obj", &reward_manager::gagal_obj)
      .op("reward", &reward_manager::reward)
      .op("gagal", &reward_manager::gagal)
      .lint([](const reward_manager& self, std::vector<LintNote>& notes) {
        // Checked separately, so a relay with neither panel gets two notes.
        if (!self.reward_obj) notes.push_back({"reward_obj", "no reward panel is set"});
        if (!self.gagal_obj) notes.push_back({"gagal_obj", "no failure panel is set"});
      });
}

void reward_manager::reward() { show_panel(*this, reward_obj, "reward_obj"); }

void reward_manager::gagal() { show_panel(*this, gagal_obj, "gagal_obj"); }

}  // namespace antariksa
