// Shows every custom control and dialog of the controls and tools libraries and saves one
// screenshot of each into a folder, for people to look at (fonts differ between machines, so
// nothing here is compared). Run by tests/screenshots/take-dialog-screenshots.sh under Xvfb.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/ButtonStrip.h"
#include "controls/DlgGeneralOptions.h"
#include "controls/DlgPreviewLooking.h"
#include "controls/HideButton.h"
#include "controls/ImageOpenDialog.h"
#include "controls/KeyEdit.h"
#include "controls/LabelRichEdit.h"
#include "controls/MemDC.h"
#include "controls/NewProjectFileDialog.h"
#include "controls/SplitterBar.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/ZorderPopup.h"
#include "model/CommonProps.h"
#include "render/dc/GdiConstants.h"
#include "render/dc/ImageDc.h"
#include "settings/AppOptions.h"
#include "support/ShotRegistry.h"
#include "support/WindowShots.h"
#include "tools/unit_converter/DlgUnitExchange.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;

// Set in main() once the output folder is known.
vellumora::testing::WindowShooter* shooter = nullptr;

// Uses the global shooter, which main() sets before any shot is taken; names are read as Latin-1.
void Shoot(QWidget* window, const char* name) { shooter->Shoot(window, QString::fromLatin1(name)); }

// Reparents control into a group box captioned text, so that the box's layout holds it; the
// returned box belongs to parent.
QWidget* Labelled(const char* text, QWidget* control, QWidget* parent) {
  auto* box = new QGroupBox(QString::fromLatin1(text), parent);
  auto* layout = new QVBoxLayout(box);
  control->setParent(box);
  layout->addWidget(control);
  return box;
}

