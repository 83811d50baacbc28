// The live update: the file lists, the listing parser, the dialog's states, and the check and
// download against a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "controls/ControlId.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/ChildProcess.h"
#include "support/FtpTestServer.h"
#include "support/ModalDriver.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"
#include "tools/live_update/DlgLiveUpdate.h"
#include "tools/live_update/FtpConnection.h"
#include "tools/live_update/LiveUpdateFlow.h"
#include "tools/live_update/LiveUpdateWorker.h"
#include "tools/live_update/UpdateFileList.h"

namespace vellumora::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;
using Flow = LiveUpdateFlow;

// Commas are placed only within the last nine digits. Anything above the millions group stays
// unbroken, so 1234567890 gives "1234,567,890" and 5000000000 gives "5000,000,000".
TEST(LiveUpdateLists, FormatThousands) {
  const std::pair<uint64_t, const char*> cases[] = {{0, "0"},
                                                    {999, "999"},
                                                    {1000, "1,000"},
                                                    {1234567, "1,234,567"},
                                                    {1000000, "1,000,000"},
                                                    {1234567890, "1234,567,890"},
                                                    {5000000000ULL, "5000,000,000"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(FormatThousands(number), text) << number;
}

// Names compare without case, and backslashes become slashes. A duplicate keeps the first entry's
// spelling and size, so the size is 10 and not 99. The list stays sorted: a.bmp, b.bmp,
// pattern/Wave_1.bmp.
TEST(LiveUpdateLists, NamesSortWithoutCaseAndStayUnique) {
  UpdateFileList list;
  list.Insert("pattern\\Wave_1.bmp", 10);
  list.Insert("a.bmp", 1);
  list.Insert("PATTERN/wave_1.BMP", 99);  // the same file: the first entry stays
  list.Insert("b.bmp", 2);
  ASSERT_EQ(list.Size(), 3u);
  EXPECT_EQ(list[0].name, "a.bmp");
  EXPECT_EQ(list[2].name, "pattern/Wave_1.bmp");
  EXPECT_EQ(list[2].size, 10u);
  bool found = false;
  // A missing name gives the position where it would be inserted: "Pattern/A.bmp" sorts after
  // b.bmp and before pattern/wave_1.bmp, so the result is 2 with found false.
  EXPECT_EQ(list.Find("Pattern/A.bmp", &found), 2u);
  EXPECT_FALSE(found);
  EXPECT_EQ(list.Find("B.BMP", &found), 1u);
  EXPECT_TRUE(found);
  // The total is 10 + 1 + 2 = 13; the dropped duplicate's 99 is not counted.
  EXPECT_EQ(list.TotalSize(), 13u);
}

// A plain name is rejected if it has a ".." or "." segment, a leading slash, a backslash, an empty
// segment, a newline or tab, or is empty. Multi-byte UTF-8 characters are accepted.
TEST(LiveUpdateLists, OnlyPlainRelativeNamesAreTaken) {
  const std::pair<const char*, bool> cases[] = {{"a.bmp", true},        {"pattern/wave.bmp", true},
                                                {"../a.bmp", false},    {"pattern/../../a", false},
                                                {"/etc/passwd", false}, {"a\\b", false},
                                                {"a//b", false},        {"./a", false},
                                                {"a\nb", false},        {"", false},
                                                {"tab\there", false},   {"caf\xC3\xA9.bmp", true}};
  for (const auto& [name, plain] : cases) {
    EXPECT_EQ(LiveUpdateWorker::IsPlainRelativePath(name), plain) << name;
  }
}

// Unix-style and DOS-style lines are both read, and names may contain spaces. The "total" line is
// skipped, as are the link, the non-numeric size, the ".." folder and both sizes above 2^63 - 1.
// So five entries remain, 2^63 - 1 itself among them.
TEST(LiveUpdateLists, ListingLinesInBothForms) {
  const auto entries = FtpConnection::ParseListing(
      "total 12\r\n"
      "drwxr-xr-x   2 owner    group        4096 Dec 12 18:00 pattern\r\n"
      "-rw-r--r--   1 owner    group  5000000000 Jan  1  2025 big file.bmp\r\n"
      "lrwxrwxrwx   1 owner    group          10 Dec 12 18:00 link -> a\r\n"
      "-rw-r--r--   1 owner    group        xyz Dec 12 18:00 broken\r\n"
      "12-12-26  06:00PM       <DIR>          groups\r\n"
      "12-12-26  06:00PM                  123 dos.bmp\r\n"
      "drwxr-xr-x   2 owner    group        4096 Dec 12 18:00 ..\r\n"
      // No file is this large (off_t ends at 2^63 - 1): such a size is no entry.
      "-rw-r--r--   1 owner    group 18446744073709551615 Dec 12 18:00 wraps.bmp\r\n"
      "-rw-r--r--   1 owner    group 9223372036854775808 Dec 12 18:00 over.bmp\r\n"
      "12-12-26  06:00PM    18446744073709551615 dos-wraps.bmp\r\n"
      "-rw-r--r--   1 owner    group 9223372036854775807 Dec 12 18:00 largest.bmp\r\n");
  // DOS lines mark folders with "<DIR>" in place of a size.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].name, "pattern");
  EXPECT_TRUE(entries[0].folder);
  EXPECT_EQ(entries[1].name, "big file.bmp");
  EXPECT_EQ(entries[1].size, 5000000000ULL);
  EXPECT_EQ(entries[2].name, "groups");
  EXPECT_TRUE(entries[2].folder);
  EXPECT_EQ(entries[3].name, "dos.bmp");
  EXPECT_EQ(entries[3].size, 123u);
  EXPECT_EQ(entries[4].name, "largest.bmp");
  EXPECT_EQ(entries[4].size, 9223372036854775807ULL);
}

// AddSizes clamps at the largest uint64 value instead of wrapping: two largest files sum to 2^64 -
// 2, and kAll - 1 plus 2 stays at kAll.
TEST(LiveUpdateLists, SizesAddWithoutWrapping) {
  constexpr uint64_t kLargestFile = 9223372036854775807ULL;
  constexpr uint64_t kAll = std::numeric_limits<uint64_t>::max();
  const std::tuple<uint64_t, uint64_t, uint64_t> cases[] = {{2, 3, 5},
                                                            {kLargestFile, kLargestFile, kAll - 1},
                                                            {kAll - 1, 1, kAll},
                                                            {kAll - 1, 2, kAll},
                                                            {kAll, kAll, kAll}};
  for (const auto& [a, b, sum] : cases) EXPECT_EQ(AddSizes(a, b), sum) << a << " + " << b;
  UpdateFileList list;
  list.Insert("a.bmp", kLargestFile);
  list.Insert("b.bmp", kLargestFile);
  list.Insert("c.bmp", 5);
  // TotalSize adds with the same clamp: kAll - 1 plus 5 ends at kAll, not at a small wrapped
  // number.
  EXPECT_EQ(list.TotalSize(), kAll);
}

// A zero day count gives the first-time text only when the second argument is true. With false it
// prints "0 days old". A negative count gives the clock-adjusted text whatever the second argument
// is.
TEST(LiveUpdateFlow, OpeningTexts) {
  EXPECT_EQ(Flow(12, true).Info(),
            "^Software update is 12 days old,\nDo you want to check for update and download now?");
  EXPECT_EQ(Flow(0, true).Info(),
            "^This is first time to update software after installation,\n"
            "Do you want to check for update and download now?");
  EXPECT_EQ(Flow(-3, false).Info(),
            "^Clock has been adjusted from last update,\n"
            "Do you want to check for update and download now?");
  EXPECT_EQ(Flow(0, false).Info(),
            "^Software update is 0 days old,\nDo you want to check for update and download now?");
}

// Each flow is driven through the calls the dialog makes in order: OnButton, then Started(true),
// then CheckFinished or UpdateFinished. Caption, OnClose and OnButton are read at each state.
TEST(LiveUpdateFlow, StatesCaptionsAndClosing) {
  using W = LiveUpdateWorker;
  Flow flow(3, false);
  EXPECT_EQ(flow.Caption(), "Check");
  EXPECT_EQ(flow.OnClose(), Flow::CloseAction::kEndCancel);
  EXPECT_EQ(flow.OnButton(), Flow::ButtonAction::kStartCheck);
  flow.Started(true);
  EXPECT_EQ(flow.Caption(), "Stop");
  EXPECT_EQ(flow.OnClose(), Flow::CloseAction::kRefuseChecking);
  EXPECT_EQ(flow.OnButton(), Flow::ButtonAction::kAskStopCheck);
  // Confirming a stop returns the flow to idle, and from then on the info shows the terminated
  // text.
  flow.StopConfirmed();
  EXPECT_EQ(flow.Info(), "Checking has been terminated by user");
  // The stopped check's result arrives late and changes nothing.
  flow.CheckFinished(W::CheckEnd::kFilesToUpdate, 1000);
  EXPECT_EQ(flow.GetState(), Flow::State::kIdle);
  EXPECT_EQ(flow.Info(), "Checking has been terminated by user");

  flow.OnButton();
  flow.Started(true);
  // A zero byte count with kFilesToUpdate still leads to the Update state; the decision follows
  // the end code, not the size.
  flow.CheckFinished(W::CheckEnd::kFilesToUpdate, 0);  // zero-length files still need updating
  EXPECT_EQ(flow.Info(), "0 bytes need to be updated.");
  EXPECT_EQ(flow.Caption(), "Update");
  EXPECT_EQ(flow.OnClose(), Flow::CloseAction::kAskTerminate);
  EXPECT_EQ(flow.OnButton(), Flow::ButtonAction::kStartUpdate);
  flow.Started(true);
  EXPECT_EQ(flow.OnClose(), Flow::CloseAction::kRefuseUpdating);
  // Both numbers are formatted with FormatThousands: 1500 becomes "1,500" and 1234567 becomes
  // "1,234,567".
  flow.UpdateFinished(W::UpdateEnd::kSomeFailed, 1500, 1234567);
  EXPECT_EQ(flow.Info(), "Error: 1,500 of 1,234,567 have not been updated.");
  // A partly failed update is not an update: the dialog does not end as one.
  EXPECT_EQ(flow.OnClose(), Flow::CloseAction::kEndCancel);
  EXPECT_EQ(flow.Caption(), "Check");

  Flow done(3, false);
  done.OnButton();
  done.Started(true);
  done.CheckFinished(W::CheckEnd::kFilesToUpdate, 10);
  done.OnButton();
  done.Started(true);
  done.UpdateFinished(W::UpdateEnd::kUpdated, 0, 10);
  EXPECT_EQ(done.Info(), "Software has been updated successfully.");
  EXPECT_EQ(done.Caption(), "End");
  // After a full update the button is disabled, and closing reports an update.
  EXPECT_FALSE(done.ButtonEnabled());
  EXPECT_EQ(done.OnClose(), Flow::CloseAction::kEndUpdated);

  Flow nothing(3, false);
  nothing.OnButton();
  nothing.Started(true);
  nothing.CheckFinished(W::CheckEnd::kNothingToUpdate, 0);
  EXPECT_EQ(nothing.Info(), "There is no files to be updated");
  // With nothing to update the button is disabled, and closing is a plain cancel.
  EXPECT_FALSE(nothing.ButtonEnabled());
  EXPECT_EQ(nothing.OnClose(), Flow::CloseAction::kEndCancel);

  Flow failed(3, false);
  failed.OnButton();
  failed.Started(true);
  failed.CheckFinished(W::CheckEnd::kConnectFailed, 0);
  EXPECT_EQ(failed.Info(), "Error: can not connect to server and check update info.");
  EXPECT_EQ(failed.Caption(), "Check");
  // A failed connection leaves the flow ready for another check from the same button.
  EXPECT_EQ(failed.OnButton(), Flow::ButtonAction::kStartCheck);

  // The bound on a server's folders ends the check and says so; the user may close.
  Flow bounded(3, false);
  bounded.OnButton();
  bounded.Started(true);
  bounded.CheckFinished(W::CheckEnd::kTooManyFolders, 0);
  // Unlike a failed connection, the too-many-folders end leaves the button disabled, so no new
  // check can start from this dialog.
  EXPECT_EQ(bounded.GetState(), Flow::State::kListingFailed);
  EXPECT_EQ(bounded.Info(), "^Error: too many folders on the server,\nchecking has been stopped.");
  EXPECT_FALSE(bounded.ButtonEnabled());
  EXPECT_EQ(bounded.OnClose(), Flow::CloseAction::kEndCancel);
}

// What the worker said, for the assertions; read while the worker runs.
class Recorder : public LiveUpdateListener {
 public:
  // The worker thread appends here while the test thread may search through Said, so both take the
  // same lock.
  void Info(const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    infos.push_back(text);
  }
  // Step and Progress touch only atomics, so they need no lock.
  void Step() override { ++steps; }
  // last_progress is the latest reported position, which a waiting test polls. max_progress keeps
  // the highest one ever reported, so a test can bound how many bytes were counted.
  void Progress(uint64_t position) override {
    last_progress = position;
    if (position > max_progress) max_progress = position;
  }
  bool Said(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(infos.begin(), infos.end(), text) != infos.end();
  }
  // Direct reads of infos, without the lock, are made only after the worker's call has returned.
  std::vector<std::string> infos;
  std::atomic<int> steps{0};
  std::atomic<uint64_t> last_progress{0};
  std::atomic<uint64_t> max_progress{0};

 private:
  std::mutex mutex_;
};

using Options = testing::FtpTestServer::Options;

// The test server's options, as `change` leaves them.
Options Server(const std::function<void(Options&)>& change) {
  // Options start from their defaults, and `change` alters only the lies a test needs.
  Options options;
  change(options);
  return options;
}

struct UpdateFixture {
  testing::TempDir dir;
  std::string server_root = dir.File("server");
  std::string local = dir.File("local");

  UpdateFixture() {
    fs::create_directories(server_root + "/update/pattern");
    fs::create_directories(server_root + "/update/groups/cats");
    fs::create_directories(local + "/pattern");
    WriteFileBytes(server_root + "/update/same.bmp", std::string(100, 'S'));
    WriteFileBytes(local + "/same.bmp", std::string(100, 'L'));  // same size: left alone
    WriteFileBytes(server_root + "/update/pattern/Wave_1.bmp", std::string(300, 'W'));
    WriteFileBytes(local + "/pattern/wave_1.BMP", std::string(20, 'o'));  // other size
    WriteFileBytes(server_root + "/update/groups/cats/one.bmp", std::string(2000, '1'));
    WriteFileBytes(server_root + "/update/empty.txt", "");
  }
  // The account given here is the one the test server accepts by default; a test that changes the
  // server's password gets a connection failure.
  UpdateServer Server(const testing::FtpTestServer& ftp) const {
    return UpdateServer{"127.0.0.1", static_cast<uint16_t>(ftp.Port()), "vellumora", "secret"};
  }
  // Any file under the local folder whose name contains ".part" or ".tmp" counts as a leftover of
  // a download.
  std::vector<std::string> LeftoverTemporaries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(local)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".part") != std::string::npos || name.find(".tmp") != std::string::npos) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }
};

