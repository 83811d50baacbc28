// The image editor and its pickers as windows: controls filled from the record, the enable
// rules, the clip bars, picking a colour with the right button, Apply and Cancel through the
// buttons, and the library and group pickers opened from the editor.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "controls/ControlId.h"
#include "controls/KeyEdit.h"
#include "controls/ScriptedColorChooser.h"
#include "controls/ScriptedFileDialogService.h"
#include "controls/SplitterBar.h"
#include "controls/TextStatic.h"
#include "editors/image/DlgEditImage.h"
#include "editors/image/DlgGroupImages.h"
#include "editors/image/DlgImageLibrary.h"
#include "editors/image/DlgPickedColor.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "util/FixedText.h"
#include "util/ProgramFolders.h"
#include "util/Thumbnails.h"

namespace vellumora::editors {
namespace {

using controls::FindControl;
using Dlg = DlgEditImage;
using vellumora::testing::ModalDriver;

// Looks a control up by id and reports a test failure naming the id when it is missing, but still
// returns the null pointer. A caller that goes on to use the result without checking it stops at
// the first missing control.
template <typename T = QWidget>
T* Control(const QWidget* dialog, int id) {
  T* control = FindControl<T>(dialog, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

// Reads the text of a line edit by id. The clip and print edits are compared as the two-decimal
// strings the dialog shows, not as numbers.
QString Text(const QWidget* dialog, int id) { return Control<QLineEdit>(dialog, id)->text(); }

// Each test gets its own program folder and work folder, a 100 x 50 bitmap on disk and a record
// pointing at it. The message, colour and file services are scripted, so every prompt a dialog
// raises must be expected beforehand.
class ImageDialogsTest : public ::testing::Test {
 protected:
  ImageDialogsTest() {
    // Members, program_ among them, are constructed before this body runs, so the settings file is
    // opened only after the temporary program folder exists.
    settings::SettingsFile settings;
    EXPECT_TRUE(settings.CreateOrOpen());
    // The message and colour services are scripted here; the middle slot is left null.
    services_.dialogs = {&messages_, nullptr, &colors_};
    services_.files = &files_;
    // 100 x 50 pixels: a red left half and a white right half.
    vellumora::testing::BmpFields fields;
    fields.width = 100;
    fields.height = 50;
    fields.bit_count = 24;
    path_ = work_.File("half.bmp");
    vellumora::testing::WriteFileBytes(
        path_, vellumora::testing::MakeBmp(fields, [](int, int byte) -> uint8_t {
          const bool left = byte / 3 < 50;
          return left && byte % 3 != 2 ? 0 : 0xFF;
        }));
    image_.used = 1;
    // At 0.254 mm a pixel, 100 x 50 pixels is 25.4 x 12.7 mm, so the stored clip is the whole
    // bitmap.
    image_.source_rect = {0, 0, 25.4, 12.7};
    util::CopyFixedTextWhole(image_.file_name, path_);
  }
  // Each scripted service must have used up every expectation it was given. The why string names
  // the leftover or unexpected call.
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
    EXPECT_TRUE(colors_.Done(&why)) << why;
  }
  // The reload callback only counts calls, so tests can tell how many times the caller would
  // reload the image. The wait for exposure means the bars and the display rectangle have real
  // geometry before a test reads them.
  std::unique_ptr<Dlg> Open(int32_t kind = 0, int32_t index = 0) {
    auto dialog = std::make_unique<Dlg>(image_, kind, index, services_,
                                        [this](const model::Image&) { ++reloads_; });
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedColorChooser colors_;
  controls::ScriptedFileDialogService files_;
  EditorServices services_;
  std::string path_;
  model::Image image_;
  int reloads_ = 0;
};

TEST_F(ImageDialogsTest, ShowsTheRecordAndEnablesByItsChoices) {
  auto dialog = Open();
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kFileId)->Text(), path_);
  EXPECT_EQ(Text(dialog.get(), Dlg::kClipRightId), "25.40");
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kInfoId)->Text(),
            "image size=25.40 x 12.70 mm, color=24 bits, resize=100%");
  auto* colors = Control<QComboBox>(dialog.get(), Dlg::kColorsId);
  ASSERT_EQ(colors->count(), 1);
  // A fresh record lists white as its only transparent colour.
  EXPECT_EQ(colors->itemText(0), "FFFFFF");
  for (controls::SplitterBar* bar : dialog->Bars()) EXPECT_TRUE(bar->isVisible());

