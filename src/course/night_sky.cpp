/*
 * Hides the children of a turning object that lie outside a wedge ahead of its centre, and answers
 * presses on single stars. The two components share no state. The first works out visibility from
 * the current positions in each update, so it needs to know nothing about how the sky is turned;
 * the second acts when a press arrives and reads its fields then.
 */
#include "course/night_sky.hpp"

#include <cmath>
#include <numbers>

#include "course/labels.hpp"
#include "games/question.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/media/audio_source.hpp"

namespace antariksa {

namespace {

// How far, in degrees about the vertical axis, `offset` lies from straight ahead (+z); a
// point right above or below the centre counts as straight ahead.
float degrees_from_ahead(Vec3 offset) {
  if (offset.x == 0 && offset.z == 0) return 0;
  // With x as the first argument the angle is measured from +z: offset (1, 0, 1) gives 45 and (0,
  // 0, -1) gives 180. The absolute value folds left and right together.
  return std::abs(std::atan2(offset.x, offset.z)) * 180 / std::numbers::pi_v<float>;
}

}  // namespace

void langit_depan::describe(TypeBuilder<langit_depan>& type) {
  type.summary("Shows each child of a turning sky only while it lies in front of the viewer")
      .field("sudut", &langit_depan::sudut)
      .lint([](const langit_depan& self, std::vector<LintNote>& notes) {
        // Negating the whole range test also catches NaN, which fails both comparisons.
        if (!(self.sudut > 0 && self.sudut <= 180)) {
          notes.push_back({"sudut", "must lie above 0 and at most 180 degrees"});
        }
      });
}

void langit_depan::update() {
  const Vec3 centre = object().position();
  for (size_t i = 0; i < object().child_count(); ++i) {
    Object& child = *object().child(i);
    // The comparison is strict, so a child at exactly `sudut` degrees is hidden.
    const bool ahead = degrees_from_ahead(child.position() - centre) < sudut;
    if (child.active_self() != ahead) child.set_active(ahead);
  }
}

void kalimat_bintang::describe(TypeBuilder<kalimat_bintang>& type) {
  type.summary("A press on the star writes its sentence into a label and plays a sound")
      .field("kalimat", &kalimat_bintang::kalimat)
      .field("papan", &kalimat_bintang::papan)
      .field("suara", &kalimat_bintang::suara)
      .lint([](const kalimat_bintang& self, std::vector<LintNote>& notes) {
        if (self.kalimat.empty()) notes.push_back({"kalimat", "is empty; the star tells nothing"});
        if (!self.papan) notes.push_back({"papan", "no label for the sentence is set"});
      });
}

void kalimat_bintang::pointer_down(const PointerEvent&) {
  set_label(*this, papan, kalimat);
  play_if_set(suara);
}

}  // namespace antariksa