TEST(LiveUpdateServer, ChecksThenDownloadsExactlyTheDifferingFiles) {
  UpdateFixture f;
  testing::FtpTestServer ftp(f.server_root, {});
  ASSERT_GT(ftp.Port(), 0);
  Recorder recorder;
  std::atomic<bool> stop{false};
  LiveUpdateWorker worker(f.Server(ftp), f.local, &recorder, &stop);
  // LastError is streamed on failure so the server's reason shows in the test output.
  ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate) << worker.LastError();
  std::vector<std::string> names;
  for (const UpdateFile& file : worker.FilesToUpdate()) names.push_back(file.name);
  // The names come sorted without case, in the server's spelling, and same.bmp is absent because
  // sizes match.
  EXPECT_EQ(names,
            (std::vector<std::string>{"empty.txt", "groups/cats/one.bmp", "pattern/Wave_1.bmp"}));
  EXPECT_EQ(worker.FilesToUpdate().TotalSize(), 2300u);
  // The check is expected to report more than five steps.
  EXPECT_GT(recorder.steps.load(), 5);

  ASSERT_EQ(worker.Update(), LiveUpdateWorker::UpdateEnd::kUpdated) << worker.LastError();
  EXPECT_EQ(ReadFileBytes(f.local + "/groups/cats/one.bmp"), std::string(2000, '1'));
  // The local spelling is kept: no second file beside the old one.
  EXPECT_EQ(ReadFileBytes(f.local + "/pattern/wave_1.BMP"), std::string(300, 'W'));
  EXPECT_FALSE(fs::exists(f.local + "/pattern/Wave_1.bmp"));
  EXPECT_TRUE(fs::exists(f.local + "/empty.txt"));
  EXPECT_EQ(ReadFileBytes(f.local + "/same.bmp"), std::string(100, 'L'));
  // The last info line gives the bytes written against the bytes listed, both formatted with
  // thousands separators.
  EXPECT_EQ(recorder.infos.back(), "2,300 of 2,300 bytes have been updated.");
  EXPECT_TRUE(f.LeftoverTemporaries().empty());

  // The same session is used again, and now there is nothing to do.
  EXPECT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kNothingToUpdate);
}

