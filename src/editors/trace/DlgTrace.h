#pragma once

#include <array>

#include "editors/EditorDialog.h"
#include "editors/trace/TraceEditor.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vellumora::editors {

class TraceStartBox;

// "Trace properties of Single project" (or "... of Format project"): where printing starts on
// the first sheet and how many pages, rows or labels are printed. The three counts share one
// place on the window; only the checked kind's box shows, and the others keep what they hold.
class DlgTrace : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kPagesId = 1052,
    kRowsId = 1053,
    kLabelsId = 1054,
    kCountCaptionId = 1055,
    kPageCountId = 1056,
    kRowCountId = 1058,
    kLabelCountId = 1059,
  };

  // sheet: the columns and rows of labels of the project's place on the current paper; a
  // start beyond them is refused (not checked when the sheet is empty).
  DlgTrace(model::TraceSF& trace, bool single, render::SheetGrid sheet,
           const controls::DialogServices& services, QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  int32_t CheckedKind() const;
  void UpdateCountBox();

  TraceEditor editor_;
  TraceStartBox* start_ = nullptr;
  std::array<QRadioButton*, 3> kinds_{};
  QLabel* count_caption_ = nullptr;
  std::array<QLineEdit*, 3> counts_{};
};

}  // namespace vellumora::editors
