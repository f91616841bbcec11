/*
 * Sends the addresses of buttons, bindings and credit rows to the browser through one shared
 * function. A bukalink whose object name is in the table takes its address from AppConfig at
 * start; under any other name it keeps the author's.
 */
#include "ui/links.hpp"

#include <array>
#include <string_view>

#include "platform/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "ui/app_config.hpp"

namespace antariksa {

namespace {

// The member pointer names a field of AppConfig, so two button names can share one address, as
// "review" and "rate" do.
struct NamedLink {
  std::string_view object_name;
  std::string AppConfig::*address;
};

// Compared exactly, in this order.
constexpr std::array<NamedLink, 5> kNamedLinks{{
    {"review", &AppConfig::linkrating},
    {"rate", &AppConfig::linkrating},
    {"more game", &AppConfig::linkmoregame},
    {"more apps", &AppConfig::linkmoregame},
    {"web", &AppConfig::linkweb},
}};

}  // namespace

void open_address(const Component& opener, const std::string& address) {
  opener.engine().browser().open(address);
}

void bukalink::describe(TypeBuilder<bukalink>& type) {
  type.summary(
          "Opens an address on release; named review, rate, more game, more apps or web, "
          "it takes the address from AppConfig")
      .field("link", &bukalink::link)
      .finds(APP_CONFIG_OBJECT);
}

void bukalink::start() {
  for (const NamedLink& named : kNamedLinks) {
    if (object().name() != named.object_name) continue;
    // When no configuration is found, the author's link stays in place and find_app_config has
    // made the report.
    if (const AppConfig* config = find_app_config(*this)) link = config->*named.address;
    return;
  }
}

void open_url::describe(TypeBuilder<open_url>& type) {
  type.summary("Opens the address a binding gives it in the browser")
      .op("goto_url", &open_url::goto_url);
}

}  // namespace antariksa
