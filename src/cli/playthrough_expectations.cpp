// Playthrough commands that check what happened: each `expect` line.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "cli/playthrough_commands.hpp"
#include "platform/input/hit_area.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/sprite.hpp"
#include "platform/services/browser.hpp"
#include "platform/toolkit/image.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

// Checks the running program against what a script line expects. Each reader takes its arguments
// while the script is being read and returns an action holding its own copies, which runs later in
// step order. Actions reach the program through run.world(), run.find() or run.object(), so the
// first one opens the start scene if nothing has yet. A mismatch goes to run.check, which counts
// and reports it and lets the run go on; a thrown Refusal ends the run.
constexpr float kVectorTolerance = 0.001f;
constexpr double kRotationTolerance = 0.01;  // degrees
// Wide enough for a colour rounded to 8 bits: half a step is 1/510, about 0.00196, and passes,
// while a whole step, about 0.0039, fails.
constexpr float kColourTolerance = 0.002f;

std::string vector_text(Vec3 v, bool with_z) {
  return "(" + number_text(v.x) + ", " + number_text(v.y) +
         (with_z ? ", " + number_text(v.z) : "") + ")";
}

std::string missing_object(const std::string& path) { return "no object at " + quote(path); }

// The first label or input field in component order decides, and children are not searched. No
// value means neither is there, which callers must keep apart from an empty text.
std::optional<std::string> text_of(const Object& object) {
  for (const auto& component : object.components()) {
    if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) return label->text;
    if (const auto* field = dynamic_cast<const InputFieldBase*>(component.get()))
      return field->text;
  }
  return std::nullopt;
}

// The colour of the object's image, sprite or label, in that order.
std::optional<Colour> colour_of(const Object& object) {
  if (const auto* image = object.get<Image>()) return image->colour;
  if (const auto* sprite = object.get<Sprite>()) return sprite->colour;
  if (const auto* label = object.get<TextLabel>()) return label->colour;
  return std::nullopt;
}

std::string colour_text(Colour c) {
  return "(" + number_text(c.r) + ", " + number_text(c.g) + ", " + number_text(c.b) + ", " +
         number_text(c.a) + ")";
}

// The angle between two rotations, in degrees; in double, since near 0 a float acos of the
// dot product cannot tell a hundredth of a degree.
double degrees_between(Quat a, Quat b) {
  // The absolute value makes q and -q, which are the same rotation, compare as equal. This is the
  // cosine of half the angle. At a hundredth of a degree it differs from 1 by about 4e-9, less
  // than a float can show there.
  const double dot =
      std::fabs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w);
  // The vector part of the relative rotation has the length of the sine of half the angle, which
  // stays precise near 0.
  const Quat d = a.conjugate() * b;
  const double sine = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  // For rotations 90 degrees apart both values are about 0.7071, so atan2 gives 45 degrees and
  // doubling gives 90. As the cosine is never negative, the result lies from 0 to 180.
  return 2.0 * std::atan2(sine, dot) * 180.0 / 3.14159265358979323846;
}

// Angles as a failed expect shows them: to a ten-thousandth of a degree, so that 30 does not
// read 29.999998.
Vec3 rounded(Vec3 degrees) {
  // 29.999998 becomes 299999.98, rounds to 300000 and comes back as 30. Only the message uses
  // this; the comparison works on the unrounded rotation.
  auto round = [](float v) { return static_cast<float>(std::round(double(v) * 1e4) / 1e4); };
  return {round(degrees.x), round(degrees.y), round(degrees.z)};
}

const char* truth(bool value) { return value ? "true" : "false"; }

// Runs an expect on the object at `path`: its check when the object exists, else one failed
// line that says it does not.
template <class Check>
void expect_on(ScriptRun& run, const std::string& path, const std::string& expected,
               const Check& check) {
  // A missing object fails the expect whatever state was wanted, so `active false` does not pass
  // for an object that is not there. The check runs before this returns, so callers may capture
  // locals by reference.
  if (const Object* target = run.find(path)) return check(*target);
  run.check(false, expected, missing_object(path));
}