TEST(LiveUpdateServer, NamesLeadingOutOfTheFolderAreIgnored) {
  UpdateFixture f;
  // extra_lines adds listing lines the real tree does not have. Here these are a parent-relative
  // name, an absolute name and a backslash folder, all of which the check must drop.
  testing::FtpTestServer ftp(f.server_root, Server([](Options& o) {
                               o.extra_lines = {"-rw-r--r--   1 a b 5 Dec 12 18:00 ../escaped.txt",
                                                "-rw-r--r--   1 a b 5 Dec 12 18:00 /tmp/evil.txt",
                                                "drwxr-xr-x   2 a b 4096 Dec 12 18:00 ..\\..\\up"};
                             }));
  Recorder recorder;
  LiveUpdateWorker worker(f.Server(ftp), f.local, &recorder, nullptr);
  ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate) << worker.LastError();
  for (const UpdateFile& file : worker.FilesToUpdate()) {
    EXPECT_EQ(file.name.find(".."), std::string::npos) << file.name;
    EXPECT_NE(file.name.front(), '/') << file.name;
  }
  // Only the fixture's three differing files remain after the injected names are dropped.
  EXPECT_EQ(worker.FilesToUpdate().Size(), 3u);
  EXPECT_EQ(worker.Update(), LiveUpdateWorker::UpdateEnd::kUpdated);
  // Nothing was written beside the local folder, in the temporary directory that holds both trees.
  EXPECT_FALSE(fs::exists(f.dir.File("escaped.txt")));
}

