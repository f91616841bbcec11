// Playthrough commands that give input as a child would: the pointer, its buttons, the back
// key, touches and typed text.
#include "cli/playthrough_commands.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text_layout.hpp"

namespace antariksa {

// Turns input lines into actions on the run. Tap, press, move, release and back each ask for a
// frame after the input, so the program can respond before the next line; touches and typing ask
// for none. A tap is a press and then a release, and so spans two frames.
ScriptAction read_tap(Words& words) {
  const int button = words.trailing("secondary") ? kSecondaryButton : kPrimaryButton;
  const Spot spot{words.word("the object path"), {}};
  return [spot, button](ScriptRun& run) {
    run.press(spot, button);
    run.release();
  };
}

ScriptAction read_press(Words& words) {
  // Must come before spot(), which recognises pixels by exactly two words being left: `10 20
  // secondary` would otherwise be taken for a path.
  const int button = words.trailing("secondary") ? kSecondaryButton : kPrimaryButton;
  const Spot spot = words.spot();
  return [spot, button](ScriptRun& run) { run.press(spot, button); };
}

ScriptAction read_move(Words& words) {
  const Spot spot = words.spot();
  return [spot](ScriptRun& run) { run.move(spot); };
}

ScriptAction read_release(Words&) {
  return [](ScriptRun& run) { run.release(); };
}

ScriptAction read_back(Words&) {
  return [](ScriptRun& run) {
    run.engine().input().press_back();
    run.frame();
  };
}

ScriptAction read_touches(Words& words) {
  if (words.left() % 2 != 0) throw Refusal{"each touch needs an X and a Y"};
  if (words.left() / 2 > Input::kMostFingers) {
    throw Refusal{"a touch screen reports at most " + std::to_string(Input::kMostFingers) +
                  " fingers, not " + std::to_string(words.left() / 2)};
  }
  // No words at all passes both tests above and yields an empty list, which sets no touches.
  std::vector<Vec2> touches;
  while (words.left() > 0) touches.push_back({words.real("X"), words.real("Y")});
  return [touches](ScriptRun& run) { run.touches(touches); };
}

ScriptAction read_type(Words& words) {
  std::string text = words.word("the text");
  return [text](ScriptRun& run) {
    // One character at a time, as keys are typed; a handler may move the focus.
    for (const std::string_view character : utf8_characters(text)) {
      // Looked up anew for each character. If the focus is lost midway, the line is refused but
      // the characters already typed stay.
      InputFieldBase* field = focused_input_field(run.world());
      if (!field) throw Refusal{"no input field has the focus (a tap on one gives it)"};
      field->type_text(character);
    }
  };
}

}  // namespace antariksa
