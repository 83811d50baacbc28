#pragma once

#include <QIcon>

namespace vellumora::app {

// The main window's icon: a sheet of label stock with a row of labels, drawn here.
QIcon SheetIcon();

}  // namespace vellumora::app