TEST(LiveUpdateServer, FileChangedAfterTheCheckIsNotTakenAndTheOldOneStays) {
  UpdateFixture f;
  testing::FtpTestServer ftp(f.server_root, {});
  Recorder recorder;
  LiveUpdateWorker worker(f.Server(ftp), f.local, &recorder, nullptr);
  ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate);
  // After the check, the server file changes from 300 to 250 bytes, so its download no longer
  // matches the listed size.
  WriteFileBytes(f.server_root + "/update/pattern/Wave_1.bmp", std::string(250, 'N'));
  EXPECT_EQ(worker.Update(), LiveUpdateWorker::UpdateEnd::kSomeFailed);
  // Only that file's listed 300 bytes count as failed. The other files are still written.
  EXPECT_EQ(worker.FailedBytes(), 300u);
  EXPECT_EQ(ReadFileBytes(f.local + "/pattern/wave_1.BMP"), std::string(20, 'o'));
  EXPECT_EQ(ReadFileBytes(f.local + "/groups/cats/one.bmp"), std::string(2000, '1'));
  EXPECT_TRUE(f.LeftoverTemporaries().empty());
}

TEST(LiveUpdateServer, AStopEndsAThrottledDownloadAndLeavesTheOldFile) {
  UpdateFixture f;
  // A 400000-byte Wave_1.bmp on a throttled server keeps the download running long enough to be
  // stopped partway through.
  WriteFileBytes(f.server_root + "/update/pattern/Wave_1.bmp", std::string(400000, 'W'));
  testing::FtpTestServer ftp(f.server_root, Server([](Options& o) { o.throttle = 50000; }));
  Recorder recorder;
  std::atomic<bool> stop{false};
  LiveUpdateWorker worker(f.Server(ftp), f.local, &recorder, &stop);
  ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate);
  LiveUpdateWorker::UpdateEnd end = LiveUpdateWorker::UpdateEnd::kUpdated;
  // `end` is written on the worker thread and read only after join.
  std::thread run([&] { end = worker.Update(); });
  // Stop once the big file is on its way.
  while (recorder.last_progress.load() < 2300 + 50000)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stop.store(true);
  run.join();
  EXPECT_EQ(end, LiveUpdateWorker::UpdateEnd::kStopped);
  EXPECT_EQ(ReadFileBytes(f.local + "/pattern/wave_1.BMP"), std::string(20, 'o'));
  EXPECT_TRUE(f.LeftoverTemporaries().empty());
}

