#pragma once

#include <string>

#include "controls/BaseDialog.h"

class QFrame;

namespace vellumora::tools {

class RichTextView;

// "About": the program's name and version in a slowly scrolling rich-text view over a dark
// background.
class DlgAbout : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "about/about.htm";
  // The title's colour in the About text (0x00BBGGRR).
  static constexpr uint32_t kTitleColour = 0x33CCFF;
  static constexpr uint32_t kBackground = 0x333333;

  explicit DlgAbout(const controls::DialogServices& services, QWidget* parent = nullptr);

  // The tagged text the view shows.
  static std::string AboutText();

  RichTextView* View() const { return view_; }

 private:
  QFrame* frame_ = nullptr;
  RichTextView* view_ = nullptr;
};

}  // namespace vellumora::tools
