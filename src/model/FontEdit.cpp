/*
 * Copies the font record into a dialog choice, runs the chooser and copies the result back only on
 * OK.
 */
#include "model/FontEdit.h"

#include "util/FixedText.h"

namespace vellumora::model {

bool EditFontRecord(util::FontChooser& owner, Font& font) {
  util::FontChoice choice;
  choice.face = util::FixedTextString(font.face);
  choice.height = font.height;
  // The record keeps only bold or not: 700 goes in, and any weight above 400 that comes back, e.g.
  // 600, is stored as bold.
  choice.weight = font.bold != 0 ? 700 : 0;
  choice.italic = font.italic != 0;
  choice.underline = font.underline != 0;
  choice.strike_out = font.strike_out != 0;
  choice.color = font.color;
  choice.point_size_tenths = font.point_size;
  if (!owner.Choose(choice)) return false;

  font.point_size = choice.point_size_tenths;
  font.color = choice.color;
  // Face names longer than the field are cut at a character boundary.
  util::CopyFixedTextCut(font.face, choice.face);
  font.height = choice.height;
  font.italic = choice.italic ? 1 : 0;
  font.underline = choice.underline ? 1 : 0;
  font.strike_out = choice.strike_out ? 1 : 0;
  font.bold = choice.weight > 400 ? 1 : 0;
  return true;
}

}  // namespace vellumora::model
