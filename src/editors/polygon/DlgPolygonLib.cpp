/*
 * Builds the polygon library window: a preview canvas, four tabs of generator parameters and a
 * label with the point text. Parameters move between the controls and library_ in two directions.
 * ShowParameters writes them into the controls once at start; ReadParameters reads them back
 * before each regeneration and on destruction, which then saves them. Every edit, checkbox or
 * radio change calls Regenerate, which reads the controls, updates which edits are enabled,
 * regenerates the points and redraws. The showing_ flag stops the signals fired while the controls
 * are being filled from taking that path.
 */
#include "editors/polygon/DlgPolygonLib.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "controls/ControlId.h"
#include "controls/ControlValues.h"
#include "controls/RadioGroups.h"
#include "controls/TextStatic.h"
#include "controls/WindowText.h"
#include "editors/DcCanvas.h"
#include "editors/EditorMessages.h"
#include "editors/polygon/FunGenerator.h"
#include "editors/polygon/PolygonPreview.h"
#include "editors/polygon/StandardGenerator.h"
#include "editors/polygon/TopBottomGenerator.h"

namespace vellumora::editors {
namespace {

// The preview square plus an equal margin on the far side: 273 + 18 = 291 pixels.
constexpr int kCanvasSide = DlgPolygonLib::kPreview.right + DlgPolygonLib::kPreview.left;

// Goes by the group's button list, which RadioGroup fills in caption order, so the index is the
// caption's position.
void CheckIndex(QButtonGroup* group, int index) {
  const QList<QAbstractButton*> list = group->buttons();
  std::vector<QAbstractButton*> buttons(list.begin(), list.end());
  controls::CheckRadioInGroup(index, buttons);
}

int CheckedIndex(const QButtonGroup* group) {
  const QList<QAbstractButton*> list = group->buttons();
  std::vector<QAbstractButton*> buttons(list.begin(), list.end());
  return controls::GetCheckedRadio(buttons);
}

}  // namespace

DlgPolygonLib::DlgPolygonLib(const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, PolygonLibrary::kHelpTopic) {
  setWindowTitle("Polygon library");

  // The canvas is fixed to the square so that the preview rectangle always lies inside it with its
  // margins.
  preview_ = new DcCanvas(this);
  preview_->setObjectName("preview");
  preview_->setFixedSize(kCanvasSide, kCanvasSide);
  // The painter reads library_ at paint time, so a repaint after Regenerate shows the new points.
  preview_->SetPainter([this](render::Dc& dc) {
    DrawPolygonGrid(dc, kPreview, true);
    DrawLibraryOutline(dc, kPreview, library_.Result().Points());
  });

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("tabs");
  tabs_->addTab(BuildStandardPage(), "Standard");
  // A doubled ampersand shows one literal ampersand in a Qt tab title instead of marking a
  // shortcut.
  tabs_->addTab(BuildTopBottomPage(), "Top && Bottom");
  tabs_->addTab(BuildFunPage(), "Fun");
  tabs_->addTab(BuildHousePage(), "House");

  points_ = NewControl<controls::TextStatic>(kPointsLabelId, this);
  points_->setMinimumWidth(200);

  auto* top = new QHBoxLayout();
  top->addWidget(preview_, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addWidget(tabs_, 1);
  QHBoxLayout* buttons = MakeButtonRow();
  buttons->insertWidget(1, points_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  layout->addLayout(buttons);

  // The remembered parameters must be loaded before ShowParameters copies them into the controls.
  library_.LoadRemembered();
  ShowParameters();
  // This is connected only after ShowParameters has set the tab. One explicit Regenerate follows,
  // so the first preview and the enabled states match the loaded parameters.
  connect(tabs_, &QTabWidget::currentChanged, this, &DlgPolygonLib::Regenerate);
  Regenerate();
}

DlgPolygonLib::~DlgPolygonLib() {
  // Reading the controls before saving makes the remembered parameters the ones last shown,
  // whether the dialog ended with OK or Cancel.
  ReadParameters();
  library_.SaveRemembered();
}

QLineEdit* DlgPolygonLib::NumberEdit(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaximumWidth(60);
  // Each keystroke regenerates, so the preview follows the typing.
  connect(edit, &QLineEdit::textChanged, this, &DlgPolygonLib::Regenerate);
  return edit;
}

QButtonGroup* DlgPolygonLib::RadioGroup(QWidget* parent, const QString& name,
                                        std::initializer_list<const char*> captions) {
  auto* group = new QButtonGroup(parent);
  int index = 0;
  for (const char* caption : captions) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name + QString::number(index));
    // The id equals the caption's position, which matches the list position that CheckIndex and
    // CheckedIndex go by.
    group->addButton(radio, index++);
  }
  // idToggled fires for the button turning off as well as the one turning on; reacting only to the
  // checked one regenerates once per choice.
  connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) Regenerate();
  });
  return group;
}

