#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace vellumora::controls {

// The text a control shows, whatever its kind: an edit's contents, a button's or label's
// caption, a group box's title, a combo box's current text, a window's title. UTF-8 both ways;
// stored bytes that are not UTF-8 (files of the Windows program) show as Windows-1252.
std::string WindowText(const QWidget* control);
void SetWindowText(QWidget* control, std::string_view text);

// Set the text, or the enabled state, and repaint at once.
void SetTextAndRedraw(QWidget* control, std::string_view text);
void EnableAndRedraw(QWidget* control, bool enable);

}  // namespace vellumora::controls