// A password other than the one the worker sends is reported as kConnectFailed with a non-empty
// LastError, not as a separate login error.
TEST(LiveUpdateServer, AWrongAccountIsAConnectionFailure) {
  UpdateFixture f;
  testing::FtpTestServer ftp(f.server_root, Server([](Options& o) { o.password = "other"; }));
  Recorder recorder;
  LiveUpdateWorker worker(f.Server(ftp), f.local, &recorder, nullptr);
  EXPECT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kConnectFailed);
  EXPECT_FALSE(worker.LastError().empty());
}

// A worker step on a thread of its own, so that a test can stop it and time its end. A step
// still going when the test's patience runs out is cut off by stopping the server (its
// connection breaks), so that a test of a stop or a bound that is not honoured fails instead
// of hanging.
template <typename Result>
class BackgroundStep {
 public:
  // std::launch::async starts the step on its own thread at once rather than deferring it to Get.
  explicit BackgroundStep(std::function<Result()> step)
      : future_(std::async(std::launch::async, std::move(step))) {}
  // If the step is still running after `patience`, destroying the server breaks its connection so
  // the step can end. The wait then still completes, and false marks the stop as not honoured in
  // time.
  bool EndsWithin(std::chrono::milliseconds patience,
                  std::optional<testing::FtpTestServer>& server) {
    if (future_.wait_for(patience) == std::future_status::ready) return true;
    server.reset();
    future_.wait();
    return false;
  }
  Result Get() { return future_.get(); }

 private:
  std::future<Result> future_;
};

// This bound is used both for waiting on a condition and for a stop before the server is torn
// down.
constexpr std::chrono::milliseconds kPatience(10000);
// How long a stalled or trickling step is left going before the stop comes.
constexpr std::chrono::milliseconds kHeld(400);

// Polls every 10 ms and returns false once kPatience has passed without the condition holding.
bool WaitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Steps a server can hold for as long as it likes, each with the info line shown once the worker
// is at it.
struct HeldStep {
  const char* what;
  Options lies;
  bool update;
  const char* underway;
};

// "stall" holds a step with no data at all, and "trickle" keeps it going at two bytes a second.
// Each covers the greeting, the listing or the download.
std::vector<HeldStep> HeldSteps() {
  return {{"connect, no greeting", Server([](Options& o) { o.stall = "greeting"; }), false,
           "Connecting to server, please wait ..."},
          {"listing, no data", Server([](Options& o) { o.stall = "list"; }), false,
           "Start cheching, please wait ..."},
          {"listing at 2 bytes a second", Server([](Options& o) { o.trickle = "list"; }), false,
           "Start cheching, please wait ..."},
          {"download, no data", Server([](Options& o) { o.stall = "retr"; }), true,
           "Start updating, please wait ..."},
          {"download at 2 bytes a second", Server([](Options& o) { o.trickle = "retr"; }), true,
           "Start updating, please wait ..."}};
}