  // Each row sets Use image, the fit index and Transparent, then gives the enabled state expected
  // of the print right edit, the clip edits and the add-colour button. The right and bottom print
  // edits open only for fit 1 while the image is used. The last row shows that an unused image
  // disables everything, whatever the fit.
  struct Case {
    bool used;
    int fit;
    bool transparent;
    bool right_bottom, clip, colors;
  } cases[] = {
      {true, 0, true, false, true, true},
      {true, 1, true, true, true, true},
      {true, 2, false, false, true, false},
      {false, 1, true, false, false, false},
  };
  auto* use = Control<QCheckBox>(dialog.get(), Dlg::kUseId);
  for (const Case& c : cases) {
    use->setChecked(c.used);
    Control<QComboBox>(dialog.get(), Dlg::kFitId)->setCurrentIndex(c.fit);
    Control<QCheckBox>(dialog.get(), Dlg::kTransparentId)->setChecked(c.transparent);
    EXPECT_EQ(Control(dialog.get(), Dlg::kPrintRightId)->isEnabled(), c.right_bottom) << c.fit;
    EXPECT_EQ(Control(dialog.get(), Dlg::kClipLeftId)->isEnabled(), c.clip) << c.used;
    EXPECT_EQ(Control(dialog.get(), Dlg::kAddColorId)->isEnabled(), c.colors) << c.transparent;
    EXPECT_EQ(Control(dialog.get(), Dlg::kLibraryId)->isEnabled(), c.used);
    // Use picked stays disabled because no colour has been picked with the right button yet.
    EXPECT_FALSE(Control(dialog.get(), Dlg::kUsePickedId)->isEnabled());
  }
  // An unused image shows no file name but keeps it.
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kFileId)->Text(), "");
}

TEST_F(ImageDialogsTest, CheckingUseImageShowsTheStoredBitmap) {
  image_.used = 0;
  auto dialog = Open();
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kFileId)->Text(), "");
  // With the image unused no bitmap is loaded, so the clip bars are hidden.
  EXPECT_FALSE(dialog->Bars()[0]->isVisible());
  Control<QCheckBox>(dialog.get(), Dlg::kUseId)->setChecked(true);
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kFileId)->Text(), path_);
  EXPECT_TRUE(dialog->Bars()[0]->isVisible());
  EXPECT_TRUE(Control(dialog.get(), Dlg::kClipLeftId)->isEnabled());
  EXPECT_EQ(Text(dialog.get(), Dlg::kClipRightId), "25.40");  // as stored
}

