#pragma once

#include <cstdint>

#include "controls/BaseDialog.h"
#include "pages/multiple/RecordPositionRules.h"

class QPushButton;

namespace vellumora::pages {

// "Add record": where a new record goes on the Multiple page. Each of the four buttons ends
// the dialog at once with its choice; only the choices that differ for the current record are
// offered. Escape and the close button cancel; Enter does nothing (no choice would be made).
class DlgAddRecordPos : public controls::BaseDialog {
  Q_OBJECT

 public:
  enum Control : int {
    kIdFirst = 1087,
    kIdBefore = 1089,
    kIdAfter = 1090,
    kIdLast = 1088,
  };

  // current: the current record index (0-based); count: the number of records.
  DlgAddRecordPos(int32_t current, int32_t count, QWidget* parent = nullptr);

  // The choice of the button that ended the dialog (meaningful after Accepted).
  RecordPosition Choice() const { return choice_; }

 private:
  QPushButton* AddChoice(const char* text, int id, RecordPosition position, int y);

  RecordPositionRules rules_;
  RecordPosition choice_ = RecordPosition::kLast;
};

}  // namespace vellumora::pages
