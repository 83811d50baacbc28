/*
 * Builds the user polygon window over a UserPolygon made from the border: a preview canvas, an
 * input edit, a three-column point list and a column of command buttons. Each command reads the
 * selected list row and lets polygon_ change the points. When a change is reported, ShowPoints
 * rebuilds the list and redraws the preview. Double-clicking a list row or the preview writes a
 * point's text into the input edit, ready for Add or Replace. The point-number display choice is
 * loaded from and saved to the settings file.
 */
#include "editors/polygon/DlgUserPolygon.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/RadioGroups.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "editors/DcCanvas.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "editors/polygon/PolygonPreview.h"
#include "settings/SettingsFile.h"

namespace vellumora::editors {
namespace {

// The preview rectangle plus a margin on the far side as wide as its left offset.
constexpr int kCanvasSide = DlgUserPolygon::kPreview.right + DlgUserPolygon::kPreview.left;
constexpr int kListWidth = 210;

QTableWidgetItem* Cell(const std::string& text, int32_t index) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  // Each cell carries its point's index, so Selected reads the index from whichever cell is
  // selected.
  item->setData(Qt::UserRole, index);
  return item;
}

}  // namespace

DlgUserPolygon::DlgUserPolygon(model::Border& border, const controls::DialogServices& services,
                               QWidget* parent)
    : EditorDialog(parent, services, UserPolygon::kHelpTopic),
      border_(border),
      polygon_(border, services.messages) {
  setWindowTitle("User polygon");

  preview_ = new DcCanvas(this);
  preview_->setObjectName("preview");
  preview_->setFixedSize(kCanvasSide, kCanvasSide);
  preview_->SetPainter([this](render::Dc& dc) {
    DrawPolygonGrid(dc, kPreview, false);
    DrawUserOutline(dc, kPreview, polygon_.Points());
    DrawPointNumbers(dc, kPreview, polygon_.Points(), ShowPointsChoice());
  });
  connect(preview_, &DcCanvas::DoubleClicked, this, &DlgUserPolygon::PickInPreview);

  input_ = NewControl<QLineEdit>(kInputId, this);
  input_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  list_ = new QTableWidget(0, 3, this);
  list_->setObjectName("pointList");
  list_->setHorizontalHeaderLabels({"Point", "x", "y"});
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  list_->setFixedWidth(kListWidth);
  // The scroll bar stays on so that its width can be subtracted once below and the columns never
  // shift.
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Three, two and two sevenths of what the scroll bar leaves.
  const int unit =
      (kListWidth - 2 * list_->frameWidth() - list_->verticalScrollBar()->sizeHint().width() - 5) /
      7;
  list_->setColumnWidth(0, 3 * unit);
  list_->setColumnWidth(1, 2 * unit);
  list_->setColumnWidth(2, 2 * unit);
  connect(list_, &QTableWidget::cellDoubleClicked, this, &DlgUserPolygon::PickListed);

  struct Command {
    int id;
    int bitmap;
    const char* tip;
    void (DlgUserPolygon::*run)();
  };
  const Command commands[] = {
      {kAddId, 288, "Add a new point", &DlgUserPolygon::Add},
      {kReplaceId, 361, "Replace selected point", &DlgUserPolygon::Replace},
      {kDeleteId, 271, "Delete selected point", &DlgUserPolygon::Delete},
      {kMoveUpId, 297, "Move selected point up", &DlgUserPolygon::MoveUp},
      {kMoveDownId, 300, "Move selected point down", &DlgUserPolygon::MoveDown},
      {kDeleteAllId, 258, "Delete all of points", &DlgUserPolygon::DeleteAll},
      {kLibraryId, 315, "Load points from polygon library", &DlgUserPolygon::LoadFromLibrary},
  };
  auto* command_column = new QVBoxLayout();
  for (const Command& command : commands) {
    auto* button =
        NewControl<controls::TipBitmapButton>(command.id, command.bitmap, command.tip, this);
    connect(button, &QAbstractButton::clicked, this, command.run);
    command_column->addWidget(button);
  }
  auto* show_box = new QGroupBox(this);
  auto* show_column = new QVBoxLayout(show_box);
  const char* show_captions[] = {"Hide points", "Show less", "Show all"};
  for (size_t i = 0; i < show_.size(); ++i) {
    show_[i] = new QRadioButton(show_captions[i], show_box);
    show_[i]->setObjectName("showPoints" + QString::number(i));
    // Only the preview depends on this choice, since its painter reads ShowPointsChoice, so a
    // plain update is enough.
    connect(show_[i], &QRadioButton::toggled, preview_, qOverload<>(&QWidget::update));
    show_column->addWidget(show_[i]);
  }
  command_column->addWidget(show_box);
  command_column->addStretch(1);

  auto* input_row = new QHBoxLayout();
  input_row->addWidget(new QLabel("Input", this));
  input_row->addWidget(input_);
  auto* list_column = new QVBoxLayout();
  list_column->addLayout(input_row);
  list_column->addWidget(list_, 1);
  auto* top = new QHBoxLayout();
  top->addWidget(preview_, 0, Qt::AlignTop);
  top->addLayout(list_column, 1);
  top->addLayout(command_column);
  QHBoxLayout* buttons = MakeButtonRow();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  layout->addLayout(buttons);

  // Without a settings file the middle choice, 1 (Show less), is checked.
  int32_t show = 1;
  settings::SettingsFile file;
  if (file.OpenExisting()) show = file.LoadUserPolygonShowPoints();
  controls::CheckRadio3(show, show_[0], show_[1], show_[2]);
  // Passing -1 fills the list with no row selected.
  ShowPoints(-1);
}