// A key never written reads as its type's zero, as components see it; a key stored with
// another type does not match.
void expect_pref(ScriptRun& run, const std::string& key, const Preferences::Value& wanted) {
  const auto& values = run.world().prefs().values();
  const auto stored = values.find(key);
  // Starting from a copy keeps the wanted type in the variant; the visit then resets the value in
  // place to 0 or an empty string. With nothing stored, a wanted int 0 passes and a wanted int 5
  // fails.
  Preferences::Value zero = wanted;
  std::visit([](auto& value) { value = {}; }, zero);
  // Variants are equal only when they hold the same type, so a stored int 1 does not match a
  // wanted float 1. Floats are compared exactly, without a tolerance.
  const bool passed = stored == values.end() ? wanted == zero : stored->second == wanted;
  run.check(passed, "pref " + quote(key) + " " + value_text(wanted),
            stored == values.end() ? "nothing stored" : value_text(stored->second));
}

void expect_log(ScriptRun& run, const std::string& line) {
  const Log& log = run.world().log();
  const auto& lines = log.lines();
  // The found text is built even when the check passes, so an empty log must be ruled out before
  // back() is called.
  run.check(log.contains(line), "log line " + quote(line),
            lines.empty()
                ? "no log lines"
                : std::to_string(lines.size()) + " other lines, the last " + quote(lines.back()));
}

void expect_opened(ScriptRun& run, const std::string& url) {
  const auto* browser = dynamic_cast<const RecordingBrowser*>(&run.world().browser());
  // Only a recording browser can answer, so with another kind the line is refused and the run
  // ends, instead of counting a failed expect.
  if (!browser) throw Refusal{"this browser does not record what it opens"};
  const auto& opened = browser->opened();
  std::string found;
  for (const std::string& address : opened) found += (found.empty() ? "" : ", ") + quote(address);
  // The address must match a recorded one in full but may stand anywhere in the list, so pages
  // opened before or after it do not matter.
  run.check(std::find(opened.begin(), opened.end(), url) != opened.end(),
            "the browser to open " + quote(url), found.empty() ? "nothing opened" : found);
}

// Shared by position and scale, which differ only in `read`. Without `with_z`, Z is left out of
// both the comparison and the message.
void expect_vector(ScriptRun& run, const std::string& what, const std::string& path, Vec3 wanted,
                   bool with_z, Vec3 (*read)(const Object&)) {
  const std::string expected = what + " of " + quote(path) + " " + vector_text(wanted, with_z);
  expect_on(run, path, expected, [&](const Object& target) {
    const Vec3 found = read(target);
    // Each axis is held to the tolerance by itself, so with X wanted at 1, a found 1.0005 passes
    // and 1.002 fails however well the others agree.
    const bool passed = std::fabs(found.x - wanted.x) <= kVectorTolerance &&
                        std::fabs(found.y - wanted.y) <= kVectorTolerance &&
                        (!with_z || std::fabs(found.z - wanted.z) <= kVectorTolerance);
    run.check(passed, expected, vector_text(found, with_z));
  });
}

}  // namespace

ScriptAction read_expect_pref(Words& words) {
  std::string key = words.word("the key");
  Preferences::Value value = words.pref_value();
  return [key, value](ScriptRun& run) { expect_pref(run, key, value); };
}

ScriptAction read_expect_active(Words& words) {
  std::string path = words.word("the object path");
  const bool wanted = words.flag("the state");
  return [path, wanted](ScriptRun& run) {
    const std::string expected = quote(path) + " active " + truth(wanted);
    expect_on(run, path, expected, [&](const Object& target) {
      const bool active = target.active_in_hierarchy();
      run.check(active == wanted, expected, truth(active));
    });
  };
}

ScriptAction read_expect_exists(Words& words) {
  std::string path = words.word("the object path");
  const bool wanted = words.flag("whether it exists");
  return [path, wanted](ScriptRun& run) {
    // Calls find directly and not expect_on, because here a missing object is an answer: it passes
    // when `false` is wanted.
    const bool exists = run.find(path) != nullptr;
    run.check(exists == wanted, quote(path) + " exists " + truth(wanted), truth(exists));
  };
}

