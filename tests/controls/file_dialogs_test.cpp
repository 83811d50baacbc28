/*
 * Tests the file-dialog helpers: turning pipe-separated filter strings into Qt name filters,
 * taking a path's extension, and the dialogs run through `QtFileDialogService`. Each modal test
 * gives a driver a callback that receives the shown dialog, inspects or edits its child widgets by
 * Qt's object names, then accepts or rejects it, after which the test checks the
 * `FileDialogResult` that `Run` returned. The image-open tests write real and broken bitmaps into
 * a temporary folder in `SetUp` and follow the preview as the typed name changes. The scripted
 * service is checked for answering queued expectations in order and for reporting both unexpected
 * and never-used requests.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/FileNames.h"
#include "controls/HookFileDialog.h"
#include "controls/ImageOpenDialog.h"
#include "controls/NewProjectFileDialog.h"
#include "controls/QtFileDialogService.h"
#include "controls/ScriptedFileDialogService.h"
#include "controls/TextStatic.h"
#include "controls/WindowPlacement.h"
#include "support/BmpFixture.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::controls {
namespace {

// Only the part after the last separator counts, with either slash: a dot in a folder name gives
// nothing, a name that starts with a dot yields the rest as its extension, a trailing dot gives an
// empty extension, and the case is kept.
TEST(FileNames, ExtensionOfTheLastComponentOnly) {
  struct Case {
    const char* path;
    const char* extension;
  };
  const Case cases[] = {
      {"C:\\labels.v2\\sheet", ""},
      {"/home/a.b/sheet", ""},
      {"/home/a/.vqs", "vqs"},
      {"/home/a/b.tar.gz", "gz"},
      {"name", ""},
      {"dir\\name.VQM", "VQM"},
      {"name.", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExtensionOf(c.path), c.extension) << c.path;
}

// Each description/pattern pair becomes one Qt filter: patterns split on ';' are joined with
// spaces, `*.*` becomes `*`, a description already holding the pattern list in parentheses has
// that list rewritten, one without it gets the list appended, and other parentheses such as
// "(plain)" are left as text.
TEST(FileNames, FiltersInQtForm) {
  struct Case {
    const char* filter;
    QStringList qt;
  };
  const Case cases[] = {
      {"single file (*.vqs)|*.vqs|all file (*.*)|*.*||", {"single file (*.vqs)", "all file (*)"}},
      {"multiple file or data (*.vqm;*.vqmd)|*.vqm;*.vqmd|multiple record data (*.vqmd)|*.vqmd||",
       {"multiple file or data (*.vqm *.vqmd)", "multiple record data (*.vqmd)"}},
      {"Bitmap|*.bmp;*.dib||", {"Bitmap (*.bmp *.dib)"}},
      {"Text (plain)|*.txt||", {"Text (plain) (*.txt)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.qt) << c.filter;
}

// Looks up the button box by its object name and prefers Save over Open; returns null when the
// dialog has no such box.
QPushButton* AcceptButton(QWidget* dialog) {
  auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
  if (box == nullptr) return nullptr;
  QPushButton* button = box->button(QDialogButtonBox::Save);
  return button != nullptr ? button : box->button(QDialogButtonBox::Open);
}

// The request names no file, so the dialog starts in the temporary folder with only a default
// extension to add.
FileDialogRequest NewProjectRequest(const testing::TempDir& folder) {
  FileDialogRequest request;
  request.kind = FileDialogKind::kNewProject;
  request.title = "New single project";
  request.filter = "single file (*.vqs)|*.vqs|all file (*.*)|*.*||";
  request.default_extension = "vqs";
  request.initial_folder = folder.path().string();
  return request;
}

// The New command's dialog: the three boxes start ticked, the user's choice comes back with the
// path, and the default extension is added to a bare name.
TEST(NewProjectFileDialog, ChoicesComeBackWithThePath) {
  testing::TempDir folder;
  QWidget owner;
  owner.setGeometry(100, 80, 500, 400);
  owner.show();
  QtFileDialogService service(&owner, nullptr);
  QStringList filters;
  QRect placed, expected;
  testing::ModalDriver driver([&](QWidget* modal) {
    auto* dialog = qobject_cast<NewProjectFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    placed = dialog->frameGeometry();
    util::Rect where =
        PlaceOverOwner(FrameRectOf(dialog), FrameRectOf(&owner), DesktopRectFor(&owner));
    expected = QRect(where.left, where.top, where.Width(), where.Height());
    EXPECT_TRUE(dialog->UseBorder()->isChecked());
    EXPECT_TRUE(dialog->UseImage()->isChecked());
    EXPECT_TRUE(dialog->UseBackground()->isChecked());
    dialog->UseImage()->setChecked(false);
    // A bare name: the accepted path must come back as "labels.vqs", showing that the default
    // extension is added.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("labels");
    AcceptButton(dialog)->click();
  });
  FileDialogResult result = service.Run(NewProjectRequest(folder));
  ASSERT_TRUE(driver.Appeared());
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(result.path, folder.File("labels.vqs"));
  EXPECT_EQ(result.folder, folder.path().string());
  EXPECT_EQ(result.file_name, "labels.vqs");
  // The first filter, which is left selected, reports as 1.
  EXPECT_EQ(result.filter_index, 1);
  // Only the image box was unticked, so only the middle choice comes back false.
  EXPECT_EQ(result.choices, (NewProjectChoices{true, false, true}));
  EXPECT_EQ(filters, (QStringList{"single file (*.vqs)", "all file (*)"}));
  EXPECT_EQ(placed.topLeft(), expected.topLeft());
}

TEST(NewProjectFileDialog, CancelledGivesNothing) {
  testing::TempDir folder;
  QtFileDialogService service(nullptr, nullptr);
  testing::ModalDriver driver([](QWidget* modal) {
    auto* dialog = qobject_cast<NewProjectFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // A name is typed and a box unticked before rejecting, so the empty result shows that nothing
    // entered survives a cancel.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("labels");
    dialog->UseBorder()->setChecked(false);
    dialog->reject();
  });
  FileDialogResult result = service.Run(NewProjectRequest(folder));
  ASSERT_TRUE(driver.Appeared());
  EXPECT_FALSE(result.accepted);
  EXPECT_TRUE(result.path.empty());
}

// With no folder of its own, a dialog opened while the working folder is the program's (the
// program started as ./vellumora there) starts in the home folder, whose files are accepted.
TEST(HookFileDialog, NeverStartsInTheProgramFolder) {
  testing::TempProgramFolder program;
  testing::TempDir home;
  // HOME and the working folder are saved here and restored before the check, so that a failing
  // expectation cannot leave them changed for later tests.
  const QByteArray old_home = qgetenv("HOME");
  const QString old_current = QDir::currentPath();
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  QString started_in;
  QDir::setCurrent(QString::fromStdString(program.Path().string()));
  {
    FileDialogRequest request;
    request.kind = FileDialogKind::kNewProject;
    // The request gives no initial folder, so the starting folder is chosen by the dialog itself;
    // the inner scope destroys the dialog before the environment is restored.
    HookFileDialog dialog(nullptr, request);
    started_in = dialog.directory().absolutePath();
  }
  QDir::setCurrent(old_current);
  qputenv("HOME", old_home);
  EXPECT_EQ(started_in.toStdString(), home.path().string());
}

class ImageOpenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BmpFields wide;
    wide.width = 200;
    wide.height = 100;
    wide.bit_count = 24;
    // Blue, green, red bytes: pure red pixels.
    testing::WriteFileBytes(folder_.File("wide.bmp"), testing::MakeBmp(wide, [](int, int byte) {
                              return static_cast<uint8_t>(byte % 3 == 2 ? 255 : 0);
                            }));
    testing::BmpFields tall;
    tall.width = 1000;
    tall.height = 2000;
    tall.bit_count = 8;
    // An 8-bit image with a full 256-entry palette, whose size line must report the colour count
    // rather than a bit depth.
    tall.clr_used = 256;
    testing::WriteFileBytes(folder_.File("tall.bmp"), testing::MakeBmp(tall));
    std::string cut = testing::MakeBmp(wide);
    // The first half of a valid bitmap, so the header reads correctly but the pixel data runs
    // short.
    cut.resize(cut.size() / 2);
    testing::WriteFileBytes(folder_.File("cut.bmp"), cut);
    testing::WriteFileBytes(folder_.File("notes.bmp"), "These are notes, not a bitmap at all.\n");
  }
  // The request carries no help topic; the topic expected later comes from the image dialog
  // itself.
  FileDialogRequest Request() const {
    FileDialogRequest request;
    request.kind = FileDialogKind::kOpenImage;
    request.title = "Open bitmap file";
    request.filter = "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*||";
    request.initial_folder = folder_.path().string();
    return request;
  }
  testing::TempDir folder_;
};

// Records each help topic it is asked for, so the test can check that the Help button asked for
// exactly one.
struct RecordingHelp : util::HelpService {
  void ShowTopic(const std::string& topic) override { topics.push_back(topic); }
  std::vector<std::string> topics;
};

TEST_F(ImageOpenDialogTest, PreviewFollowsTheChosenFile) {
  RecordingHelp help;
  QtFileDialogService service(nullptr, &help);
  testing::ModalDriver driver([&](QWidget* modal) {
    auto* dialog = qobject_cast<ImageOpenDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);

    name->setText("wide.bmp");
    EXPECT_TRUE(dialog->HasBitmap());
    // Both size lines work out to 100 pixels per inch: 200 px is 2 in, or 50.80 mm, and 1000 px is
    // 254.00 mm; a 200 by 100 image fits the preview at 100%.
    EXPECT_EQ(dialog->SizeLine()->Text(),
              "Size : (200 x 100) pixels or (50.80 mm x 25.40 mm),  color=24 bits, display : "
              "100.00%");
    QWidget* preview = dialog->PreviewArea();
    QImage shown = preview->grab().toImage();
    QPoint centre = preview->rect().center();
    EXPECT_EQ(shown.pixel(centre) & 0xFFFFFF, 0xFF0000u);  // drawn unscaled in the middle
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0u);           // the black frame corner
    // Choosing the file that is already shown must use the loaded bitmap; the load counter stays
    // the same.
    int loads = dialog->LoadCount();
    dialog->PreviewFile(QString::fromStdString(folder_.File("wide.bmp")));
    EXPECT_EQ(dialog->LoadCount(), loads);  // the same file is not read again

    name->setText("tall.bmp");
    std::string line = dialog->SizeLine()->Text();
    EXPECT_EQ(line.rfind("Size : (1000 x 2000) pixels or (254.00 mm x 508.00 mm),  color=256  , "
                         "display : ",
                         0),
              0u)
        << line;
    // The zoom percent of the 2000-pixel-tall image depends on the preview's size, so only its
    // range is checked: it must be scaled down but still shown.
    double percent = std::stod(line.substr(line.rfind(": ") + 2));
    EXPECT_GT(percent, 0.0);
    EXPECT_LT(percent, 100.0);

    // A text file, a truncated bitmap and a file that does not exist must all give the same
    // message and clear the loaded bitmap.
    for (const char* bad : {"notes.bmp", "cut.bmp", "missing.bmp"}) {
      name->setText(bad);
      EXPECT_FALSE(dialog->HasBitmap()) << bad;
      EXPECT_EQ(dialog->SizeLine()->Text(), "can not open the file") << bad;
    }
    QImage empty = preview->grab().toImage();
    // After a failed load the preview centre shows only the widget's window colour, with no
    // leftover image.
    EXPECT_EQ(empty.pixel(centre) & 0xFFFFFF,
              preview->palette().color(QPalette::Window).rgb() & 0xFFFFFFu);

    // Help is clicked before accepting, so the recorded topic shows that the dialog asked for its
    // own page.
    QTest::mouseClick(dialog->findChild<QPushButton*>("helpButton"), Qt::LeftButton);
    name->setText("wide.bmp");
    AcceptButton(dialog)->click();
  });
  FileDialogResult result = service.Run(Request());
  ASSERT_TRUE(driver.Appeared());
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(result.path, folder_.File("wide.bmp"));
  EXPECT_EQ(help.topics, (std::vector<std::string>{"property/common/image/user.htm"}));
}

// Expectations are consumed in the order queued; `ExpectChoose` splits its path into folder and
// file name and returns the given choices.
TEST(ScriptedFileDialogService, AnswersInOrderAndReportsSurprises) {
  ScriptedFileDialogService script;
  script.ExpectChoose(FileDialogKind::kNewProject, "/tmp/x/new.vqs", {false, true, true});
  script.ExpectCancel(FileDialogKind::kOpen);
  FileDialogRequest request;
  request.kind = FileDialogKind::kNewProject;
  FileDialogResult chosen = script.Run(request);
  EXPECT_TRUE(chosen.accepted);
  EXPECT_EQ(chosen.folder, "/tmp/x");
  EXPECT_EQ(chosen.file_name, "new.vqs");
  EXPECT_EQ(chosen.choices, (NewProjectChoices{false, true, true}));
  request.kind = FileDialogKind::kOpen;
  EXPECT_FALSE(script.Run(request).accepted);
  EXPECT_TRUE(script.Done());

  request.kind = FileDialogKind::kSave;
  // A request with no matching expectation is answered as cancelled and noted for `Done`.
  EXPECT_FALSE(script.Run(request).accepted);  // nobody expected it
  script.ExpectCancel(FileDialogKind::kOpenImage);
  std::string why;
  EXPECT_FALSE(script.Done(&why));
  EXPECT_NE(why.find("unexpected save dialog"), std::string::npos) << why;
  // `Done` reports both faults at once: the unexpected save request and the open-image expectation
  // that was never used.
  EXPECT_NE(why.find("open image dialog never shown"), std::string::npos) << why;
  // Every request is recorded, the unexpected one included.
  EXPECT_EQ(script.Requests().size(), 3u);
}

}  // namespace
}  // namespace vellumora::controls
