/*
 * Shows the printer and paper setup dialog, which edits the program's printer settings through
 * PrinterSetupLogic. The constructor builds the groups of controls and connects them, then fills
 * them from PrinterSetupLogic::Show. ReadForm collects the controls back into a PrinterSetupForm.
 * Apply and PrintLines both pass that form to PrinterSetupLogic::Read, which either refuses it
 * with a message or writes it into a settings record. Apply stores that record in the shared list;
 * PrintLines uses it only for one test page. The widgets hold no state of their own beyond what
 * ShowForm put there and the user typed.
 */
#include "tools/printer_setup/DlgSetupPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/ControlValues.h"
#include "controls/TextStatic.h"
#include "render/printjob/TestPage.h"

namespace vellumora::tools {
namespace {

using Logic = PrinterSetupLogic;

// A narrow line edit, tagged with its control id, for the millimetre values.
QLineEdit* NumberEdit(QWidget* parent, int id) {
  auto* edit = new QLineEdit(parent);
  controls::SetControlId(edit, id);
  edit->setMaximumWidth(90);
  return edit;
}

// The text is read as UTF-8, and the button is tagged with its control id.
QPushButton* Button(const char* text, int id, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  controls::SetControlId(button, id);
  return button;
}

}  // namespace

DlgSetupPrinter::DlgSetupPrinter(render::PrinterList& printers,
                                 const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, Logic::kHelpTopic), printers_(printers) {
  setWindowTitle(QString::fromUtf8(Logic::kCaption));

  auto* printer_box = new QGroupBox("Printer", this);
  printer_ = new QComboBox(printer_box);
  controls::SetControlId(printer_, Logic::kPrinterId);
  printer_->setMinimumWidth(420);
  printer_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  status_ = new controls::TextStatic(printer_box);
  controls::SetControlId(status_, Logic::kStatusId);
  auto* printer_rows = new QGridLayout(printer_box);
  printer_rows->addWidget(new QLabel("Name", printer_box), 0, 0);
  printer_rows->addWidget(printer_, 0, 1);
  printer_rows->addWidget(new QLabel("Status", printer_box), 1, 0);
  printer_rows->addWidget(status_, 1, 1);
  printer_rows->setColumnStretch(1, 1);

  auto* paper_box = new QGroupBox("Paper", this);
  paper_ = new QComboBox(paper_box);
  controls::SetControlId(paper_, Logic::kPaperId);
  // The entries are added in the order of kStandardPapers, so a combo index is the same as a
  // paper_selection index.
  for (const std::string& entry : Logic::PaperEntries())
    paper_->addItem(QString::fromStdString(entry));
  custom_ = new QCheckBox("Custom size", paper_box);
  controls::SetControlId(custom_, Logic::kCustomId);
  custom_width_ = NumberEdit(paper_box, Logic::kCustomWidthId);
  custom_height_ = NumberEdit(paper_box, Logic::kCustomHeightId);
  auto* paper_rows = new QGridLayout(paper_box);
  paper_rows->addWidget(new QLabel("Standard", paper_box), 0, 0);
  paper_rows->addWidget(paper_, 0, 1, 1, 4);
  paper_rows->addWidget(custom_, 1, 0, 1, 4);
  paper_rows->addWidget(new QLabel("Width (mm)", paper_box), 2, 0);
  paper_rows->addWidget(custom_width_, 2, 1);
  paper_rows->addWidget(new QLabel("Height (mm)", paper_box), 2, 2);
  paper_rows->addWidget(custom_height_, 2, 3);
  paper_rows->setColumnStretch(4, 1);

  auto* edges_box = new QGroupBox("Unprintable area (mm)", this);
  edge_left_ = NumberEdit(edges_box, Logic::kEdgeLeftId);
  edge_top_ = NumberEdit(edges_box, Logic::kEdgeTopId);
  edge_right_ = NumberEdit(edges_box, Logic::kEdgeRightId);
  edge_bottom_ = NumberEdit(edges_box, Logic::kEdgeBottomId);
  auto* edge_rows = new QGridLayout(edges_box);
  edge_rows->addWidget(new QLabel("Left-margin", edges_box), 0, 0);
  edge_rows->addWidget(edge_left_, 0, 1);
  edge_rows->addWidget(new QLabel("Top-margin", edges_box), 0, 2);
  edge_rows->addWidget(edge_top_, 0, 3);
  edge_rows->addWidget(new QLabel("Right-margin", edges_box), 1, 0);
  edge_rows->addWidget(edge_right_, 1, 1);
  edge_rows->addWidget(new QLabel("Bottom-margin", edges_box), 1, 2);
  edge_rows->addWidget(edge_bottom_, 1, 3);

  auto* check_box = new QGroupBox("Calibration (mm)", this);
  measured_width_ = NumberEdit(check_box, Logic::kMeasuredWidthId);
  measured_height_ = NumberEdit(check_box, Logic::kMeasuredHeightId);
  auto* check_rows = new QGridLayout(check_box);
  check_rows->addWidget(new QLabel("Check width", check_box), 0, 0);
  check_rows->addWidget(measured_width_, 0, 1);
  check_rows->addWidget(new QLabel("(about 177.80)", check_box), 0, 2);
  check_rows->addWidget(new QLabel("Check height", check_box), 1, 0);
  check_rows->addWidget(measured_height_, 1, 1);
  check_rows->addWidget(new QLabel("(about 254.00)", check_box), 1, 2);

  QPushButton* print_lines = Button("Print\nlines", Logic::kPrintLinesId, this);
  print_lines->setMinimumHeight(44);
  QPushButton* apply = Button("Apply", Logic::kApplyId, this);
  QPushButton* cancel = Button("Cancel", Logic::kCancelId, this);
  connect(print_lines, &QPushButton::clicked, this, &DlgSetupPrinter::PrintLines);
  connect(apply, &QPushButton::clicked, this, &DlgSetupPrinter::Apply);
  // Cancel closes without writing anything to the printer list.
  connect(cancel, &QPushButton::clicked, this, &DlgSetupPrinter::reject);
  // Turning custom size on or off switches which paper controls are enabled.
  connect(custom_, &QCheckBox::toggled, this, &DlgSetupPrinter::UpdateControls);
  // These connections are made before ShowForm runs, so filling the printer combo already
  // refreshes the status through ShowStatus.
  connect(printer_, &QComboBox::currentIndexChanged, this, &DlgSetupPrinter::ShowStatus);

  auto* measures = new QHBoxLayout();
  measures->addWidget(edges_box);
  measures->addWidget(check_box);
  measures->addWidget(print_lines);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printer_box);
  layout->addWidget(paper_box);
  layout->addLayout(measures);
  layout->addLayout(buttons);