ScriptAction read_expect_text(Words& words) {
  std::string path = words.word("the object path");
  std::string text = words.word("the text");
  return [path, text](ScriptRun& run) {
    const std::string expected = "text " + quote(text) + " on " + quote(path);
    expect_on(run, path, expected, [&](const Object& target) {
      const std::optional<std::string> shown = text_of(target);
      // An optional without a value equals no string, so expecting an empty text still fails on an
      // object that has no label or input field.
      run.check(shown == text, expected, shown ? quote(*shown) : "no label or input field there");
    });
  };
}

ScriptAction read_expect_scene(Words& words) {
  std::string name = words.word("the scene name");
  return [name](ScriptRun& run) {
    // As the first line to look at the scene, this opens the start scene, so the name compared is
    // the one after opening.
    const std::string& current = run.world().scene_name();
    run.check(current == name, "scene " + quote(name), quote(current));
  };
}

ScriptAction read_expect_log(Words& words) {
  std::string line = words.word("the log line");
  return [line](ScriptRun& run) { expect_log(run, line); };
}

ScriptAction read_expect_position(Words& words) {
  std::string path = words.word("the object path");
  // Must be counted before vector() takes the words. X Y leaves two, so Z is not checked; X Y Z
  // leaves three, so it is. Afterwards an omitted Z would look the same as a given 0.
  const bool with_z = words.left() > 2;
  const Vec3 wanted = words.vector(true);
  return [path, wanted, with_z](ScriptRun& run) {
    expect_vector(run, "position", path, wanted, with_z,
                  [](const Object& o) { return o.position(); });
  };
}

ScriptAction read_expect_scale(Words& words) {
  std::string path = words.word("the object path");
  // Z is required here, unlike for a position, and is compared too.
  const Vec3 wanted = words.vector(false);
  return [path, wanted](ScriptRun& run) {
    expect_vector(run, "scale", path, wanted, true,
                  [](const Object& o) { return o.local_scale(); });
  };
}

ScriptAction read_expect_rotation(Words& words) {
  std::string path = words.word("the object path");
  const Vec3 wanted = words.vector(false);
  return [path, wanted](ScriptRun& run) {
    const std::string expected = "rotation of " + quote(path) + " " + vector_text(wanted, true);
    expect_on(run, path, expected, [&](const Object& target) {
      const Quat found = target.rotation();
      // Compares the angle between the rotations, not their three numbers, so 350 and -10 about
      // one axis agree. The angles shown on failure may therefore be written differently from the
      // wanted ones for more than the real difference.
      run.check(degrees_between(found, Quat::euler(wanted)) <= kRotationTolerance, expected,
                vector_text(rounded(found.to_euler()), true));
    });
  };
}

ScriptAction read_expect_colour(Words& words) {
  std::string path = words.word("the object path");
  // Braces evaluate their items from left to right, which is what ties the words to R, G, B and A
  // in that order; ordinary call arguments would not promise it.
  const Colour wanted{words.real("R"), words.real("G"), words.real("B"), words.real("A")};
  return [path, wanted](ScriptRun& run) {
    const std::string expected = "colour of " + quote(path) + " " + colour_text(wanted);
    expect_on(run, path, expected, [&](const Object& target) {
      const std::optional<Colour> found = colour_of(target);
      // Testing `found` first keeps the channels from being read when the object has no colour;
      // that case fails the expect.
      const bool passed = found && std::fabs(found->r - wanted.r) <= kColourTolerance &&
                          std::fabs(found->g - wanted.g) <= kColourTolerance &&
                          std::fabs(found->b - wanted.b) <= kColourTolerance &&
                          std::fabs(found->a - wanted.a) <= kColourTolerance;
      run.check(passed, expected, found ? colour_text(*found) : "no image, sprite or label there");
    });
  };
}

ScriptAction read_expect_playing(Words& words) {
  std::string path = words.word("the object path");
  const bool wanted = words.flag("whether it plays");
  return [path, wanted](ScriptRun& run) {
    const std::string expected = quote(path) + " playing " + truth(wanted);
    expect_on(run, path, expected, [&](const Object& target) {
      const AudioSource* source = target.get<AudioSource>();
      const bool playing = source && source->is_playing();
      // Without a source `playing` is false, so the extra test keeps `playing false` from passing
      // on an object that has no audio source.
      run.check(source && playing == wanted, expected,
                source ? truth(playing) : "no audio source there");
    });
  };
}

