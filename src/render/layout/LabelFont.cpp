/*
 * Converts a model font record to a LogFont; strnlen copies the fixed-size face array up to its
 * first null, or whole if it has none.
 */
#include "render/layout/LabelFont.h"

#include <cstring>

#include "render/dc/GdiConstants.h"

namespace vellumora::render {

LogFont LabelLogFont(const model::Font& font) {
  LogFont log_font;
  log_font.face.assign(font.face, strnlen(font.face, sizeof font.face));
  log_font.height = font.height;
  log_font.weight = font.bold != 0 ? kFwBold : kFwDontCare;
  log_font.italic = font.italic != 0;
  log_font.underline = font.underline != 0;
  log_font.strike_out = font.strike_out != 0;
  return log_font;
}

}  // namespace vellumora::render
