// Playthrough commands that steer the sandbox ad network and check what it shows.
#include "cli/playthrough_commands.hpp"

#include <optional>
#include <string>

#include "platform/services/sandbox_ads.hpp"

namespace antariksa {

namespace {

// Called by the actions when they run, not by the readers: a `restart` replaces the engine, so a
// network found earlier could belong to one that is gone.
SandboxAds& sandbox(Engine& engine) {
  auto* network = dynamic_cast<SandboxAds*>(&engine.ads());
  if (!network) throw Refusal{"the ads SDK is not the sandbox network, which a script can steer"};
  return *network;
}

AdFormat ad_format(Words& words) {
  const std::string name = words.word("the ad format");
  if (const std::optional<AdFormat> format = ad_format_named(name)) return *format;
  std::string names;
  for (const auto& entry : ad_format_names()) names += (names.empty() ? "" : ", ") + entry.first;
  throw Refusal{"the ad format must be one of " + names + ", not " + quote(name)};
}

// Absence is judged by no words being left, so the format must be the last argument a reader
// takes.
std::optional<AdFormat> optional_ad_format(Words& words) {
  if (words.left() == 0) return std::nullopt;
  return ad_format(words);
}

// The sandbox answers false when there is no ad for the line to act on.
void steer_ads(ScriptRun& run, bool (*act)(SandboxAds&), const char* missing) {
  // `act` is a plain function pointer, which only a lambda without captures converts to. Commands
  // that carry a value test the sandbox's answer themselves.
  if (!act(sandbox(run.world()))) throw Refusal{missing};
}

}  // namespace

ScriptAction read_ads_next(Words& words) {
  const AdFormat format = ad_format(words);
  SandboxOutcome outcome;
  // The chosen word's position is cast to the enum, so this list must keep the order of the Kind
  // enumerators.
  outcome.kind =
      static_cast<SandboxOutcome::Kind>(words.choice("the outcome", {"fill", "fail", "none"}));
  // Only `fail` takes a message; after `fill` or `none` the next word is already the latency.
  if (outcome.kind == SandboxOutcome::Kind::Fail) outcome.message = words.word("the message");
  // Kept apart from the number so that a written latency of 0 differs from none given.
  const bool timed = words.left() > 0;
  const double latency = timed ? parse_double(words.word("the latency"), "the latency") : 0;
  if (latency < 0) throw Refusal{"the latency cannot be negative"};
  return [format, outcome, timed, latency](ScriptRun& run) {
    SandboxAds& network = sandbox(run.engine());
    // The captured outcome is const inside the lambda, so the latency is filled into a copy. A
    // line without one takes the network's own load latency at the moment the step runs.
    SandboxOutcome next = outcome;
    next.latency = timed ? latency : network.settings().load.latency;
    network.next_load(format, next);
  };
}

ScriptAction read_ads_close(Words&) {
  return [](ScriptRun& run) {
    steer_ads(
        run, [](SandboxAds& ads) { return ads.close(); },
        "no full-screen ad is on screen to close");
  };
}

ScriptAction read_ads_reward(Words& words) {
  const double amount = parse_double(words.word("the amount"), "the amount");
  return [amount](ScriptRun& run) {
    if (!sandbox(run.world()).reward(amount)) {
      throw Refusal{"no shown rewarded ad is left to grant a reward"};
    }
  };
}

ScriptAction read_ads_impression(Words& words) {
  const std::optional<AdFormat> format = optional_ad_format(words);
  return [format](ScriptRun& run) {
    if (!sandbox(run.world()).impression(format)) {
      throw Refusal{"there is no ad to record an impression"};
    }
  };
}

ScriptAction read_ads_paid(Words& words) {
  // Braces evaluate their items from left to right, so the currency is taken from the line before
  // the value. Parentheses would not promise that order.
  AdValue value{words.word("the currency code"), words.whole<int64_t>("the value")};
  const std::optional<AdFormat> format = optional_ad_format(words);
  return [value, format](ScriptRun& run) {
    if (!sandbox(run.world()).paid(value, format)) {
      throw Refusal{"there is no ad to receive a paid event"};
    }
  };
}

// `choice` gives the word's position in its list, so 1 means background.
ScriptAction read_ads_app(Words& words) {
  // Reported as the window reports it, before the next frame.
  const bool background = words.choice("the state", {"foreground", "background"}) == 1;
  return [background](ScriptRun& run) { run.world().input().set_in_background(background); };
}

ScriptAction read_expect_ad(Words& words) {
  const AdFormat format = ad_format(words);
  // The list follows the enumerators of Seen, not the order in the usage text. The names in the
  // action below are indexed by the same values, so all three must agree.
  const auto wanted =
      static_cast<SandboxAds::Seen>(words.choice("the state", {"none", "loaded", "shown"}));
  return [format, wanted](ScriptRun& run) {
    static constexpr const char* kNames[] = {"none", "loaded", "shown"};
    const SandboxAds::Seen seen = sandbox(run.world()).seen(format);
    // The wanted text includes the format and the found text only the state. The format's value
    // indexes the name list, which must therefore stay in enum order.
    run.check(seen == wanted,
              "ad " + ad_format_names()[static_cast<size_t>(format)].first + " " +
                  kNames[static_cast<int>(wanted)],
              kNames[static_cast<int>(seen)]);
  };
}

}  // namespace antariksa
