#pragma once

#include <array>

#include "editors/EditorDialog.h"
#include "editors/polygon/UserPolygon.h"
#include "model/Border.h"
#include "util/Rect.h"

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace vellumora::editors {

class DcCanvas;

// "User polygon": builds a border's polygon point by point on a 256 x 256 grid, typed as
// "x , y", picked by double-clicking the preview or a listed point, or loaded from the polygon
// library. OK writes the points into the record when they changed; Cancel writes nothing.
class DlgUserPolygon : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kInputId = 1259;
  static constexpr int kAddId = 1018;
  static constexpr int kReplaceId = 1103;
  static constexpr int kDeleteId = 1016;
  static constexpr int kMoveUpId = 1118;
  static constexpr int kMoveDownId = 1012;
  static constexpr int kDeleteAllId = 1019;
  static constexpr int kLibraryId = 1151;
  // The 255-pixel preview square in the preview canvas, with room for its margin and frame.
  static constexpr util::Rect kPreview{20, 20, 275, 275};

  DlgUserPolygon(model::Border& border, const controls::DialogServices& services,
                 QWidget* parent = nullptr);
  ~DlgUserPolygon() override;

  // The working polygon's count (after OK, the record's).
  int32_t Count() const { return polygon_.Count(); }

 protected:
  void OnOK() override;

 private:
  int32_t Selected() const;
  // Rebuilds the list from the working polygon, selects the point and repaints the preview.
  void ShowPoints(int32_t selected);
  void Add();
  void Replace();
  void Delete();
  void MoveUp();
  void MoveDown();
  void DeleteAll();
  void LoadFromLibrary();
  void PickListed(int row);
  void PickInPreview(QPoint at);
  int32_t ShowPointsChoice() const;

  model::Border& border_;
  UserPolygon polygon_;
  DcCanvas* preview_ = nullptr;
  QLineEdit* input_ = nullptr;
  QTableWidget* list_ = nullptr;
  std::array<QRadioButton*, 3> show_{};
};

}  // namespace vellumora::editors
