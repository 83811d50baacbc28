#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "controls/StoredText.h"

class QMenu;

namespace vellumora::controls {

// The label text editor of the Single and Multiple pages. Text comes in only as plain text
// (Ctrl+V and the context menu's Paste drop any formatting), its own context menu offers the
// six edit commands, and a disabled editor shows a grey background. Lines show as they print:
// never wrapped, with a horizontal scroll bar when they are wider than the box.
class LabelRichEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Commands of the context menu.
  enum Command {
    kUndo = 32792,
    kCut = 32789,
    kCopy = 32790,
    kPaste = 32791,
    kDelete = 32793,
    kSelectAll = 32794,
  };

  explicit LabelRichEdit(QWidget* parent = nullptr);

  // The text's bytes: exactly those given to SetText while the shown text is what SetText
  // showed (CR LF, Windows-1252 and non-breaking spaces kept), otherwise what is shown now in
  // UTF-8 with "\n" line ends.
  std::string Text() const;
  void SetText(std::string_view text);
  // What the box shows, line ends as "\n" and non-breaking spaces kept.
  QString ShownText() const;

  // Enabled: the system's window colour; disabled: light grey. Then enables or disables.
  void Enable(bool enabled);

  // The context menu as it would show now: items "Undo", "Cut", "Copy", "Paste", "Delete",
  // "Select all" (objectName = the command id), greyed as the state allows. The caller owns it.
  QMenu* BuildContextMenu();
  void RunCommand(int command);
  // Replaces the selection with the clipboard's text, as plain text, when there is any.
  void PastePlainText();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void ShowContextMenu(const QPoint& global_position);
  void InsertPlain(const QString& text);

  controls::StoredText stored_;
  // ShownText() right after SetText: the box may normalise what it was given (a lone CR
  // becomes a line break), so "untouched" is judged against what it showed, not what it got.
  QString loaded_shown_;
};

}  // namespace vellumora::controls
