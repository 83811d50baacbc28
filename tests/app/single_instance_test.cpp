// The single-instance channel inside one process: the running side restores and raises its
// window when asked, a dead instance's socket gives way, a live one is never taken over.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <future>

#include "app/SingleInstance.h"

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

}  // namespace
}  // namespace vellumora::app
