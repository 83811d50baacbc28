#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {

// The record manager's list as a table of four columns "Line 1" to "Line 4": the records stay
// bytes, and only the lines a view asks for are decoded, so a list of a hundred thousand
// records shows at once. Every change goes through the edits of RecordListEdits.
class RecordListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumns = 4;

  explicit RecordListModel(QObject* parent = nullptr);

  const RecordTexts& Records() const { return records_; }
  int Count() const { return static_cast<int>(records_.size()); }

  // False, with the shown list as it was, when the joined list does not fit in memory.
  bool Show(RecordTexts incoming, ShowMode mode);
  void Clear();
  void Insert(int position, std::string record);
  void SetRecord(int row, std::string record);
  MoveResult Move(const std::vector<int>& selected, int offset);
  void Sort(int line, bool descending);
  void Delete(const std::vector<int>& selected);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  // Runs a change of the whole list between the model's reset signals.
  template <typename Change>
  void Reset(Change change) {
    beginResetModel();
    change();
    endResetModel();
  }

  RecordTexts records_;
};

}  // namespace vellumora::tools