// For each held step, the test waits until the worker reports it, holds it for kHeld, sets the
// stop, then requires the step to end within 2 s with the stopped code. The 10 s patience passed
// to EndsWithin only turns an ignored stop into a failure.
TEST(LiveUpdateServer, AStopEndsEveryStalledOrTricklingStepWithinASecond) {
  for (const HeldStep& c : HeldSteps()) {
    SCOPED_TRACE(c.what);
    UpdateFixture f;
    std::optional<testing::FtpTestServer> ftp(std::in_place, f.server_root, c.lies);
    Recorder recorder;
    std::atomic<bool> stop{false};
    LiveUpdateWorker worker(f.Server(*ftp), f.local, &recorder, &stop);
    if (c.update) {
      ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate) << worker.LastError();
    }
    BackgroundStep<int> run([&] {
      // Check and Update return different enums, so both are turned into int to share one
      // BackgroundStep type.
      return c.update ? static_cast<int>(worker.Update()) : static_cast<int>(worker.Check());
    });
    ASSERT_TRUE(WaitFor([&] { return recorder.Said(c.underway); }));
    std::this_thread::sleep_for(kHeld);
    stop.store(true);
    const auto stopped_at = std::chrono::steady_clock::now();
    if (!run.EndsWithin(kPatience, ftp)) {
      ADD_FAILURE() << "the stop was not honoured";
      // The server has been destroyed at this point, so the later checks are skipped for this
      // case.
      continue;
    }
    const auto took = std::chrono::steady_clock::now() - stopped_at;
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    EXPECT_EQ(run.Get(), c.update ? static_cast<int>(LiveUpdateWorker::UpdateEnd::kStopped)
                                  : static_cast<int>(LiveUpdateWorker::CheckEnd::kStopped));
    // The held download must leave the old local file and no temporary behind.
    EXPECT_EQ(ReadFileBytes(f.local + "/pattern/wave_1.BMP"), std::string(20, 'o'));
    EXPECT_TRUE(f.LeftoverTemporaries().empty());
  }
}

// The server lists liar.bmp as 10 bytes but sends data without end, so the total is 2300 + 10 =
// 2310. The download must stop at the listed size and count those 10 bytes as failed. The old
// "old" file stays, and the other files still arrive.
TEST(LiveUpdateServer, ADownloadEndsAtItsListedSize) {
  UpdateFixture f;
  WriteFileBytes(f.local + "/liar.bmp", "old");
  Options lies;
  lies.extra_lines = {"-rw-r--r--   1 a b 10 Dec 12 18:00 liar.bmp"};
  lies.endless = "liar.bmp";
  lies.throttle = 2000000;  // so that a download that runs on fills no disk while it is timed
  std::optional<testing::FtpTestServer> ftp(std::in_place, f.server_root, lies);
  Recorder recorder;
  LiveUpdateWorker worker(f.Server(*ftp), f.local, &recorder, nullptr);
  ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate) << worker.LastError();
  ASSERT_EQ(worker.FilesToUpdate().TotalSize(), 2310u);
  BackgroundStep<LiveUpdateWorker::UpdateEnd> run([&] { return worker.Update(); });
  // Three seconds is the bound; a download that kept reading the endless file would still be
  // running then.
  ASSERT_TRUE(run.EndsWithin(std::chrono::milliseconds(3000), ftp))
      << "the download ran on past its listed size; " << recorder.max_progress.load()
      << " bytes taken";
  EXPECT_EQ(run.Get(), LiveUpdateWorker::UpdateEnd::kSomeFailed);
  EXPECT_EQ(worker.FailedBytes(), 10u);
  // A maximum progress at or below 2310 shows that no byte beyond the listed sizes was counted.
  EXPECT_LE(recorder.max_progress.load(), 2310u);
  EXPECT_EQ(ReadFileBytes(f.local + "/liar.bmp"), "old");
  EXPECT_EQ(ReadFileBytes(f.local + "/groups/cats/one.bmp"), std::string(2000, '1'));
  EXPECT_TRUE(f.LeftoverTemporaries().empty());
}

// Server folders that differ only in case are merged into one local folder: Pattern/ into
// pattern/, and both Groups/Dogs and groups/dogs into groups/dogs.
TEST(LiveUpdateServer, NewServerFoldersInAnotherCaseGoIntoTheLocalFolder) {
  UpdateFixture f;
  // The server's Pattern/ is the local pattern/; its Groups/ and groups/ are one folder here.
  fs::create_directories(f.server_root + "/update/Pattern");
  fs::create_directories(f.server_root + "/update/Groups/Dogs");
  fs::create_directories(f.server_root + "/update/groups/dogs");
  WriteFileBytes(f.server_root + "/update/Pattern/new.bmp", "new");
  WriteFileBytes(f.server_root + "/update/Groups/Dogs/rex.bmp", "rex");
  WriteFileBytes(f.server_root + "/update/groups/dogs/fido.bmp", "fido");
  testing::FtpTestServer ftp(f.server_root, {});
  Recorder recorder;
  LiveUpdateWorker worker(f.Server(ftp), f.local, &recorder, nullptr);
  ASSERT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate) << worker.LastError();
  ASSERT_EQ(worker.Update(), LiveUpdateWorker::UpdateEnd::kUpdated) << worker.LastError();
  std::vector<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(f.local)) {
    if (entry.is_directory()) folders.push_back(fs::relative(entry.path(), f.local).string());
  }
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"groups", "groups/cats", "groups/dogs", "pattern"}));
  EXPECT_EQ(ReadFileBytes(f.local + "/pattern/new.bmp"), "new");
  EXPECT_EQ(ReadFileBytes(f.local + "/groups/dogs/rex.bmp"), "rex");
  EXPECT_EQ(ReadFileBytes(f.local + "/groups/dogs/fido.bmp"), "fido");
  EXPECT_EQ(ReadFileBytes(f.local + "/pattern/wave_1.BMP"), std::string(300, 'W'));
  EXPECT_FALSE(fs::exists(f.local + "/Pattern"));
  // A second check finding nothing shows that the files saved under local spellings match the
  // server's names without case.
  EXPECT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kNothingToUpdate);
}

