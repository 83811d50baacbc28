#pragma once

#include <QStringList>
#include <string>
#include <string_view>

namespace vellumora::controls {

// The text after the last "." of the path's last component ("\" or "/" separate components);
// empty when that component holds no ".".
std::string FileExtensionOf(std::string_view path);
// The path's last component.
std::string FileNameOf(std::string_view path);

// A filter in the program's form, "name|patterns|name|patterns||" with patterns separated by
// ";", as Qt name filters: "name (patterns)" with patterns separated by blanks, "*.*" becoming
// "*" (any file, with or without a dot). A pattern list in parentheses at the end of the name
// gives way to the patterns in Qt's form ("all file (*.*)" becomes "all file (*)").
QStringList QtNameFilters(std::string_view filter);

}  // namespace vellumora::controls
