#include "platform/media/picture_header.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/number_text.hpp"

namespace antariksa {

namespace {

uint32_t big_endian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

PictureHeader sized(double width, double height) {
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
    return {0, 0, "the picture's size is nothing"};
  }
  return {width, height, {}};
}

PictureHeader problem(std::string text) { return {0, 0, std::move(text)}; }

// Chunks: length, type, data, checksum; the first is IHDR with the width and height, the last
// IEND. A file cut short loses IEND, so walking the chunks finds the cut without decoding.
PictureHeader png_header(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (!bytes.starts_with(kSignature)) return problem("it is not a PNG file (no PNG signature)");
  if (bytes.size() < 33 || bytes.substr(12, 4) != "IHDR") {
    return problem("the PNG file ends before its header");
  }
  const uint32_t width = big_endian(bytes, 16, 4), height = big_endian(bytes, 20, 4);
  for (size_t at = kSignature.size(); at + 12 <= bytes.size();) {
    const size_t length = big_endian(bytes, at, 4);
    if (bytes.substr(at + 4, 4) == "IEND") return sized(width, height);
    if (length > bytes.size() - at - 12) break;
    at += 12 + length;
  }
  return problem("the PNG file is cut short (it ends before its last chunk)");
}

bool jpeg_frame_marker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments: 0xFF, a marker, a length; the frame header (SOF) holds the height and width. The
// coded picture follows the scan header and runs to the end-of-picture marker.
PictureHeader jpeg_header(std::string_view bytes) {
  if (!bytes.starts_with("\xFF\xD8")) return problem("it is not a JPEG file (no JPEG signature)");
  std::optional<PictureHeader> frame;
  for (size_t at = 2; at + 4 <= bytes.size();) {
    if (static_cast<uint8_t>(bytes[at]) != 0xFF) break;
    const auto marker = static_cast<uint8_t>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    const size_t length = big_endian(bytes, at + 2, 2);
    if (length < 2 || length > bytes.size() - at - 2) break;
    if (jpeg_frame_marker(marker) && length >= 7) {
      frame = sized(big_endian(bytes, at + 5, 2), big_endian(bytes, at + 7, 2));
      std::swap(frame->width, frame->height);
    }
    if (marker == 0xDA) {
      if (!frame) return problem("the JPEG file has no frame header before its picture");
      if (bytes.find("\xFF\xD9", at + 2 + length) == std::string_view::npos) break;
      return *frame;
    }
    at += 2 + length;
  }
  return problem("the JPEG file is cut short (it ends before its end-of-picture marker)");
}

// The value of the attribute `name` in a start tag's text, or none.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool starts_word = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t next = at + name.size();
    while (next < tag.size() && std::isspace(static_cast<unsigned char>(tag[next]))) ++next;
    if (!starts_word || next >= tag.size() || tag[next] != '=') continue;
    ++next;
    while (next < tag.size() && std::isspace(static_cast<unsigned char>(tag[next]))) ++next;
    if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\'')) return std::nullopt;
    const size_t end = tag.find(tag[next], next + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(next + 1, end - next - 1);
  }
  return std::nullopt;
}

// Numbers in an attribute, separated by spaces or commas; `unit_allowed`: a length that may
// end in "px" (other units and percentages name no pixel size).
template <size_t N>
std::optional<std::array<double, N>> numbers(std::string_view text, bool unit_allowed) {
  std::array<double, N> values{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (double& value : values) {
    while (at < end && (std::isspace(static_cast<unsigned char>(*at)) || *at == ',')) ++at;
    const auto [next, error] = read_number(at, end, value);
    if (error != std::errc{}) return std::nullopt;
    at = next;
  }
  std::string_view rest(at, static_cast<size_t>(end - at));
  if (unit_allowed && rest.starts_with("px")) rest.remove_prefix(2);
  for (char c : rest) {
    if (!std::isspace(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return values;
}

// The root element's width and height in pixels; where either is missing or in other units,
// the viewBox's width and height.
PictureHeader svg_header(std::string_view bytes) {
  const size_t start = bytes.find("<svg");
  if (start == std::string_view::npos) return problem("it is not an SVG drawing (no <svg> element)");
  const size_t tag_end = bytes.find('>', start);
  const bool closed = tag_end != std::string_view::npos &&
                      (bytes[tag_end - 1] == '/' || bytes.find("</svg", tag_end) != std::string_view::npos);
  if (!closed) return problem("the SVG drawing is cut short (no end to its <svg> element)");
  const std::string_view tag = bytes.substr(start, tag_end - start);
  const auto width = attribute(tag, "width"), height = attribute(tag, "height");
  if (width && height) {
    const auto w = numbers<1>(*width, true), h = numbers<1>(*height, true);
    if (w && h) return sized((*w)[0], (*h)[0]);
  }
  if (const auto view_box = attribute(tag, "viewBox")) {
    if (const auto box = numbers<4>(*view_box, false)) return sized((*box)[2], (*box)[3]);
    return problem("the SVG drawing's viewBox is not four numbers");
  }
  return problem("the SVG drawing gives no size (width and height in pixels, or a viewBox)");
}

}  // namespace

std::optional<PictureFormat> picture_format(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return {};
  std::string extension;
  for (char c : name.substr(dot + 1)) {
    extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (extension == "png") return PictureFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return PictureFormat::Jpeg;
  if (extension == "svg") return PictureFormat::Svg;
  return {};
}

PictureHeader read_picture_header(PictureFormat format, std::string_view bytes) {
  switch (format) {
    case PictureFormat::Png:
      return png_header(bytes);
    case PictureFormat::Jpeg:
      return jpeg_header(bytes);
    case PictureFormat::Svg:
      return svg_header(bytes);
  }
  return problem("unknown picture format");
}

}  // namespace antariksa
