/*
 * Builds the About dialog: a fixed-size sunken frame that a RichTextView fills, showing the tagged
 * name-and-version text as it scrolls over a dark background. The view is set up before
 * CreateOverControl places it and starts its timer, and SetText runs last.
 */
#include "tools/about/DlgAbout.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/about/RichTextView.h"

namespace vellumora::tools {

std::string DlgAbout::AboutText() {
  return "<font color='255,255,255' face='arial' size='12' align='center'><br><font size='26' "
         "face='Comic Sans MS' style='b' color='255,204,51'>Vellumora</font><br><br><font "
         "size='12' face='Tahoma'>"
         "<font color='255,255,51'>"
         "<br>Version 1.16"
         "</font>";
}

DlgAbout::DlgAbout(const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic) {
  setWindowTitle(QStringLiteral("About"));
  HelpButton()->hide();
  frame_ = new QFrame(this);
  frame_->setObjectName("frame");
  frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  frame_->setFixedSize(320, 120);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  view_ = new RichTextView();
  view_->setObjectName("aboutText");
  view_->SetDragScrolling(true);
  view_->SetScrollOffset(-50);
  view_->SetScrollInterval(80);
  view_->SetBackgroundColour(kBackground);
  // The key colour equals the background, so anything the text draws in that colour is left
  // transparent and the view's background shows through.
  view_->SetKeyColour(kBackground);
  view_->CreateOverControl(frame_, RichTextView::kGrabCursor, 0);
  view_->SetText(AboutText());
}

}  // namespace vellumora::tools
