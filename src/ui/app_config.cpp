/*
 * Keeps the object with the addresses and credit lists alive across scene loads and lets other
 * components reach it by name. Once start has marked the object, find_app_config can be called
 * from later scenes as well. Nothing is cached between calls.
 */
#include "ui/app_config.hpp"

#include <string>

#include "platform/declare/author_mistake.hpp"
#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"

namespace antariksa {

void AppConfig::describe(TypeBuilder<AppConfig>& type) {
  type.summary("Holds the store, maker and web addresses and the credit lists for the whole run")
      .field("linkrating", &AppConfig::linkrating)
      .field("linkmoregame", &AppConfig::linkmoregame)
      .field("linkweb", &AppConfig::linkweb)
      .field("tekspartner", &AppConfig::tekspartner)
      .field("linkpartner", &AppConfig::linkpartner)
      .parallel_to("tekspartner")
      .field("teksuiasset", &AppConfig::teksuiasset)
      .field("linkuiasset", &AppConfig::linkuiasset)
      .parallel_to("teksuiasset")
      .field("teks3dasset", &AppConfig::teks3dasset)
      .field("link3dasset", &AppConfig::link3dasset)
      .parallel_to("teks3dasset")
      .field("teksmusicasset", &AppConfig::teksmusicasset)
      .field("linkmusicasset", &AppConfig::linkmusicasset)
      .parallel_to("teksmusicasset")
      .lint([](const AppConfig& self, std::vector<LintNote>& notes) {
        // The lookup goes by object name first, so a correctly filled AppConfig under another name
        // is not found.
        if (self.object().name() != APP_CONFIG_OBJECT) {
          notes.push_back({"", "its object must be named " + in_quotes(APP_CONFIG_OBJECT) +
                                   " for the link buttons and credit rows to find it"});
        }
      });
}

void AppConfig::start() { engine().keep_across_scenes(object()); }

AppConfig* find_app_config(const Component& asker) {
  Object* holder = asker.engine().find(APP_CONFIG_OBJECT);
  AppConfig* config = holder ? holder->get<AppConfig>() : nullptr;
  // A missing object and an object without the component end in the same report and a null return,
  // which callers have to test before reading an address or a list.
  if (!config) {
    report_mistake(asker, std::string("no active object named \"") + APP_CONFIG_OBJECT +
                              "\" holds an AppConfig; its start-up scene must come first");
  }
  return config;
}

}  // namespace antariksa
