// The program as a process under a real X server (Xvfb): one instance per user, a socket left
// by a killed instance does not block the next start, and a display with too few colours gets
// only the "Poor system colors" message.

#include <gtest/gtest.h>

#include <sstream>

#include "app/MainApp.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using vellumora::testing::HaveProgram;
using vellumora::testing::ProcessResult;
using vellumora::testing::RunProcess;
using vellumora::testing::TempDir;
using vellumora::testing::TempProgramFolder;
using vellumora::testing::WriteFileBytes;

// Helpers of the scripts below: count the shown top-level windows of an exact title, wait for
// one, and wait for a process to end by itself.
constexpr const char* kScriptHelpers = R"sh(
windows() {
  local count=0
  for id in $(xwininfo -root -children 2>/dev/null | grep -F "\"$1\": (" | awk '{print $1}'); do
    xwininfo -id "$id" | grep -q "IsViewable" && count=$((count + 1))
  done
  echo $count
}
wait_window() {
  for i in $(seq 1 100); do [ "$(windows "$1")" -ge 1 ] && return 0; sleep 0.1; done; return 1
}
wait_gone() {
  for i in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; return 1
}
)sh";

class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveProgram("xvfb-run") || !HaveProgram("xwininfo")) GTEST_SKIP() << "no Xvfb";
    program_path_ = program_.InstallProgram();
  }

  // Runs the script under a fresh X server of that depth, with the program's path in $PROGRAM
  // and a user runtime folder of its own; answers its standard output.
  std::string RunScript(const std::string& body, int depth = 24) {
    const std::string script = runtime_.File("script.sh");
    WriteFileBytes(script, std::string(kScriptHelpers) + body);
    const std::string screen = "-screen 0 1280x1024x" + std::to_string(depth);
    ProcessResult result =
        RunProcess({"env", "PROGRAM=" + program_path_, "HOME=" + runtime_.path().string(),
                    "XDG_RUNTIME_DIR=" + runtime_.path().string(), "QT_QPA_PLATFORM=xcb",
                    "xvfb-run", "-a", "-s", screen, "bash", script});
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    return result.out;
  }

  TempProgramFolder program_;
  TempDir runtime_;
  std::string program_path_;
};

TEST_F(ProgramProcess, OneInstancePerUser) {
  std::string out = RunScript(R"sh(
"$PROGRAM" 2>/dev/null & first=$!
wait_window Vellumora || echo "first: no window"
[ -f "$(dirname "$PROGRAM")/Setting/Vellumora.set" ] && echo "settings beside the program"
"$PROGRAM" 2>/dev/null & second=$!
wait_gone $second && wait $second && echo "second: handed over"
echo "windows: $(windows Vellumora)"
kill -0 $first && echo "first: running"
# Killed, the first leaves its socket behind; the next start must still run.
kill -9 $first; wait $first 2>/dev/null
[ -S "$XDG_RUNTIME_DIR/vqrsrun.map" ] && echo "stale socket"
"$PROGRAM" 2>/dev/null & third=$!
wait_window Vellumora && echo "third: window"
"$PROGRAM" 2>/dev/null & fourth=$!
wait_gone $fourth && wait $fourth && echo "fourth: handed over"
echo "windows: $(windows Vellumora)"
kill $third; wait $third 2>/dev/null
true
)sh");
  EXPECT_EQ(out,
            "settings beside the program\nsecond: handed over\nwindows: 1\nfirst: running\n"
            "stale socket\nthird: window\nfourth: handed over\nwindows: 1\n");
}

// A CUPS server that takes connections and answers nothing for a while, then goes away: the
// first instance's printer listing waits on it, so its start-up lasts that long.
constexpr const char* kSlowCupsServer = R"py(
import os, socket, sys, time
path, hold = sys.argv[1], float(sys.argv[2])
server = socket.socket(socket.AF_UNIX)
server.bind(path)
server.listen(16)
server.settimeout(0.05)
held, end = [], time.time() + hold
while time.time() < end:
    try:
        held.append(server.accept()[0])
    except socket.timeout:
        pass
for connection in held:
    connection.close()
server.close()
os.unlink(path)
)py";

TEST_F(ProgramProcess, ASecondStartDuringStartUpOpensNoSecondWindow) {
  if (!vellumora::testing::HaveProgram("/usr/bin/python3")) GTEST_SKIP() << "no python3";
  WriteFileBytes(runtime_.File("slow_cups.py"), kSlowCupsServer);
  std::string out = RunScript(R"sh(
cups_socket="$XDG_RUNTIME_DIR/cups.sock"
/usr/bin/python3 "$XDG_RUNTIME_DIR/slow_cups.py" "$cups_socket" 4 & cups=$!
for i in $(seq 1 100); do [ -S "$cups_socket" ] && break; sleep 0.05; done
CUPS_SERVER="$cups_socket" "$PROGRAM" 2>/dev/null & first=$!
sleep 1.5
[ "$(windows Vellumora)" = 0 ] && echo "first: still starting"
"$PROGRAM" 2>/dev/null & second=$!
wait_gone $second && wait $second && echo "second: handed over"
wait_window Vellumora && echo "first: window"
sleep 0.5
echo "windows: $(windows Vellumora)"
kill $first $second 2>/dev/null; wait $first 2>/dev/null; wait $cups 2>/dev/null
true
)sh");
  EXPECT_EQ(out, "first: still starting\nsecond: handed over\nfirst: window\nwindows: 1\n");
}

TEST_F(ProgramProcess, AnInstanceThatCannotBeFoundSaysSo) {
  // No runtime folder, and no temporary folder to make a private one in.
  std::string out = RunScript(R"sh(
env -u XDG_RUNTIME_DIR TMPDIR="$XDG_RUNTIME_DIR/no/such/folder" "$PROGRAM" 2>/dev/null & program=$!
wait_window Message && echo "told"
kill $program; wait $program 2>/dev/null
true
)sh");
  EXPECT_EQ(out, "told\n");
}

TEST_F(ProgramProcess, TooFewColorsGetOnlyTheMessage) {
  std::string out = RunScript(R"sh(
"$PROGRAM" 2>/dev/null & program=$!
wait_window "Poor system colors" && echo "message shown"
sleep 0.5
echo "main windows: $(windows Vellumora)"
[ -e "$XDG_RUNTIME_DIR/vqrsrun.map" ] || echo "not published"
kill $program; wait $program 2>/dev/null
true
)sh",
                              16);
  EXPECT_EQ(out, "message shown\nmain windows: 0\nnot published\n");
}

TEST(StartUp, TrueColorIsEnough) {
  struct Case {
    int depth;
    bool refused;
  };
  for (const Case& c :
       {Case{8, true}, Case{16, true}, Case{23, true}, Case{24, false}, Case{32, false}}) {
    platform::ScriptedMessageBoxService messages;
    if (c.refused) messages.Expect(kPoorColorsText, util::MessageResult::Ok, kPoorColorsCaption);
    EXPECT_EQ(RefuseFewColors(c.depth, messages), c.refused) << c.depth;
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << why;
  }
}

}  // namespace
}  // namespace vellumora::app
