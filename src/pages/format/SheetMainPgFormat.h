#pragma once

#include <vector>

#include "pages/PageWidget.h"
#include "pages/format/FormatGrid.h"
#include "pages/format/FormatPageView.h"
#include "pages/format/FormatProjectPage.h"

class QGroupBox;
class QLabel;

namespace vellumora::controls {
class TextStatic;
class TipBitmapButton;
class ZorderPopup;
}  // namespace vellumora::controls

namespace vellumora::pages {

// The "Format" tab: the summaries of the project's records with the buttons that edit them,
// the cell grid in its "Form " box, and the buttons that move, add, delete and check its rows.
class SheetMainPgFormat : public PageWidget, public FormatPageView {
  Q_OBJECT

 public:
  // Control ids of the page.
  enum Control {
    kIdPlaceSummary = 1008,
    kIdPlaceButton = 1009,
    kIdTraceSummary = 1013,
    kIdTraceButton = 1014,
    kIdFontSummary = 1006,
    kIdFontButton = 1007,
    kIdAlignSummary = 1010,
    kIdAlignButton = 1023,
    kIdZorderSummary = 1030,
    kIdZorderButton = 1029,
    kIdCommonCaption = 1165,
    kIdCommonSummary = 1034,
    kIdCommonButton = 1040,
    kIdPickButton = 1033,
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
  controls::TextStatic* AddSummaryRow(const char* caption, int summary_id, int button_id,
                                      int bitmap, const char* tip, int& y, int height,
                                      void (FormatProjectPage::*handler)());
  controls::TipBitmapButton* AddRowButton(int id, int bitmap, const char* tip, int& y,
                                          void (FormatProjectPage::*handler)());
  void ShowPickList();

  FormatGrid grid_;
  FormatProjectPage page_;
  controls::TextStatic* place_ = nullptr;
  controls::TextStatic* trace_ = nullptr;
  controls::TextStatic* font_ = nullptr;
  controls::TextStatic* align_ = nullptr;
  controls::TextStatic* zorder_ = nullptr;
  QLabel* common_caption_ = nullptr;
  controls::TextStatic* common_summary_ = nullptr;
  controls::TipBitmapButton* pick_button_ = nullptr;
  controls::ZorderPopup* pick_list_ = nullptr;
  QGroupBox* form_ = nullptr;
  std::vector<QWidget*> project_controls_;  // enabled only with a project
};

}  // namespace vellumora::pages
