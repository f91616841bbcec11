/*
 * Runs the narrate command on a temporary scene folder and checks which sound clips it makes,
 * keeps or refuses. A test writes one scene with a button for each pair of clip and text, runs the
 * command, and reads the clip files back. A made clip carries its text in an Ogg comment, which is
 * how these tests tell what it speaks. The exit code is 0 when nothing went wrong, 1 when some
 * clips were refused and 2 when the tools are absent.
 */
#include "cli/narrate.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "cli/course_engine.hpp"
#include "platform/data/file_text.hpp"
#include "platform/data/scene_fixtures.hpp"
#include "platform/media/sound_file.hpp"
#include "support/sound_files.hpp"

namespace antariksa {
namespace {

struct Narrated {
  int exit_code;
  std::string out;
  std::string err;
};

class NarrateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell's && gives a non-zero status if either program is missing. Skipping in SetUp keeps
    // the test body from running at all.
    if (std::system("command -v espeak-ng >/dev/null && command -v oggenc >/dev/null") != 0) {
      GTEST_SKIP() << "espeak-ng or oggenc is not installed (tools/setup-debian installs them)";
    }
  }

  // A scene with one Dengarkan button for each clip and text.
  void write_scene(const std::vector<std::pair<std::string, std::string>>& buttons) {
    std::string objects;
    // The strings go into the JSON unescaped, so a caller must escape quotes itself. The order of
    // the pairs becomes the index in /objects/N, which the error texts refer to.
    for (const auto& [clip, teks] : buttons) {
      objects += std::string(objects.empty() ? "" : ",") + R"({"name": "b", "components": [
          {"type": "dengarkan", "clip": ")" +
                 clip + R"(", "teks": ")" + teks + R"("}]})";
    }
    folder.write("uji.json", R"({"scene": "uji", "objects": [)" + objects + "]}");
  }
  Narrated narrate() {
    std::ostringstream out, err;
    const int code = run_narrate(*engine, folder.path(), out, err);
    return {code, out.str(), err.str()};
  }
  std::string clip_bytes(const std::string& clip) {
    std::string bytes;
    // The reader returns something that tests true when it fails, hence EXPECT_FALSE.
    EXPECT_FALSE(read_text_file(folder.path() / clip, kMaxSoundFileBytes, bytes)) << clip;
    return bytes;
  }

  std::unique_ptr<Engine> engine = course_engine({}).engine;
  samples::SceneFolderFixture folder;
};

TEST_F(NarrateTest, MakesAClipOnlyWhereItIsMissingOrItsTextChanged) {
  // A text that a shell or an option parser would misread is spoken as it is.
  const std::string teks = "-v en; $(rm -rf /) Halo, \\\"teman\\\"!";
  write_scene({{"suara/halo.ogg", teks}});
  EXPECT_EQ(narrate().out, "made suara/halo.ogg\n");
  const std::string made = clip_bytes("suara/halo.ogg");
  const DecodedSound sound = decode_sound(SoundFormat::Ogg, made);
  EXPECT_EQ(sound.problem, "");
  EXPECT_GT(sound.seconds, 0.5);
  // The text above holds \" for JSON, which the scene loader turns into a plain quote, so the
  // stored comment has quotes without backslashes.
  EXPECT_EQ(ogg_comment(made, "teks_narasi"), "-v en; $(rm -rf /) Halo, \"teman\"!");

  const Narrated again = narrate();
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(clip_bytes("suara/halo.ogg"), made);

  write_scene({{"suara/halo.ogg", "Selamat pagi"}});
  EXPECT_EQ(narrate().out, "made suara/halo.ogg\n");
  // The tag is asked for in capitals here and in small letters above, so the lookup must ignore
  // case.
  EXPECT_EQ(ogg_comment(clip_bytes("suara/halo.ogg"), "TEKS_NARASI"), "Selamat pagi");
}

TEST_F(NarrateTest, AnAuthorsRecordingIsKept) {
  std::filesystem::create_directories(folder.path() / "suara");
  folder.write("suara/rekaman.ogg", tone_ogg());
  write_scene({{"suara/rekaman.ogg", "Halo"}});
  const Narrated run = narrate();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "kept suara/rekaman.ogg: a recording\n");
  EXPECT_EQ(clip_bytes("suara/rekaman.ogg"), tone_ogg());
}

TEST_F(NarrateTest, ClipsItCannotMakeAreSaidAndTheOthersAreMade) {
  write_scene({{"suara/halo.wav", "Halo"},
               {"../luar.ogg", "Halo"},
               {"suara/satu.ogg", "Satu"},
               {"suara/satu.ogg", "Dua"}});
  const Narrated run = narrate();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "made suara/satu.ogg\n");
  // The pairs fail or succeed by index: 0 has the wrong format, 1 leaves the folder, 2 is made,
  // and 3 wants another text in the clip that 2 has already claimed.
  const std::string at = folder.path().string() + "/uji.json: /objects/";
  EXPECT_EQ(run.err, at + "0/components/0: narrate makes .ogg clips only\n" + at +
                         "1/components/0: the clip must lie inside the scene folder\n" + at +
                         "3/components/0: the clip \"suara/satu.ogg\" speaks another text at " +
                         at + "2/components/0\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "luar.ogg"));
}

TEST_F(NarrateTest, WithoutTheToolsItSaysSoOnce) {
  // The value is copied into a string because setenv may invalidate the pointer getenv returned.
  // PATH changes after SetUp has found the tools, and is put back before the checks.
  const std::string path = getenv("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  write_scene({{"suara/satu.ogg", "Satu"}, {"suara/dua.ogg", "Dua"}});
  const Narrated run = narrate();
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("espeak-ng is not installed"), std::string::npos) << run.err;
  // The first line break is also the last character, so two clips still give a single line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
}  // namespace antariksa
