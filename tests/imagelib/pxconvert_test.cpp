// The converter run as a program: what it refuses to read (anything but a regular file within
// the library's caps, a frame the file does not have), what it says when memory runs out or an
// output cannot be written, and what a signal leaves behind. Every failure is exit 1 with the
// reason; no run ends by a signal of its own, and none leaves a temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxImage.h"
#include "support/AddressSpaceCeiling.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteFileBytes;

std::string Tool() { return testing::ToolsDir() + "/pxconvert"; }

// Runs pxconvert with the arguments, its address space bounded (a converter that waited for
// ever or read without end would fail the test, not hang it).
ProcessResult Convert(const std::vector<std::string>& arguments, int64_t address_space = 1 << 30) {
  std::vector<std::string> argv = {"timeout", "120", "prlimit",
                                   "--as=" + std::to_string(address_space), Tool()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProcess(argv);
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Pxconvert : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("VELLUMORA_TOOLS_DIR") == nullptr) GTEST_SKIP() << "run under CTest";
    ASSERT_TRUE(testing::HaveProgram(Tool())) << Tool() << " was not built";
    fs::create_directories(Out());
  }
  // Outputs go to a folder of their own, so that anything left beside them shows.
  fs::path Out() const { return dir_.path() / "out"; }
  std::string OutFile(const std::string& name) const { return (Out() / name).string(); }
  // A picture written by ImageMagick in the format its name's extension says.
  std::string MadeByImageMagick(const std::string& name, int width, int height) {
    const std::string ppm = dir_.File(name + ".source.ppm");
    WriteFileBytes(ppm, testkit::WritePpm(testkit::TestPicture(width, height)));
    const std::string path = dir_.File(name);
    const ProcessResult made = RunProcess({testkit::ImageMagick(), ppm, path});
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return path;
  }
  TempDir dir_;
};

TEST_F(Pxconvert, ReadsOnlyARegularFileWithinTheCaps) {
  const std::string picture = MadeByImageMagick("in.png", 20, 10);
  ASSERT_EQ(::mkfifo(dir_.File("fifo").c_str(), 0600), 0);
  fs::create_directory(dir_.path() / "folder");
  // Two gigabytes that take no room: read whole, they would take the memory.
  testing::WriteSparseFile(dir_.File("huge.bmp"), ReadFileBytes(picture), uint64_t{2} << 30);
  fs::create_symlink(picture, dir_.path() / "link.png");
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir_.File("socket");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string input;
    std::string reason;  // "" for an input that converts
  };
  const Case cases[] = {
      {dir_.File("folder"), "not a regular file (a folder)"},
      {dir_.File("fifo"), "not a regular file (a FIFO)"},  // nobody writes to it: no waiting
      {"/dev/zero", "not a regular file (a device)"},      // endless
      {socket_path, std::strerror(ENXIO)},                 // a socket cannot be opened
      {dir_.File("huge.bmp"),
       "larger than the 1140850688 bytes a picture within the image library's caps takes"},
      {dir_.File("missing.png"), std::strerror(ENOENT)},
      {dir_.File("link.png"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const ProcessResult result = Convert({c.input, OutFile("x.bmp"), "1"}, 256 << 20);
    if (c.reason.empty()) {
      EXPECT_EQ(result.exit_code, 0) << result.err;
      fs::remove(OutFile("x.bmp"));
      continue;
    }
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "can't read " + c.input + ": " + c.reason + "\n");
    EXPECT_TRUE(fs::is_empty(Out()));
  }
  ::close(socket_fd);
}

