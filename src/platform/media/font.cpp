/*
 * Opens fonts from memory with FreeType, measures text in ems and packs glyph pictures into one
 * atlas texture. Glyph indexes, advances and pictures are worked out on first request and kept in
 * maps, so repeated text costs only look-ups. Pictures fill the atlas in rows, called shelves:
 * rasterised has make_room settle the next place, which may grow or empty the atlas, and then
 * copies the pixels there. choose_font tries names in order through Font::open, and a separate
 * shared slot holds the font that labels use.
 */
#include "platform/media/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>

namespace antariksa {

struct Font::Face {
  std::string bytes;  // read by FreeType for as long as the face is open
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face is closed before the library it belongs to, and both before `bytes` goes, since
  // members are destroyed only after this body has run.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

constexpr int32_t kAtlasWidth = 1024;
constexpr int32_t kAtlasFirstHeight = 256;
constexpr int32_t kAtlasMostHeight = 2048;
constexpr int32_t kGlyphPadding = 1;  // clear pixels around each picture, so none bleeds

// Glyph in the high 32 bits, size in the low 32: glyph 5 at 16 pixels gives 0x500000010, so
// different pairs have different keys.
uint64_t picture_key(uint32_t glyph, int32_t pixels) {
  return (static_cast<uint64_t>(glyph) << 32) | static_cast<uint32_t>(pixels);
}

}  // namespace

std::unique_ptr<Font> Font::open(std::string bytes, const std::string& name, std::string& error) {
  std::unique_ptr<Font> font(new Font());
  font->face_ = std::make_unique<Face>();
  Face& face = *font->face_;
  if (FT_Init_FreeType(&face.library) != 0) {
    error = "the font library could not start";
    return nullptr;
  }
  // The bytes move to their final home first: FreeType reads from this buffer without copying it,
  // so it must not change while the face is open. An early return below closes what was opened,
  // through ~Face.
  face.bytes = std::move(bytes);
  if (FT_New_Memory_Face(face.library, reinterpret_cast<const FT_Byte*>(face.bytes.data()),
                         static_cast<FT_Long>(face.bytes.size()), 0, &face.face) != 0) {
    error = "cannot read the font " + name;
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face.face) || face.face->units_per_EM == 0) {
    error = "the font " + name + " has no outlines";
    return nullptr;
  }
  const float units = static_cast<float>(face.face->units_per_EM);
  font->name_ = name;
  font->family_ = face.face->family_name ? face.face->family_name : "";
  const float ascender = static_cast<float>(face.face->ascender) / units;
  const float descender = static_cast<float>(-face.face->descender) / units;
  font->line_spacing_ =
      std::max(static_cast<float>(face.face->height) / units, ascender + descender);
  if (font->line_spacing_ <= 0) font->line_spacing_ = 1.2f;
  // Half of the spare height goes above the letters: ascender 0.9, descender 0.2 and height 1.3
  // leave 0.2 spare, so the baseline lies 1.0 below the line's top.
  font->ascender_ = ascender + 0.5f * (font->line_spacing_ - ascender - descender);
  font->kerning_ = FT_HAS_KERNING(face.face);
  // GPOS is looked at only when FreeType reports no kerning for the face. The first call, with
  // length 0 and no buffer, just returns the table's size; the second fills the buffer.
  FT_ULong length = 0;
  if (!font->kerning_ && FT_Load_Sfnt_Table(face.face, TTAG_GPOS, 0, nullptr, &length) == 0) {
    std::vector<uint8_t> table(length);
    if (FT_Load_Sfnt_Table(face.face, TTAG_GPOS, 0, table.data(), &length) == 0) {
      font->pairs_ = PairKerning(std::move(table));
    }
  }
  return font;
}

// Defined here because the header only declares Face, and unique_ptr needs the complete type to
// delete it.
Font::~Font() = default;

void Font::make_atlas() {
  atlas_ = std::make_unique<Texture>(kAtlasWidth, kAtlasFirstHeight);
  shelf_x_ = shelf_y_ = shelf_height_ = 0;
}

uint32_t Font::glyph_index(char32_t character) {
  const auto found = glyph_indexes_.find(character);
  if (found != glyph_indexes_.end()) return found->second;
  const uint32_t glyph = FT_Get_Char_Index(face_->face, character);
  glyph_indexes_.emplace(character, glyph);
  return glyph;
}

float Font::advance(uint32_t glyph) {
  const auto found = advances_.find(glyph);
  if (found != advances_.end()) return found->second;
  // Unscaled advances are in font units, whatever pixel size the face is set to: 1024 units in an
  // em of 2048 give 0.5. If the call fails, 0 is kept.
  FT_Fixed units = 0;
  FT_Get_Advance(face_->face, glyph, FT_LOAD_NO_SCALE, &units);
  const float ems = static_cast<float>(units) / static_cast<float>(face_->face->units_per_EM);
  advances_.emplace(glyph, ems);
  return ems;
}

