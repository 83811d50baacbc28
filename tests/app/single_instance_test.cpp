// The single-instance channel inside one process: the running side restores and raises its
// window when asked, a dead instance's socket gives way, a live one is never taken over.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>

#include "app/SingleInstance.h"
#include "support/TempDir.h"

namespace vellumora::app {
namespace {

// Asks from another thread, as a second process would, while this thread runs the events.
bool AskRunningInstance() {
  auto answer = std::async(std::launch::async, [] { return HandOverToRunningInstance(3000); });
  while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    QTest::qWait(10);
  }
  return answer.get();
}

// A socket file with nobody listening, as a killed instance leaves it.
void LeaveDeadSocket(const QString& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string native = path.toStdString();
  ASSERT_LT(native.size(), sizeof(address.sun_path));
  std::copy(native.begin(), native.end(), address.sun_path);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  close(fd);
}

TEST(SingleInstance, TheRunningWindowComesBack) {
  EXPECT_TRUE(InstanceSocketPath().endsWith("/vqrsrun.map"));
  EXPECT_FALSE(AskRunningInstance());  // nobody runs yet

  QWidget window;
  window.setWindowTitle("Vellumora");
  window.showMinimized();
  QTest::qWait(50);
  ASSERT_TRUE(window.isMinimized());
  InstanceServer server;
  ASSERT_EQ(server.Publish(), InstanceServer::PublishResult::kListening);
  server.SetWindow(&window);
  EXPECT_TRUE(AskRunningInstance());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());

  // A second publisher finds the live one and leaves it alone.
  InstanceServer second;
  EXPECT_EQ(second.Publish(), InstanceServer::PublishResult::kAnotherRuns);
  EXPECT_TRUE(server.IsListening());
  window.showMinimized();
  QTest::qWait(50);
  EXPECT_TRUE(AskRunningInstance());
  EXPECT_FALSE(window.isMinimized());
}

TEST(SingleInstance, ADeadInstancesSocketGivesWay) {
  LeaveDeadSocket(InstanceSocketPath());
  EXPECT_FALSE(AskRunningInstance());
  QWidget window;
  InstanceServer server;
  ASSERT_EQ(server.Publish(), InstanceServer::PublishResult::kListening);
  server.SetWindow(&window);
  EXPECT_TRUE(AskRunningInstance());
}

// Resident memory of this process, in bytes (VmRSS).
int64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return -1;
}

// Connects as a client would and sends a message without a line end, a megabyte at a time,
// until the server drops the connection or `limit` bytes have gone; answers the bytes sent and
// whether the connection was dropped. A send that stalls for seconds counts as not dropped.
std::pair<int64_t, bool> SendWithoutLineEnd(const std::string& path, int64_t limit) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {0, false};
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::copy(path.begin(), path.end(), address.sun_path);
  timeval patience{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return {0, false};
  }
  const std::string chunk(1 << 20, 'x');
  int64_t sent = 0;
  bool dropped = false;
  while (sent < limit) {
    ssize_t n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
    if (n < 0) {
      dropped = errno == EPIPE || errno == ECONNRESET;
      break;
    }
    sent += n;
  }
  close(fd);
  return {sent, dropped};
}

// A client that sends a long message without a line end is dropped once past a short request's
// size: the running program holds none of it, and the next proper request is answered.
TEST(SingleInstance, AMessageWithoutALineEndIsDroppedPastTheCap) {
  QWidget window;
  window.setWindowTitle("Vellumora");
  window.showMinimized();
  QTest::qWait(50);
  InstanceServer server;
  ASSERT_EQ(server.Publish(), InstanceServer::PublishResult::kListening);
  server.SetWindow(&window);
  const int64_t before = ResidentBytes();
  constexpr int64_t kLimit = int64_t{128} << 20;
  auto sending = std::async(std::launch::async, [] {
    return SendWithoutLineEnd(InstanceSocketPath().toStdString(), kLimit);
  });
  while (sending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    QTest::qWait(5);
  }
  const auto [sent, dropped] = sending.get();
  EXPECT_TRUE(dropped) << sent << " bytes sent";
  // What fits the socket's buffers on the way, never the message.
  EXPECT_LT(sent, int64_t{16} << 20);
  EXPECT_LT(ResidentBytes() - before, int64_t{32} << 20);

  EXPECT_TRUE(AskRunningInstance());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

// Sets an environment variable (null: removes it) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SingleInstance, TheSocketLivesWhereOnlyTheUserCanReachIt) {
  namespace fs = std::filesystem;
  vellumora::testing::TempDir place;
  const fs::path runtime = place.path() / "runtime";
  const fs::path temp = place.path() / "tmp";
  fs::create_directories(runtime);
  fs::create_directories(temp);
  const fs::path own = temp / ("vellumora-run-" + std::to_string(getuid()));
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool with_runtime;
    std::string expected;  // empty: refused
  };
  const Case cases[] = {
      {"a private runtime folder", [&] { fs::permissions(runtime, fs::perms::owner_all); }, true,
       (runtime / "vqrsrun.map").string()},
      {"a runtime folder others may enter",
       [&] { fs::permissions(runtime, fs::perms::owner_all | fs::perms::others_exec); }, true,
       (own / "vqrsrun.map").string()},
      {"no runtime folder", [] {}, false, (own / "vqrsrun.map").string()},
      {"the own folder opened to others",
       [&] {
         fs::create_directories(own);
         fs::permissions(own, fs::perms::owner_all | fs::perms::group_all);
       },
       false, ""},
      {"the own folder taken by another user",
       [&] {
         fs::create_directories(own);
         fs::permissions(own, fs::perms::owner_all);
         ASSERT_EQ(chown(own.c_str(), getuid() + 1, getgid()), 0);
       },
       false, ""},
      {"a link in place of the own folder", [&] { fs::create_directory_symlink(runtime, own); },
       false, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(own);
    c.arrange();
    ScopedEnv runtime_env("XDG_RUNTIME_DIR", c.with_runtime ? runtime.c_str() : nullptr);
    ScopedEnv temp_env("TMPDIR", temp.c_str());
    QString error;
    EXPECT_EQ(InstanceSocketPath(&error).toStdString(), c.expected) << c.what;
    EXPECT_EQ(error.isEmpty(), !c.expected.empty()) << c.what << ": " << error.toStdString();
    if (!c.expected.empty() && !c.with_runtime) {
      EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all) << c.what;
    }
    InstanceServer server;
    EXPECT_EQ(server.Publish(), c.expected.empty() ? InstanceServer::PublishResult::kFailed
                                                   : InstanceServer::PublishResult::kListening)
        << c.what;
  }
}

}  // namespace
}  // namespace vellumora::app