// Each input made by ImageMagick, written in another format (every encoder but the icon's and
// WBMP's, which take only small or black-and-white pictures, is met once), under address spaces
// from too small to enough: a run either writes what an unbounded run writes or says "Not enough
// memory" and leaves nothing; never a signal, a short file or a temporary file.
TEST_F(Pxconvert, SaysWhenMemoryRunsOutAndNeverWritesAShortFile) {
  struct Case {
    const char* input;
    const char* type;
    int width;  // by 3/4 of it; JPEG-2000 needs far more memory than the rest, and time
  };
  const Case cases[] = {
      {"in.bmp", "8", 1600},  {"in.pcx", "1", 1600}, {"in.ppm", "14", 1600}, {"in.pgm", "13", 1600},
      {"in.ras", "15", 1600}, {"in.tga", "4", 1600}, {"in.png", "6", 1600},  {"in.jpg", "3", 1600},
      {"in.tif", "2", 1600},  {"in.gif", "7", 1600}, {"in.jp2", "12", 640},  {"in.j2k", "11", 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " as type " + c.type);
    const std::string input = MadeByImageMagick(c.input, c.width, c.width * 3 / 4);
    const ProcessResult unbounded = Convert({input, OutFile("whole"), c.type});
    ASSERT_EQ(unbounded.exit_code, 0) << unbounded.err;
    const std::string whole = ReadFileBytes(OutFile("whole"));
    fs::remove(OutFile("whole"));
    bool ran_out = false;
    for (int megabytes : {14, 16, 20, 24, 28, 32, 40, 48, 64, 96}) {
      SCOPED_TRACE(std::to_string(megabytes) + " MB");
      const ProcessResult result = Convert({input, OutFile("bounded"), c.type}, megabytes << 20);
      if (result.exit_code == 0) {
        EXPECT_TRUE(ReadFileBytes(OutFile("bounded")) == whole);
        fs::remove(OutFile("bounded"));
      } else {
        EXPECT_EQ(result.exit_code, 1) << result.err;
        EXPECT_NE(result.err.find(kNotEnoughMemory), std::string::npos) << result.err;
        ran_out = true;
      }
      EXPECT_TRUE(fs::is_empty(Out()));
    }
    EXPECT_TRUE(ran_out) << "no bound was small enough";
  }
}

TEST_F(Pxconvert, RefusesAFrameTheFileDoesNotHave) {
  const std::string three = dir_.File("three.ppm");
  WriteFileBytes(three, testkit::WritePpm(testkit::TestPicture(12, 8)));
  for (const char* name : {"three.gif", "three.tif"}) {
    const ProcessResult made =
        RunProcess({testkit::ImageMagick(), three, three, three, dir_.File(name)});
    ASSERT_EQ(made.exit_code, 0) << made.err;
  }
  const std::string single = MadeByImageMagick("single.png", 12, 8);
  struct Case {
    std::string input;
    const char* frame;
    std::string refusal;  // "" when the frame is there
  };
  const Case cases[] = {
      {dir_.File("three.gif"), "2", ""},
      {dir_.File("three.gif"), "3", "it has no frame 3, only frames 0 to 2"},
      {dir_.File("three.tif"), "2", ""},
      {dir_.File("three.tif"), "7", "it has no frame 7, only frames 0 to 2"},
      {single, "0", ""},
      {single, "1", "it has no frame 1, only frame 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " frame " + c.frame);
    const ProcessResult result = Convert({c.input, OutFile("frame.bmp"), "1", c.frame});
    if (c.refusal.empty()) {
      EXPECT_EQ(result.exit_code, 0) << result.err;
      fs::remove(OutFile("frame.bmp"));
    } else {
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.err, "can't read " + c.input + ": " + c.refusal + "\n");
    }
    EXPECT_TRUE(fs::is_empty(Out()));
  }
}

