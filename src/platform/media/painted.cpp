#include "platform/media/painted.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/core/engine.hpp"
#include "platform/declare/author_mistake.hpp"
#include "platform/core/math.hpp"
#include "platform/media/picture_files.hpp"
#include "platform/media/texture.hpp"

namespace antariksa {

namespace {

constexpr float kPaintPi = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------------------
// Noise that is the same on every machine: hashed lattice values, smoothly interpolated.

float lattice(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Value noise in 0..1 that wraps around every `period` cells across, so that a planet's
// surface has no seam where its picture meets itself.
float value_noise(float x, float y, int32_t period, uint32_t seed) {
  const auto wrap = [period](int32_t cell) { return ((cell % period) + period) % period; };
  const auto x0 = static_cast<int32_t>(std::floor(x)), y0 = static_cast<int32_t>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = lerp(lattice(wrap(x0), y0, seed), lattice(wrap(x0 + 1), y0, seed), sx);
  const float bottom =
      lerp(lattice(wrap(x0), y0 + 1, seed), lattice(wrap(x0 + 1), y0 + 1, seed), sx);
  return lerp(top, bottom, sy);
}

// Several octaves of noise at u, v (0..1 each), 0..1.
float fractal_noise(float u, float v, int32_t cells, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int octave = 0; octave < 4; ++octave) {
    const int32_t period = cells << octave;
    sum += amplitude * value_noise(u * static_cast<float>(period),
                                   v * static_cast<float>(period) * 0.5f, period,
                                   seed + static_cast<uint32_t>(octave));
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

Colour mix(Colour a, Colour b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

void put(Texture& texture, int32_t x, int32_t y, Colour colour) {
  uint8_t* to = texture.pixel(x, y);
  const auto channel = [](float value) {
    return static_cast<uint8_t>(std::lround(clamp01(value) * 255));
  };
  to[0] = channel(colour.r);
  to[1] = channel(colour.g);
  to[2] = channel(colour.b);
  to[3] = channel(colour.a);
}

// ---------------------------------------------------------------------------------------
// Planet surfaces: a picture wrapped around a sphere, longitude across and latitude down.

struct Spot {
  float u = 0, v = 0, width = 0, height = 0;  // an oval at u, v; width 0: no spot
  Colour colour;
};

struct Surface {
  Colour low, high;       // the two colours the noise and the bands mix between
  float bands = 0;        // stripes along the latitudes, 0 for none
  float band_wobble = 0;  // how far the noise bends the stripes
  int32_t cells = 6;      // the size of the noise: more cells, finer detail
  float land = 0;         // 0: no land; else the share of the surface under `high`, as continents
  float ice = 0;          // the caps' reach from each pole, in latitude (0..0.5 of the height)
  float clouds = 0;       // how much white cloud lies over the surface
  Spot spot;
  uint32_t seed = 1;
};

Colour rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

Colour surface_colour(const Surface& look, float u, float v) {
  const float noise = fractal_noise(u, v, look.cells, look.seed);
  Colour colour;
  if (look.land > 0) {
    // Continents where the noise is above the sea level, sea below, with a shallow shore.
    const float level = 1.0f - look.land;
    const float height = (noise - 0.5f) * 2.2f + 0.5f;
    colour = height > level ? mix(look.high, rgb(120, 100, 60), (height - level) * 1.2f)
                            : mix(look.low, mix(look.low, rgb(255, 255, 255), 0.25f),
                                  clamp01(1 - (level - height) * 6));
  } else if (look.bands > 0) {
    const float stripe =
        0.5f + 0.5f * std::sin((v + (noise - 0.5f) * look.band_wobble) * look.bands * kPaintPi);
    colour = mix(look.low, look.high, stripe * 0.85f + noise * 0.15f);
  } else {
    colour = mix(look.low, look.high, noise);
  }
  if (look.spot.width > 0) {
    const float du = (u - look.spot.u) / look.spot.width, dv = (v - look.spot.v) / look.spot.height;
    const float distance = du * du + dv * dv;
    if (distance < 1) colour = mix(colour, look.spot.colour, std::min(1.0f, (1 - distance) * 2.5f));
  }
  if (look.ice > 0) {
    const float from_pole = std::min(v, 1 - v) + (noise - 0.5f) * 0.04f;
    if (from_pole < look.ice)
      colour = mix(colour, rgb(245, 250, 255), clamp01((look.ice - from_pole) * 60));
  }
  if (look.clouds > 0) {
    const float cloud = fractal_noise(u, v, look.cells * 2, look.seed + 91);
    colour = mix(colour, rgb(255, 255, 255), clamp01((cloud - (1 - look.clouds)) * 4));
  }
  return colour;
}

std::function<void(Texture&)> surface(Surface look) {
  return [look](Texture& texture) {
    for (int32_t y = 0; y < texture.height(); ++y) {
      for (int32_t x = 0; x < texture.width(); ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture.width());
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture.height());
        put(texture, x, y, surface_colour(look, u, v));
      }
    }
  };
}

// ---------------------------------------------------------------------------------------
// Icons: a round white badge with a dark sign on it, drawn from distances so that the edges
// are smooth; the component's colour tints the whole badge.

using Shape = std::function<float(Vec2)>;  // distance from the sign's edge, negative inside

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float t = clamp01((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
  const Vec2 nearest = a + ab * t;
  return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

float ellipse_distance(Vec2 p, Vec2 centre, Vec2 radius) {
  const Vec2 d = p - centre;
  const float scaled = std::hypot(d.x / radius.x, d.y / radius.y);
  return (scaled - 1) * std::min(radius.x, radius.y);
}

const Colour kSign = {0.12f, 0.22f, 0.45f, 1};

// `sign` in a square of -1..1 (y up); no sign for a plain disc.
std::function<void(Texture&)> badge(Shape sign, bool disc = true) {
  return [sign, disc](Texture& texture) {
    const float pixel = 2.0f / static_cast<float>(texture.width());
    for (int32_t y = 0; y < texture.height(); ++y) {
      for (int32_t x = 0; x < texture.width(); ++x) {
        const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1,
                     1 - (static_cast<float>(y) + 0.5f) * pixel};
        const float edge = std::hypot(p.x, p.y) - 0.96f;
        Colour colour{1, 1, 1, disc ? clamp01(0.5f - edge / pixel) : 0.0f};
        if (sign) {
          // On a badge the sign is dark; alone it is white, so the component's colour shows.
          const float inside = clamp01(0.5f - sign(p) / pixel);
          colour = disc ? mix(colour, kSign, inside) : Colour{1, 1, 1, inside};
        }
        put(texture, x, y, colour);
      }
    }
  };
}

float music_note(Vec2 p) {
  const float heads = std::min(ellipse_distance(p, {-0.32f, -0.38f}, {0.2f, 0.15f}),
                               ellipse_distance(p, {0.3f, -0.28f}, {0.2f, 0.15f}));
  const float stems = std::min(segment_distance(p, {-0.14f, -0.36f}, {-0.14f, 0.45f}),
                               segment_distance(p, {0.48f, -0.26f}, {0.48f, 0.55f})) -
                      0.06f;
  const float beam = segment_distance(p, {-0.14f, 0.45f}, {0.48f, 0.55f}) - 0.1f;
  return std::min({heads, stems, beam});
}

// A door with an arrow leaving through it.
float exit_sign(Vec2 p) {
  const float frame = std::min({segment_distance(p, {-0.45f, -0.5f}, {-0.45f, 0.5f}),
                                segment_distance(p, {-0.45f, 0.5f}, {0.05f, 0.5f}),
                                segment_distance(p, {-0.45f, -0.5f}, {0.05f, -0.5f})}) -
                      0.07f;
  const float shaft = segment_distance(p, {-0.15f, 0}, {0.55f, 0}) - 0.07f;
  const float head = std::min(segment_distance(p, {0.55f, 0}, {0.3f, 0.25f}),
                              segment_distance(p, {0.55f, 0}, {0.3f, -0.25f})) -
                     0.07f;
  return std::min({frame, shaft, head});
}

float back_arrow(Vec2 p) {
  const float shaft = segment_distance(p, {-0.5f, 0}, {0.5f, 0}) - 0.09f;
  const float head = std::min(segment_distance(p, {-0.5f, 0}, {-0.12f, 0.38f}),
                              segment_distance(p, {-0.5f, 0}, {-0.12f, -0.38f})) -
                     0.09f;
  return std::min(shaft, head);
}

float star(Vec2 p) {
  // A five-pointed star: distance to its outline, negative inside (by the winding of its
  // ten corners).
  Vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    const float angle = kPaintPi / 2 + static_cast<float>(i) * kPaintPi / 5;
    const float radius = i % 2 == 0 ? 0.75f : 0.32f;
    corners[i] = {radius * std::cos(angle), radius * std::sin(angle) - 0.05f};
  }
  float nearest = 1e9f;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    nearest = std::min(nearest, segment_distance(p, corners[j], corners[i]));
    if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
        p.x < (corners[j].x - corners[i].x) * (p.y - corners[i].y) / (corners[j].y - corners[i].y) +
                  corners[i].x) {
      inside = !inside;
    }
  }
  return inside ? -nearest : nearest;
}

// A die's face: a rounded white tile with `pips` dots where a die has them.
std::function<void(Texture&)> die_face(int pips) {
  constexpr float k = 0.46f;
  // Every place a dot can be, and whether this face has one there.
  const Vec2 places[] = {{0, 0}, {-k, k}, {k, -k}, {k, k}, {-k, -k}, {-k, 0}, {k, 0}};
  const bool dotted[] = {pips % 2 == 1, pips >= 2, pips >= 2, pips >= 4,
                         pips >= 4,     pips == 6, pips == 6};
  std::vector<Vec2> spots;
  for (size_t i = 0; i < std::size(places); ++i) {
    if (dotted[i]) spots.push_back(places[i]);
  }
  return [spots](Texture& texture) {
    const float pixel = 2.0f / static_cast<float>(texture.width());
    for (int32_t y = 0; y < texture.height(); ++y) {
      for (int32_t x = 0; x < texture.width(); ++x) {
        const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1,
                     1 - (static_cast<float>(y) + 0.5f) * pixel};
        const Vec2 q{std::abs(p.x) - 0.72f, std::abs(p.y) - 0.72f};
        const float tile = std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f)) +
                           std::min(std::max(q.x, q.y), 0.0f) - 0.22f;
        float pip = 1e9f;
        for (const Vec2 spot : spots) pip = std::min(pip, std::hypot(p.x - spot.x, p.y - spot.y));
        Colour colour{1, 1, 1, clamp01(0.5f - tile / pixel)};
        colour = mix(colour, kSign, clamp01(0.5f - (pip - 0.16f) / pixel));
        put(texture, x, y, colour);
      }
    }
  };
}