TEST_F(ImageDialogsTest, AnUntouchedOkKeepsEveryStoredDigitAndAnEmptyClip) {
  struct Case {
    const char* name;
    model::MmRect print;
    model::MmRect clip;
    const char* shown_right;
  } cases[] = {
      {"three decimals", {1.234, 2.345, 30.567, 20.891}, {0.127, 1.111, 20.007, 10.333}, "20.01"},
      {"an empty clip: the whole bitmap", {0, 0, 0, 0}, {0, 0, 0, 0}, "25.40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The print rectangle counts only with this fit, so the stored three-decimal values are
    // actually in play.
    image_.fit = model::Image::kFitPrintRect;
    image_.print_rect = c.print;
    image_.source_rect = c.clip;
    // A zero print rectangle would be refused under the print-rectangle fit for lacking right and
    // bottom, so that case switches to actual size.
    if (c.print.right == 0) image_.fit = model::Image::kActualSize;
    const model::Image before = image_;
    reloads_ = 0;
    auto dialog = Open();
    // 20.007 is shown rounded to "20.01", yet the untouched OK below must keep 20.007 in the
    // record.
    EXPECT_EQ(Text(dialog.get(), Dlg::kClipRightId), c.shown_right);
    QTest::mouseClick(Control(dialog.get(), controls::kOkButtonId), Qt::LeftButton);
    // OK with nothing changed ends the dialog as cancelled, writes nothing and asks for no reload.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(image_.Equals(before));
    EXPECT_EQ(reloads_, 0);
  }

  // An unused image shows its empty clip as the whole bitmap once "Use image" loads it, and
  // keeps it empty when only "Use image" changed.
  image_.used = 0;
  image_.source_rect = {0, 0, 0, 0};
  auto dialog = Open();
  // Checking Use image loads the stored bitmap and shows its empty clip as the whole bitmap, 50
  // pixels x 0.254 = 12.70 mm.
  Control<QCheckBox>(dialog.get(), Dlg::kUseId)->setChecked(true);
  EXPECT_EQ(Text(dialog.get(), Dlg::kClipBottomId), "12.70");
  // A bar sits one pixel before the edge it marks, so its y plus one is the display bottom.
  EXPECT_EQ(dialog->Bars()[3]->y() + 1, dialog->Editor().DisplayRect().bottom);
  QTest::mouseClick(Control(dialog.get(), controls::kOkButtonId), Qt::LeftButton);
  // The change to Use image alone makes this OK write the record. The clip edges are still left at
  // zero because none of them was edited.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(image_.used, 1);
  EXPECT_EQ(image_.source_rect.right, 0);
  EXPECT_EQ(image_.source_rect.bottom, 0);
}

TEST_F(ImageDialogsTest, TheClipEditsAndTheBarsFollowEachOther) {
  auto dialog = Open();
  const std::array<controls::SplitterBar*, 4>& bars = dialog->Bars();
  const util::Rect& shown = dialog->Editor().DisplayRect();
  // Each vertical bar's x is one pixel left of the display edge it marks.
  EXPECT_EQ(bars[0]->x() + 1, shown.left);
  EXPECT_EQ(bars[1]->x() + 1, shown.right);

  // Left typed past Right becomes Right - 0.25 when Enter is pressed, and its bar moves.
  auto* right = Control<QLineEdit>(dialog.get(), Dlg::kClipRightId);
  // Right is set first so that the left edge is corrected against 20.00, not against the stored
  // 25.40.
  right->setText("20.00");
  auto* left = Control<controls::KeyEdit>(dialog.get(), Dlg::kClipLeftId);
  left->setText("22");
  // Return triggers the correction. A left edge past the right one becomes right minus 0.25, that
  // is 20.00 - 0.25 = 19.75.
  QTest::keyClick(left, Qt::Key_Return);
  EXPECT_EQ(left->text(), "19.75");
  EXPECT_EQ(right->text(), "20.00");             // only the edited edge is corrected
  EXPECT_EQ(bars[0]->x() + 1, shown.left + 78);  // 19.75 mm is 77.76 pixels

  // Dragging the right bar to 60 pixels in sets Right to 60 pixels in millimetres.
  const QPoint grab(0, bars[1]->height() / 2);
  // A synthetic move event is sent directly so that it carries the held left button, which the bar
  // needs to treat the move as a drag.
  QTest::mousePress(bars[1], Qt::LeftButton, {}, grab);
  // The target is the display's left edge plus 60, mapped into the bar's own coordinates at its
  // current height.
  const QPoint target = bars[1]->mapFromParent(QPoint(shown.left + 60, bars[1]->y()));
  QMouseEvent drag(QEvent::MouseMove, QPointF(target.x(), grab.y()),
                   bars[1]->mapToGlobal(QPointF(target.x(), grab.y())), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(bars[1], &drag);
  QTest::mouseRelease(bars[1], Qt::LeftButton, {}, QPoint(target.x(), grab.y()));
  // 60 pixels x 0.254 = 15.24 mm, so here one screen pixel is one bitmap pixel.
  EXPECT_EQ(right->text(), "15.24");
  // The left bar, now beyond it, is held one pixel to its left, and its edit follows.
  EXPECT_EQ(bars[0]->x(), bars[1]->x() - 1);
  EXPECT_EQ(left->text(), "14.99");
}

TEST_F(ImageDialogsTest, ARightClickPicksTheColourAndOffersIt) {
  auto dialog = Open();
  auto* preview = Control(dialog.get(), Dlg::kPreviewId);
  const util::Rect& shown = dialog->Editor().DisplayRect();
  // A point 10 pixels into the top-left corner of the shown bitmap lies in the red half. The
  // picked colour shows as red, green, blue hex.
  QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(shown.left + 10, shown.top + 10));
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kPickedId)->Text(), "FF0000");
  auto* use_picked = Control(dialog.get(), Dlg::kUsePickedId);
  // Red is not in the list yet, so the picked colour can be offered.
  ASSERT_TRUE(use_picked->isEnabled());

  // The driver's callback runs on the modal window once it appears. The list has room, so Add is
  // enabled, and OK takes the dialog's default choice; the count of two below shows that this adds
  // red.
  ModalDriver driver([](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Use picked color");
    EXPECT_TRUE(Control(modal, DlgPickedColor::kAddId)->isEnabled());
    QTest::mouseClick(Control(modal, controls::kOkButtonId), Qt::LeftButton);
  });
  QTest::mouseClick(use_picked, Qt::LeftButton);
  ASSERT_TRUE(driver.Appeared());
  auto* colors = Control<QComboBox>(dialog.get(), Dlg::kColorsId);
  ASSERT_EQ(colors->count(), 2);
  EXPECT_EQ(colors->currentText(), "FF0000");
  EXPECT_FALSE(use_picked->isEnabled());          // listed now
  EXPECT_EQ(image_.CountTransparentColors(), 2);  // the list is written at once

  // The white half: replacing the selected red.
  QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(shown.right - 2, shown.bottom - 2));
  EXPECT_FALSE(use_picked->isEnabled());  // white is listed already
}

