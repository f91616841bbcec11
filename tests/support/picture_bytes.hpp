// Small picture files made in the tests themselves: a PNG of one colour (stored, not
// compressed, so that no encoder is needed), the frame of a JPEG and an SVG drawing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace antariksa::samples {

inline void put_big_endian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

inline uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void put_chunk(std::string& png, const std::string& type, const std::string& data) {
  put_big_endian(png, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  png += typed;
  put_big_endian(png, crc32(typed));
}

// A PNG `width` by `height` of one RGBA colour. `header_width`/`header_height`, when not 0,
// are what its header claims instead.
inline std::string png_bytes(uint32_t width, uint32_t height, std::array<uint8_t, 4> rgba,
                             uint32_t header_width = 0, uint32_t header_height = 0) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  put_big_endian(header, header_width ? header_width : width);
  put_big_endian(header, header_height ? header_height : height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
  put_chunk(png, "IHDR", header);
  std::string rows;
  for (uint32_t y = 0; y < height; ++y) {
    rows += '\0';  // no filter
    for (uint32_t x = 0; x < width; ++x) rows.append(reinterpret_cast<const char*>(rgba.data()), 4);
  }
  // A zlib stream of stored blocks, then the Adler-32 of the rows.
  std::string zlib = "\x78\x01";
  for (size_t at = 0; at < rows.size() || at == 0; at += 65535) {
    const size_t size = std::min<size_t>(65535, rows.size() - at);
    zlib += static_cast<char>(at + size >= rows.size() ? 1 : 0);
    zlib += static_cast<char>(size & 0xFF);
    zlib += static_cast<char>(size >> 8);
    zlib += static_cast<char>(~size & 0xFF);
    zlib += static_cast<char>((~size >> 8) & 0xFF);
    zlib += rows.substr(at, size);
  }
  uint32_t a = 1, b = 0;
  for (char c : rows) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  put_big_endian(zlib, b << 16 | a);
  put_chunk(png, "IDAT", zlib);
  put_chunk(png, "IEND", "");
  return png;
}

// The segments of a baseline JPEG around no coded picture: enough for its header.
inline std::string jpeg_frame(uint16_t width, uint16_t height) {
  std::string jpeg = "\xFF\xD8";
  jpeg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  jpeg += std::string("\xFF\xC0\x00\x0B\x08", 5);
  jpeg += static_cast<char>(height >> 8);
  jpeg += static_cast<char>(height & 0xFF);
  jpeg += static_cast<char>(width >> 8);
  jpeg += static_cast<char>(width & 0xFF);
  jpeg += std::string("\x01\x01\x11\x00", 4);
  jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
  jpeg += std::string("\x12\x34\xFF\xD9", 4);
  return jpeg;
}

// An SVG drawing of one rectangle filling it, with these attributes on its root.
inline std::string svg_text(const std::string& attributes, const std::string& fill = "#ff0000") {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
         "><rect x=\"-10\" y=\"-10\" width=\"100000\" height=\"100000\" fill=\"" + fill + "\"/></svg>\n";
}

}  // namespace antariksa::samples
