#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>

#include "util/FontChooser.h"

class QFontDialog;
class QLineEdit;
class QPushButton;

namespace vellumora::platform {

// The font dialog: Qt's font chooser (face, style, size, effects) with a colour choice beside
// it, since Qt's has none, and OK / Cancel.
class FontColorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FontColorDialog(QWidget* parent = nullptr);

  void SetChoice(const util::FontChoice& choice);
  util::FontChoice Choice() const;

  QColor TextColor() const { return color_; }
  void SetTextColor(const QColor& color);
  QFontDialog* FontPane() const { return font_pane_; }
  // The pane's sample text box.
  QLineEdit* Sample() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseColor();
  void EndWithPane(int result);

  QFontDialog* font_pane_ = nullptr;
  // The record's face and the installed family it resolved to (Arial shows as Liberation
  // Sans): while the user keeps that family, the record keeps its own face name.
  QString initial_face_;
  QString initial_family_;
  QPushButton* color_button_ = nullptr;
  QColor color_ = Qt::black;
};

// Runs FontColorDialog modally over the owner window.
class QtFontChooser : public util::FontChooser {
 public:
  explicit QtFontChooser(QWidget* parent) : parent_(parent) {}
  bool Choose(util::FontChoice& choice) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace vellumora::platform
