// The single-instance channel inside one process: the running side restores and raises its
// window when asked, a dead instance's socket gives way, a live one is never taken over.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <filesystem>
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
