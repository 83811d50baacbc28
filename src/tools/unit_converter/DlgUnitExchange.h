#pragma once

#include "controls/BaseDialog.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vellumora::controls {
class TextStatic;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::tools {

// "Unit exchange": converts one length between mm, inch and pixel (a hundredth of an inch). The
// main sheet makes one for the whole run and shows it on top of the other windows when asked;
// the two units and the typed value are remembered in the settings file from one run to the
// next (read when the window is made, written when it is destroyed).
class DlgUnitExchange : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "tools/assistant/unitexchange.htm";

  explicit DlgUnitExchange(const controls::DialogServices& services, QWidget* parent = nullptr);
  ~DlgUnitExchange() override;

  // Shows the window on top of the others without moving it.
  void ShowOnTop();

  int32_t SourceUnit() const;
  int32_t TargetUnit() const;

 private:
  // Reads the radio buttons: the value and the calculate button are usable only when the two
  // units differ, and the unit names follow the choice.
  void UpdateUnits();
  void Calculate();

  QRadioButton* from_[3] = {};
  QRadioButton* to_[3] = {};
  QLineEdit* value_ = nullptr;
  QLabel* from_name_ = nullptr;
  QLabel* to_name_ = nullptr;
  controls::TextStatic* result_ = nullptr;
  controls::TipBitmapButton* calculate_ = nullptr;
};

}  // namespace vellumora::tools
