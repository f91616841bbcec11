// The font that labels are laid out and drawn with. Layout reads the face's own metrics in
// ems (unhinted advances and kerning), so a text breaks and hits the same at every screen
// size, headless or in a window; the pictures of the glyphs are rasterised once per pixel size
// into one atlas texture that draw lists refer to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/pair_kerning.hpp"
#include "platform/media/texture.hpp"

namespace antariksa {

// Where a glyph's picture lies in the atlas, and where it sits against the pen position on the
// baseline, in pixels (y up from the baseline to the picture's top row).
struct AtlasGlyph {
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t left = 0, top = 0;
};

class Font {
 public:
  // From the whole bytes of a font file, which the font keeps for as long as it lives; `name`
  // says in messages where they came from. Null, with `error` set, when they are no font.
  static std::unique_ptr<Font> open(std::string bytes, const std::string& name, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  const std::string& family() const { return family_; }
  // In ems: from the top of a line down to its baseline (the tallest letters' height and half
  // the face's gap between lines), and from one baseline to the next.
  float ascender() const { return ascender_; }
  float line_spacing() const { return line_spacing_; }
  // 0 for a character the face does not have (drawn as the face's missing-glyph box).
  uint32_t glyph_index(char32_t character);
  float advance(uint32_t glyph);                 // ems
  float kerning(uint32_t left, uint32_t right);  // ems, added between the two

  // The glyph's picture at `pixels` pixels per em, rasterised the first time it is asked for.
  const AtlasGlyph& rasterised(uint32_t glyph, int32_t pixels);
  // Made when first asked for (or a glyph first rasterised): a run that draws nothing has none.
  const Texture& atlas();
  int32_t atlas_height() const { return atlas_ ? atlas_->height() : 0; }  // 0 while there is none
  // How many glyph pictures have been rasterised so far (benchmarks show it stays put).
  uint64_t rasterise_count() const { return rasterise_count_; }

 private:
  struct Face;
  Font() = default;
  void make_atlas();
  // The rows of the atlas are full: grow it, or start it again empty when it cannot grow.
  void make_room(int32_t width, int32_t height);

  std::unique_ptr<Face> face_;
  std::string name_, family_;
  float ascender_ = 0.8f, line_spacing_ = 1.2f;
  bool kerning_ = false;  // the face has a kerning table that FreeType reads
  PairKerning pairs_;
  std::unordered_map<uint64_t, float> pair_kerning_;
  std::unordered_map<char32_t, uint32_t> glyph_indexes_;
  std::unordered_map<uint32_t, float> advances_;
  std::unordered_map<uint64_t, AtlasGlyph> pictures_;  // by glyph and pixel size
  std::unique_ptr<Texture> atlas_;
  int32_t shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
  uint64_t rasterise_count_ = 0;
  int32_t pixel_size_ = 0;  // the size the face is set to
};

// Reads the whole font file `name` into `bytes`; the reason when it cannot. The program says
// where its fonts come from, so the platform names no folder of any system.
using FontReader =
    std::function<std::optional<std::string>(const std::string& name, std::string& bytes)>;

struct FontChoice {
  std::unique_ptr<Font> font;  // null when none of the candidates could be opened
  std::string report;          // one line when the first choice was not used; else empty
};
// The first of `candidates` (best first) that reads as a font.
FontChoice choose_font(const std::vector<std::string>& candidates, const FontReader& read);

// The font every label uses. Null until one is set: text then lays out in cells half an em
// wide and is not drawn.
Font* interface_font();
// Sets it once, before the first label is laid out: labels and draw lists keep the first
// font's atlas, so a later call is ignored and returns false.
bool set_interface_font(std::unique_ptr<Font> font);

}  // namespace antariksa
