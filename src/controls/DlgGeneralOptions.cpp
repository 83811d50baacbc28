/*
 * Dialog that edits the general options through a GeneralOptionsForm. The constructor builds the
 * widgets, tags each with its numeric id, then fills them from ShowGeneralOptions. OnOK copies the
 * widgets back into a form and hands it, with options_, to ApplyGeneralOptions, whose answer goes
 * to AcceptUnlessRefused. The recent-project count travels as raw text, so the form carries it
 * unparsed. The dialog offers Help and OK but no Cancel button.
 */
#include "controls/DlgGeneralOptions.h"

#include <QCheckBox>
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

DlgGeneralOptions::DlgGeneralOptions(settings::AppOptions& options, const DialogServices& services,
                                     QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic, EnterKey::kRunsOk), options_(options) {
  setWindowTitle("General options");

  auto* looking = new QGroupBox("Looking of preview ", this);
  auto* looking_row = new QHBoxLayout(looking);
  paper_color_ = new TextStatic("color", looking);
  SetControlId(paper_color_, 1076);
  paper_color_->setMinimumWidth(80);
  auto* pick = new TipBitmapButton(309, "Edit paper color for preview", looking);
  SetControlId(pick, 1077);
  ConnectColorButton(pick, paper_color_);
  looking_row->addWidget(new QLabel("Paper color", looking));
  looking_row->addWidget(paper_color_, 1);
  looking_row->addWidget(pick);

  recent_count_ = new QLineEdit(this);
  SetControlId(recent_count_, 1081);
  no_print_prompt_ = new QCheckBox("Do not show print prompt", this);
  SetControlId(no_print_prompt_, 1153);
  show_news_ = new QCheckBox("Show tab News", this);
  SetControlId(show_news_, 1154);
  // Disabled, so the user cannot change it. Its state is still loaded and written back in OnOK,
  // which carries the stored value through unchanged.
  show_news_->setEnabled(false);

  auto* fields = new QGridLayout();
  fields->addWidget(new QLabel("Maximum recent project count", this), 0, 0);
  fields->addWidget(recent_count_, 0, 1);
  fields->addWidget(no_print_prompt_, 1, 0, 1, 2);
  fields->addWidget(show_news_, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(MakeOkButton());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(looking);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // Values are loaded only after every widget exists. The paper colour uses the redraw variant of
  // the colour setter.
  GeneralOptionsForm form = ShowGeneralOptions(options_);
  SetControlColorAndRedraw(paper_color_, form.paper_color);
  no_print_prompt_->setChecked(form.no_print_prompt);
  SetWindowText(recent_count_, form.recent_count_text);
  show_news_->setChecked(form.show_news_page);
}

void DlgGeneralOptions::OnOK() {
  GeneralOptionsForm form;
  form.paper_color = GetControlColor(paper_color_);
  form.no_print_prompt = no_print_prompt_->isChecked();
  form.show_news_page = show_news_->isChecked();
  form.recent_count_text = WindowText(recent_count_);
  // options_ refers to the caller's object, so whatever ApplyGeneralOptions changes lands there;
  // AcceptUnlessRefused gets its result.
  AcceptUnlessRefused(ApplyGeneralOptions(form, options_));
}

}  // namespace vellumora::controls