ScriptAction read_expect_volume(Words& words) {
  std::string path = words.word("the object path");
  const float wanted = words.real("the volume");
  return [path, wanted](ScriptRun& run) {
    const std::string expected = "volume of " + quote(path) + " " + number_text(wanted);
    expect_on(run, path, expected, [&](const Object& target) {
      const AudioSource* source = target.get<AudioSource>();
      // Checks the volume set on the source, whether or not it is playing.
      run.check(source && std::fabs(source->volume - wanted) <= kVectorTolerance, expected,
                source ? number_text(source->volume) : "no audio source there");
    });
  };
}

ScriptAction read_expect_camera(Words& words) {
  const float wanted = words.real("the size");
  return [wanted](ScriptRun& run) {
    const Camera* camera = run.world().main_camera();
    run.check(camera && std::fabs(camera->orthographic_size - wanted) <= kVectorTolerance,
              "main camera size " + number_text(wanted),
              camera ? number_text(camera->orthographic_size) : "no main camera");
  };
}

ScriptAction read_expect_onscreen(Words& words) {
  std::string path = words.word("the object path");
  const bool wanted = words.flag("the state");
  return [path, wanted](ScriptRun& run) {
    // Unlike expect_on, object() refuses a missing path, so the run ends here even when `false`
    // was wanted.
    Object& object = run.object(path);
    std::optional<Bounds> bounds;
    // An interface rectangle takes precedence; the hit area is consulted only when there is none.
    if (const auto* rect = object.get<UiRect>()) {
      bounds = rect->world_bounds();
    } else if (const auto* area = object.get<HitArea>()) {
      bounds = area->bounds();
    }
    if (!bounds) throw Refusal{quote(path) + " has no interface element or hit area"};
    Engine& engine = run.engine();
    // Either corner may come out with the smaller pixel value, so the code below takes the minimum
    // and maximum of the two on each axis.
    const Vec2 low = engine.world_to_screen({bounds->min.x, bounds->min.y, 0});
    const Vec2 high = engine.world_to_screen({bounds->max.x, bounds->max.y, 0});
    // A hundredth of a pixel absorbs rounding at an edge that touches the view's.
    constexpr float kSlack = 0.01f;
    const auto width = static_cast<float>(engine.screen().width);
    const auto height = static_cast<float>(engine.screen().height);
    // The whole box must fit. In a view 800 wide, a right edge at 800.005 counts as inside and one
    // at 800.02 does not. One part sticking out is enough for `false` to pass.
    const bool inside = std::min(low.x, high.x) >= -kSlack && std::min(low.y, high.y) >= -kSlack &&
                        std::max(low.x, high.x) <= width + kSlack &&
                        std::max(low.y, high.y) <= height + kSlack;
    const auto pixels = [](Vec2 a, Vec2 b) {
      return "x " + number_text(std::min(a.x, b.x)) + " to " + number_text(std::max(a.x, b.x)) +
             ", y " + number_text(std::min(a.y, b.y)) + " to " + number_text(std::max(a.y, b.y));
    };
    run.check(inside == wanted, path + (wanted ? " on screen" : " not wholly on screen"),
              pixels(low, high) + " in a view of " + std::to_string(engine.screen().width) + "x" +
                  std::to_string(engine.screen().height));
  };
}

ScriptAction read_expect_frame_rate(Words& words) {
  const auto wanted = words.whole<int32_t>("the frame rate");
  return [wanted](ScriptRun& run) {
    // This is the rate the program asked for, not a measured one, and it must match exactly.
    const int rate = run.world().target_frame_rate();
    run.check(rate == wanted, "frame rate " + std::to_string(wanted), std::to_string(rate));
  };
}

ScriptAction read_expect_opened(Words& words) {
  std::string url = words.word("the address");
  return [url](ScriptRun& run) { expect_opened(run, url); };
}

ScriptAction read_expect_quit(Words& words) {
  const bool wanted = words.flag("whether it quit");
  return [wanted](ScriptRun& run) {
    // Looking at the world runs no frame, so this still works after the program has asked to quit.
    const bool quit = run.world().quit_requested();
    run.check(quit == wanted, std::string("quit ") + (wanted ? "true" : "false"),
              quit ? "true" : "false");
  };
}

}  // namespace antariksa