TEST_F(Pxconvert, AnOutputThatCannotBeWrittenSaysWhyAndKeepsTheOldFile) {
  const std::string input = MadeByImageMagick("in.ppm", 300, 200);
  WriteFileBytes(OutFile("old.bmp"), "old contents");
  struct Case {
    std::vector<std::string> prefix;  // runs pxconvert under this
    std::string output;
    const char* type;
    std::string reason;
  };
  const Case cases[] = {
      {{}, OutFile("missing/x.bmp"), "1", std::strerror(ENOENT)},
      // A disk that fills up: the write fails (a signal would end the tool otherwise).
      {{"prlimit", "--fsize=1000"},
       OutFile("old.bmp"),
       "1",
       std::string("Write Error in BMP file: ") + std::strerror(EFBIG)},
      {{"prlimit", "--fsize=1000"},
       OutFile("old.bmp"),
       "11",
       std::string("error: cannot encode image: ") + std::strerror(EFBIG)},
      {{}, OutFile("old.bmp"), "9", "Can't save this image as WBMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    std::vector<std::string> argv = c.prefix;
    argv.insert(argv.end(), {Tool(), input, c.output, c.type});
    const ProcessResult result = RunProcess(argv);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "can't write " + c.output + ": " + c.reason + "\n");
    EXPECT_EQ(ReadFileBytes(OutFile("old.bmp")), "old contents");
    EXPECT_EQ(Names(Out()), std::vector<std::string>{"old.bmp"});
  }
}

TEST_F(Pxconvert, AStopSignalLeavesNoTemporaryFile) {
  // Some 24 MB of TIFF: a few hundred milliseconds of writing.
  const std::string input = dir_.File("large.ppm");
  WriteFileBytes(input, testkit::WritePpm(testkit::TestPicture(4000, 2000)));
  const std::vector<std::string> argv = {Tool(), "-c", "1", input, OutFile("large.tif"), "6"};
  ASSERT_EQ(RunProcess(argv).exit_code, 0);
  const std::string whole = ReadFileBytes(OutFile("large.tif"));
  fs::remove(OutFile("large.tif"));
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    for (int after_ms : {0, 5, 20, 60}) {
      SCOPED_TRACE(std::to_string(signal_number) + ", " + std::to_string(after_ms) + " ms");
      // At moments from the first byte to near the end.
      const testing::SignalledRun stopped = testing::SignalWhileWriting(
          argv, Out(), signal_number, std::chrono::milliseconds(after_ms));
      if (stopped.signal != 0) {
        EXPECT_EQ(stopped.signal, signal_number);
      }
      if (after_ms == 0) {
        EXPECT_TRUE(stopped.signalled_while_writing);
      }
      // Nothing is left, or the whole output when it was done before the signal came.
      if (!fs::is_empty(Out())) {
        EXPECT_EQ(Names(Out()), std::vector<std::string>{"large.tif"});
        EXPECT_TRUE(ReadFileBytes(OutFile("large.tif")) == whole);
        fs::remove(OutFile("large.tif"));
      }
    }
  }
}

TEST_F(Pxconvert, ConvertsAndReportsFailures) {
  const std::string input = dir_.File("in.pcx");
  {
    PxImage image(9, 5, 8, ImageFormat::kPcx);
    testkit::FillPaletteImage(&image);
    WriteFileBytes(input, testkit::EncodeToBytes(image, ImageFormat::kPcx));
  }
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), Tool());
    return RunProcess(args);
  };
  const ProcessResult ok = run({input, OutFile("out.tga"), "7"});
  EXPECT_EQ(ok.exit_code, 0) << ok.err;
  PxImage tga(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(ReadFileBytes(OutFile("out.tga")), ImageFormat::kNone, &tga));
  EXPECT_EQ(tga.Type(), ImageFormat::kTga);
  fs::remove(OutFile("out.tga"));

  WriteFileBytes(dir_.File("junk"), "not an image");
  const ProcessResult junk = run({dir_.File("junk"), OutFile("x.bmp"), "1"});
  EXPECT_EQ(junk.exit_code, 1);
  EXPECT_EQ(junk.err, "can't read " + dir_.File("junk") + ": Decode: Unknown or wrong format\n");

  for (const auto& args : std::vector<std::vector<std::string>>{{input, OutFile("y"), "0"},
                                                                {input, OutFile("y"), "16"},
                                                                {input},
                                                                {input, OutFile("y"), "1", "-1"}}) {
    EXPECT_EQ(run(args).exit_code, 1);
  }
  EXPECT_TRUE(fs::is_empty(Out()));
}

}  // namespace
}  // namespace vellumora::imagelib