// Builds one window with a grid of captioned panels, each showing controls in several states, and
// saves a single screenshot of it. The buttons panel spans both columns of row 0, text statics and
// edits share row 1, and strips and the MemDC picture share row 2.
void ShootControls() {
  QWidget window;
  window.setWindowTitle("Custom controls");
  auto* grid = new QGridLayout(&window);

  auto* buttons = new QWidget(&window);
  auto* row = new QHBoxLayout(buttons);
  // One button per listed id; the panel caption marks 4242 as unknown, so the last button shows
  // how an id without a picture looks.
  for (int id : {137, 139, 190, 246, 250, 258, 264, 271, 288, 297, 300, 303, 309,
                 315, 330, 339, 344, 347, 350, 353, 356, 361, 364, 367, 4242}) {
    row->addWidget(new controls::TipBitmapButton(id, "tip", buttons));
  }
  // The same id appears twice more, so the pressed and disabled looks sit beside the normal one.
  auto* pressed = new controls::TipBitmapButton(288, "pressed", buttons);
  pressed->setDown(true);
  auto* disabled = new controls::TipBitmapButton(288, "disabled", buttons);
  disabled->setEnabled(false);
  row->addWidget(pressed);
  row->addWidget(disabled);
  auto* hide = new controls::HideButton(buttons);
  hide->setFixedSize(30, 20);
  row->addWidget(new QLabel("Hide:", buttons));
  row->addWidget(hide);
  grid->addWidget(
      Labelled("TipBitmapButton (normal, pressed, disabled; 4242 is unknown)", buttons, &window), 0,
      0, 1, 2);

  auto* statics = new QWidget(&window);
  auto* column = new QVBoxLayout(statics);
  // One text per marker, as the panel caption says, plus an empty string.
  const char* texts[] = {"centred single line",
                         "#left aligned after the marker",
                         "^centred lines\nline two, longer than the first\nthree",
                         "horz:\tleft\tmargin=1.00\nvert:\tmiddle\nLine-gap:\t0.00",
                         "\xAB"
                         "margin-left: 10.00,\tmargin-top  : 12.00\n"
                         "place-width: 63.50,\tlabel-height: 38.10\n",
                         ""};
  for (const char* text : texts) {
    auto* shown = new controls::TextStatic(text, statics);
    // A text with a newline is 64 pixels tall and one without is 22, so the empty string gets 22.
    shown->setFixedSize(360, std::string(text).find('\n') != std::string::npos ? 64 : 22);
    column->addWidget(shown);
  }
  auto* off = new controls::TextStatic("disabled text", statics);
  off->setFixedSize(360, 22);
  off->setEnabled(false);
  column->addWidget(off);
  grid->addWidget(Labelled("TextStatic (each marker, empty, disabled)", statics, &window), 1, 0);

  auto* edits = new QWidget(&window);
  auto* edit_column = new QVBoxLayout(edits);
  auto* key = new controls::KeyEdit(edits);
  key->setText("12");
  edit_column->addWidget(key);
  auto* rich = new controls::LabelRichEdit(edits);
  rich->SetText("From:\nVellumora Label Works\n27 Mill Lane, Riverside");
  rich->setFixedHeight(70);
  edit_column->addWidget(rich);
  auto* rich_off = new controls::LabelRichEdit(edits);
  rich_off->SetText("disabled label text");
  rich_off->setFixedHeight(40);
  rich_off->Enable(false);
  edit_column->addWidget(rich_off);
  grid->addWidget(Labelled("KeyEdit, LabelRichEdit (enabled, disabled)", edits, &window), 1, 1);

  auto* strips = new QWidget(&window);
  // The strips and splitters inside are placed by coordinates rather than by a layout, so the
  // panel is given a fixed size to hold them.
  strips->setFixedSize(360, 170);
  // All three strips get the same six ids and differ in position, orientation and the other
  // numbers passed.
  const int ids[] = {1070, 1074, 1071, 1072, 1075, 1073};
  auto* records = new controls::ButtonStrip(strips);
  records->CreateHorizontalStrip(strips, 0, 0, 14, 15, 277, ids);
  records->EnableButton(1070, false);
  records->EnableButton(1074, false);
  auto* pages = new controls::ButtonStrip(strips);
  pages->CreateHorizontalStrip(strips, 0, 40, 10, 15, 342, ids);
  auto* moves = new controls::ButtonStrip(strips);
  moves->CreateVerticalStrip(strips, 200, 0, 17, 17, 281, ids);
  auto* vertical = new controls::SplitterBar(strips, true);
  vertical->setGeometry(280, 0, 2, 160);
  auto* horizontal = new controls::SplitterBar(strips, false);
  horizontal->setGeometry(0, 100, 180, 2);
  grid->addWidget(Labelled("ButtonStrip (277, 342, 281), SplitterBar", strips, &window), 2, 0);

  // A picture drawn off screen through the device context, shown in a label.
  QImage screen(1, 1, QImage::Format_RGB32);
  // The 1x1 image only backs the device context handed to MemDC; the label shows memory.Image().
  render::ImageDc screen_dc(&screen, 100, 100);
  controls::MemDC memory(screen_dc, 200, 120);
  memory.Dc().FillRect({10, 10, 190, 110}, render::Brush::Solid(0xDFD8A0));
  memory.Dc().Ellipse(40, 20, 160, 100);
  memory.Dc().TextOut(70, 52, "MemDC");
  auto* picture = new QLabel(&window);
  picture->setPixmap(QPixmap::fromImage(memory.Image()));
  grid->addWidget(Labelled("MemDC", picture, &window), 2, 1);
  Shoot(&window, "custom-controls");
}

// Opens a ZorderPopup on a page arranged like a project page, with common properties at selected
// item 3 and a used border, and shoots the page while the popup is up.
void ShootZorderPopup() {
  QWidget page;
  page.setWindowTitle("ZorderPopup");
  page.resize(520, 300);
  // As on a project page: the list drops under the common caption and reaches the summary.
  auto* anchor1 = new controls::TextStatic("Image 2", &page);
  anchor1->setGeometry(20, 20, 70, 22);
  auto* anchor2 = new controls::TextStatic("summary", &page);
  anchor2->setGeometry(440, 20, 60, 22);
  auto* pick = new controls::TipBitmapButton(330, "Select a property for editing", &page);
  pick->move(440, 50);
  model::CommonProps common;
  common.selected_item = 3;
  common.border.used = 1;
  auto* popup = new controls::ZorderPopup(&page);
  popup->Create(&page, anchor1, anchor2, &common);
  page.show();
  popup->Show();
  Shoot(&page, "zorder-popup");
  // Lets go of any mouse grab the shown popup holds, so that windows shot after it still get mouse
  // input.
  popup->releaseMouse();
}