// A planet as a child sees it in a picture: a lit ball (the sun glowing by itself), its
// surface wrapped round it; a ringed one inside its ring, which leans towards the viewer so
// that its near half crosses in front of the ball below the middle. The picture spans -1..1
// up and as far across as its width allows.
std::function<void(Texture&)> planet_picture(Surface look, bool ringed = false,
                                             bool glowing = false) {
  return [look, ringed, glowing](Texture& texture) {
    const float pixel = 2.0f / static_cast<float>(texture.height());
    const float half_width = static_cast<float>(texture.width()) * pixel / 2;
    // Ring radii and band tones in radii of the ball, as the ringed mesh has them.
    constexpr float kBands[] = {1.24f, 1.44f, 1.72f, 1.84f, 2.2f};
    constexpr float kTones[] = {0.7f, 1.0f, 0.45f, 0.85f};
    constexpr float kRingLean = 0.3f;  // how far the ring's ellipse is squashed
    const Colour ring_colour{0.85f, 0.78f, 0.6f, 0.9f};
    const float ball = ringed ? half_width / 2.25f : 0.96f;
    const Vec3 to_light{-0.5f, 0.55f, 0.67f};
    const float light_length = to_light.length();
    const auto over = [](Colour top, Colour under) {
      const float alpha = top.a + under.a * (1 - top.a);
      if (alpha <= 0) return Colour{1, 1, 1, 0};
      const auto channel = [&](float a, float b) {
        return (a * top.a + b * under.a * (1 - top.a)) / alpha;
      };
      return Colour{channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b),
                    alpha};
    };
    // The ring at p, clear where there is none.
    const auto ring_at = [&](Vec2 p) {
      const float reach = std::hypot(p.x, p.y / kRingLean) / ball;
      for (size_t band = 0; band + 1 < std::size(kBands); ++band) {
        if (reach < kBands[band] || reach >= kBands[band + 1]) continue;
        const float edge = std::min(reach - kBands[0], kBands[4] - reach) * ball / pixel;
        const float tone = kTones[band];
        return Colour{ring_colour.r * tone, ring_colour.g * tone, ring_colour.b * tone,
                      ring_colour.a * clamp01(edge + 0.5f)};
      }
      return Colour{1, 1, 1, 0};
    };
    for (int32_t y = 0; y < texture.height(); ++y) {
      for (int32_t x = 0; x < texture.width(); ++x) {
        const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - half_width,
                     1 - (static_cast<float>(y) + 0.5f) * pixel};
        const Colour ring = ringed ? ring_at(p) : Colour{1, 1, 1, 0};
        Colour colour = p.y > 0 ? ring : Colour{1, 1, 1, 0};
        const float reach = std::hypot(p.x, p.y) / ball;
        if (reach < 1 + pixel / ball) {
          const Vec3 normal{p.x / ball, p.y / ball, std::sqrt(std::max(0.0f, 1 - reach * reach))};
          const float latitude = std::asin(std::clamp(normal.y, -1.0f, 1.0f));
          const float longitude = std::atan2(normal.x, normal.z);
          float u = 0.5f + longitude / (2 * kPaintPi);
          u -= std::floor(u);
          Colour surface = surface_colour(look, u, 0.5f - latitude / kPaintPi);
          const float lit =
              (normal.x * to_light.x + normal.y * to_light.y + normal.z * to_light.z) /
              light_length;
          const float light = glowing ? 0.8f + 0.2f * normal.z : 0.3f + 0.7f * std::max(0.0f, lit);
          surface = {surface.r * light, surface.g * light, surface.b * light,
                     clamp01((1 - reach) * ball / pixel + 0.5f)};
          colour = over(surface, colour);
        }
        if (p.y <= 0) colour = over(ring, colour);
        put(texture, x, y, colour);
      }
    }
  };
}

