#pragma once

#include <QGroupBox>

#include "editors/trace/TraceStart.h"

class QLineEdit;
class QRadioButton;

namespace vellumora::editors {

// The "From" group both trace editors share: start by row and column or by place, with the
// three numbers. Only the numbers of the checked way take input.
class TraceStartBox : public QGroupBox {
  Q_OBJECT

 public:
  enum ControlId {
    kByRowColumnId = 1047,
    kByPlaceId = 1048,
    kRowId = 1049,
    kColumnId = 1050,
    kPlaceId = 1051,
  };

  // place_name: what the second way is called ("label" or "place").
  TraceStartBox(const char* place_name, QWidget* parent);

  void Show(const TraceStartForm& form);
  TraceStartForm Read() const;

 private:
  void UpdateControls();

  QRadioButton* by_row_column_ = nullptr;
  QRadioButton* by_place_ = nullptr;
  QLineEdit* row_ = nullptr;
  QLineEdit* column_ = nullptr;
  QLineEdit* place_ = nullptr;
};

}  // namespace vellumora::editors
