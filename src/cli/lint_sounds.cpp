/*
 * Checks the clips named in a component's sound fields, first against the sounds the program makes
 * and then by loading the named file through a library of its own. The verdict on each name is
 * remembered for the life of the check, so a clip used in many scenes is examined once and still
 * reported at every place.
 */
#include "cli/lint_sounds.hpp"

#include "platform/declare/registry.hpp"

namespace antariksa {

SoundCheck::SoundCheck(const AudioLibrary& made, std::shared_ptr<const FileSource> files)
    : made_(made) {
  files_.read_files_with([source = std::move(files)](const std::string& name, size_t limit) {
    AudioLibrary::FileRead read;
    if (const std::optional<FileProblem> problem = source->read(name, limit, read.bytes)) {
      read.problem =
          problem->kind == FileProblem::Kind::Missing ? "there is no such file" : problem->reason;
    }
    return read;
  });
}

void SoundCheck::run(const BuiltComponent& built, const std::string& file,
                     std::vector<SceneProblem>& problems) {
  const Component& component = *built.component;
  for (const FieldInfo& field : component.type()->fields) {
    if (!field.sound) continue;
    const std::string where = json_path(built.where, field.name);
    const json value = field.write(component);
    // A plain string goes through the loop once, as if it were a list of one.
    for (size_t i = 0; i < (value.is_array() ? value.size() : 1); ++i) {
      const std::string& clip = (value.is_array() ? value[i] : value).get_ref<const std::string&>();
      if (const std::string& why = problem(clip); !why.empty()) {
        problems.push_back({file, value.is_array() ? json_path(where, i) : where,
                            "the clip " + in_quotes(clip) + " " + why});
      }
    }
  }
}

const std::string& SoundCheck::problem(const std::string& clip) {
  // A new name starts with an empty verdict, which means no problem, so an empty name or a made
  // sound can return at once. References to the entries of a map stay valid as others are added.
  const auto [found, fresh] = problems_.try_emplace(clip);
  if (!fresh || clip.empty() || made_.makes(clip)) return found->second;
  if (!names_sound_file(clip)) {
    found->second = "is no sound the program makes (it makes " + made_.sounding_names() +
                    ") and no sound file, whose name ends in .wav or .ogg";
    return found->second;
  }
  std::string why;
  if (auto clip_file = files_.file_clip(clip, why)) held_.push_back(std::move(clip_file));
  found->second = std::move(why);
  return found->second;
}

}  // namespace antariksa
