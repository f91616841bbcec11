// The one text model that labels, input fields, the pointer tests and the renderer share: the
// markup of a text, and where each of its characters lies in the world.
//
// Characters are measured with the interface font (font.hpp): each advances by its own width
// and the kerning with the one before it, in ems, and a line is one font size high (the face's
// line spacing fits that height), both times the object's world scale. Without any font on the
// system each character takes a cell half an em wide. A label with a `rect` wraps its lines at
// words to the rectangle's width less its inset on both sides (a word wider than the line
// breaks where it must) and places each line and the block of lines as its alignment says, by
// default from the top left; one without is centred on its object's position and breaks lines
// only at line breaks.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/math.hpp"
#include "platform/core/utf8.hpp"

namespace antariksa {

class Object;

// The most characters a label or input field lays out: a lesson page holds about a thousand.
// A longer text is cut there, once reported, and `antariksa lint` names it, so that no text
// can make a label's memory grow without end.
inline constexpr size_t kMostTextCharacters = 10'000;
// The bytes of `text` that its first kMostTextCharacters characters take (all of it when it
// is not longer).
size_t within_text_limit(std::string_view text);
// What lint says of a text field beyond the limit; empty when it is within.
std::string text_limit_problem(std::string_view text);

// One character (one UTF-8 sequence, or one stray byte) with its colour and link.
struct StyledGlyph {
  std::string character;
  Colour colour;
  int32_t link = -1;  // index into the text's links; -1 outside every link
  size_t source = 0;  // where its bytes begin in the marked-up text
};

struct TextLink {
  std::string id;    // the value of the opening link tag
  std::string text;  // the characters between the link tags
};

struct Markup {
  std::vector<StyledGlyph> glyphs;
  std::vector<TextLink> links;
  std::string visible_text() const;
};

// With `rich`, <color=#rrggbb> or <color=#rrggbbaa> … </color> (nested) and <link="id"> or
// <link=id> … </link> style the characters between them. Anything that is not such a tag,
// including a closing tag with nothing open and a link inside a link, stays as plain text.
// A tag left open runs to the end of the text.
Markup parse_markup(std::string_view text, Colour colour, bool rich);

// Where lines sit across a label's rectangle, and where the block of lines sits up and down;
// each counts from the start (0) through the middle (1) to the end (2).
enum class HorizontalAlign : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlign : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

// How a label with a rect places its text in it; the inset is padding on every side, in the
// units of the rectangle's size.
struct TextPlacement {
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign valign = VerticalAlign::Top;
  float inset = 0;
};

struct TextFrame {
  Vec3 anchor;         // top left inside the inset with a rect, else the centre of the block
  bool boxed = false;  // has a rect: placed inside it and wrapped to its width
  float width = 0;     // wrap width in world units, when boxed
  float height = 0;    // the height lines are placed in, when boxed
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign valign = VerticalAlign::Top;
  float em = 0;        // world size of the font's em
  float line_height = 0;
  // What the main camera shows, in world units: glyphs wholly outside it (by more than a
  // line) are not kept, since nothing can draw or press them. Everywhere without a camera.
  Bounds visible{{-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere}};
  static constexpr float kEverywhere = std::numeric_limits<float>::infinity();
  friend bool operator==(const TextFrame&, const TextFrame&) = default;
};

// Without a rect the placement is not used: the text stays centred on its object.
TextFrame text_frame(const Object& object, float font_size, const TextPlacement& placement = {});

struct GlyphBox {
  Bounds box;  // its advance across, its line's height up: where a press hits it (world)
  float z = 0;
  std::string character;
  Colour colour;
  int32_t link = -1;
  uint32_t glyph = 0;  // the font's glyph to draw
  float em = 0;        // world size of the em it is drawn at
  float baseline = 0;  // world y of its line's baseline; the pen starts at box.min.x
};

// Line breaks take no box; a space at which a line wraps takes none either, and nor does a
// glyph outside the frame's visible part.
std::vector<GlyphBox> lay_out(const std::vector<StyledGlyph>& glyphs, const TextFrame& frame);
// How many times lay_out has run in this process: a frame in which no text changed adds none.
uint64_t layout_count();

// A label's layout, kept until its text, colour or frame changes. A text beyond the limit is
// laid out cut, and reported once on behalf of `owner`.
class LayoutCache {
 public:
  const std::vector<GlyphBox>& get(const Component& owner, const std::string& text, Colour colour,
                                   bool rich, const TextFrame& frame);

 private:
  // What the boxes were laid out from. Made at the first layout: a label that is never shown
  // (on a panel not yet opened, or in a headless run) keeps only the pointer.
  struct Laid {
    std::string text;
    Colour colour;
    bool rich = false;
    TextFrame frame;
    std::vector<GlyphBox> boxes;
  };
  MistakeOnce too_long_;
  std::unique_ptr<Laid> laid_;
};

}  // namespace antariksa
