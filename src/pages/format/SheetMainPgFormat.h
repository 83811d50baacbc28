#pragma once

#include <vector>

#include "pages/PageWidget.h"
#include "pages/PropertyRows.h"
#include "pages/format/FormatGrid.h"
#include "pages/format/FormatPageView.h"
#include "pages/format/FormatProjectPage.h"

class QGroupBox;

namespace vellumora::controls {
class TipBitmapButton;
}

namespace vellumora::pages {

// The "Format" tab: the summaries of the project's records with the buttons that edit them,
// the cell grid in its "Form " box, and the buttons that move, add, delete and check its rows.
class SheetMainPgFormat : public PageWidget, public FormatPageView {
  Q_OBJECT

 public:
  // Control ids of the page.
  // Control ids of the page beyond the property rows' (PropertyRows).
  enum Control {
    kIdRowUp = 1015,
    kIdRowDown = 1017,
    kIdRowAdd = 1016,
    kIdRowDelete = 1018,
    kIdCheck = 1019,
    kIdLeading = 1020,
    kIdFormBox = 1107,
  };
  // The first id of the grid's controls: the first multiple of 4096 above every id of the page.
  static constexpr int kGridIdBase = 4096;

  SheetMainPgFormat(const PageServices& services, QWidget* parent = nullptr);

  // PageWidget
  MainPage& Page() override { return page_; }
  QString TabCaption() const override { return QStringLiteral("Format"); }

  FormatProjectPage& Logic() { return page_; }

  // FormatPageView
  FormatGrid& Grid() override { return grid_; }
  void ShowSummaries(const model::BaseFormat& project) override;
  void ResetControls() override;
  void EnableControls(bool enable) override;

  QSize sizeHint() const override;

 private:
  void BuildControls();
  controls::TipBitmapButton* AddRowButton(int id, int bitmap, const char* tip, int& y,
                                          void (FormatProjectPage::*handler)());

  FormatGrid grid_;
  FormatProjectPage page_;
  PropertyRows* properties_ = nullptr;
  QGroupBox* form_ = nullptr;
  std::vector<QWidget*> row_buttons_;  // enabled only with a project
};

}  // namespace vellumora::pages