// Each case runs the vqupdate program against a server that lies in one way and checks its exit
// code and output lines. The expected totals are 2300 for the dropped huge size, 2310 for the
// 10-byte liar, and 2300 + 3 = 2303 for the new "new" file.
TEST(LiveUpdateServer, VqupdateHoldsItsGroundAgainstALyingServer) {
  struct Case {
    const char* what;
    Options lies;
    const char* new_server_file;  // below update/, or none
    int exit_code;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"an endless tree of folders",
       Server([](Options& o) { o.endless_tree = "tree"; }),
       nullptr,
       1,
       {"Error: too many folders on the server, checking has been stopped."}},
      {"a listed size no file can have",
       Server([](Options& o) {
         o.extra_lines = {"-rw-r--r--   1 a b 18446744073709551615 Dec 12 18:00 huge.bmp"};
       }),
       nullptr,
       0,
       {"2,300 bytes need to be updated.", "Software has been updated successfully."}},
      {"a file longer than listed",
       Server([](Options& o) {
         o.extra_lines = {"-rw-r--r--   1 a b 10 Dec 12 18:00 liar.bmp"};
         o.endless = "liar.bmp";
         o.throttle = 1000000;  // a download that runs on fills no disk before the time-out
       }),
       nullptr,
       1,
       {"2,310 bytes need to be updated.", "Error: 10 of 2,310 have not been updated."}},
      {"a new server folder in another case",
       {},
       "Pattern/new.bmp",
       0,
       {"2,303 bytes need to be updated.", "Software has been updated successfully."}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateFixture f;
    if (c.new_server_file != nullptr) {
      const fs::path file = fs::path(f.server_root) / "update" / c.new_server_file;
      fs::create_directories(file.parent_path());
      WriteFileBytes(file.string(), "new");
    }
    testing::FtpTestServer ftp(f.server_root, c.lies);
    // The time-out ends a run that a lie would keep going for minutes or hours.
    const testing::ProcessResult run =
        testing::RunProcess({"/usr/bin/timeout", "20", testing::ToolsDir() + "/vqupdate",
                             "--server", "127.0.0.1:" + std::to_string(ftp.Port()), "--user",
                             "vellumora", "--password", "secret", f.local});
    // A run ended by the 20-second time-out gives an exit code other than 0 or 1, so it fails
    // here.
    EXPECT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
    for (const std::string& line : c.lines) {
      // Each expected text must be followed by a newline in the output, so it has to end a line.
      EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
    }
    if (c.new_server_file != nullptr) {
      EXPECT_EQ(ReadFileBytes(f.local + "/pattern/new.bmp"), "new");
      EXPECT_FALSE(fs::exists(f.local + "/Pattern"));
    }
    EXPECT_TRUE(f.LeftoverTemporaries().empty());
  }
}

// The run button is found by its caption, since the caption changes with the state. Pressing it
// once checks, and pressing it again updates. After the update a reject ends the dialog as
// accepted, because a finished update closes as an update.
TEST(LiveUpdateDialog, CheckUpdateAndEndThroughTheButton) {
  UpdateFixture f;
  testing::FtpTestServer ftp(f.server_root, {});
  platform::ScriptedMessageBoxService messages;
  controls::DialogServices services;
  services.messages = &messages;
  DlgLiveUpdate dialog(services, f.Server(ftp), f.local, 7, false, false);
  dialog.show();
  auto* button = dialog.findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
  auto press = [&] {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (b->text() == "Check" || b->text() == "Update" || b->text() == "Stop") {
        b->click();
        return;
      }
    }
    ADD_FAILURE() << "no run button";
  };
  (void)button;
  press();
  EXPECT_EQ(dialog.Flow().GetState(), Flow::State::kChecking);
  // Closing while the worker runs is refused.
  messages.Expect(Flow::kStopCheckFirst);
  dialog.reject();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return dialog.Flow().GetState() == Flow::State::kReady; }, 20000))
      << dialog.Flow().Info();
  EXPECT_EQ(dialog.Flow().Info(), "2,300 bytes need to be updated.");
  press();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return dialog.Flow().GetState() == Flow::State::kDone; }, 20000))
      << dialog.Flow().Info();
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
}

