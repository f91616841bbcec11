/*
 * Turns picture files into SDL textures, with one entry per file name in `decoded_`. While a frame
 * is drawn, `texture` finds the entry, notes which texture asked, and calls `decode` when nothing
 * is decoded yet or a drawing's size has moved too far. `decode` reads the file and uploads it; a
 * failure marks the entry, which then yields null without another try. `release_unused` must wait
 * until the frame no longer needs the pointers.
 */
#include "backends/sdl/sdl_pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/quiet_stderr.hpp"
#include "platform/media/picture_files.hpp"
#include "platform/media/texture.hpp"

namespace antariksa {

namespace {

// A drawing is rasterised again when it is drawn this much larger than it was rasterised, or
// this much smaller: a zoom that wobbles a little rasterises nothing.
constexpr float kGrowBeforeRasterising = 1.25f;
constexpr float kShrinkBeforeRasterising = 0.5f;

// Rounds up and keeps at least one pixel: 40.2 gives 41, and 0 gives 1.
int raster_side(float drawn) {
  return std::clamp(static_cast<int>(std::ceil(drawn)), 1, kMaxPictureSide);
}

const char* sdl_type(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Jpeg:
      return "JPG";
    case PictureFormat::Svg:
      return "SVG";
  }
  return "";
}

}  // namespace

SdlPictures::~SdlPictures() {
  for (auto& [name, decoded] : decoded_) {
    if (decoded.texture) SDL_DestroyTexture(decoded.texture);
  }
}

// The pointer stays owned here, and is good only until the file is rasterised again or
// `release_unused` drops its entry.
SDL_Texture* SdlPictures::texture(const Texture& picture, float width, float height) {
  const PictureFile& file = *picture.file();
  Decoded& decoded = decoded_[file.name];
  decoded.user = picture.weak_from_this();
  if (decoded.failed) return nullptr;
  if (file.format != PictureFormat::Svg) {
    if (!decoded.texture) decode(picture, decoded, 0, 0);
    return decoded.texture;
  }
  // The drawn size in the picture's own proportions, so that a stretched rectangle does not
  // distort the rasterised drawing's detail.
  const float scale = std::max(width / static_cast<float>(picture.width()),
                               height / static_cast<float>(picture.height()));
  // A 100 by 50 picture drawn 300 by 100 has scale 3, the larger of 3 and 2, and asks for 300 by
  // 150.
  const int wanted_width = raster_side(static_cast<float>(picture.width()) * scale);
  const int wanted_height = raster_side(static_cast<float>(picture.height()) * scale);
  // A raster 100 wide serves wanted widths from 50 to 125; 49 or 126 replaces it.
  const bool stale =
      !decoded.texture ||
      static_cast<float>(wanted_width) > static_cast<float>(decoded.width) * kGrowBeforeRasterising ||
      static_cast<float>(wanted_width) < static_cast<float>(decoded.width) * kShrinkBeforeRasterising;
  if (stale) decode(picture, decoded, wanted_width, wanted_height);
  return decoded.texture;
}

void SdlPictures::decode(const Texture& picture, Decoded& decoded, int width, int height) {
  const PictureFile& file = *picture.file();
  ++decode_count_;
  if (decoded.texture) SDL_DestroyTexture(decoded.texture);
  decoded.texture = nullptr;
  std::string bytes;
  std::optional<std::string> problem = file.read(file.name, kMaxPictureBytes, bytes);
  SDL_Surface* surface = nullptr;
  if (!problem) {
    // The stream reads `bytes` in place, so it must be closed before `bytes` goes.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The decoders print their own complaints; the one line below says what went wrong.
    const QuietStderr quiet;
    surface = file.format == PictureFormat::Svg ? IMG_LoadSizedSVG_RW(stream, width, height)
                                                : IMG_LoadTyped_RW(stream, 0, sdl_type(file.format));
    SDL_RWclose(stream);
    if (!surface) problem = std::string("it does not decode: ") + IMG_GetError();
  }
  if (surface) {
    decoded.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!decoded.texture) problem = std::string("it cannot be shown: ") + SDL_GetError();
  }
  if (problem) {
    decoded.failed = true;
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "the picture file \"%s\": %s; drawn in its plain colour",
                file.name.c_str(), problem->c_str());
    return;
  }
  // The size SDL really made, as PNG and JPEG ask for 0 by 0; `texture` compares a drawing's next
  // wanted width with it.
  SDL_QueryTexture(decoded.texture, nullptr, nullptr, &decoded.width, &decoded.height);
  SDL_SetTextureBlendMode(decoded.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(decoded.texture, SDL_ScaleModeLinear);
}

void SdlPictures::release_unused() {
  // Failed entries go too, so a later texture naming the file gets a fresh try.
  std::erase_if(decoded_, [](auto& item) {
    if (!item.second.user.expired()) return false;
    if (item.second.texture) SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace antariksa
