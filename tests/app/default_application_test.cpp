// Documents open with the desktop's default application: a desktop of our own (its own XDG
// folders with a desktop entry and mimeapps.list) and a real program started with an argument
// vector.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/DefaultApplication.h"
#include "support/StuckFifo.h"
#include "support/TempDir.h"

namespace vellumora::app {
namespace {

using vellumora::testing::ReadFileBytes;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

TEST(ExecLine, FieldCodesAndQuoting) {
  struct Case {
    std::string exec;
    std::vector<std::string> args;
  };
  const std::string path = "/home/u/my notes \"v2\".txt";
  const Case cases[] = {
      {"gedit %U", {"gedit", "file:///home/u/my%20notes%20%22v2%22.txt"}},
      {"soffice --writer %f", {"soffice", "--writer", path}},
      {"viewer", {"viewer", path}},
      {"viewer --name %c %i %F", {"viewer", "--name", path}},
      {"\"/opt/My App/run\" --open=%f", {"/opt/My App/run", "--open=" + path}},
      {"sh -c \"echo \\\"hi\\\"\" %f", {"sh", "-c", "echo \"hi\"", path}},
      {"tool 100%% %f", {"tool", "100%", path}},
      {"edit\\s--new %f", {"edit", "--new", path}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandExecLine(c.exec, path), c.args) << c.exec;
  }
  // A name that is not UTF-8 keeps its bytes, in the URL too.
  const std::string bytes = "/home/u/caf\xe9 (1).txt";
  EXPECT_EQ(ExpandExecLine("viewer %u %f", bytes),
            (std::vector<std::string>{"viewer", "file:///home/u/caf%E9%20(1).txt", bytes}));
  EXPECT_TRUE(ExpandExecLine("\"unclosed %f", path).empty());
  EXPECT_TRUE(ExpandExecLine("   ", path).empty());
}

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() {
    std::filesystem::create_directories(Data() / "applications");
    std::filesystem::create_directories(Config());
    // The system's MIME database, without the system's applications.
    std::filesystem::create_directories(desktop_.path() / "system");
    std::filesystem::create_directory_symlink("/usr/share/mime",
                                              desktop_.path() / "system" / "mime");
    Keep("XDG_DATA_HOME", Data().string());
    Keep("XDG_DATA_DIRS", (desktop_.path() / "system").string());
    Keep("XDG_CONFIG_HOME", Config().string());
    Keep("XDG_CONFIG_DIRS", (desktop_.path() / "etc").string());
  }
  ~DesktopTest() override {
    for (const auto& [name, value] : saved_) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
  }

  std::filesystem::path Data() const { return desktop_.path() / "data"; }
  std::filesystem::path Config() const { return desktop_.path() / "config"; }

  void Entry(const std::string& id, const std::string& exec) {
    WriteFileBytes((Data() / "applications" / id).string(),
                   "[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\n");
  }

  void Keep(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old != nullptr ? old : "");
    setenv(name.c_str(), value.c_str(), 1);
  }

  TempDir desktop_;
  TempDir files_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DesktopTest, TheDefaultApplicationOfTheTypeRuns) {
  // The copy proves the program got the path as one argument, blanks and quotes included.
  const std::string copy = files_.File("copied");
  Entry("copier.desktop", "/bin/cp %f " + copy);
  Entry("other.desktop", "/bin/false %f");
  Entry("gone.desktop", "/nonexistent/viewer %f");
  WriteFileBytes((Config() / "mimeapps.list").string(),
                 "[Default Applications]\ntext/plain=missing.desktop;copier.desktop;\n"
                 "application/msword=other.desktop\nimage/png=gone.desktop\n");
  // Blanks and quotes, and a name that is not UTF-8 (a Latin-1 letter): the bytes reach it.
  for (const std::string name :
       {"a letter \"draft\" ; rm -rf x.txt", "lettre \xe0 Z\xfcrich.txt"}) {
    SCOPED_TRACE(name);
    const std::string document = files_.File(name);
    WriteFileBytes(document, "Dear reader");
    auto command = DefaultApplicationCommand(document);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, (std::vector<std::string>{"/bin/cp", document, copy}));
    ASSERT_TRUE(OpenWithDefaultApplication(document));
    QElapsedTimer clock;
    clock.start();
    while (ReadFileBytes(copy) != "Dear reader" && clock.elapsed() < 5000) QTest::qWait(20);
    EXPECT_EQ(ReadFileBytes(copy), "Dear reader");
    std::filesystem::remove(copy);
  }
  // A program that is not there does not start.
  EXPECT_FALSE(OpenWithDefaultApplication(files_.File("picture.png")));

  EXPECT_EQ(DefaultApplicationCommand(files_.File("letter.doc"))->front(), "/bin/false");
}