DlgUserPolygon::~DlgUserPolygon() {
  settings::SettingsFile file;
  // The choice is saved only when the settings file already exists.
  if (file.OpenExisting()) file.SaveUserPolygonShowPoints(ShowPointsChoice());
}

int32_t DlgUserPolygon::ShowPointsChoice() const {
  return controls::GetCheckedRadio3(show_[0], show_[1], show_[2]);
}

int32_t DlgUserPolygon::Selected() const {
  const QList<QTableWidgetItem*> items = list_->selectedItems();
  // Returns -1 when no row is selected.
  return items.isEmpty() ? -1 : items.front()->data(Qt::UserRole).toInt();
}

void DlgUserPolygon::ShowPoints(int32_t selected) {
  const std::span<const model::BorderPoint> points = polygon_.Points();
  // The selection is cleared before the rows are rebuilt. A row is selected again only when the
  // index is in range, so -1 or an index past the end leaves none.
  list_->clearSelection();
  list_->setRowCount(static_cast<int>(points.size()));
  for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
    // The point numbers shown start at 1, while the stored index starts at 0.
    list_->setItem(i, 0, Cell(std::to_string(i + 1), i));
    list_->setItem(i, 1, Cell(std::to_string(ShownUserCoordinate(points[i].x)), i));
    list_->setItem(i, 2, Cell(std::to_string(ShownUserCoordinate(points[i].y)), i));
  }
  if (selected >= 0 && selected < list_->rowCount()) {
    list_->selectRow(selected);
    list_->scrollToItem(list_->item(selected, 0));
  }
  preview_->repaint();
}

void DlgUserPolygon::Add() {
  int32_t selected = Selected();
  // The row goes in as a variable, and the list is rebuilt with whatever selection the call leaves
  // in it.
  if (polygon_.Add(controls::WindowText(input_), selected)) ShowPoints(selected);
}

void DlgUserPolygon::Replace() {
  const int32_t selected = Selected();
  // Replace keeps the same row selected.
  if (polygon_.Replace(controls::WindowText(input_), selected)) ShowPoints(selected);
}

void DlgUserPolygon::Delete() {
  int32_t selected = Selected();
  if (polygon_.Delete(selected)) ShowPoints(selected);
}

void DlgUserPolygon::MoveUp() {
  int32_t selected = Selected();
  if (polygon_.MoveUp(selected)) ShowPoints(selected);
}

void DlgUserPolygon::MoveDown() {
  int32_t selected = Selected();
  if (polygon_.MoveDown(selected)) ShowPoints(selected);
}

void DlgUserPolygon::DeleteAll() {
  int32_t selected = Selected();
  if (polygon_.DeleteAll(selected)) ShowPoints(selected);
}

void DlgUserPolygon::LoadFromLibrary() {
  DlgPolygonLib library(Services(), this);
  // Only an accepted library dialog replaces the points; Cancel leaves them as they were.
  if (library.exec() != QDialog::Accepted) return;
  polygon_.LoadFrom(library.Result());
  // The list is rebuilt with no selection after the points are replaced.
  ShowPoints(-1);
}

void DlgUserPolygon::PickListed(int row) {
  const std::span<const model::BorderPoint> points = polygon_.Points();
  // Rows outside the list are ignored.
  if (row < 0 || row >= static_cast<int>(points.size())) return;
  controls::SetWindowText(input_, ListedPointText(points[static_cast<size_t>(row)]));
}

void DlgUserPolygon::PickInPreview(QPoint at) {
  // The right and bottom edges are excluded, so only pixels of the preview square count.
  const bool inside = at.x() >= kPreview.left && at.x() < kPreview.right &&
                      at.y() >= kPreview.top && at.y() < kPreview.bottom;
  if (inside)
    controls::SetWindowText(input_, PickedPointText(at.x() - kPreview.left, at.y() - kPreview.top));
}

// Finish receives UserPolygon's verdict on writing the points into border_.
void DlgUserPolygon::OnOK() { Finish(polygon_.Confirm(border_)); }

}  // namespace vellumora::editors
