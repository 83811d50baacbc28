#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vellumora::app {

// Opens documents with the desktop's default application for their type, as the freedesktop
// conventions describe it: the file's MIME type by its extension, the application that
// mimeapps.list (or the desktop's MIME cache) names for that type or one of its parents, and
// the Exec line of that application's desktop entry. The program is started with an argument
// vector, never through a shell.

// The argument vector that opens the file (the program first); none when no application is
// registered for its type.
std::optional<std::vector<std::string>> DefaultApplicationCommand(const std::string& path);

// Splits a desktop entry's Exec value into arguments and puts the file in place of its field
// codes (%f, %F, %u, %U; added at the end when it has none). Empty when the value is malformed.
std::vector<std::string> ExpandExecLine(const std::string& exec, const std::string& path,
                                        const std::string& desktop_file = {});

// Starts the default application on the file, detached; true when it started.
bool OpenWithDefaultApplication(const std::string& path);

}  // namespace vellumora::app