TEST_F(ImageDialogsTest, PickedColourCanOnlyReplaceWhenTheListIsFull) {
  // Built with its second argument false, the dialog disables Add, preselects Replace and reports
  // Replace as its choice.
  DlgPickedColor full(0x123456, false, {});
  EXPECT_FALSE(Control(&full, DlgPickedColor::kAddId)->isEnabled());
  EXPECT_TRUE(Control<QRadioButton>(&full, DlgPickedColor::kReplaceId)->isChecked());
  EXPECT_EQ(full.Choice(), ImageEditor::PickedUse::kReplace);
}

TEST_F(ImageDialogsTest, ApplyThenCancelRestoresTheRecordAndEndsWithOk) {
  const model::Image original = image_;
  auto dialog = Open();
  // Fit index 2 needs no print right or bottom, so Apply writes at once.
  Control<QComboBox>(dialog.get(), Dlg::kFitId)->setCurrentIndex(2);
  QTest::mouseClick(Control(dialog.get(), Dlg::kApplyId), Qt::LeftButton);
  EXPECT_EQ(image_.fit, 2);
  EXPECT_EQ(reloads_, 1);
  QTest::mouseClick(Control(dialog.get(), controls::kCancelButtonId), Qt::LeftButton);
  // Cancel restores the backup and reloads again. It still ends as Accepted, because the record
  // was written and restored while the dialog was open.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(image_.Equals(original));
  EXPECT_EQ(reloads_, 2);

  // A refusal on OK keeps the dialog open and the record as it was.
  auto again = Open();
  Control<QComboBox>(again.get(), Dlg::kFitId)->setCurrentIndex(1);
  // Fit 1 with a right edge of 0 triggers the no-right-or-bottom refusal. The scripted message box
  // answers it, and the dialog stays open with the record untouched.
  Control<QLineEdit>(again.get(), Dlg::kPrintRightId)->setText("0");
  messages_.Expect(ImageEditor::kNoRightBottom);
  QTest::mouseClick(Control(again.get(), controls::kOkButtonId), Qt::LeftButton);
  EXPECT_TRUE(again->isVisible());
  EXPECT_TRUE(image_.Equals(original));
  // Escape closes the dialog as rejected, so nothing is written.
  QTest::keyClick(again.get(), Qt::Key_Escape);
  EXPECT_EQ(again->result(), QDialog::Rejected);
}

