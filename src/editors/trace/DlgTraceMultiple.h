#pragma once

#include "editors/EditorDialog.h"
#include "editors/trace/TraceMultipleEditor.h"

class QLineEdit;

namespace vellumora::editors {

class TraceStartBox;

// "Trace properties of multiple project": where printing starts on the first sheet and which
// records ("From" and "To") are printed, one label each.
class DlgTraceMultiple : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kFromId = 1104,
    kToId = 1103,
  };

  // sheet: as for DlgTrace.
  DlgTraceMultiple(model::TraceM& trace, render::SheetGrid sheet,
                   const controls::DialogServices& services, QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  TraceMultipleEditor editor_;
  TraceStartBox* start_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
};

}  // namespace vellumora::editors
