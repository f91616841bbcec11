/*
 * Checks what lint says about the sound clips that scenes name. The fixture lays out playable
 * sounds beside files that cannot be played or must not be opened, and a second folder stands for
 * the world outside the scenes. Each clip is given to two kinds of component at once, and both
 * must report the same reason.
 */
#include "cli/lint_sounds.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/course_engine.hpp"
#include "cli/lint.hpp"
#include "platform/data/scene_fixtures.hpp"
#include "support/sound_files.hpp"

namespace antariksa {
namespace {

class LintSoundsTest : public ::testing::Test {
 protected:
  LintSoundsTest() {
    namespace fs = std::filesystem;
    fs::create_directories(folder.path() / "suara");
    folder.write("suara/nada.ogg", tone_ogg());
    folder.write("suara/nada.wav", tone_wav(0.1));
    folder.write("suara/teks.ogg", "Ini bukan suara.\n");
    // At 100 samples a second and one byte each, 66000 bytes last 660 seconds, or 11.0 minutes:
    // over the limit of 10.0 with a small file.
    folder.write("suara/panjang.wav", wav_file({.rate = 100, .bits = 8}, std::string(66000, 'a')));
    folder.write("suara/lagu.mp3", "ID3");
    fs::create_directories(folder.path() / "suara/map.wav");
    ::mkfifo((folder.path() / "suara/pipa.wav").c_str(), 0600);
    // This file has no end, and opening the pipe above for reading would wait for a writer. Lint
    // must tell both by their kind before it reads, or the test would hang.
    fs::create_symlink("/dev/zero", folder.path() / "suara/nol.wav");
    // The sound itself is playable, so the link to it can be refused only for where it leads.
    outside.write("luar.wav", tone_wav(0.1));
    fs::create_symlink(outside.path() / "luar.wav", folder.path() / "suara/tautan.wav");
  }

  // What lint says of one audio source whose clip is `clip`, and of a Dengarkan button beside.
  std::vector<std::string> problems(const std::string& clip) {
    // The clip goes into the JSON as it stands, so it must hold no quote or backslash. The audio
    // source is component 0 and the button component 1, which the expected paths count on.
    folder.write("uji.json", R"({"scene": "uji", "objects": [{"name": "a", "components": [
        {"type": "audio_source", "clip": ")" +
                                 clip + R"("},
        {"type": "dengarkan", "clip": ")" +
                                 clip + R"(", "teks": "Halo"}]}]})");
    std::vector<std::string> out;
    for (const SceneProblem& problem : lint_scene_folder(*engine, folder.path())) {
      out.push_back(problem.where + ": " + problem.reason);
    }
    return out;
  }

  std::unique_ptr<Engine> engine = course_engine({}).engine;
  samples::SceneFolderFixture folder;
  samples::SceneFolderFixture outside;
};

TEST_F(LintSoundsTest, SoundsThatPlayAreNoProblem) {
  for (const char* clip : {"klik", "suara/nada.ogg", "suara/nada.wav", ""}) {
    EXPECT_EQ(problems(clip), std::vector<std::string>{}) << clip;
  }
}

TEST_F(LintSoundsTest, EachSoundThatCannotPlayIsReportedWithItsPathAndReason) {
  struct Case {
    const char* clip;
    std::string reason;
  };
  // Some reasons hold the paths of the fixture's folders, so the table is built inside the test,
  // once those folders exist.
  const Case cases[] = {
      {"suara/hilang.ogg", "cannot be read: there is no such file"},
      {"suara/teks.ogg", "cannot be played: it is not an Ogg Vorbis file"},
      {"suara/lagu.mp3", "is not a sound file this program plays: its name ends in neither"},
      {"suara/panjang.wav", "cannot be played: it lasts 11.0 minutes, longer than the 10.0"},
      {"../luar.wav", "cannot be read: the name leads out of " + folder.path().string()},
      {"/etc/bunyi.wav", "cannot be read: the name leads out of " + folder.path().string()},
      {"suara/tautan.wav", "cannot be read: it is a link to " + outside.path().string()},
      {"suara/map.wav", "cannot be read: it is a folder, not a file"},
      {"suara/pipa.wav", "cannot be read: it is a pipe, not a regular file"},
      {"suara/nol.wav", "cannot be read: it is a device, not a regular file"},
      {"kilk", "is no sound the program makes (it makes klik, benar,"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = problems(c.clip);
    // One problem for each of the two components; found[i] below relies on it.
    ASSERT_EQ(found.size(), 2u) << c.clip;
    const std::string clip = std::string("the clip \"") + c.clip + "\" ";
    for (int i = 0; i < 2; ++i) {
      const std::string where = "/objects/0/components/" + std::to_string(i) + "/clip: ";
      // Only the start is compared, so a reason may go on, as the list of sounds does. A problem
      // shorter than that is taken whole by substr and fails the comparison.
      EXPECT_EQ(found[i].substr(0, where.size() + clip.size() + c.reason.size()),
                where + clip + c.reason);
    }
  }
}

}  // namespace
}  // namespace antariksa