TEST_F(ImageDialogsTest, ALibraryTileChosenInThePickerBecomesTheImage) {
  // Opened with kind 1 and index 3. The chosen tile later shows under the name
  // library\multiple3.bmp.
  auto dialog = Open(1, 3);
  ModalDriver driver([](QWidget* modal) {
    auto* library = qobject_cast<DlgImageLibrary*>(modal);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->Picker().Loaded());
    const util::Rect& grid = library->Grid();
    // The x lands 5 pixels into the third tile column (column 2 from zero). The checks below
    // confirm that y = 40 falls in row 1.
    QTest::mouseClick(library, Qt::LeftButton, {},
                      QPoint(grid.left + 2 * util::kTilePixels + 5, grid.top + 40));
    EXPECT_EQ(library->Picker().TileColumn(), 2);
    EXPECT_EQ(library->Picker().TileRow(), 1);
    QTest::mouseClick(Control(library, controls::kOkButtonId), Qt::LeftButton);
  });
  QTest::mouseClick(Control(dialog.get(), Dlg::kLibraryId), Qt::LeftButton);
  ASSERT_TRUE(driver.Appeared());
  EXPECT_EQ(Control<controls::TextStatic>(dialog.get(), Dlg::kFileId)->Text(),
            "library\\multiple3.bmp");
  // A library tile is 32 pixels wide: 32 x 0.254 = 8.128, shown as "8.13".
  EXPECT_EQ(Text(dialog.get(), Dlg::kClipRightId), "8.13");  // 32 pixels
  QTest::mouseClick(Control(dialog.get(), controls::kOkButtonId), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(util::FixedTextView(image_.file_name), "library\\multiple3.bmp");
  // OK copies the picked row and column into the record along with the file name.
  EXPECT_EQ(image_.tile_row, 1);
  EXPECT_EQ(image_.tile_column, 2);
}

TEST_F(ImageDialogsTest, AGroupImageChosenInThePickerBecomesTheImage) {
  auto dialog = Open();
  ModalDriver driver([](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Group images");
    auto* files = Control<QListWidget>(modal, DlgGroupImages::kFileListId);
    ASSERT_GE(files->count(), 2);
    // The second file is picked. Its info line must be filled before OK is pressed.
    files->setCurrentRow(1);
    EXPECT_FALSE(Control<controls::TextStatic>(modal, DlgGroupImages::kInfoId)->Text().empty());
    QTest::mouseClick(Control(modal, controls::kOkButtonId), Qt::LeftButton);
  });
  QTest::mouseClick(Control(dialog.get(), Dlg::kGroupId), Qt::LeftButton);
  ASSERT_TRUE(driver.Appeared());
  const std::string file = Control<controls::TextStatic>(dialog.get(), Dlg::kFileId)->Text();
  // A group image is stored under a relative name below the images folder, not under its full
  // path.
  EXPECT_TRUE(file.starts_with("update\\group\\")) << file;
  EXPECT_FALSE(dialog->Editor().IsLibraryImage());

  // Opened again, the picker starts on the image the editor holds.
  ModalDriver again([file](QWidget* modal) {
    auto* groups = Control<QComboBox>(modal, DlgGroupImages::kGroupId);
    auto* files = Control<QListWidget>(modal, DlgGroupImages::kFileListId);
    EXPECT_EQ("update\\group\\" + groups->currentText().toStdString() + "\\" +
                  files->currentItem()->text().toStdString(),
              file);
    QTest::mouseClick(Control(modal, controls::kCancelButtonId), Qt::LeftButton);
  });
  QTest::mouseClick(Control(dialog.get(), Dlg::kGroupId), Qt::LeftButton);
  ASSERT_TRUE(again.Appeared());
}

TEST_F(ImageDialogsTest, TheLibraryScrollsByPagesAndHidesItsBarWhenAllRowsFit) {
  // A stand-alone library dialog with zero arguments and no service shows whether the scroll bar
  // appears at all. The bar shows only when the tile rows exceed the rows the grid holds.
  DlgImageLibrary dialog(0, 0, 0, 0, 0, {}, nullptr);
  dialog.show();
  ASSERT_TRUE(dialog.Picker().Loaded());
  auto* bar = Control<QScrollBar>(&dialog, DlgImageLibrary::kScrollId);
  const bool scrolls = dialog.Picker().Rows() > DlgImageLibrary::kGridRows;
  EXPECT_EQ(bar->isVisible(), scrolls);
  if (scrolls) {
    // Page Down scrolls by one full grid of rows, and both the picker and the bar report that row.
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.Picker().Scroll(), DlgImageLibrary::kGridRows);
    EXPECT_EQ(bar->value(), DlgImageLibrary::kGridRows);
    bar->setValue(1);  // the thumb dragged: the grid follows at once
    EXPECT_EQ(dialog.Picker().Scroll(), 1);
  }
}

}  // namespace
}  // namespace vellumora::editors
