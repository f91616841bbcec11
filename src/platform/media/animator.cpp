/*
 * Keeps one normalised time per layer. play sets a layer's state and time, update moves the
 * playing layers on, and both then settle the time into 0 to 1 and hand it, turned into seconds,
 * to the matching clips on the same object. update goes through the layers from the lowest up, so
 * where two set the same property the higher one wins.
 */
#include "platform/media/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/animation_clip.hpp"

namespace antariksa {

void Animator::describe(TypeBuilder<Animator>& type) {
  type.summary("plays named animation states on layers, at a speed")
      .field("enabled", &Animator::enabled)
      .field("speed", &Animator::speed)
      .field("states", &Animator::states)
      .field("lengths", &Animator::lengths)
      .field("loops", &Animator::loops)
      .field("layers", &Animator::layers)
      .field("default_state", &Animator::default_state);
}

void Animator::play(const std::string& state, int32_t layer, float normalized_time) {
  const auto found = std::find(states.begin(), states.end(), state);
  if (found == states.end() || layer < 0 || layer >= layers) {
    engine().report("animator on \"" + object().path() + "\" cannot play \"" + state +
                    "\" on layer " + std::to_string(layer));
    return;
  }
  if (playing_.size() <= static_cast<size_t>(layer)) {
    // Lower layers that were never played get an index past the states, which means none: playing
    // layer 2 first leaves 0 and 1 empty.
    playing_.resize(static_cast<size_t>(layer) + 1, {states.size(), 0.0f});
  }
  Playing& entry = playing_[static_cast<size_t>(layer)];
  entry = {static_cast<size_t>(found - states.begin()), normalized_time};
  settle(entry);
  apply_clips(entry);
}

const Animator::Playing* Animator::playing(int32_t layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= playing_.size()) return nullptr;
  const Playing& entry = playing_[static_cast<size_t>(layer)];
  // `states` is public and may have shrunk since play, so the index is checked again here.
  return entry.state < states.size() ? &entry : nullptr;
}

std::string Animator::state(int32_t layer) const {
  const Playing* entry = playing(layer);
  return entry ? states[entry->state] : std::string();
}

float Animator::normalized_time(int32_t layer) const {
  const Playing* entry = playing(layer);
  return entry ? entry->time : 0.0f;
}

void Animator::settle(Playing& entry) const {
  const bool loop = entry.state < loops.size() && loops[entry.state];
  // A loop keeps the fraction: 1.25 becomes 0.25, and -0.25, reached with a negative speed,
  // becomes 0.75.
  entry.time = loop ? entry.time - std::floor(entry.time) : std::clamp(entry.time, 0.0f, 1.0f);
}

void Animator::update() {
  if (!enabled) return;
  for (Playing& entry : playing_) {
    if (entry.state >= states.size()) continue;
    // Time counts in lengths: 0.1 s at speed 2 in a 4 s state adds 0.05.
    const float length = length_of(entry.state);
    // A state of no length is over as soon as it begins.
    entry.time = length > 0 ? entry.time + engine().delta_time() * speed / length : 1.0f;
    settle(entry);
    apply_clips(entry);
  }
}

float Animator::length_of(size_t state) const {
  return state < lengths.size() ? lengths[state] : 1.0f;
}

void Animator::start() {
  if (!default_state.empty()) play(default_state);
}

void Animator::apply_clips(const Playing& entry) {
  const float length = length_of(entry.state);
  const std::string& name = states[entry.state];
  for (const auto& component : object().components()) {
    auto* clip = dynamic_cast<AnimationClip*>(component.get());
    // Every clip with the state's name applies, in component order, at a time in seconds: 0.5 of a
    // 4 s state is 2.
    if (clip && clip->state == name) clip->apply(entry.time * length);
  }
}

}  // namespace antariksa
