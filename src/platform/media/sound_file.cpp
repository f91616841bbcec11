/*
 * Decodes WAV and Ogg Vorbis bytes into mono float samples at the file's own rate, or into a
 * sentence saying why it cannot. Each decoder first settles the format, rate and length from the
 * headers, and only then makes samples, averaging the channels of each frame. Ogg data goes
 * through libvorbisfile, which reads the caller's bytes through callbacks as if they were a file.
 * Reading one Vorbis comment uses the same opening path, and a separate function changes the rate
 * of samples already decoded.
 */
#include "platform/media/sound_file.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace antariksa {

namespace {

// Recorders and encoders go up to this; a higher rate in a header is a damaged file.
constexpr int64_t kHighestRate = 192000;

// Only A to Z change, whatever the locale, so the bytes of UTF-8 text pass through and the length
// stays the same.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

std::string minutes_text(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", seconds / 60);
  return buffer;
}

// Checks the length before any sample is made.
bool too_long(DecodedSound& sound, double seconds) {
  // A sound of exactly the limit passes. A refused one keeps the rate and seconds its caller has
  // set, but no samples.
  if (seconds <= kLongestSoundSeconds) return false;
  sound.too_long = true;
  sound.problem = "it lasts " + minutes_text(seconds) + " minutes, longer than the " +
                  minutes_text(kLongestSoundSeconds) + " minutes a sound may last";
  return true;
}

DecodedSound refused(std::string problem) {
  DecodedSound sound;
  sound.problem = std::move(problem);
  return sound;
}

// The caller makes sure that at + size lies within the bytes and that size is at most 4. The bytes
// 44 AC (hex) give 0xAC44, which is 44100.
uint32_t little_endian(std::string_view bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// The parts of a WAV file that say what its samples are and where they lie.
struct WavLayout {
  bool has_format = false;
  uint32_t format = 0, channels = 0, rate = 0, block = 0, bits = 0;
  bool has_data = false;
  // The data offset counts from the start of the file, not from the chunk.
  size_t data = 0, data_size = 0;
};

constexpr uint32_t kPcm = 1;
constexpr uint32_t kExtensible = 0xFFFE;

// Reads the chunks; every size is checked against what the file holds before it is used.
std::string read_wav_layout(std::string_view bytes, WavLayout& layout) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return "it is not a WAV file (it does not begin with a RIFF WAVE header)";
  }
  // A chunk size can be anything up to 32 bits, so 64-bit positions keep the sums below from
  // wrapping round to an earlier chunk.
  uint64_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and are ignored. A chunk of another kind
  // that claims more than the file holds just ends the walk.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const uint64_t size = little_endian(bytes, at + 4, 4);
    const uint64_t body = at + 8;
    const uint64_t held = bytes.size() - body;
    if (id == "fmt ") {
      if (size < 16 || size > held) return "its format chunk is cut short";
      layout.has_format = true;
      layout.format = little_endian(bytes, body, 2);
      layout.channels = little_endian(bytes, body + 2, 2);
      layout.rate = little_endian(bytes, body + 4, 4);
      layout.block = little_endian(bytes, body + 12, 2);
      layout.bits = little_endian(bytes, body + 14, 2);
      // The extensible layout names its sample format in the first bytes of a GUID.
      if (layout.format == kExtensible && size >= 40) {
        // The GUID starts at byte 24: 16 bytes of basic fields, 2 of extension size, 2 of valid
        // bits and 4 of channel mask. A shorter extensible chunk keeps 0xFFFE, which decode_wav
        // refuses as not PCM.
        layout.format = little_endian(bytes, body + 24, 2);
      }
    } else if (id == "data") {
      if (size > held) {
        return "its header claims " + std::to_string(size) + " bytes of sound, but the file " +
               "holds only " + std::to_string(held) + " after it";
      }
      layout.has_data = true;
      layout.data = body;
      layout.data_size = size;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a chunk of size 5 takes 6
    // bytes after its header.
    at = body + size + (size & 1);
  }
  return {};
}