QWidget* DlgPolygonLib::BuildStandardPage() {
  auto* page = new QWidget(tabs_);
  auto* grid = new QGridLayout(page);
  struct Placed {
    StandardSide side;
    const char* caption;
    int row, column;
  };
  const Placed placed[] = {{kSideTop, "Top", 0, 0},
                           {kSideBottom, "Bottom", 0, 1},
                           {kSideLeft, "Left", 1, 0},
                           {kSideRight, "Right", 1, 1}};
  for (const Placed& p : placed) {
    auto* box = new QGroupBox(p.caption, page);
    auto* form = new QFormLayout(box);
    const QString name = QString("standard") + p.caption;
    // sides_ is indexed by the StandardSide value, not by grid position, so the same index reaches
    // the matching entries of the standard parameters' arrays.
    SideControls& side = sides_[p.side];
    side.count = NumberEdit(box, name + "Count");
    side.depth = NumberEdit(box, name + "Depth");
    side.separation = NumberEdit(box, name + "Sep");
    side.degree = NumberEdit(box, name + "Degree");
    side.use = new QCheckBox("Use", box);
    side.use->setObjectName(name + "Use");
    connect(side.use, &QCheckBox::toggled, this, &DlgPolygonLib::Regenerate);
    form->addRow("Count", side.count);
    form->addRow("Depth", side.depth);
    form->addRow("Sep", side.separation);
    form->addRow("Degree", side.degree);
    form->addRow(side.use);
    grid->addWidget(box, p.row, p.column);
  }
  auto* shapes = new QGroupBox(page);
  auto* row = new QHBoxLayout(shapes);
  // There are five shapes, and the checked one's index is stored as standard.selected.
  standard_shape_ =
      RadioGroup(shapes, "standardShape", {"Rectangle", "Sine", "Trapezium", "Triangle", "Round"});
  // The radios are laid out from the group's own button list, so the layout order follows the
  // caption order.
  for (QAbstractButton* radio : standard_shape_->buttons()) row->addWidget(radio);
  grid->addWidget(shapes, 2, 0, 1, 2);
  return page;
}

QWidget* DlgPolygonLib::BuildTopBottomPage() {
  auto* page = new QWidget(tabs_);
  auto* columns = new QHBoxLayout(page);
  const char* captions[] = {"Top", "Bottom"};
  for (size_t i = 0; i < waves_.size(); ++i) {
    auto* box = new QGroupBox(captions[i], page);
    auto* column = new QVBoxLayout(box);
    // Index 0 is the top edge and 1 the bottom, matching the order ShowParameters and
    // ReadParameters use for the two wave edges.
    const QString name = i == 0 ? "top" : "bottom";
    WaveControls& wave = waves_[i];
    wave.wave =
        RadioGroup(box, name + "Wave", {"Sine", "Absolute sine", "Square", "Triangle", "Line"});
    for (QAbstractButton* radio : wave.wave->buttons()) column->addWidget(radio);
    auto* form = new QFormLayout();
    wave.count = NumberEdit(box, name + "Count");
    wave.height = NumberEdit(box, name + "Height");
    form->addRow("Count", wave.count);
    form->addRow("Height", wave.height);
    column->addLayout(form);
    wave.move = RadioGroup(box, name + "Move", {"No move", "Move half", "Move one"});
    for (QAbstractButton* radio : wave.move->buttons()) column->addWidget(radio);
    column->addStretch(1);
    columns->addWidget(box);
  }
  return page;
}

