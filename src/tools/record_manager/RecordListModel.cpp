/*
 * Wraps the record list in a Qt table model. Whole-list edits (show, clear, move, sort, delete)
 * run inside Reset, so attached views get a model reset around each, while Insert and SetRecord
 * signal only the one row they touch. data decodes one cell on demand: the row picks the record,
 * the column picks its line through RecordLine, and StoredText::Show turns those bytes into the
 * displayed value.
 */
#include "tools/record_manager/RecordListModel.h"

#include <utility>

#include "controls/StoredText.h"

namespace vellumora::tools {

RecordListModel::RecordListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool RecordListModel::Show(RecordTexts incoming, ShowMode mode) {
  bool shown = false;
  // shown is set inside the lambda; when ShowRecords fails, the list keeps its old records, but
  // views still receive the reset signals.
  Reset([&] { shown = ShowRecords(records_, std::move(incoming), mode); });
  return shown;
}

void RecordListModel::Clear() {
  Reset([&] { records_.clear(); });
}

void RecordListModel::Insert(int position, std::string record) {
  // position must lie in 0..Count(), since both beginInsertRows and the vector insert rely on it.
  beginInsertRows(QModelIndex(), position, position);
  records_.insert(records_.begin() + position, std::move(record));
  endInsertRows();
}

void RecordListModel::SetRecord(int row, std::string record) {
  records_[static_cast<size_t>(row)] = std::move(record);
  emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

MoveResult RecordListModel::Move(const std::vector<int>& selected, int offset) {
  MoveResult result;
  Reset([&] { result = MoveRecords(records_, selected, offset); });
  return result;
}

void RecordListModel::Sort(int line, bool descending) {
  Reset([&] { SortRecordsByLine(records_, line, descending); });
}

void RecordListModel::Delete(const std::vector<int>& selected) {
  Reset([&] { DeleteRecords(records_, selected); });
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
  // Other roles and rows past Count() give an empty QVariant; column 2 of a two-line record shows
  // empty because RecordLine returns an empty view.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count()) return QVariant();
  return controls::StoredText::Show(
      RecordLine(records_[static_cast<size_t>(index.row())], index.column()));
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QVariant();
  return QStringLiteral("Line %1").arg(section + 1);
}

}  // namespace vellumora::tools
