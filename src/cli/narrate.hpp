// `antariksa narrate`: spoken clips for the course's "Dengarkan" buttons, made from their text
// with espeak-ng (the Indonesian voice) and oggenc, for authors without a microphone.
#pragma once

#include <filesystem>
#include <ostream>

namespace antariksa {

class Engine;

// For every `dengarkan` of the scene files in `folder`, makes its clip (an .ogg file in the
// folder) from its `teks` where the clip is missing or was made from another text; a clip
// the author recorded (one that names no text it was made from) is kept as it is. Each clip
// made or kept is said on `out`, each that could not be made on `err`. Returns 0 when every
// clip is there, 1 when some could not be made, 2 when the folder cannot be read or a tool is
// missing.
int run_narrate(Engine& engine, const std::filesystem::path& folder, std::ostream& out,
                std::ostream& err);

}  // namespace antariksa