  // Runs last, once every control it writes exists and is connected.
  ShowForm(Logic::Show(printers_));
}

void DlgSetupPrinter::ShowForm(const PrinterSetupForm& form) {
  // The display lines are kept so that ReadForm can map the chosen index back to the text that
  // Read stores as the printer name.
  printer_lines_ = form.printer_lines;
  printer_->clear();
  for (const std::string& line : form.printer_lines)
    printer_->addItem(QString::fromStdString(line));
  // An index of -1, when no queue is found, leaves the combo with no current item.
  printer_->setCurrentIndex(form.printer_index);
  paper_->setCurrentIndex(form.paper_index);
  custom_->setChecked(form.use_custom);
  controls::SetControlDouble(custom_width_, form.custom_width);
  controls::SetControlDouble(custom_height_, form.custom_height);
  controls::SetControlDoubles4({edge_left_, edge_top_, edge_right_, edge_bottom_},
                               {form.edge_left, form.edge_top, form.edge_right, form.edge_bottom});
  controls::SetControlDouble(measured_width_, form.measured_width);
  controls::SetControlDouble(measured_height_, form.measured_height);
  // Called explicitly because setChecked emits toggled only on a change, and because the status
  // must match the final index.
  UpdateControls();
  ShowStatus();
}

PrinterSetupForm DlgSetupPrinter::ReadForm() const {
  PrinterSetupForm form;
  form.printer_lines = printer_lines_;
  // With no printers listed this is -1, which Read turns into an empty printer name.
  form.printer_index = printer_->currentIndex();
  form.paper_index = paper_->currentIndex();
  form.use_custom = custom_->isChecked();
  form.custom_width = controls::GetControlDouble(custom_width_);
  form.custom_height = controls::GetControlDouble(custom_height_);
  // The four edges are read in the order left, top, right, bottom, the same order in which
  // ShowForm wrote them.
  const std::array<double, 4> edges =
      controls::GetControlDoubles4({edge_left_, edge_top_, edge_right_, edge_bottom_});
  form.edge_left = edges[0];
  form.edge_top = edges[1];
  form.edge_right = edges[2];
  form.edge_bottom = edges[3];
  form.measured_width = controls::GetControlDouble(measured_width_);
  form.measured_height = controls::GetControlDouble(measured_height_);
  return form;
}

// With custom size checked, the width and height edits are enabled and the standard paper list is
// disabled; unchecked, it is the other way round.
void DlgSetupPrinter::UpdateControls() {
  const bool custom = custom_->isChecked();
  custom_width_->setEnabled(custom);
  custom_height_->setEnabled(custom);
  paper_->setEnabled(!custom);
}

void DlgSetupPrinter::ShowStatus() {
  status_->SetText(Logic::StatusLine(printers_, printer_->currentIndex()));
}

void DlgSetupPrinter::Apply() {
  // Read works on a copy, so a refused form leaves the list's settings untouched and the dialog
  // stays open after the message.
  settings::PrinterSettings settings = printers_.Settings();
  const std::string refusal = Logic::Read(ReadForm(), settings);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  // The settings are written back only after every check has passed, and the dialog then closes
  // with accept.
  printers_.Settings() = settings;
  accept();
}

void DlgSetupPrinter::PrintLines() {
  // A list of its own, listed afresh: the test page must not change the program's choice.
  render::PrinterList local;
  // Starts from the stored settings so that fields the form does not hold keep their current
  // values for the test page.
  local.Settings() = printers_.Settings();
  const std::string refusal = Logic::Read(ReadForm(), local.Settings());
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  // Without a message service, the test page is not printed and no message is shown.
  if (Services().messages != nullptr) render::PrintTestPage(local, *Services().messages);
}

}  // namespace vellumora::tools