DecodedSound decode_wav(std::string_view bytes) {
  WavLayout layout;
  if (std::string problem = read_wav_layout(bytes, layout); !problem.empty()) {
    return refused(std::move(problem));
  }
  if (!layout.has_format) return refused("it has no format chunk");
  if (layout.format != kPcm) {
    return refused("it holds sound in format " + std::to_string(layout.format) +
                   "; a WAV file here holds plain PCM samples");
  }
  if (layout.channels != 1 && layout.channels != 2) {
    return refused("it has " + std::to_string(layout.channels) +
                   " channels; a WAV file here is mono or stereo");
  }
  if (layout.bits != 8 && layout.bits != 16) {
    return refused("its samples have " + std::to_string(layout.bits) +
                   " bits; a WAV file here has 8 or 16");
  }
  // Past this check the rate can be divided by and fits an int.
  if (layout.rate == 0 || layout.rate > kHighestRate) {
    return refused("its rate of " + std::to_string(layout.rate) +
                   " samples a second is not one a sound can have");
  }
  // 16-bit stereo must give 2 * 16 / 8 = 4. This also rules out a block of 0 before the division
  // below, and keeps each sample read inside its own frame.
  if (layout.block != layout.channels * layout.bits / 8) {
    return refused("its frame size of " + std::to_string(layout.block) +
                   " bytes does not fit its channels and bits");
  }
  if (!layout.has_data) return refused("it has no sound data");
  DecodedSound sound;
  // The division drops an incomplete last frame: 10 bytes in blocks of 4 make 2 frames. Every read
  // below therefore ends within the data chunk, and an empty chunk gives a sound of no samples.
  const size_t frames = layout.data_size / layout.block;
  sound.rate = static_cast<int>(layout.rate);
  sound.seconds = static_cast<double>(frames) / sound.rate;
  if (too_long(sound, sound.seconds)) return sound;
  sound.samples.resize(frames);
  const size_t width = layout.bits / 8;
  for (size_t frame = 0; frame < frames; ++frame) {
    float sum = 0;
    for (size_t channel = 0; channel < layout.channels; ++channel) {
      const size_t at = layout.data + frame * layout.block + channel * width;
      if (width == 1) {
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
        // about 0.99.
        sum += (static_cast<float>(static_cast<unsigned char>(bytes[at])) - 128.0f) / 128.0f;
      } else {
        // 16-bit samples are signed; the cast to int16_t brings the sign back, so 0xFFFF is -1 and
        // not 65535.
        sum += static_cast<float>(static_cast<int16_t>(little_endian(bytes, at, 2))) / 32768.0f;
      }
    }
    // The mean, not the sum, so two loud channels cannot leave the range from -1 to 1.
    sound.samples[frame] = sum / static_cast<float>(layout.channels);
  }
  return sound;
}

// An Ogg file in memory, read through the decoder's callbacks.
struct Memory {
  std::string_view bytes;
  size_t at = 0;
};

size_t memory_read(void* out, size_t size, size_t count, void* source) {
  auto& memory = *static_cast<Memory*>(source);
  // Counts whole items as fread does, and gives 0 at the end. memory_seek keeps the position at or
  // below the size, so the subtraction cannot wrap.
  const size_t wanted = size == 0 ? 0 : std::min(count, (memory.bytes.size() - memory.at) / size);
  std::memcpy(out, memory.bytes.data() + memory.at, wanted * size);
  memory.at += wanted * size;
  return wanted;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
  auto& memory = *static_cast<Memory*>(source);
  const int64_t size = static_cast<int64_t>(memory.bytes.size());
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(memory.at);
  if (whence == SEEK_END) base = size;
  // Compares against the room on either side of base instead of adding first, so a huge offset
  // cannot overflow. Seeking to the very end is allowed; a refused seek leaves the position as it
  // was.
  if (offset < -base || offset > size - base) return -1;
  memory.at = static_cast<size_t>(base + offset);
  return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// An Ogg Vorbis file opened over bytes in memory, closed when it goes.
class OggFile {
 public:
  explicit OggFile(std::string_view bytes)
      : memory_{bytes, 0}, ogg_pages_(bytes.starts_with("OggS")) {
    // There is no close callback because the bytes belong to the caller, who must keep them alive
    // as long as this object.
    const ov_callbacks callbacks{memory_read, memory_seek, nullptr, memory_tell};
    opened_ = ov_open_callbacks(&memory_, &file_, nullptr, 0, callbacks);
  }
  ~OggFile() {
    // Only a file that opened has decoder state to clear.
    if (opened_ == 0) ov_clear(&file_);
  }
  // The decoder holds the address of memory_, so a copy would go on reading through the first
  // object and clear the same state twice.
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;

  // Why the file cannot be opened; empty when it can.
  std::string problem() const {
    switch (opened_) {
      case 0:
        return {};
      case OV_ENOTVORBIS:
        // Its first pages cut short look to the decoder like no Vorbis at all.
        return ogg_pages_ ? "it is cut short or damaged before its sound begins"
                          : "it is not an Ogg Vorbis file";
      case OV_EBADHEADER:
      case OV_EVERSION:
        return "its Vorbis headers are damaged";
      default:
        return "it is cut short or damaged";
    }
  }
  OggVorbis_File& file() { return file_; }

 private:
  Memory memory_;
  bool ogg_pages_;
  OggVorbis_File file_{};
  int opened_ = -1;
};

DecodedSound decode_ogg(std::string_view bytes) {
  OggFile ogg(bytes);
  if (std::string problem = ogg.problem(); !problem.empty()) return refused(std::move(problem));
  OggVorbis_File& file = ogg.file();
  // With a single stream, the one rate and channel count read below hold for the whole file.
  if (ov_streams(&file) != 1) {
    return refused("it holds " + std::to_string(ov_streams(&file)) +
                   " chained streams; a sound file here holds one");
  }
  const vorbis_info* info = ov_info(&file, -1);
  if (!info || info->channels < 1 || info->rate < 1 || info->rate > kHighestRate) {
    return refused("its rate or channels are not ones a sound can have");
  }
  const ogg_int64_t frames = ov_pcm_total(&file, -1);
  if (frames < 0) return refused("its length cannot be read: it is cut short or damaged");
  DecodedSound sound;
  sound.rate = static_cast<int>(info->rate);
  sound.seconds = static_cast<double>(frames) / sound.rate;
  if (too_long(sound, sound.seconds)) return sound;
  // Never more samples than the length it gave, whatever its pages hold.
  const auto most = static_cast<size_t>(frames);
  // The decoder hands over as many frames as it likes, up to 4096 a call, in buffers of its own,
  // so they are mixed and copied out before the next call.
  while (sound.samples.size() < most) {
    float** channels = nullptr;
    int stream = 0;
    const long got = ov_read_float(&file, &channels, 4096, &stream);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap the decoder skips over
    if (got < 0) return refused("its sound data is damaged");
    // Cuts the last block to the promised length: with 10000 frames promised and 8192 made, a
    // block of 4096 adds only 1808.
    const size_t count = std::min(static_cast<size_t>(got), most - sound.samples.size());
    for (size_t i = 0; i < count; ++i) {
      float sum = 0;
      for (int channel = 0; channel < info->channels; ++channel) sum += channels[channel][i];
      // Lossy decoding can overshoot full scale, so the mean is clamped here, which the WAV path
      // does not need.
      sound.samples.push_back(std::clamp(sum / static_cast<float>(info->channels), -1.0f, 1.0f));
    }
  }
  // Gaps or an early end can leave fewer samples than promised, so the length is taken again from
  // what was made.
  sound.seconds = static_cast<double>(sound.samples.size()) / sound.rate;
  return sound;
}

}  // namespace

