/*
 * Widget tests for the custom controls: bitmap buttons and their picture table, the hide patch,
 * the Enter-reporting edit box, the label rich-text editor, the marker-driven static text, the
 * splitter bar, the button strip and the off-screen drawing context. Most tests build a control
 * under a plain parent, show it, then check state through the control's own API or through grabbed
 * pixels read by Pixel and InkBox. Tests that load pictures point the module directory at a
 * program or temporary folder and reset it to empty afterwards. The rich-edit tests share a
 * fixture that shows a focused editor and can set the clipboard.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "controls/ButtonBitmaps.h"
#include "controls/ButtonStrip.h"
#include "controls/HideButton.h"
#include "controls/KeyEdit.h"
#include "controls/LabelRichEdit.h"
#include "controls/MemDC.h"
#include "controls/SplitterBar.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "render/dc/GdiConstants.h"
#include "render/dc/ImageDc.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::controls {
namespace {

// Renders the widget with grab and masks off alpha, so the result compares directly with 0xRRGGBB
// values.
QRgb Pixel(QWidget& widget, int x, int y) { return widget.grab().toImage().pixel(x, y) & 0xFFFFFF; }

// The bounding box of the pixels darker than the face (the drawn text).
QRect InkBox(QWidget& widget) {
  QImage image = widget.grab().toImage();
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // A pixel with grey level below 120 counts as ink. Each one grows the box by union, so an
      // empty box means nothing dark was drawn.
      if (qGray(image.pixel(x, y)) < 120) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(TipBitmapButton, PicturesFollowTheTableAndUnknownIdsShow249) {
  struct Case {
    int id;
    ButtonBitmapSet set;
  };
  // Each id gives its normal, pressed and disabled pictures. An id outside the table, 310 included
  // (it appears only as a picture of 309), falls back to 249 for all three.
  const Case cases[] = {
      {309, {309, 310, 311}}, {312, {312, 314, 313}}, {321, {321, 323, 322}},
      {190, {190, 283, 284}}, {359, {359, 283, 284}}, {367, {367, 368, 369}},
      {249, {249, 249, 249}}, {310, {249, 249, 249}}, {0, {249, 249, 249}},
  };
  for (const Case& c : cases) {
    TipBitmapButton button(c.id, "Edit place properties");
    EXPECT_EQ(button.Bitmaps(), c.set) << c.id;
    // The tooltip text is the given text with a space added at the end.
    EXPECT_EQ(button.TipText(), "Edit place properties ");
  }
}

// The shipped pictures come from the program folder; without them the button draws its own,
// so a button never shows empty.
TEST(TipBitmapButton, ShippedFilesAndTheDrawnFallbackLookAlike) {
  // Loads from the program folder built for the tests.
  util::SetModuleDirectoryForTesting(testing::ProgramDir());
  ASSERT_FALSE(LoadButtonBitmap(309).isNull());
  QImage shipped(QString::fromStdString(ButtonBitmapPath(309)));
  ASSERT_FALSE(shipped.isNull()) << "generated pictures missing from " << testing::ProgramDir();
  // The shipped file and the drawn fallback must match pixel for pixel once both are converted to
  // RGB32.
  EXPECT_EQ(shipped.convertToFormat(QImage::Format_RGB32),
            DrawButtonBitmap(309).convertToFormat(QImage::Format_RGB32));

  testing::TempDir empty;
  util::SetModuleDirectoryForTesting(empty.path().string());
  TipBitmapButton button(309, "tip");
  // In an empty folder the button draws its own picture, and its size still matches the shipped
  // one.
  EXPECT_EQ(button.size(), shipped.size());
  util::SetModuleDirectoryForTesting("");

  // Every picture id the program names is shipped, strips included.
  for (int id : ShippedButtonBitmaps()) EXPECT_FALSE(DrawButtonBitmap(id).isNull()) << id;
  // An id that is not shipped draws nothing and gives a null image.
  EXPECT_TRUE(DrawButtonBitmap(12345).isNull());
}

// A program folder whose name is not UTF-8 (Latin-1 here) still gives its own pictures.
TEST(TipBitmapButton, PicturesComeFromAFolderWhoseNameIsNotUtf8) {
  testing::TempDir dir;
  // The folder name is built from a narrow string that holds a byte which is not valid UTF-8.
  const std::filesystem::path folder = dir.path() / "Programme \xe9t\xe9";
  std::filesystem::create_directories(folder / "bin" / "bitmaps");
  QImage own(5, 3, QImage::Format_RGB32);
  own.fill(Qt::magenta);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(own.save(&buffer, "PNG"));
  // The PNG is written to bin/bitmaps/309.png under that folder, where LoadButtonBitmap reads it.
  testing::WriteFileBytes((folder / "bin" / "bitmaps" / "309.png").string(), png.toStdString());
  util::SetModuleDirectoryForTesting(folder.string());
  const QImage loaded = LoadButtonBitmap(309);
  util::SetModuleDirectoryForTesting("");
  EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), own);
}

TEST(TipBitmapButton, StatesShowTheirOwnPictures) {
  QWidget parent;
  TipBitmapButton button(288, "Add a new record", &parent);
  parent.show();
  QImage normal = button.grab().toImage();
  // Pressed and disabled are grabbed in turn, each with the other state cleared, so every image
  // shows exactly one state.
  button.setDown(true);
  QImage pressed = button.grab().toImage();
  button.setDown(false);
  button.setEnabled(false);
  QImage disabled = button.grab().toImage();
  // The loaded picture is converted to the grab's format, because QImage equality also compares
  // formats.
  EXPECT_EQ(normal, LoadButtonBitmap(288).convertToFormat(normal.format()));
  EXPECT_NE(normal, pressed);
  EXPECT_NE(normal, disabled);
  EXPECT_NE(pressed, disabled);
}

TEST(HideButton, IsAnInertPatchOfDialogBackground) {
  QWidget parent;
  auto* hide = new HideButton(&parent);
  hide->resize(20, 10);
  EXPECT_EQ(hide->objectName(), "1002");
  EXPECT_EQ(hide->text(), "Hide");
  // NoFocus keeps the patch out of both tab and click focus.
  EXPECT_EQ(hide->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Pixel(*hide, 10, 5), 0xA0D8DFu);  // 0xDFD8A0 as red 160, green 216, blue 223
}

// Enter in a KeyEdit is reported once, never reaches the dialog's buttons, and leaves the
// selection as it was.
TEST(KeyEdit, OneReportPerEnterAndTheSelectionStays) {
  QDialog dialog;
  auto* edit = new KeyEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  // In a QDialog a default button would normally take Enter; the spy counts its clicks to show
  // that the KeyEdit consumes the key.
  ok->setDefault(true);
  QSignalSpy ok_clicks(ok, &QPushButton::clicked);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(edit);
  layout->addWidget(ok);
  int reports = 0;
  QObject::connect(edit, &KeyEdit::EnterPressed, edit, [&](KeyEdit* from) {
    EXPECT_EQ(from, edit);
    ++reports;
  });
  dialog.show();
  edit->setFocus();
  edit->setText("12345");
  // setSelection(1, 3) selects positions 1..4 and leaves the caret at 4.
  edit->setSelection(1, 3);  // "234", caret after it
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(edit->selectedText(), "234");
  EXPECT_EQ(edit->cursorPosition(), 4);
  // Keypad Enter counts as Enter too.
  QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(reports, 2);
  // A negative length selects backwards from 4, so the caret ends at 1.
  edit->setSelection(4, -3);  // the same text, caret before it
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(edit->selectedText(), "234");
  EXPECT_EQ(edit->cursorPosition(), 1);
  EXPECT_EQ(ok_clicks.count(), 0);
  EXPECT_TRUE(dialog.isVisible());
  // Any other key gives no report.
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(reports, 3);
}

class LabelRichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(300, 200);
    edit_ = new LabelRichEdit(&window_);
    edit_->resize(300, 200);
    window_.show();
    // Showing the window and focusing the editor lets the simulated key clicks reach it.
    edit_->setFocus();
  }
  // A null string leaves that format out of the mime data, while QString("") still sets an empty
  // text.
  void SetClipboard(const QString& text, const QString& html = QString()) {
    auto* data = new QMimeData;
    if (!text.isNull()) data->setText(text);
    if (!html.isNull()) data->setHtml(html);
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(data);
  }
  // The menu as built now: each command's enabled state.
  std::map<int, bool> MenuStates() {
    // BuildContextMenu gives a menu the caller owns, so unique_ptr deletes it. Each action's data
    // holds its command id.
    std::unique_ptr<QMenu> menu(edit_->BuildContextMenu());
    std::map<int, bool> states;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) states[action->data().toInt()] = action->isEnabled();
    }
    return states;
  }
  QWidget window_;
  LabelRichEdit* edit_ = nullptr;
};

TEST_F(LabelRichEditTest, CtrlVPastesPlainTextAndAnEmptyClipboardChangesNothing) {
  edit_->SetText("Hello World");
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(6);
  cursor.setPosition(11, QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
  // The clipboard also offers HTML with bold, colour and a table, but only the plain text, tab
  // included, replaces the selected "World".
  SetClipboard("Label\tone", "<b style='color:red'>Label</b><table><tr><td>one</td></tr></table>");
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->Text(), "Hello Label\tone");
  // One undo step takes the paste back.
  edit_->RunCommand(LabelRichEdit::kUndo);
  EXPECT_EQ(edit_->Text(), "Hello World");

  edit_->SetText("kept");
  SetClipboard(QString(""));
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->Text(), "kept");
  QApplication::clipboard()->clear();
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->Text(), "kept");
  // Neither empty paste changed the text, and SetText leaves no undo step, so undo stays
  // unavailable.
  EXPECT_FALSE(edit_->document()->isUndoAvailable());
}

TEST_F(LabelRichEditTest, ContextMenuGreysWhatCannotBeDone) {
  using E = LabelRichEdit;
  edit_->SetText("abc");
  // With no selection, no clipboard text and no edit history, only Select all is enabled.
  QApplication::clipboard()->clear();
  EXPECT_EQ(MenuStates(), (std::map<int, bool>{{E::kUndo, false},
                                               {E::kCut, false},
                                               {E::kCopy, false},
                                               {E::kPaste, false},
                                               {E::kDelete, false},
                                               {E::kSelectAll, true}}));
  SetClipboard("x");
  edit_->RunCommand(E::kSelectAll);
  // Moving right drops the selection, so the Z is typed as a new edit and not over the selected
  // text; that edit gives undo something to take back.
  QTest::keyClick(edit_, Qt::Key_Right);  // drop the selection by moving
  QTest::keyClick(edit_, Qt::Key_Z);
  edit_->selectAll();
  EXPECT_EQ(MenuStates(), (std::map<int, bool>{{E::kUndo, true},
                                               {E::kCut, true},
                                               {E::kCopy, true},
                                               {E::kPaste, true},
                                               {E::kDelete, true},
                                               {E::kSelectAll, true}}));
  edit_->RunCommand(E::kDelete);
  EXPECT_EQ(edit_->Text(), "");
  // Paste takes the "x" set on the clipboard above.
  edit_->RunCommand(E::kPaste);
  EXPECT_EQ(edit_->Text(), "x");
}

TEST_F(LabelRichEditTest, RightClickShowsTheMenuAndRunsTheChoice) {
  edit_->SetText("abc def");
  QStringList items;
  // The timer fires while the right-click's menu is open. It records the item texts and triggers
  // Select all, found by its object name.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) items << action->text();
    }
    QAction* select_all = menu->findChild<QAction*>("32794");
    ASSERT_NE(select_all, nullptr);
    menu->setActiveAction(select_all);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // The checks after the click rely on the menu having run and closed within it.
  QTest::mouseClick(edit_->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(items, (QStringList{"Undo", "Cut", "Copy", "Paste", "Delete", "Select all"}));
  EXPECT_EQ(edit_->textCursor().selectedText(), "abc def");
}

TEST_F(LabelRichEditTest, DisabledShowsGrey) {
  edit_->Enable(false);
  EXPECT_FALSE(edit_->isEnabled());
  // A disabled editor uses a fixed grey base, 0xDCDCDC.
  EXPECT_EQ(edit_->palette().color(QPalette::Disabled, QPalette::Base), QColor(0xDC, 0xDC, 0xDC));
  edit_->Enable(true);
  EXPECT_TRUE(edit_->isEnabled());
  // Enabling it again restores the application's own base colour.
  EXPECT_EQ(edit_->palette().color(QPalette::Active, QPalette::Base),
            QApplication::palette(edit_).color(QPalette::Active, QPalette::Base));
}

TEST_F(LabelRichEditTest, UntouchedTextGivesBackItsBytes) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case mixes line ends or encodings that must survive SetText and Text unchanged while the
  // text is not edited.
  const Case cases[] = {
      {"CR LF line ends", "From:\r\nAcme Ltd\r\n"},
      {"Windows-1252 letters",
       "M\xFCller\r\nStra\xDF"
       "e 5"},
      {"non-breaking spaces, UTF-8 and Windows-1252", "10\xC2\xA0kg\n20\xA0kg"},
      {"a lone CR", "a\rb"},
      {"a tab and a line separator",
       "a\tb\xE2\x80\xA8"
       "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit_->SetText(c.bytes);
    EXPECT_EQ(edit_->Text(), c.bytes);
    // Typing and taking it back again is no change either.
    edit_->moveCursor(QTextCursor::End);
    // Typing x and taking it back leaves the document as it was, and the original bytes are still
    // given back.
    QTest::keyClicks(edit_, "x");
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_->Text(), c.bytes);
  }
}

TEST_F(LabelRichEditTest, EditedTextIsWhatItShowsInUtf8) {
  edit_->SetText("M\xFCller\r\n10\xA0kg");
  edit_->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit_, "!");
  // The non-breaking space stays one; only the encoding and line ends become ours.
  EXPECT_EQ(edit_->Text(), "M\xC3\xBCller\n10\xC2\xA0kg!");
}

TEST_F(LabelRichEditTest, LongLinesScrollInsteadOfWrapping) {
  const std::string line(200, 'W');
  edit_->SetText(line + "\nshort");
  // Processing events lets the layout and the scroll bar range update before they are checked.
  QApplication::processEvents();
  // Two lines as they print: each block is laid out as one line, and the box scrolls sideways.
  ASSERT_EQ(edit_->document()->blockCount(), 2);
  for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next())
    EXPECT_EQ(block.layout()->lineCount(), 1);
  EXPECT_TRUE(edit_->horizontalScrollBar()->isVisible());
  EXPECT_GT(edit_->horizontalScrollBar()->maximum(), 0);
}

TEST(TextStatic, MarkersChooseTheLayout) {
  struct Case {
    const char* text;
    TextStaticMode mode;
    std::string body;
    std::vector<std::string> lines;
  };
  // '#' gives one left-aligned line and '^' centred lines. Text with line breaks and no marker
  // gives left-aligned lines split on CR LF, and plain text gives one centred line. The
  // fixed-block marker is accepted as one byte or as the two-byte sequence shown.
  const Case cases[] = {
      {"", TextStaticMode::kEmpty, "", {}},
      {"#left", TextStaticMode::kLeftLine, "left", {}},
      {"^one\ntwo\n", TextStaticMode::kCenteredLines, "one\ntwo\n", {"one", "two"}},
      {"a\r\nb", TextStaticMode::kLeftLines, "a\r\nb", {"a", "b"}},
      {"\xAB"
       "m:\t1\n",
       TextStaticMode::kFixedBlock,
       "m:\t1\n",
       {}},
      {"\xC2\xAB"
       "m",
       TextStaticMode::kFixedBlock,
       "m",
       {}},
      {"plain", TextStaticMode::kCenteredLine, "plain", {}},
  };
  for (const Case& c : cases) {
    TextStaticLayout layout = LayoutTextStatic(c.text);
    EXPECT_EQ(layout.mode, c.mode) << c.text;
    EXPECT_EQ(layout.body, c.body) << c.text;
    EXPECT_EQ(layout.lines, c.lines) << c.text;
  }
  // The four pieces start at x 0, 65, 125 and 125; the third piece's text is kept whole.
  std::vector<TabPiece> pieces = SplitTabPieces("horz:\tleft\tmargin=1.00\tx");
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].x, 0);
  EXPECT_EQ(pieces[1].x, 65);
  EXPECT_EQ(pieces[2].x, 125);
  EXPECT_EQ(pieces[3].x, 125);
  EXPECT_EQ(pieces[2].text, "margin=1.00");
}

TEST(TextStatic, FaceAndPlacementOfTheText) {
  QWidget parent;
  auto* shown = new TextStatic("#abc", &parent);
  shown->resize(300, 40);
  parent.show();
  // The top-right corner shows the face colour 0xDCDCDC.
  EXPECT_EQ(Pixel(*shown, 299, 0), 0xDCDCDCu);
  QRect left = InkBox(*shown);
  ASSERT_FALSE(left.isEmpty());
  // Left-aligned ink starts within the first 8 pixels and ends well before the middle.
  EXPECT_LT(left.left(), 8);
  EXPECT_LT(left.right(), 100);

  shown->SetText("^ab\nabcdefgh");
  QRect centred = InkBox(*shown);
  ASSERT_FALSE(centred.isEmpty());
  // The two centred lines are centred together around 150,20, the middle of the 300 by 40 control.
  EXPECT_NEAR(centred.center().x(), 150, 4);
  EXPECT_NEAR(centred.center().y(), 20, 4);

  shown->SetText("");
  EXPECT_TRUE(InkBox(*shown).isEmpty());

  shown->SetText("text");
  shown->setEnabled(false);
  // Disabled, the face turns 0xB0B0B0, and the text is too light to count as ink.
  EXPECT_EQ(Pixel(*shown, 299, 0), 0xB0B0B0u);
  EXPECT_TRUE(InkBox(*shown).isEmpty());  // light text on the darker face
}

// Sends a mouse event to the widget at a position in its own coordinates.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  // A move event carries no button of its own; press and release use the left button. buttons
  // gives the buttons held during the event.
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                    Qt::NoModifier);
  // sendEvent delivers the event straight to the widget, without the window system.
  QApplication::sendEvent(widget, &event);
}

TEST(SplitterBar, DraggingMovesTheBarAndReportsOnceAtTheEnd) {
  QWidget owner;
  owner.resize(200, 100);
  auto* vertical = new SplitterBar(&owner, true);
  // A new bar is 3 by 3 at the origin; a vertical bar shows the horizontal resize cursor.
  EXPECT_EQ(vertical->geometry(), QRect(0, 0, 3, 3));
  EXPECT_EQ(vertical->cursor().shape(), Qt::SizeHorCursor);
  vertical->setGeometry(50, 0, 2, 100);
  owner.show();
  QSignalSpy moved(vertical, &SplitterBar::Moved);
  SendMouse(vertical, QEvent::MouseButtonPress, {0, 5}, Qt::LeftButton);
  EXPECT_TRUE(vertical->IsDragging());
  // The bar sits at 50, so local x 70 is owner x 120. The bar's left lands at 119, one pixel left
  // of the pointer, and Moved is not sent yet.
  SendMouse(vertical, QEvent::MouseMove, {70, 5}, Qt::LeftButton);  // owner x = 120
  EXPECT_EQ(vertical->geometry(), QRect(119, 0, 2, 100));
  EXPECT_EQ(moved.count(), 0);
  SendMouse(vertical, QEvent::MouseButtonRelease, {0, 5}, Qt::NoButton);
  EXPECT_FALSE(vertical->IsDragging());
  // Moved is sent once, on release, and carries the bar itself.
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(0).value<SplitterBar*>(), vertical);
  // Moving without a press does nothing.
  SendMouse(vertical, QEvent::MouseMove, {30, 5}, Qt::NoButton);
  EXPECT_EQ(vertical->geometry().left(), 119);

  auto* horizontal = new SplitterBar(&owner, false);
  EXPECT_EQ(horizontal->cursor().shape(), Qt::SizeVerCursor);
  horizontal->setGeometry(0, 40, 200, 2);
  SendMouse(horizontal, QEvent::MouseButtonPress, {10, 0}, Qt::LeftButton);
  // The bar sits at y 40, so local y -30 is owner y 10, and the top lands at 9 with the same
  // one-pixel offset.
  SendMouse(horizontal, QEvent::MouseMove, {10, -30}, Qt::LeftButton);
  EXPECT_EQ(horizontal->geometry(), QRect(0, 9, 200, 2));

  QImage bar = vertical->grab().toImage();
  // The bar is drawn as a white column followed by a black one.
  EXPECT_EQ(bar.pixel(0, 50) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(bar.pixel(1, 50) & 0xFFFFFF, 0u);
}

TEST(ButtonStrip, BuildsItsButtonsAndReportsCommands) {
  QWidget page;
  ButtonStrip strip(&page);
  const int ids[] = {1070, 1074, 1071, 1072, 1075, 1073};
  strip.CreateHorizontalStrip(&page, 10, 20, 14, 15, 277, ids);
  // Six 14-wide buttons take 20 pixels each, plus 8: 128 wide, and 15 + 8 = 23 high.
  EXPECT_EQ(strip.geometry(), QRect(10, 20, 6 * 20 + 8, 15 + 8));
  QSignalSpy commands(&strip, &ButtonStrip::Command);
  page.show();
  QTest::mouseClick(strip.Button(1072), Qt::LeftButton);
  ASSERT_EQ(commands.count(), 1);
  EXPECT_EQ(commands.at(0).at(0).toInt(), 1072);
  strip.EnableButton(1070, false);
  EXPECT_FALSE(strip.IsButtonEnabled(1070));
  EXPECT_TRUE(strip.IsButtonEnabled(1073));
  QTest::mouseClick(strip.Button(1070), Qt::LeftButton);
  // A disabled button sends no command, so the count stays 1.
  EXPECT_EQ(commands.count(), 1);
  // Each button shows its own image of the strip.
  QImage first = strip.Button(1070)->icon().pixmap(14, 15).toImage();
  QImage last = strip.Button(1073)->icon().pixmap(14, 15).toImage();
  EXPECT_FALSE(first.isNull());
  // Each button shows its own slice of the strip, so the first and the last images differ.
  EXPECT_NE(first, last);

  ButtonStrip column(&page);
  column.CreateVerticalStrip(&page, 0, 0, 17, 17, 281, ids);
  // In a column each 17-high button takes 23 pixels: 6 * 23 + 2 = 140 high and 23 wide, with the
  // buttons ordered from top to bottom.
  EXPECT_EQ(column.geometry(), QRect(0, 0, 17 + 6, 6 * 23 + 2));
  EXPECT_LT(column.Button(1070)->geometry().top(), column.Button(1073)->geometry().top());
}

// The memory bitmap takes the target's resolution, so hundredths of an inch on it are the
// target's; drawing lands in its own picture only.
TEST(MemDC, DrawsOffScreenAtTheTargetResolution) {
  QImage screen(50, 50, QImage::Format_RGB32);
  screen.fill(Qt::white);
  render::ImageDc target(&screen, 100, 100);
  MemDC memory(target, 300, 200);
  ASSERT_EQ(memory.Width(), 300);
  ASSERT_EQ(memory.Height(), 200);
  // The memory bitmap takes the target's 100 dots per inch, not its 50 by 50 size.
  EXPECT_EQ(memory.Dc().GetDeviceCaps(render::kLogPixelsX), 100);
  EXPECT_EQ(memory.Image().pixel(150, 100) & 0xFFFFFF, 0xFFFFFFu);
  memory.Dc().SetMapMode(render::kMmLoEnglish);
  // In LoEnglish a unit is a hundredth of an inch and y points up, so {0, 0, 100, -100} covers one
  // inch, 100 by 100 pixels at 100 dpi. The COLORREF 0x0000FF is red.
  EXPECT_TRUE(memory.Dc().FillRect({0, 0, 100, -100}, render::Brush::Solid(0x0000FF)));
  EXPECT_EQ(memory.Image().pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(memory.Image().pixel(150, 50) & 0xFFFFFF, 0xFFFFFFu);
  // Only the memory image changed; the target's own image is still white.
  EXPECT_EQ(screen.pixel(25, 25) & 0xFFFFFF, 0xFFFFFFu);

  MemDC empty(target, 0, 10);
  EXPECT_TRUE(empty.Image().isNull());
  // A zero width gives a null image, and drawing on it fails.
  EXPECT_FALSE(empty.Dc().FillRect({0, 0, 5, 5}, render::Brush::Solid(0)));
}

}  // namespace
}  // namespace vellumora::controls
