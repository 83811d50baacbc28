// The background editor as a window: its controls, its preview (drawn by the label drawing)
// and its user pattern button.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "controls/ControlId.h"
#include "controls/ScriptedFileDialogService.h"
#include "controls/TextStatic.h"
#include "controls/WindowText.h"
#include "editors/DcCanvas.h"
#include "editors/background/DlgEditBkgnd.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "util/FixedText.h"
#include "util/ProgramFolders.h"

namespace vellumora::editors {
namespace {

using controls::FindControl;
using Dlg = DlgEditBkgnd;

// Finds a dialog control of type T by its id. A missing control is reported as a test failure
// naming the id.
template <typename T = QWidget>
T* Control(const QWidget* dialog, int id) {
  T* control = FindControl<T>(dialog, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

class BackgroundDialogTest : public ::testing::Test {
 protected:
  // The settings file and the pattern folder must exist before a dialog is built. Message boxes
  // and file dialogs go to the scripted services, which are answered from what each test expects.
  BackgroundDialogTest() {
    settings::SettingsFile settings;
    EXPECT_TRUE(settings.CreateOrOpen());
    std::filesystem::create_directories(util::PatternDirectory());
    services_.dialogs.messages = &messages_;
    services_.files = &files_;
  }
  void TearDown() override {
    std::string why;
    // Done reports through why when the calls made did not match what the test scripted.
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }
  // The preview as it is drawn now; its centre is the label's.
  QImage Preview(Dlg& dialog) {
    // The preview is grabbed as drawn and converted to RGB32, so pixel() gives plain 32-bit
    // colours.
    return Control(&dialog, Dlg::kPreviewId)
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  static uint32_t Centre(const QImage& image) {
    // The alpha byte is masked off so colours compare as 0xRRGGBB.
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
  }

  vellumora::testing::TempProgramFolder program_{false};
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  EditorServices services_;
  model::Border border_;
  model::Bkgnd bkgnd_;
};

TEST_F(BackgroundDialogTest, ShowsTheRecordAndEnablesByStyleAndBorder) {
  border_.shape = model::Border::kShapeUserPolygon;
  // The border shape is set before the dialog is built, since what the dialog enables depends on
  // it.
  Dlg dialog(border_, bkgnd_, 66.67, 25.4, services_);
  dialog.show();
  // The ring is shown counted from one, so the default ring_limit of 10000 appears as 10001.
  EXPECT_EQ(Control<QLineEdit>(&dialog, Dlg::kRingId)->text(), "10001");
  EXPECT_EQ(Control<controls::TextStatic>(&dialog, Dlg::kSolidColorId)->Text(), "FFFFE0");
  // While the background is unused, its settings are disabled. Checking Use enables the style list
  // and, for the default solid style, the colour button.
  EXPECT_FALSE(Control(&dialog, Dlg::kStyleId)->isEnabled());
  Control<QCheckBox>(&dialog, Dlg::kUseId)->click();
  EXPECT_TRUE(Control(&dialog, Dlg::kStyleId)->isEnabled());
  EXPECT_TRUE(Control(&dialog, Dlg::kSolidButtonId)->isEnabled());
  // A Polygons border has one outline, no rings to choose from.
  EXPECT_FALSE(Control(&dialog, Dlg::kRingId)->isEnabled());
  EXPECT_FALSE(Control(&dialog, Dlg::kPreferGapId)->isEnabled());
  // With the fixed-pattern style the solid colour button is disabled, flip and the pattern list
  // are enabled, and the user file button stays off.
  Control<QComboBox>(&dialog, Dlg::kStyleId)->setCurrentIndex(model::Bkgnd::kFixedPattern);
  EXPECT_FALSE(Control(&dialog, Dlg::kSolidButtonId)->isEnabled());
  EXPECT_TRUE(Control(&dialog, Dlg::kFlipId)->isEnabled());
  EXPECT_TRUE(Control(&dialog, Dlg::kPatternId)->isEnabled());
  EXPECT_FALSE(Control(&dialog, Dlg::kUserButtonId)->isEnabled());
}

TEST_F(BackgroundDialogTest, PreviewFollowsTheControls) {
  Dlg dialog(border_, bkgnd_, 30, 15, services_);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The centre colour with no background drawn, kept to compare once Use is cleared again.
  const uint32_t unused = Centre(Preview(dialog));
  Control<QCheckBox>(&dialog, Dlg::kUseId)->click();
  EXPECT_EQ(Centre(Preview(dialog)), 0xFFFFE0u);  // the default light yellow
  // Setting the colour text and redrawing, as the colour button does, must change the preview at
  // once.
  controls::SetTextAndRedraw(Control(&dialog, Dlg::kSolidColorId), "00FF00");
  EXPECT_EQ(Centre(Preview(dialog)), 0x00FF00u);
  Control<QCheckBox>(&dialog, Dlg::kUseId)->click();
  EXPECT_EQ(Centre(Preview(dialog)), unused);
}

TEST_F(BackgroundDialogTest, UserPatternThroughItsButtonAndOk) {
  Dlg dialog(border_, bkgnd_, 66.67, 25.4, services_);
  dialog.show();
  Control<QComboBox>(&dialog, Dlg::kStyleId)->setCurrentIndex(model::Bkgnd::kUserPattern);
  // The user-pattern style with no file chosen refuses OK with this message and keeps the dialog
  // open, even though Use is not checked.
  messages_.Expect("Please open an user pattern bitmap file");
  QTest::mouseClick(Control(&dialog, controls::kOkButtonId), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());

  vellumora::testing::BmpFields fields;
  fields.width = fields.height = 8;
  fields.bit_count = 24;
  const std::string path = work_.File("tile.bmp");
  // An 8 by 8, 24-bit bitmap is a size the user pattern check accepts.
  vellumora::testing::WriteFileBytes(path, vellumora::testing::MakeBmp(fields));
  files_.ExpectChoose(controls::FileDialogKind::kOpen, path);
  Control<QCheckBox>(&dialog, Dlg::kUseId)->click();
  // The scripted file dialog returns path, and the user button puts it into the file field.
  QTest::mouseClick(Control(&dialog, Dlg::kUserButtonId), Qt::LeftButton);
  EXPECT_EQ(Control<controls::TextStatic>(&dialog, Dlg::kUserFileId)->Text(), path);
  Control<QLineEdit>(&dialog, Dlg::kRingId)->setText("3");
  QTest::mouseClick(Control(&dialog, controls::kOkButtonId), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(bkgnd_.style, model::Bkgnd::kUserPattern);
  EXPECT_EQ(util::FixedTextView(bkgnd_.user_pattern), path);
  // Ring "3" as typed is stored counted from zero, as 2.
  EXPECT_EQ(bkgnd_.ring_limit, 2);
}

TEST_F(BackgroundDialogTest, AnUntouchedOkKeepsTheRecord) {
  for (const char* name : {"wave_1.bmp", "brick.bmp"})
    vellumora::testing::WriteFileBytes(util::PatternDirectory() + "/" + name, "");
  struct Case {
    const char* what;
    const char* pattern;
    int16_t ring;
    const char* shown_pattern;
    const char* shown_ring;
  };
  // The stored ring is shown plus one. A negative ring shows as 1, and a ring above 10000 shows
  // its own value plus one.
  const Case cases[] = {
      {"no pattern name", "", 10000, "", "10001"},
      {"ring below the first", "wave_1", -4, "wave_1", "1"},
      {"ring beyond what is typed", "brick", 20000, "brick", "20001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bkgnd_ = model::Bkgnd();
    // The field is cleared first, so the copied name is followed by zeros.
    std::memset(bkgnd_.fixed_pattern, 0, sizeof bkgnd_.fixed_pattern);
    std::memcpy(bkgnd_.fixed_pattern, c.pattern, std::strlen(c.pattern));
    bkgnd_.ring_limit = c.ring;
    const model::Bkgnd before = bkgnd_;
    Dlg dialog(border_, bkgnd_, 66.67, 25.4, services_);
    dialog.show();
    EXPECT_EQ(Control<QComboBox>(&dialog, Dlg::kPatternId)->currentText(), c.shown_pattern);
    EXPECT_EQ(Control<QLineEdit>(&dialog, Dlg::kRingId)->text(), c.shown_ring);
    QTest::mouseClick(Control(&dialog, controls::kOkButtonId), Qt::LeftButton);
    // OK with nothing changed ends Rejected and leaves the record equal to before, out-of-range
    // rings included.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(bkgnd_, before);
  }
}

TEST_F(BackgroundDialogTest, AMissingStoredPatternIsKept) {
  // A pattern name with no file in the pattern folder is still shown, and is written back
  // unchanged.
  std::memcpy(bkgnd_.fixed_pattern, "gone\0\0", 6);
  Dlg dialog(border_, bkgnd_, 66.67, 25.4, services_);
  dialog.show();
  EXPECT_EQ(Control<QComboBox>(&dialog, Dlg::kPatternId)->currentText(), "gone");
  QTest::mouseClick(Control(&dialog, controls::kOkButtonId), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);  // nothing changed
  EXPECT_EQ(util::FixedTextView(bkgnd_.fixed_pattern), "gone");
}

}  // namespace
}  // namespace vellumora::editors