float Font::kerning(uint32_t left, uint32_t right) {
  if (left == 0 || right == 0) return 0;
  if (!kerning_) {
    if (pairs_.empty()) return 0;
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    const auto found = pair_kerning_.find(key);
    if (found != pair_kerning_.end()) return found->second;
    const float ems = static_cast<float>(pairs_.adjustment(left, right)) /
                      static_cast<float>(face_->face->units_per_EM);
    pair_kerning_.emplace(key, ems);
    return ems;
  }
  FT_Vector delta{};
  if (FT_Get_Kerning(face_->face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return static_cast<float>(delta.x) / static_cast<float>(face_->face->units_per_EM);
}

const Texture& Font::atlas() {
  if (!atlas_) make_atlas();
  return *atlas_;
}

void Font::make_room(int32_t width, int32_t height) {
  if (!atlas_) make_atlas();
  // A picture too wide for the rest of the row starts a new row below the tallest picture so far:
  // at x 1010, one 20 wide would pass 1024.
  if (shelf_x_ + width > atlas_->width()) {
    shelf_y_ += shelf_height_;
    shelf_x_ = shelf_height_ = 0;
  }
  if (shelf_y_ + height <= atlas_->height()) return;
  // Doubles up to the limit: a row ending at 270 takes the atlas from 256 to 512. Known pictures
  // keep their rectangles, so growing has to leave old pixels in place.
  int32_t grown = atlas_->height();
  while (grown < shelf_y_ + height && grown < kAtlasMostHeight) grown *= 2;
  if (shelf_y_ + height <= grown) {
    atlas_->grow(grown);
    return;
  }
  // Full: start again with the glyphs that are asked for from now on. The old texture keeps
  // its id, so a backend simply uploads the new pixels.
  pictures_.clear();
  atlas_->clear();
  shelf_x_ = shelf_y_ = shelf_height_ = 0;
}

// The returned reference outlasts later insertions, as unordered_map does not move its elements,
// but not a restart in make_room, which empties the map. A glyph without a picture is kept with no
// width or height, so it is not tried again.
const AtlasGlyph& Font::rasterised(uint32_t glyph, int32_t pixels) {
  const uint64_t key = picture_key(glyph, pixels);
  if (const auto found = pictures_.find(key); found != pictures_.end()) return found->second;
  AtlasGlyph picture;
  FT_Face face = face_->face;
  if (pixel_size_ != pixels) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    pixel_size_ = pixels;
  }
  if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    picture.width = static_cast<int32_t>(bitmap.width);
    picture.height = static_cast<int32_t>(bitmap.rows);
    picture.left = face->glyph->bitmap_left;
    picture.top = face->glyph->bitmap_top;
    if (picture.width > 0 && picture.height > 0 &&
        picture.width + 2 * kGlyphPadding <= kAtlasWidth) {
      const int32_t padded_width = picture.width + 2 * kGlyphPadding;
      const int32_t padded_height = picture.height + 2 * kGlyphPadding;
      // Must run before x and y are taken, since it may move the shelf, and before the new entry
      // is stored, since it may clear the map.
      make_room(padded_width, padded_height);
      picture.x = shelf_x_ + kGlyphPadding;
      picture.y = shelf_y_ + kGlyphPadding;
      for (int32_t row = 0; row < picture.height; ++row) {
        const unsigned char* from = bitmap.buffer + row * bitmap.pitch;
        for (int32_t column = 0; column < picture.width; ++column) {
          uint8_t* to = atlas_->pixel(picture.x + column, picture.y + row);
          // White, with the coverage as alpha, so the vertex colour alone decides the text's
          // colour.
          to[0] = to[1] = to[2] = 255;
          to[3] = from[column];
        }
      }
      shelf_x_ += padded_width;
      shelf_height_ = std::max(shelf_height_, padded_height);
      atlas_->changed();
    } else {
      picture.width = picture.height = 0;
    }
  }
  ++rasterise_count_;
  return pictures_.emplace(key, picture).first->second;
}

FontChoice choose_font(const std::vector<std::string>& candidates, const FontReader& read) {
  FontChoice choice;
  std::string first_error;
  for (const std::string& name : candidates) {
    std::string bytes, error;
    if (const std::optional<std::string> reason = read(name, bytes)) {
      error = "cannot read the font " + name + " (" + *reason + ")";
    } else {
      choice.font = Font::open(std::move(bytes), name, error);
    }
    if (choice.font) {
      if (!first_error.empty()) {
        choice.report = first_error + "; text uses " + name + " instead";
      }
      return choice;
    }
    // Only the first failure is kept, so the report says why the preferred font was passed over.
    // If the first candidate opens, the report stays empty.
    if (first_error.empty()) first_error = error;
  }
  choice.report = (first_error.empty() ? std::string("no font is named") : first_error) +
                  "; no font could be found, so text is laid out but not drawn";
  return choice;
}

namespace {

std::unique_ptr<Font>& shared_font() {
  static std::unique_ptr<Font> font;
  return font;
}

}  // namespace

Font* interface_font() { return shared_font().get(); }

bool set_interface_font(std::unique_ptr<Font> font) {
  if (shared_font()) return false;
  shared_font() = std::move(font);
  return true;
}

}  // namespace antariksa