// Each dialog lives in its own block, so it is destroyed before the next one is made. All dialogs
// share one set of options with paper, edge and border values filled in, and the file dialogs open
// in the scratch folder.
void ShootDialogs(const std::filesystem::path& scratch) {
  settings::AppOptions options;
  options.PaperColor = 0xFFFFFF;
  options.EdgeColor = 0xFF0000;
  options.EdgeThickness = 2;
  options.FalseBorderThickness = 1;
  {
    controls::DlgGeneralOptions dialog(options, {});
    Shoot(&dialog, "general-options");
  }
  {
    controls::DlgPreviewLooking dialog(options, {});
    Shoot(&dialog, "preview-looking");
  }
  {
    // Controls are found by their object names; a value is typed and two buttons are clicked, so
    // the shot shows the dialog after input rather than blank.
    tools::DlgUnitExchange dialog({});
    dialog.findChild<QLineEdit*>("1089")->setText("1");
    dialog.findChild<QAbstractButton*>("1360")->click();
    dialog.findChild<QAbstractButton*>("1090")->click();
    Shoot(&dialog, "unit-exchange");
  }
  // One request is reused across both file dialogs: each block overwrites kind, title and filter,
  // while initial_folder stays the same.
  controls::FileDialogRequest request;
  request.initial_folder = scratch.string();
  {
    request.kind = controls::FileDialogKind::kNewProject;
    request.title = "New single project";
    request.filter = "single file (*.vqs)|*.vqs|all file (*.*)|*.*||";
    controls::NewProjectFileDialog dialog(nullptr, request);
    dialog.UseImage()->setChecked(false);
    Shoot(&dialog, "new-project-file-dialog");
  }
  {
    request.kind = controls::FileDialogKind::kOpenImage;
    request.title = "Open bitmap file";
    request.filter = "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*||";
    controls::ImageOpenDialog dialog(nullptr, request, nullptr);
    // Previews the bitmap that main() wrote into scratch before any dialog was shot.
    dialog.PreviewFile(QString::fromStdString((scratch / "sample.bmp").string()));
    Shoot(&dialog, "image-open-dialog");
  }
}

// A 24-bit bitmap with a colour gradient for the image preview.
void WriteSampleBitmap(const std::filesystem::path& path) {
  // Red rises across the 320 columns as x*255/320 (column 319 gives 254), green equals the row (0
  // to 199), and blue stays at 160.
  QImage image(320, 200, QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 255 / 320, y, 160));
  }
  image.save(QString::fromStdString(path.string()), "BMP");
}

}  // namespace

// Takes exactly one argument, the output folder. It returns 2 on wrong usage, 1 if any screenshot
// could not be saved, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  vellumora::testing::WindowShooter window_shooter(QString::fromLocal8Bit(argv[1]));
  shooter = &window_shooter;

  // A scratch program folder: the shipped pictures, and no settings file to write into.
  std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("vellumora-shots-" + std::to_string(getpid()));
  // The scratch folder's name carries the process id, so that separate runs do not share it. Its
  // program subfolder holds only a link to the build's bin when VELLUMORA_PROGRAM_DIR is set, and
  // never a settings file.
  std::filesystem::create_directories(scratch / "program");
  const char* program = std::getenv("VELLUMORA_PROGRAM_DIR");
  if (program != nullptr) {
    std::filesystem::create_directory_symlink(std::filesystem::path(program) / "bin",
                                              scratch / "program" / "bin");
  }
  // Set before any control or dialog is created, so that everything built afterwards sees the
  // scratch program folder.
  vellumora::util::SetModuleDirectoryForTesting((scratch / "program").string());
  // Written before ShootDialogs, whose image-open dialog previews it.
  WriteSampleBitmap(scratch / "sample.bmp");

  ShootControls();
  ShootZorderPopup();
  ShootDialogs(scratch);
  // Registered shots run last, sorted by name, through the same shooter, so their save failures
  // also count toward the exit code.
  vellumora::testing::ShotContext context{window_shooter, QString::fromLocal8Bit(argv[1]), scratch};
  vellumora::testing::RunRegisteredShots(context);

  // remove_all deletes the bin symlink itself, not the build folder it points to.
  std::filesystem::remove_all(scratch);
  return window_shooter.Failures() == 0 ? 0 : 1;
}
