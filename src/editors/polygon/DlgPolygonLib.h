#pragma once

#include <array>

#include "editors/EditorDialog.h"
#include "editors/polygon/PolygonLibrary.h"
#include "util/Rect.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace vellumora::controls {
class TextStatic;
}

namespace vellumora::editors {

class DcCanvas;

// "Polygon library": generates a border polygon from the parameters of one of four tabs and
// shows it live on a grid. OK (after a question) hands the points to the caller through
// Result(); Cancel hands nothing. The parameters are remembered whichever way it closes.
class DlgPolygonLib : public EditorDialog {
  Q_OBJECT

 public:
  static constexpr int kPointsLabelId = 1288;
  // The 255-pixel preview square in the preview canvas, with room for its margin and frame.
  static constexpr util::Rect kPreview{18, 18, 273, 273};

  explicit DlgPolygonLib(const controls::DialogServices& services, QWidget* parent = nullptr);
  ~DlgPolygonLib() override;

  const PolygonPointList& Result() const { return library_.Result(); }

 protected:
  void OnOK() override;

 private:
  struct SideControls {
    QLineEdit* count = nullptr;
    QLineEdit* depth = nullptr;
    QLineEdit* separation = nullptr;
    QLineEdit* degree = nullptr;
    QCheckBox* use = nullptr;
  };
  struct WaveControls {
    QButtonGroup* wave = nullptr;
    QLineEdit* count = nullptr;
    QLineEdit* height = nullptr;
    QButtonGroup* move = nullptr;
  };

  QWidget* BuildStandardPage();
  QWidget* BuildTopBottomPage();
  QWidget* BuildFunPage();
  QWidget* BuildHousePage();
  QLineEdit* NumberEdit(QWidget* parent, const QString& name);
  QButtonGroup* RadioGroup(QWidget* parent, const QString& name,
                           std::initializer_list<const char*> captions);

  void ShowParameters();
  void ReadParameters();
  void UpdateControls();
  void Regenerate();

  PolygonLibrary library_;
  bool showing_ = false;
  QTabWidget* tabs_ = nullptr;
  DcCanvas* preview_ = nullptr;
  controls::TextStatic* points_ = nullptr;
  std::array<SideControls, 4> sides_;  // left, top, right, bottom
  QButtonGroup* standard_shape_ = nullptr;
  std::array<WaveControls, 2> waves_;  // top, bottom
  QButtonGroup* fun_shape_ = nullptr;
  QLineEdit* fun_count_ = nullptr;
  QLineEdit* fun_rotate_ = nullptr;
  QLineEdit* fun_depth_ = nullptr;
  std::array<QCheckBox*, 4> house_flags_{};
  QButtonGroup* house_edge_ = nullptr;
};

}  // namespace vellumora::editors
