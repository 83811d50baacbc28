#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vellumora::platform {

// File names between the system's bytes and Qt's text. Qt holds a name as text and turns it
// back into bytes as UTF-8, so a name that is not UTF-8 does not survive the trip: each stray
// byte becomes U+FFFD for good, and the name then names another file. So a file named by the
// program (a project, a picture, the program's own folder) is opened by its bytes, never
// through Qt. Qt's file dialogs list and give back names as text only: what they give is the
// file they show, encoded as Qt encodes names.

// The name as Qt shows it.
QString PathText(std::string_view path);

// A name Qt gives (a file dialog's choice) as the bytes Qt opens it by.
std::string PathBytes(const QString& text);

}  // namespace vellumora::platform
