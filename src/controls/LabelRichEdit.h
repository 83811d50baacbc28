#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

class QMenu;

namespace vellumora::controls {

// The label text editor of the Single and Multiple pages. Text comes in only as plain text
// (Ctrl+V and the context menu's Paste drop any formatting), its own context menu offers the
// six edit commands, and a disabled editor shows a grey background.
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

  // UTF-8 text with "\n" line ends.
  std::string Text() const;
  void SetText(std::string_view text);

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
};

}  // namespace vellumora::controls
