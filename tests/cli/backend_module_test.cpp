// The program as it is installed: the SDL backend a module it loads only when a window or a
// picture is needed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/scene_fixtures.hpp"

#ifdef ANTARIKSA_BACKEND_MODULE

namespace antariksa {
namespace {

namespace fs = std::filesystem;

const std::string kCourse = ANTARIKSA_SOURCE_DIR "/scenes";
// The font the build copied, so that a program copied away from its build still has one.
const std::string kFont = ANTARIKSA_BINARY_DIR "/share/antariksa/fonts/Andika-Regular.ttf";

std::string text_of(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BackendModuleTest : public ::testing::Test {
 protected:
  // Runs `program arguments` with the dynamic loader's account of what it loaded in
  // `libs`, its errors in `err`; returns its exit code.
  int run(const std::string& program, const std::string& arguments) {
    const std::string command =
        "cd " + folder_.path().string() + " && XDG_DATA_HOME=" + folder_.path().string() +
        " ANTARIKSA_FONT=" + kFont +
        " LD_DEBUG=libs LD_DEBUG_OUTPUT=" + (folder_.path() / "libs").string() + " " + program +
        " " + arguments + " > /dev/null 2> err";
    const int status = std::system(command.c_str());
    libs_ = "";
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      if (entry.path().filename().string().starts_with("libs")) {
        libs_ += text_of(entry.path());
        fs::remove(entry.path());
      }
    }
    err_ = text_of(folder_.path() / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Whether the loader initialised a shared object whose path holds `library`.
  bool loaded(const std::string& library) const {
    std::istringstream lines(libs_);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("calling init: ") != std::string::npos &&
          line.find(library) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  const std::string program_ = ANTARIKSA_BINARY_DIR "/antariksa";
  samples::SceneFolderFixture folder_;
  std::string libs_;
  std::string err_;
};

TEST_F(BackendModuleTest, HeadlessCommandsLoadNeitherTheModuleNorSdl) {
  std::ofstream(folder_.path() / "short.play") << "start \"main\"\nwait 0.1\n";
  const std::vector<std::string> commands = {
      "--help",
      "--headless --seconds 0.1 --scenes " + kCourse,
      "play short.play --scenes " + kCourse,
      "lint " + kCourse,
      "components",
      "monkey --frames 50 --seed 1 --scenes " + kCourse,
  };
  for (const std::string& command : commands) {
    EXPECT_EQ(run(program_, command), 0) << command << ": " << err_;
    EXPECT_TRUE(libs_.find("calling init: ") != std::string::npos) << "no account of " << command;
    EXPECT_FALSE(loaded(ANTARIKSA_BACKEND_MODULE)) << command;
    EXPECT_FALSE(loaded("libSDL2")) << command;
  }
}

TEST_F(BackendModuleTest, APictureLoadsTheModule) {
  EXPECT_EQ(run(program_, "shot main main.png --size 64x48 --scenes " + kCourse), 0) << err_;
  EXPECT_TRUE(loaded(ANTARIKSA_BACKEND_MODULE));
  EXPECT_TRUE(fs::is_regular_file(folder_.path() / "main.png"));
}

// A program copied away from its module draws nothing and says where it looked; without a
// window it runs headless, as without a display.
TEST_F(BackendModuleTest, AMissingModuleIsSaidInOneLine) {
  const fs::path alone = folder_.path() / "bin" / "antariksa";
  fs::create_directories(alone.parent_path());
  fs::copy_file(program_, alone);
  const std::string missing =
      "the window module is missing: neither " +
      (folder_.path() / "bin" / ANTARIKSA_BACKEND_MODULE).string() + " nor " +
      (folder_.path() / "lib" / "antariksa" / ANTARIKSA_BACKEND_MODULE).string() + " exists";
  EXPECT_EQ(run(alone.string(), "shot main main.png --scenes " + kCourse), 2);
  EXPECT_EQ(err_, "antariksa shot: " + missing + "\n");
  EXPECT_EQ(run(alone.string(), "--seconds 0.1 --scenes " + kCourse), 0) << err_;
  EXPECT_EQ(err_, "antariksa: no window (" + missing + "), so it runs headless\n");
}

}  // namespace
}  // namespace antariksa

#endif
