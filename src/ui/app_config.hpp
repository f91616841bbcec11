// The application-wide configuration: the store, maker and web addresses and the credit
// lists, held once on a scene object that survives every scene load.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;

// The name of the object that holds `AppConfig`, the same in code and in the start-up scene.
inline constexpr const char* APP_CONFIG_OBJECT = "AppConfig";

// The maker's own credit, which heads the partner list of the credits screen. The makers have
// no web site of their own yet, so the line names no domain and the row leads nowhere (an empty
// address is never opened); a real address and its domain go here when there is one.
inline constexpr const char* kMakerCreditLine = "Tim Antariksa";
inline constexpr const char* kMakerWebAddress = "";

class AppConfig : public Component {
 public:
  std::string linkrating;
  std::string linkmoregame;
  std::string linkweb;
  // Text lists decide the number of entries; each link list is read by the same position.
  std::vector<std::string> tekspartner;
  std::vector<std::string> linkpartner;
  std::vector<std::string> teksuiasset;
  std::vector<std::string> linkuiasset;
  std::vector<std::string> teks3dasset;
  std::vector<std::string> link3dasset;
  std::vector<std::string> teksmusicasset;
  std::vector<std::string> linkmusicasset;

  static void describe(TypeBuilder<AppConfig>& type);
  // Nothing guards against a second copy: the scene that holds it is loaded once per run.
  void start() override;
};

// The configuration, or null (reported for `asker`) when no "AppConfig" object holds one.
AppConfig* find_app_config(const Component& asker);

}  // namespace antariksa