TEST_F(DesktopTest, TheDesktopCacheAndParentTypesAreConsulted) {
  Entry("texteditor.desktop", "editor --new-window %U");
  WriteFileBytes((Data() / "applications" / "mimeinfo.cache").string(),
                 "[MIME Cache]\ntext/plain=texteditor.desktop;\n");
  // A C source has no application of its own; it is plain text underneath.
  auto command = DefaultApplicationCommand("/src/main.c");
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(command->front(), "editor");
  EXPECT_EQ(command->back(), "file:///src/main.c");
}

TEST_F(DesktopTest, NothingRegisteredStartsNothing) {
  Entry("hidden.desktop", "viewer %f");
  WriteFileBytes((Data() / "applications" / "hidden.desktop").string(),
                 "[Desktop Entry]\nType=Application\nExec=viewer %f\nHidden=true\n");
  WriteFileBytes((Config() / "mimeapps.list").string(),
                 "[Default Applications]\ntext/plain=hidden.desktop\n");
  EXPECT_FALSE(DefaultApplicationCommand(files_.File("a.txt")).has_value());
  EXPECT_FALSE(DefaultApplicationCommand(files_.File("a.unknownext")).has_value());
  EXPECT_FALSE(OpenWithDefaultApplication(files_.File("a.txt")));
}

// The lists live where the environment says, so any of them may be something other than a
// file: a FIFO that nobody writes is passed over at once, and a source consulted after it still
// answers.
TEST_F(DesktopTest, AListThatIsNoFileIsPassedOverWithoutWaiting) {
  Entry("texteditor.desktop", "editor %f");
  const std::filesystem::path user_list = Config() / "mimeapps.list";
  const std::filesystem::path system_list = desktop_.path() / "etc" / "mimeapps.list";
  const std::filesystem::path user_cache = Data() / "applications" / "mimeinfo.cache";
  const std::filesystem::path system_cache =
      desktop_.path() / "system" / "applications" / "mimeinfo.cache";
  std::filesystem::create_directories(system_list.parent_path());
  std::filesystem::create_directories(system_cache.parent_path());
  struct Case {
    const char* what;
    std::filesystem::path fifo;
    std::filesystem::path answering;  // consulted after the FIFO
    std::string group;
  };
  const Case cases[] = {
      {"the user's mimeapps.list", user_list, system_list, "Default Applications"},
      {"the system's mimeapps.list", system_list, user_cache, "MIME Cache"},
      {"the user's MIME cache", user_cache, system_cache, "MIME Cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& path : {user_list, system_list, user_cache, system_cache})
      std::filesystem::remove(path);
    WriteFileBytes(c.answering.string(), "[" + c.group + "]\ntext/plain=texteditor.desktop;\n");
    vellumora::testing::StuckFifo fifo(c.fifo.string());
    ASSERT_TRUE(fifo.Made());
    QElapsedTimer clock;
    clock.start();
    const auto command = DefaultApplicationCommand(files_.File("a.txt"));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(fifo.HadToRelease()) << "the lookup waited on the FIFO";
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->front(), "editor");
  }
}

}  // namespace
}  // namespace vellumora::app
