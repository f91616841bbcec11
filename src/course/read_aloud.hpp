// Read-aloud for children who cannot read yet: a "Dengarkan" button beside a lesson page or a
// quiz question plays a spoken clip of its text.
#pragma once

#include <string>

#include "platform/core/component.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class AudioSource;

// On the button: a click plays `clip` through the object's audio source, or through one of
// its own when the object has none. `teks` is what the clip says; `antariksa narrate` makes
// the clip from it where the author has no recording.
class dengarkan : public Component {
 public:
  std::string clip;
  std::string teks;

  static void describe(TypeBuilder<dengarkan>& type);
  // Plays the clip from its start.
  void putar();
  void ui_click(const PointerEvent& event) override;

 private:
  // The object's audio source holding the clip, added once when the object has none; its file
  // is read when the scene is built, so that the first click plays at once.
  AudioSource& source();
  void ready_source();
};

}  // namespace antariksa