QWidget* DlgPolygonLib::BuildFunPage() {
  auto* page = new QWidget(tabs_);
  auto* columns = new QHBoxLayout(page);
  auto* shapes = new QVBoxLayout();
  fun_shape_ = RadioGroup(
      page, "funShape",
      {"I love you", "Equivalent", "Star", "Egg", "Propeller", "Sharped flower", "Round flower"});
  for (QAbstractButton* radio : fun_shape_->buttons()) shapes->addWidget(radio);
  shapes->addStretch(1);
  auto* form = new QFormLayout();
  fun_count_ = NumberEdit(page, "funCount");
  fun_rotate_ = NumberEdit(page, "funRotate");
  fun_depth_ = NumberEdit(page, "funDepth");
  form->addRow("Count", fun_count_);
  form->addRow("Rotate", fun_rotate_);
  form->addRow("Depth", fun_depth_);
  columns->addLayout(shapes);
  columns->addLayout(form);
  columns->addStretch(1);
  return page;
}

QWidget* DlgPolygonLib::BuildHousePage() {
  auto* page = new QWidget(tabs_);
  auto* columns = new QHBoxLayout(page);
  auto* flags = new QVBoxLayout();
  const char* captions[] = {"Slide roof", "Sharped roof", "Has chimney", "Thick edge"};
  // house_flags_[i] lines up with params.house.flags[i] in both ShowParameters and ReadParameters.
  for (size_t i = 0; i < house_flags_.size(); ++i) {
    house_flags_[i] = new QCheckBox(captions[i], page);
    house_flags_[i]->setObjectName("houseFlag" + QString::number(i));
    connect(house_flags_[i], &QCheckBox::toggled, this, &DlgPolygonLib::Regenerate);
    flags->addWidget(house_flags_[i]);
  }
  flags->addStretch(1);
  auto* edges = new QVBoxLayout();
  house_edge_ =
      RadioGroup(page, "houseEdge", {"Normal edge", "sharp edge", "Slash edge", "no edge"});
  for (QAbstractButton* radio : house_edge_->buttons()) edges->addWidget(radio);
  edges->addStretch(1);
  columns->addLayout(flags);
  columns->addLayout(edges);
  columns->addStretch(1);
  return page;
}

void DlgPolygonLib::ShowParameters() {
  // Setting the controls can fire their change signals. showing_ makes Regenerate ignore them, so
  // half-filled controls are never read back over the parameters.
  showing_ = true;
  const PolygonLibrary::Parameters& params = library_.Params();
  tabs_->setCurrentIndex(params.tab);
  const settings::PolygonLibStandard& standard = params.standard;
  CheckIndex(standard_shape_, standard.selected);
  for (size_t i = 0; i < sides_.size(); ++i) {
    controls::SetControlInt(sides_[i].count, standard.count[i]);
    controls::SetControlInt(sides_[i].depth, standard.depth[i]);
    controls::SetControlInt(sides_[i].separation, standard.separation[i]);
    controls::SetControlInt(sides_[i].degree, standard.degree[i]);
    sides_[i].use->setChecked(standard.use[i]);
  }
  // The two wave edges are kept together in up_down and split here; ReadParameters joins them
  // again with StoreWaveEdges.
  const WaveEdge edges[] = {TopWaveEdge(params.up_down), BottomWaveEdge(params.up_down)};
  for (size_t i = 0; i < waves_.size(); ++i) {
    CheckIndex(waves_[i].wave, edges[i].wave);
    controls::SetControlInt(waves_[i].count, edges[i].count);
    controls::SetControlInt(waves_[i].height, edges[i].height);
    CheckIndex(waves_[i].move, edges[i].move);
  }
  CheckIndex(fun_shape_, params.fun.selected);
  controls::SetControlInt(fun_count_, params.fun.count);
  controls::SetControlDouble(fun_rotate_, params.fun.rotation);
  controls::SetControlInt(fun_depth_, params.fun.depth);
  for (size_t i = 0; i < house_flags_.size(); ++i)
    house_flags_[i]->setChecked(params.house.flags[i]);
  CheckIndex(house_edge_, params.house.selected);
  showing_ = false;
}

