/*
 * Turns a label's text into placed glyph boxes. parse_markup splits the text into characters that
 * carry a colour and a link, text_frame gathers size, wrap width and placement from the object,
 * the font and the main camera, and lay_out measures the characters, breaks them into lines and
 * places them. LayoutCache runs this chain again only when an input differs from the last one.
 * Measures and lines refer to characters by their index in the glyph list, so that list must stay
 * unchanged from measuring to placing.
 */
#include "platform/toolkit/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/media/camera.hpp"
#include "platform/media/font.hpp"
#include "platform/toolkit/ui_rect.hpp"

namespace antariksa {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Colour> parse_colour(std::string_view value) {
  // Both lengths are odd, so the digits after the '#' form whole pairs and value[i + 1] below
  // stays inside the value.
  if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1; i < value.size(); i += 2) {
    const int high = hex_digit(value[i]);
    const int low = hex_digit(value[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "#ff8000", i is 1, 3 and 5, which sets channels 0, 1 and 2 to 1, 128/255 (about 0.5) and
    // 0. Alpha keeps its 1 unless a fourth pair, at i = 7, sets it.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// A tag value, bare or in one pair of double quotes.
std::optional<std::string_view> unquote(std::string_view value) {
  if (!value.empty() && value.front() == '"') {
    // A lone quote is both front and back, hence the length check. Two quotes with nothing between
    // them give an empty value, which is accepted.
    if (value.size() < 2 || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
  }
  if (value.find('"') != std::string_view::npos) return std::nullopt;
  return value;
}

// Holds the style at the present place in the text: a stack of open colours and at most one open
// link. The bottom of the stack is the label's own colour and stays there, because read_tag
// accepts a closing colour tag only when another colour lies above it; add_text relies on that
// when it takes the top colour.
class MarkupParser {
 public:
  MarkupParser(std::string_view source, Colour colour) : source_(source), colours_{colour} {}

  // `text` lies within the source.
  void add_text(std::string_view text) {
    for (std::string_view character : utf8_characters(text)) {
      // The offset is a difference of pointers, so the text must be a slice of the source, not a
      // copy of it.
      const auto from = static_cast<size_t>(character.data() - source_.data());
      out.glyphs.push_back({std::string(character), colours_.back(), link_, from});
      if (link_ >= 0) out.links[static_cast<size_t>(link_)].text += character;
    }
  }

  struct Tag {
    enum Kind { OpenColour, CloseColour, OpenLink, CloseLink } kind;
    Colour colour;
    std::string_view id;
  };

  // The tag between < and >, when it is one in this place.
  std::optional<Tag> read_tag(std::string_view tag) const {
    // The answer depends on which tags are open now, so each accepted tag must be applied before
    // the next is read; otherwise a second closing tag would pass and pop the label's own colour.
    if (tag == "/color" && colours_.size() > 1) return Tag{Tag::CloseColour, {}, {}};
    if (tag == "/link" && link_ >= 0) return Tag{Tag::CloseLink, {}, {}};
    if (tag.starts_with("color=")) {
      const auto value = unquote(tag.substr(6));
      const auto colour = value ? parse_colour(*value) : std::nullopt;
      if (colour) return Tag{Tag::OpenColour, *colour, {}};
    }
    if (tag.starts_with("link=") && link_ < 0) {
      if (const auto id = unquote(tag.substr(5))) return Tag{Tag::OpenLink, {}, *id};
    }
    return std::nullopt;
  }

  void apply(const Tag& tag) {
    switch (tag.kind) {
      case Tag::OpenColour:
        colours_.push_back(tag.colour);
        break;
      case Tag::CloseColour:
        colours_.pop_back();
        break;
      case Tag::OpenLink:
        // Taken before the push, so it is the index of the entry about to be added.
        link_ = static_cast<int32_t>(out.links.size());
        out.links.push_back({std::string(tag.id), {}});
        break;
      case Tag::CloseLink:
        link_ = -1;
        break;
    }
  }

  Markup out;

 private:
  std::string_view source_;
  std::vector<Colour> colours_;
  int32_t link_ = -1;
};

// The first code point of a character; stray bytes read as themselves.
char32_t code_point(std::string_view character) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(character[i]); };
  const size_t length = character.size();
  if (length == 1) return byte(0);
  // The mask strips the length marker from the lead byte, and each later byte adds six bits. For
  // the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 * 64 + 0x29 is 233, the code point of é.
  char32_t value = byte(0) & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
  for (size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3Fu);
  return value;
}

// Without a font, every character is a cell this many ems wide.
constexpr float kCellAdvance = 0.5f;

struct Measure {
  uint32_t glyph = 0;
  float advance = 0;  // world units
};

std::vector<Measure> measure(const std::vector<StyledGlyph>& glyphs, float em) {
  Font* font = interface_font();
  std::vector<Measure> measured(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (!font) {
      measured[i].advance = kCellAdvance * em;
      continue;
    }
    measured[i].glyph = font->glyph_index(code_point(glyphs[i].character));
    measured[i].advance = font->advance(measured[i].glyph) * em;
  }
  return measured;
}

float kerning(const Measure& left, const Measure& right, float em) {
  Font* font = interface_font();
  return font ? font->kerning(left.glyph, right.glyph) * em : 0.0f;
}

// Where each glyph of a line starts, from the line's left edge; `width` gets the line's width.
std::vector<float> pen_positions(const std::vector<size_t>& line,
                                 const std::vector<Measure>& measured, float em, float& width) {
  std::vector<float> pens(line.size());
  float pen = 0;
  for (size_t column = 0; column < line.size(); ++column) {
    // Added before the pen is recorded, so the kerning shifts this glyph and not the one before
    // it.
    if (column > 0) pen += kerning(measured[line[column - 1]], measured[line[column]], em);
    pens[column] = pen;
    pen += measured[line[column]].advance;
  }
  width = pen;
  return pens;
}

// Glyph indexes per line, wrapping at the last space that fits, or mid-word when a word is
// wider than the line.
std::vector<std::vector<size_t>> break_lines(const std::vector<StyledGlyph>& glyphs,
                                             const std::vector<Measure>& measured,
                                             const TextFrame& frame) {
  // Rounding in the sums must not push a text that fits exactly onto a second line.
  const float limit = frame.width + 1e-4f * std::max(1.0f, frame.em);
  constexpr size_t kNoSpace = std::numeric_limits<size_t>::max();
  std::vector<std::vector<size_t>> lines(1);
  float width = 0;
  size_t last_space = kNoSpace;  // its place in the current line
  // The width glyph i would add to the current line. It looks at the line's last glyph, so it must
  // run before i is pushed, and anew after a wrap, when the neighbour is another one.
  const auto step = [&](size_t i) {
    const auto& line = lines.back();
    return (line.empty() ? 0.0f : kerning(measured[line.back()], measured[i], frame.em)) +
           measured[i].advance;
  };
  // With no font, an em of 1 and a width of 2, "ab cd" fills the first line with "ab c" (4 * 0.5).
  // The d would make 2.5, so the line is cut back to "ab", the c is carried over, and the d joins
  // it to make "cd".
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const bool space = glyphs[i].character == " ";
    if (glyphs[i].character == "\n") {
      lines.emplace_back();
      width = 0;
      last_space = kNoSpace;
      continue;
    }
    // An empty line takes its first glyph however wide it is; without that test a glyph wider than
    // the box would leave a blank line before it.
    if (frame.boxed && !lines.back().empty() && width + step(i) > limit) {
      // A space that does not fit is itself the break: it is dropped, and the next line starts
      // with the glyph after it.
      if (space) {
        lines.emplace_back();
        width = 0;
        last_space = kNoSpace;
        continue;
      }
      std::vector<size_t> carried;
      // Without a space to go back to, nothing is carried and the word breaks just before glyph i.
      if (last_space != kNoSpace) {
        auto& line = lines.back();
        carried.assign(line.begin() + static_cast<std::ptrdiff_t>(last_space) + 1, line.end());
        line.resize(last_space);
      }
      lines.push_back(std::move(carried));
      // Only the width is wanted here. It is summed afresh because the first carried glyph no
      // longer has kerning with the space before it.
      pen_positions(lines.back(), measured, frame.em, width);
      last_space = kNoSpace;
    }
    if (space) last_space = lines.back().size();
    width += step(i);
    lines.back().push_back(i);
  }
  return lines;
}

}  // namespace

std::string Markup::visible_text() const {
  std::string text;
  for (const auto& glyph : glyphs) text += glyph.character;
  return text;
}

Markup parse_markup(std::string_view text, Colour colour, bool rich) {
  MarkupParser parser(text, colour);
  size_t plain_from = 0;
  // A tag holds no '<', so each '<' needs only a look as far as the next '<' or '>'.
  for (size_t at = 0; rich && (at = text.find('<', at)) != std::string_view::npos;) {
    const size_t end = text.find_first_of("<>", at + 1);
    if (end != std::string_view::npos && text[end] == '>') {
      if (const auto tag = parser.read_tag(text.substr(at + 1, end - at - 1))) {
        // The text before the tag goes out first, while the old colour and link still hold;
        // applying the tag earlier would style it wrongly.
        parser.add_text(text.substr(plain_from, at - plain_from));
        parser.apply(*tag);
        plain_from = at = end + 1;
        continue;
      }
    }
    // Not a tag: the '<' stays in the pending plain text and the search resumes just after it. In
    // "<<color=#ff0000>" the first '<' is kept as text and the second still opens a colour.
    ++at;
  }
  parser.add_text(text.substr(plain_from));
  return std::move(parser.out);
}

size_t within_text_limit(std::string_view text) {
  size_t at = 0;
  for (size_t count = 0; at < text.size() && count < kMostTextCharacters; ++count) {
    // At least one byte per step, so the loop advances even where the sequence length comes back
    // as 0.
    at += std::max<size_t>(1, utf8_sequence_length(text, at));
  }
  return at;
}

std::string text_limit_problem(std::string_view text) {
  if (within_text_limit(text) == text.size()) return {};
  return "longer than " + std::to_string(kMostTextCharacters) +
         " characters; the rest would be cut, not shown";
}

TextFrame text_frame(const Object& object, float font_size, const TextPlacement& placement) {
  const Vec3 scale = object.world_scale();
  const Font* font = interface_font();
  TextFrame frame;
  frame.line_height = font_size * std::abs(scale.y);
  frame.em = frame.line_height / (font ? font->line_spacing() : 1.0f);
  frame.anchor = object.position();
  Engine& engine = object.engine();
  if (const Camera* camera = engine.main_camera()) {
    const Screen screen = engine.screen();
    frame.visible = {camera->screen_to_world({0, 0}),
                     camera->screen_to_world(
                         {static_cast<float>(screen.width), static_cast<float>(screen.height)})};
  }
  if (const auto* rect = object.get<UiRect>()) {
    const Bounds bounds = rect->world_bounds();
    const Vec2 size = bounds.max - bounds.min;
    // Padding past the middle would turn the box inside out; none is taken for a negative one.
    const float inset = placement.inset > 0 ? placement.inset : 0.0f;
    // Scaled like the rectangle and capped at half its size, so width and height do not fall below
    // 0: an unscaled 4 by 1 box with an inset of 1 is padded by 1 and 0.5, leaving 2 by 0.
    const Vec2 padding{std::min(inset * std::abs(scale.x), 0.5f * size.x),
                       std::min(inset * std::abs(scale.y), 0.5f * size.y)};
    frame.boxed = true;
    frame.width = size.x - 2 * padding.x;
    frame.height = size.y - 2 * padding.y;
    frame.anchor = {bounds.min.x + padding.x, bounds.max.y - padding.y, frame.anchor.z};
    // Copied only with a rect. Without one the frame keeps its defaults, so changing the alignment
    // there causes no new layout.
    frame.align = placement.align;
    frame.valign = placement.valign;
  }
  return frame;
}

namespace {
uint64_t layouts = 0;
}

uint64_t layout_count() { return layouts; }

namespace {

// How much of the room left beside a line, or above and below the block, goes before it:
// none at the start, half in the middle, all at the end.
template <class Align>
float share_before(Align align) {
  // Relies on both enums counting 0, 1, 2, which become 0, 0.5 and 1; renumbering them would move
  // the text.
  return 0.5f * static_cast<float>(align);
}

// Nothing before for the left and the top, whatever the room (even one that is not a number),
// so that those labels lie where they always did.
float room_before(float room, float share) { return share > 0 ? room * share : 0.0f; }

}  // namespace

const std::vector<GlyphBox>& LayoutCache::get(const Component& owner, const std::string& text,
                                              Colour colour, bool rich, const TextFrame& frame) {
  // The frame includes what the camera shows, so a camera that moves also causes a new layout;
  // glyphs dropped as out of view could not come back otherwise.
  if (!laid_ || text != laid_->text || colour != laid_->colour || rich != laid_->rich ||
      !(frame == laid_->frame)) {
    const size_t kept = within_text_limit(text);
    if (kept < text.size()) {
      too_long_.report(owner, "its text is longer than " + std::to_string(kMostTextCharacters) +
                                  " characters; only the first " +
                                  std::to_string(kMostTextCharacters) + " are shown");
    }
    if (!laid_) laid_ = std::make_unique<Laid>();
    laid_->boxes =
        lay_out(parse_markup(std::string_view(text).substr(0, kept), colour, rich).glyphs, frame);
    // The whole text is kept, not the cut one, or a text beyond the limit would differ at every
    // call and be laid out each time.
    laid_->text = text;
    laid_->colour = colour;
    laid_->rich = rich;
    laid_->frame = frame;
  }
  return laid_->boxes;
}

std::vector<GlyphBox> lay_out(const std::vector<StyledGlyph>& glyphs, const TextFrame& frame) {
  ++layouts;
  const std::vector<Measure> measured = measure(glyphs, frame.em);
  const auto lines = break_lines(glyphs, measured, frame);
  const Font* font = interface_font();
  const float ascender = font ? font->ascender() : 0.8f;
  const Bounds kept{frame.visible.min - Vec2{frame.line_height, frame.line_height},
                    frame.visible.max + Vec2{frame.line_height, frame.line_height}};
  std::vector<GlyphBox> boxes;
  const float block = frame.line_height * static_cast<float>(lines.size());
  // A block taller than the box (or a line wider) overflows on the sides its alignment leaves.
  float top = frame.boxed
                  ? frame.anchor.y - room_before(frame.height - block, share_before(frame.valign))
                  : frame.anchor.y + 0.5f * block;
  // An empty line yields no box but still moves the next one down, which is how blank lines keep
  // their height.
  for (const auto& line : lines) {
    float width = 0;
    const std::vector<float> pens = pen_positions(line, measured, frame.em, width);
    // The room is negative for a line wider than the box: a centred line of 3 in a width of 2
    // starts 0.5 left of the box's edge and ends 0.5 past the other.
    const float left =
        frame.boxed ? frame.anchor.x + room_before(frame.width - width, share_before(frame.align))
                    : frame.anchor.x - 0.5f * width;
    const float baseline = top - ascender * frame.em;
    for (size_t column = 0; column < line.size(); ++column) {
      const size_t index = line[column];
      const StyledGlyph& glyph = glyphs[index];
      const float x = left + pens[column];
      const Bounds box{{x, top - frame.line_height}, {x + measured[index].advance, top}};
      // Skipping a box moves nothing else, since the pens were worked out for the whole line. It
      // does mean that a box's place in the result is not its glyph's index.
      if (!box.overlaps(kept)) continue;
      boxes.push_back({box,
                       frame.anchor.z,
                       glyph.character,
                       glyph.colour,
                       glyph.link,
                       measured[index].glyph,
                       frame.em,
                       baseline});
    }
    top -= frame.line_height;
  }
  return boxes;
}

}  // namespace antariksa
