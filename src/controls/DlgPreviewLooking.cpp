/*
 * Dialog that edits the preview's edge and false-border lines, each as a colour text with a pick
 * button and a thickness edit. MakeLineGroup builds both groups the same way. The constructor
 * keeps the colour and thickness widgets and fills them from ShowPreviewLooking. OnOK copies them
 * into a PreviewLookingForm for ApplyPreviewLooking, whose answer goes to AcceptUnlessRefused.
 * Thicknesses travel as text and colours as ColorRef values read from the hex text. Unlike the
 * general options dialog, it has a Cancel button.
 */
#include "controls/DlgPreviewLooking.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/ControlValues.h"
#include "controls/OptionsForms.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"

namespace vellumora::controls {
namespace {

// One group: a colour text with its colour button, and a thickness edit.
struct LineGroup {
  // Raw pointers only. The widgets belong to the box and the box to the dialog, so Qt deletes them
  // along with the dialog.
  QGroupBox* box;
  TextStatic* color;
  TipBitmapButton* pick;
  QLineEdit* thickness;
};

LineGroup MakeLineGroup(BaseDialog* dialog, const char* title, int color_id, int button_id,
                        const char* tip, int thickness_id) {
  auto* box = new QGroupBox(title, dialog);
  auto* grid = new QGridLayout(box);
  auto* color = new TextStatic("color", box);
  SetControlId(color, color_id);
  color->setMinimumWidth(80);
  auto* pick = new TipBitmapButton(309, tip, box);
  SetControlId(pick, button_id);
  auto* thickness = new QLineEdit(box);
  SetControlId(thickness, thickness_id);
  // Both groups show the same two labels; only the group title, tip and ids differ.
  grid->addWidget(new QLabel("Edge line color", box), 0, 0);
  grid->addWidget(color, 0, 1);
  grid->addWidget(pick, 0, 2);
  grid->addWidget(new QLabel("Edge line thick", box), 1, 0);
  grid->addWidget(thickness, 1, 1, 1, 2);
  return {box, color, pick, thickness};
}

}  // namespace

DlgPreviewLooking::DlgPreviewLooking(settings::AppOptions& options, const DialogServices& services,
                                     QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic, EnterKey::kRunsOk), options_(options) {
  setWindowTitle("Preview looking");
  // Ids need only be unique within one dialog, since FindControl searches one parent's children.
  // Here 1081 is a colour button, while in the general options dialog it is the recent-count edit.
  LineGroup edges = MakeLineGroup(this, "Edges", 1078, 1079, "Edit edge color", 1080);
  LineGroup false_border =
      MakeLineGroup(this, "False border", 1065, 1081, "Edit false border color", 1082);
  edge_color_ = edges.color;
  edge_thickness_ = edges.thickness;
  false_border_color_ = false_border.color;
  false_border_thickness_ = false_border.thickness;
  // The pick buttons are not kept as members; they are used only here, to connect them.
  ConnectColorButton(edges.pick, edge_color_);
  ConnectColorButton(false_border.pick, false_border_color_);

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(MakeCancelButton());
  buttons->addWidget(MakeOkButton());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edges.box);
  layout->addWidget(false_border.box);
  layout->addLayout(buttons);

  // Filled after both groups exist; the colours use the redraw variant of the colour setter.
  PreviewLookingForm form = ShowPreviewLooking(options_);
  SetWindowText(edge_thickness_, form.edge_thickness_text);
  SetWindowText(false_border_thickness_, form.false_border_thickness_text);
  SetControlColorAndRedraw(edge_color_, form.edge_color);
  SetControlColorAndRedraw(false_border_color_, form.false_border_color);
}

void DlgPreviewLooking::OnOK() {
  PreviewLookingForm form;
  form.edge_color = GetControlColor(edge_color_);
  form.edge_thickness_text = WindowText(edge_thickness_);
  form.false_border_color = GetControlColor(false_border_color_);
  form.false_border_thickness_text = WindowText(false_border_thickness_);
  // options_ refers to the caller's object, so whatever ApplyPreviewLooking changes lands there.
  AcceptUnlessRefused(ApplyPreviewLooking(form, options_));
}

}  // namespace vellumora::controls
