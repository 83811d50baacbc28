// The program started for a user whose last Single project names an image file that is gone:
// start-up reopens the project without a word, and once the main window is up a message names
// the file, over the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "ProgramRun.h"
#include "model/BaseSingle.h"
#include "settings/SettingsFile.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using testing::RunningSheet;

TEST(StartUp, TheLastProjectsUnreadableImageIsNamedOnceTheWindowIsUp) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string gone = work.File("logo.bmp");
  const std::string path = work.File("last.vqs");
  {
    model::BaseSingle project;
    int32_t version = 0;
    ASSERT_TRUE(project.Open(program.Template("default.vqs"), &version, nullptr));
    project.common.images[0].used = 1;
    ASSERT_TRUE(project.common.images[0].SetFilePath(gone));
    ASSERT_TRUE(project.SaveAs(path));
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveSingleLastProject(path));
  }

  std::string text, caption, window_title;
  bool over_the_sheet = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  vellumora::testing::ModalDriver told([&](QWidget* modal) {
    SheetMain* sheet = RunningSheet();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr) {
      text = box->text().toStdString();
      caption = box->windowTitle().toStdString();
      icon = box->icon();
      over_the_sheet = sheet != nullptr && box->parentWidget() == sheet;
      if (sheet != nullptr) window_title = sheet->windowTitle().toStdString();
    }
    modal->close();
    QTimer::singleShot(0, [] {
      if (SheetMain* sheet = RunningSheet()) sheet->close();
    });
  });
  // Should the message never come, the program still ends.
  QTimer::singleShot(8000, [] {
    if (SheetMain* sheet = RunningSheet()) sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);

  ASSERT_TRUE(told.Appeared());
  EXPECT_EQ(text, "Can not read the image file\n" + gone + "\nof the Single project " + path +
                      ".\nThe labels are shown and printed without it until the file can be read.");
  EXPECT_EQ(caption, "Message");
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_TRUE(over_the_sheet);
  EXPECT_EQ(window_title, "Vellumora - " + path);
}

}  // namespace
}  // namespace vellumora::app