struct Painting {
  std::string_view name;
  int32_t width, height;  // of the picture, as images and sprites show it
  std::function<void(Texture&)> paint;
  // A planet's whole surface unrolled, longitude across and latitude down, as a mesh wraps
  // it (256 by 128); empty: meshes take the picture itself.
  std::function<void(Texture&)> unrolled = {};
};

constexpr int32_t kSurfaceWidth = 256, kSurfaceHeight = 128;

// A planet's entry: its round picture and its unrolled surface.
Painting planet(std::string_view name, Surface look, bool ringed = false, bool glowing = false) {
  return {name, ringed ? 512 : 256, 256, planet_picture(look, ringed, glowing), surface(look)};
}

const std::vector<Painting>& paintings() {
  static const std::vector<Painting> table = {
      // Planets and moons, in Indonesian as the lessons name them.
      planet("matahari", Surface{rgb(255, 170, 30), rgb(255, 235, 120), 0, 0, 10, 0, 0, 0, {}, 3},
             false, true),
      planet("merkurius",
             Surface{rgb(120, 110, 100), rgb(190, 180, 170), 0, 0, 12, 0, 0, 0, {}, 5}),
      planet("venus", Surface{rgb(220, 170, 90), rgb(250, 225, 160), 5, 0.6f, 5, 0, 0, 0, {}, 7}),
      planet("bumi",
             Surface{rgb(30, 90, 190), rgb(70, 150, 60), 0, 0, 5, 0.42f, 0.07f, 0.45f, {}, 11}),
      planet("bulan", Surface{rgb(130, 130, 135), rgb(215, 215, 215), 0, 0, 9, 0, 0, 0, {}, 13}),
      planet("mars", Surface{rgb(160, 60, 30), rgb(225, 120, 70), 0, 0, 7, 0, 0.06f, 0, {}, 17}),
      planet("jupiter", Surface{rgb(170, 110, 70),
                                rgb(240, 220, 190),
                                13,
                                0.35f,
                                6,
                                0,
                                0,
                                0,
                                {0.62f, 0.66f, 0.07f, 0.06f, rgb(200, 80, 50)},
                                19}),
      planet("saturnus",
             Surface{rgb(200, 165, 110), rgb(245, 225, 170), 9, 0.2f, 6, 0, 0, 0, {}, 23}, true),
      planet("uranus",
             Surface{rgb(130, 210, 220), rgb(190, 240, 240), 4, 0.1f, 4, 0, 0, 0, {}, 29}),
      planet("neptunus", Surface{rgb(40, 70, 190),
                                 rgb(90, 140, 230),
                                 6,
                                 0.3f,
                                 5,
                                 0,
                                 0,
                                 0,
                                 {0.4f, 0.6f, 0.06f, 0.05f, rgb(20, 35, 110)},
                                 31}),
      planet("pluto", Surface{rgb(150, 120, 100), rgb(235, 215, 190), 0, 0, 6, 0, 0, 0, {}, 37}),
      // Icons of the interface.
      {"musik", 128, 128, badge(music_note)},
      {"keluar", 128, 128, badge(exit_sign)},
      {"kembali", 128, 128, badge(back_arrow)},
      {"bintang", 128, 128, badge(star, false)},
      {"lingkaran", 128, 128, badge(nullptr)},
      // The faces of the board game's die.
      {"dadu 1", 128, 128, die_face(1)},
      {"dadu 2", 128, 128, die_face(2)},
      {"dadu 3", 128, 128, die_face(3)},
      {"dadu 4", 128, 128, die_face(4)},
      {"dadu 5", 128, 128, die_face(5)},
      {"dadu 6", 128, 128, die_face(6)},
  };
  return table;
}

}  // namespace

