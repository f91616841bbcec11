// Sound files made by the tests themselves: WAV files of any layout (also ones that lie about
// it), and the small Ogg Vorbis tone that tests/support holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace antariksa {

inline void put_little_endian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct WavLayout {
  uint32_t rate = 8000;
  uint32_t channels = 1;
  uint32_t bits = 16;
  uint32_t format = 1;  // PCM
};

// A WAV file holding `data` as its sound; its data chunk claims `claimed` bytes (by default
// the size of `data`).
inline std::string wav_file(const WavLayout& layout, const std::string& data,
                            int64_t claimed = -1) {
  const uint32_t block = layout.channels * layout.bits / 8;
  std::string out = "RIFF";
  put_little_endian(out, static_cast<uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  put_little_endian(out, 16, 4);
  put_little_endian(out, layout.format, 2);
  put_little_endian(out, layout.channels, 2);
  put_little_endian(out, layout.rate, 4);
  put_little_endian(out, layout.rate * block, 4);
  put_little_endian(out, block, 2);
  put_little_endian(out, layout.bits, 2);
  out += "data";
  put_little_endian(out, static_cast<uint32_t>(claimed < 0 ? data.size() : claimed), 4);
  return out + data;
}

// A quiet 16-bit mono tone of `seconds` at `rate`.
inline std::string tone_wav(double seconds, uint32_t rate = 8000) {
  std::string data;
  const auto count = static_cast<size_t>(std::lround(seconds * rate));
  for (size_t i = 0; i < count; ++i) {
    const double value = 0.25 * std::sin(6.283185307179586 * 440.0 * static_cast<double>(i) / rate);
    put_little_endian(data, static_cast<uint32_t>(static_cast<int16_t>(value * 32767)), 2);
  }
  return wav_file({.rate = rate}, data);
}

// Two seconds of a gliding tone at 22050 Hz, stereo, as Ogg Vorbis: its headers and two pages
// of sound, the second from byte 7926 on.
inline std::string tone_ogg() {
  std::ifstream file(ANTARIKSA_SOURCE_DIR "/tests/support/nada.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace antariksa
