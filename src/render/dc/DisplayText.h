#pragma once

#include <QString>
#include <string_view>

namespace vellumora::render {

// Stored texts are bytes: UTF-8 here, but files made by the Windows program hold
// Windows-1252. Valid UTF-8 sequences are read as UTF-8 and every other byte as Windows-1252,
// so old labels print with their accents instead of replacement marks.
QString DecodeDisplayText(std::string_view bytes);

}  // namespace vellumora::render