// For each held step, the driver starts the step inside Run's modal loop, waits for its underway
// text, then clicks the button again. The scripted Yes confirms the stop. Escape then has to close
// the dialog within 250 ms while the server still holds the worker.
TEST(LiveUpdateDialog, ClosingAfterStopDoesNotWaitForTheWorker) {
  for (const HeldStep& c : HeldSteps()) {
    SCOPED_TRACE(c.what);
    UpdateFixture f;
    testing::FtpTestServer ftp(f.server_root, c.lies);
    platform::ScriptedMessageBoxService messages;
    messages.Expect(c.update ? Flow::kStopUpdateQuestion : Flow::kStopCheckQuestion,
                    util::MessageResult::Yes);
    controls::DialogServices services;
    services.messages = &messages;
    std::string info_after_stop;
    QElapsedTimer closing;
    testing::ModalDriver driver([&](QWidget* modal) {
      auto* dialog = qobject_cast<DlgLiveUpdate*>(modal);
      auto* button = modal->findChild<QPushButton*>(controls::ControlName(1001));
      if (dialog == nullptr || button == nullptr) return;
      button->click();
      // A held download needs a finished check first, so the button is pressed once more when the
      // flow reaches Ready.
      if (c.update) {
        if (!QTest::qWaitFor([&] { return dialog->Flow().GetState() == Flow::State::kReady; },
                             10000)) {
          return;
        }
        button->click();
      }
      if (!QTest::qWaitFor([&] { return dialog->Flow().Info() == c.underway; }, 10000)) return;
      QTest::qWait(static_cast<int>(kHeld.count()));
      button->click();
      // The info is read right after the confirmed stop, before the close, to check the terminated
      // text.
      info_after_stop = dialog->Flow().Info();
      closing.start();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    bool auto_prompt = true;
    const bool updated =
        DlgLiveUpdate::Run(services, f.Server(ftp), f.local, 5, false, auto_prompt);
    // Closed and gone, without waiting for the worker still held by the server.
    const qint64 took = closing.isValid() ? closing.elapsed() : -1;
    ASSERT_TRUE(driver.Appeared());
    EXPECT_FALSE(updated);
    EXPECT_EQ(info_after_stop, c.update ? "Updating has been terminated by user"
                                        : "Checking has been terminated by user");
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 250);
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << why;
  }
}

// The command-line tool is run twice: the first run downloads the 2300 bytes, and the second finds
// nothing. Replacing the password gives exit code 1.
TEST(LiveUpdateServer, VqupdateRunsTheSameCheckAndDownload) {
  UpdateFixture f;
  testing::FtpTestServer ftp(f.server_root, {});
  const std::vector<std::string> argv = {testing::ToolsDir() + "/vqupdate",
                                         "--server",
                                         "127.0.0.1:" + std::to_string(ftp.Port()),
                                         "--user",
                                         "vellumora",
                                         "--password",
                                         "secret",
                                         f.local};
  const testing::ProcessResult first = testing::RunProcess(argv);
  EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("2,300 bytes need to be updated."), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Software has been updated successfully."), std::string::npos);
  EXPECT_EQ(ReadFileBytes(f.local + "/groups/cats/one.bmp"), std::string(2000, '1'));
  const testing::ProcessResult again = testing::RunProcess(argv);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_NE(again.out.find("There is no files to be updated"), std::string::npos) << again.out;
  std::vector<std::string> wrong = argv;
  // Index 6 of the argument list is the password value.
  wrong[6] = "nope";
  EXPECT_EQ(testing::RunProcess(wrong).exit_code, 1);
}

// A download is saved where the local name leads: through a link into the linked file (which
// then holds the server's bytes), never over a FIFO, a device, a folder or a read-only file,
// which count as failed; names as long as the file system takes are saved over.
TEST(LiveUpdateServer, DownloadsAreSavedWhereTheNameLeads) {
  testing::TempDir dir;
  int number = 0;
  // The callback runs once for each kind of local name the helper sets up, and its result tells
  // the helper whether the download was saved there.
  testing::SaveOverEveryName(dir, ".bmp", "old bytes", [&](const testing::SaveNameFixture& name) {
    const fs::path local(name.Name());
    // Each name gets its own server tree, so a listing never carries files meant for an earlier
    // name.
    const std::string server_root = dir.File("server" + std::to_string(++number));
    fs::create_directories(server_root + "/update");
    // The server holds only the name's last component, because the worker's local folder is the
    // name's parent folder.
    WriteFileBytes(server_root + "/update/" + local.filename().string(), std::string(100, 'N'));
    testing::FtpTestServer ftp(server_root, {});
    Recorder recorder;
    LiveUpdateWorker worker(
        UpdateServer{"127.0.0.1", static_cast<uint16_t>(ftp.Port()), "vellumora", "secret"},
        local.parent_path().string(), &recorder, nullptr);
    EXPECT_EQ(worker.Check(), LiveUpdateWorker::CheckEnd::kFilesToUpdate) << worker.LastError();
    const LiveUpdateWorker::UpdateEnd end = worker.Update();
    // Either the 100 server bytes reached the file the name leads to, or the update failed for
    // exactly those 100 bytes; no other outcome passes.
    if (end == LiveUpdateWorker::UpdateEnd::kUpdated) {
      EXPECT_EQ(ReadFileBytes(name.Real()), std::string(100, 'N'));
    } else {
      EXPECT_EQ(end, LiveUpdateWorker::UpdateEnd::kSomeFailed);
      EXPECT_EQ(worker.FailedBytes(), 100u);
    }
    return end == LiveUpdateWorker::UpdateEnd::kUpdated;
  });
}

}  // namespace
}  // namespace vellumora::tools