void DlgPolygonLib::ReadParameters() {
  PolygonLibrary::Parameters& params = library_.Params();
  // Every parameter is overwritten from the controls, so a value changed in library_ without
  // ShowParameters is lost.
  params.tab = tabs_->currentIndex();
  settings::PolygonLibStandard& standard = params.standard;
  standard.selected = CheckedIndex(standard_shape_);
  for (size_t i = 0; i < sides_.size(); ++i) {
    standard.count[i] = controls::GetControlInt(sides_[i].count);
    standard.depth[i] = controls::GetControlInt(sides_[i].depth);
    standard.separation[i] = controls::GetControlInt(sides_[i].separation);
    standard.degree[i] = controls::GetControlInt(sides_[i].degree);
    standard.use[i] = sides_[i].use->isChecked();
  }
  WaveEdge edges[2];
  for (size_t i = 0; i < waves_.size(); ++i) {
    edges[i] = WaveEdge{CheckedIndex(waves_[i].wave), controls::GetControlInt(waves_[i].count),
                        controls::GetControlInt(waves_[i].height), CheckedIndex(waves_[i].move)};
  }
  StoreWaveEdges(edges[0], edges[1], params.up_down);
  // The fun parameters are replaced as a whole from the four controls.
  params.fun = settings::PolygonLibFun{
      CheckedIndex(fun_shape_), controls::GetControlInt(fun_count_),
      controls::GetControlDouble(fun_rotate_), controls::GetControlInt(fun_depth_)};
  for (size_t i = 0; i < house_flags_.size(); ++i)
    params.house.flags[i] = house_flags_[i]->isChecked();
  params.house.selected = CheckedIndex(house_edge_);
}

void DlgPolygonLib::UpdateControls() {
  const PolygonLibrary::Parameters& params = library_.Params();
  // Count, depth and separation follow one rule per side, while the degree edit has its own rule.
  for (int32_t side = 0; side < 4; ++side) {
    const bool teeth = PolygonLibrary::StandardSideEnabled(params.standard, side);
    const SideControls& controls = sides_[static_cast<size_t>(side)];
    controls.count->setEnabled(teeth);
    controls.depth->setEnabled(teeth);
    controls.separation->setEnabled(teeth);
    controls.degree->setEnabled(PolygonLibrary::StandardDegreeEnabled(params.standard, side));
  }
  // The fun edits are enabled by which shape is checked.
  fun_count_->setEnabled(FunUsesCount(params.fun.selected));
  fun_rotate_->setEnabled(FunUsesRotation(params.fun.selected));
  fun_depth_->setEnabled(FunUsesDepth(params.fun.selected));
}

void DlgPolygonLib::Regenerate() {
  if (showing_) return;
  // Reading first means the enable rules and the generator both see the values just typed.
  ReadParameters();
  UpdateControls();
  library_.Regenerate();
  // The point text comes from the freshly regenerated library, and the preview then repaints at
  // once instead of waiting for the event loop.
  controls::SetTextAndRedraw(points_, library_.PointsText());
  preview_->repaint();
}

void DlgPolygonLib::OnOK() {
  // The dialog accepts only after a yes; a no leaves it open with its points.
  if (AskUserYesNo(Services().messages, library_.ConfirmQuestion())) accept();
}

}  // namespace vellumora::editors
