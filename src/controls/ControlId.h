#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

namespace vellumora::controls {

// A control is known by its numeric id, kept as the widget's objectName ("1038"), so tests
// and callers find the same widget the dialog's description names.
inline QString ControlName(int id) { return QString::number(id); }

inline void SetControlId(QWidget* widget, int id) { widget->setObjectName(ControlName(id)); }

// The child with that id, or null.
template <typename T = QWidget>
T* FindControl(const QObject* parent, int id) {
  return parent->findChild<T*>(ControlName(id));
}

}  // namespace vellumora::controls