namespace {

// The painting of this name, painted the first time it is asked for and kept; the unrolled
// surface when `surface` and the entry has one.
const Texture* painted(std::string_view name, bool surface) {
  const auto& table = paintings();
  static std::vector<std::unique_ptr<Texture>> pictures(table.size()), surfaces(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].name != name) continue;
    const bool unrolled = surface && table[i].unrolled;
    std::unique_ptr<Texture>& texture = unrolled ? surfaces[i] : pictures[i];
    if (!texture) {
      texture = unrolled ? std::make_unique<Texture>(kSurfaceWidth, kSurfaceHeight)
                         : std::make_unique<Texture>(table[i].width, table[i].height);
      (unrolled ? table[i].unrolled : table[i].paint)(*texture);
    }
    return texture.get();
  }
  return nullptr;
}

}  // namespace

const Texture* painted_picture(std::string_view name) { return painted(name, false); }

const Texture* painted_surface(std::string_view name) { return painted(name, true); }

std::vector<std::string_view> painted_picture_names() {
  std::vector<std::string_view> names;
  for (const Painting& painting : paintings()) names.push_back(painting.name);
  return names;
}

std::string unknown_picture(const std::string& name) {
  if (name.empty()) return {};
  for (const Painting& painting : paintings()) {
    if (painting.name == name) return {};
  }
  return "the program paints no picture \"" + name + "\"";
}

const Texture* PictureLookup::find(const Component& asker, const std::string& name,
                                   bool surface) const {
  if (name == looked_up_) return found_;
  looked_up_ = name;
  file_ = nullptr;
  found_ = nullptr;
  if (name.empty()) return found_;
  std::string problem;
  if (names_picture_file(name)) {
    PictureFiles::Found file = asker.engine().pictures().find(name);
    file_ = std::move(file.texture);
    found_ = file_.get();
    problem = std::move(file.problem);
  } else {
    found_ = painted(name, surface);
    if (!found_) problem = "the program paints no picture \"" + name + "\"";
  }
  if (!problem.empty()) report_mistake(asker, problem + "; drawn in its plain colour");
  return found_;
}

}  // namespace antariksa
