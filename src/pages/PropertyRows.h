#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace vellumora::model {
struct CommonProps;
}

namespace vellumora::controls {
class TextStatic;
class TipBitmapButton;
class ZorderPopup;
struct SummaryControls;
}  // namespace vellumora::controls

namespace vellumora::pages {

// What the property rows' buttons do.
struct PropertyRowHandlers {
  std::function<void()> place;
  std::function<void()> trace;
  std::function<void()> font;
  std::function<void()> align;
  std::function<void()> zorder;
  std::function<void()> common;
  // An item was picked in the common-property pop-up.
  std::function<void()> picked;
};

// The rows' buttons wired to a project page's editor commands of the same names.
template <typename ProjectPageType>
PropertyRowHandlers HandlersOf(ProjectPageType& page) {
  PropertyRowHandlers handlers;
  handlers.place = [&page] { page.EditPlace(); };
  handlers.trace = [&page] { page.EditTrace(); };
  handlers.font = [&page] { page.EditFont(); };
  handlers.align = [&page] { page.EditAlign(); };
  handlers.zorder = [&page] { page.EditZorder(); };
  handlers.common = [&page] { page.EditCommonProperty(); };
  handlers.picked = [&page] { page.CommonPropertyPicked(); };
  return handlers;
}

// The upper part of a project page: a row per property record (place, print range, font,
// alignment, z-order) with its summary and the button of its editor, and the common-property
// row with its pop-up of the border, background, images and marks. Its controls are children
// of the page and keep the page's control ids.
class PropertyRows : public QObject {
  Q_OBJECT

 public:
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
  };
  // Where the rows end on the page.
  static constexpr int kBottom = 208;
  // What the common-property summary shows for a mark.
  static constexpr const char* kMarkText = "the mark is not used";

  // common: the project's common properties, which the pop-up lists and picks from.
  PropertyRows(QWidget* page, model::CommonProps* common, const PropertyRowHandlers& handlers);

  controls::SummaryControls Summaries() const;
  // The selected common property's caption and summary.
  void ShowCommon(const model::CommonProps& common);
  // No project: every summary empty and the caption "Common".
  void Reset();
  void Enable(bool enable);

 private:
  controls::TextStatic* AddRow(const char* caption, int summary_id, int button_id, int bitmap,
                               const char* tip, int& y, int height,
                               const std::function<void()>& handler);

  QWidget* page_;
  PropertyRowHandlers handlers_;
  controls::TextStatic* place_ = nullptr;
  controls::TextStatic* trace_ = nullptr;
  controls::TextStatic* font_ = nullptr;
  controls::TextStatic* align_ = nullptr;
  controls::TextStatic* zorder_ = nullptr;
  QLabel* common_caption_ = nullptr;
  controls::TextStatic* common_summary_ = nullptr;
  controls::TipBitmapButton* pick_button_ = nullptr;
  controls::ZorderPopup* pick_list_ = nullptr;
  std::vector<QWidget*> controls_;  // enabled only with a project
};

}  // namespace vellumora::pages