std::optional<SoundFormat> sound_format(std::string_view name) {
  // A name shorter than four characters is taken whole, which keeps substr in range and matches
  // neither ending.
  const std::string ending = lower(name.substr(name.size() < 4 ? 0 : name.size() - 4));
  if (ending == ".wav") return SoundFormat::Wav;
  if (ending == ".ogg") return SoundFormat::Ogg;
  return std::nullopt;
}

bool names_sound_file(std::string_view clip) {
  return clip.find('/') != std::string_view::npos || clip.find('.') != std::string_view::npos;
}

DecodedSound decode_sound(SoundFormat format, std::string_view bytes) {
  return format == SoundFormat::Wav ? decode_wav(bytes) : decode_ogg(bytes);
}

// Opens the file only as far as its headers need, and decodes no sound. The first comment with the
// key wins, in upper or lower case; a file that does not open gives none, just like a missing key.
std::optional<std::string> ogg_comment(std::string_view bytes, std::string_view key) {
  OggFile ogg(bytes);
  if (!ogg.problem().empty()) return std::nullopt;
  const vorbis_comment* comments = ov_comment(&ogg.file(), -1);
  if (!comments) return std::nullopt;
  // The "=" is part of the match, so the key "title" does not find "titles=...".
  const std::string wanted = lower(key) + "=";
  for (int i = 0; i < comments->comments; ++i) {
    // Vorbis comments carry their own length, so the text is not taken to end at a zero byte.
    const std::string_view comment(comments->user_comments[i],
                                   static_cast<size_t>(comments->comment_lengths[i]));
    if (lower(comment.substr(0, wanted.size())) == wanted) {
      return std::string(comment.substr(wanted.size()));
    }
  }
  return std::nullopt;
}

// Draws a straight line between neighbouring samples. Equal rates, or a rate of 0 or less, give
// the samples back unchanged.
std::vector<float> resampled(const std::vector<float>& samples, int from, int to) {
  if (from == to || samples.empty() || from <= 0 || to <= 0) return samples;
  // The count is rounded to the nearest: 3 samples from rate 2 to 4 make 6, while a single sample
  // from 48000 to 8000 rounds to none.
  const auto count = static_cast<size_t>(
      std::llround(static_cast<double>(samples.size()) * to / static_cast<double>(from)));
  std::vector<float> out(count);
  const double step = static_cast<double>(from) / to;
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto before = std::min(static_cast<size_t>(at), samples.size() - 1);
    // Past the last sample there is no neighbour, so it is held. In the example of 3 samples made
    // into 6, the last output lies at 2.5 and takes sample 2 for both ends.
    const size_t after = std::min(before + 1, samples.size() - 1);
    const auto share = static_cast<float>(at - static_cast<double>(before));
    out[i] = samples[before] + (samples[after] - samples[before]) * share;
  }
  return out;
}

}  // namespace antariksa
