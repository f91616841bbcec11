// Sounds from the course's files: WAV (PCM, 8 or 16 bits, mono or stereo, any rate) and Ogg
// Vorbis, decoded from the file's bytes into mono samples. Reading a file is the caller's
// business, so the decoders work alike headless, in a window and on the web.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace antariksa {

enum class SoundFormat { Wav, Ogg };

// A sound may last this long; a longer one is refused before any sample is made, so that no
// file can make the program hold more than ten minutes of samples.
inline constexpr double kLongestSoundSeconds = 600;
// Ten minutes of 48 kHz stereo 16-bit WAV, with room for its header: no sound file is larger.
inline constexpr size_t kMaxSoundFileBytes = size_t{120} << 20;

// The format a clip's name asks for by its ending (".wav", ".ogg", in any case); none for
// any other name.
std::optional<SoundFormat> sound_format(std::string_view name);
// Whether a clip names a file rather than a sound the program makes: it has an ending or a
// folder ("suara/lagu.ogg", "lagu.mp3").
bool names_sound_file(std::string_view clip);

struct DecodedSound {
  std::vector<float> samples;  // mono, between -1 and 1
  int rate = 0;                // samples per second
  double seconds = 0;
  std::string problem;    // why there are no samples: "its header ...", in words after a colon
  bool too_long = false;  // the problem is its length: it decodes, but lasts too long
};

// Decodes the whole file. A file that is not what its format says, is cut short, claims more
// than it holds or lasts longer than kLongestSoundSeconds gives no samples and a problem.
DecodedSound decode_sound(SoundFormat format, std::string_view bytes);

// The value of a comment ("KEY=value") of an Ogg Vorbis file, the key in any case; none when
// the file has no such comment or is no Ogg Vorbis file.
std::optional<std::string> ogg_comment(std::string_view bytes, std::string_view key);

// `samples` at `from` per second made into `to` per second, by straight lines between them.
std::vector<float> resampled(const std::vector<float>& samples, int from, int to);

}  // namespace antariksa
