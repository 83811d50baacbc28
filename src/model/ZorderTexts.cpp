/*
 * Turns the drawing-order record into texts for the z-order page. Item numbers map to a kind by
 * the Zorder ranges, and usage comes from the project's common images, marks and border.
 * DescribeItem fills one row per item. DescribeZorder walks the positions from bottom to top and
 * joins the used items through DescribePosition.
 */
#include "model/ZorderTexts.h"

namespace vellumora::model {
namespace {

enum class ItemKind { kImage, kMark, kBorder, kText, kNone };

// Images take items 0 to 3, marks 4 to 7, border 8 and label text 9. Anything else is kNone.
ItemKind KindOf(int32_t item) {
  if (item >= Zorder::kItemImage1 && item < Zorder::kItemMark1) return ItemKind::kImage;
  if (item >= Zorder::kItemMark1 && item < Zorder::kItemBorder) return ItemKind::kMark;
  if (item == Zorder::kItemBorder) return ItemKind::kBorder;
  if (item == Zorder::kItemText) return ItemKind::kText;
  return ItemKind::kNone;
}

// The label text has no used flag of its own and always counts as used.
bool ItemUsed(const Base& project, int32_t item) {
  switch (KindOf(item)) {
    case ItemKind::kImage:
      return project.common.images[item - Zorder::kItemImage1].used != 0;
    case ItemKind::kMark:
      return project.common.marks[item - Zorder::kItemMark1].used != 0;
    case ItemKind::kBorder:
      return project.common.border.used != 0;
    case ItemKind::kText:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Fails for an item outside 0 to 9 without touching text. number stays empty for the border and
// the label text, which have no number.
bool DescribeItem(const Base& project, int32_t item, ZorderItemText* text) {
  const ItemKind kind = KindOf(item);
  if (kind == ItemKind::kNone) return false;
  text->position = project.zorder.positions[item];
  text->use = ItemUsed(project, item) ? "used" : "";
  text->number.clear();
  switch (kind) {
    case ItemKind::kImage:
      text->name = "image";
      text->number = std::to_string(item - Zorder::kItemImage1 + 1);
      break;
    case ItemKind::kMark:
      text->name = "mark";
      text->number = std::to_string(item - Zorder::kItemMark1 + 1);
      break;
    case ItemKind::kBorder:
      text->name = "border";
      break;
    default:
      text->name = "label text";
      break;
  }
  return true;
}

std::string DescribePosition(const Base& project, int32_t position) {
  const int32_t item = project.zorder.ItemAtPosition(position);
  // An empty position or an unused item contributes nothing to the joined list.
  if (item < 0 || !ItemUsed(project, item)) return std::string();
  switch (KindOf(item)) {
    case ItemKind::kImage:
      return "image " + std::to_string(item - Zorder::kItemImage1 + 1) + ", ";
    case ItemKind::kMark:
      return "mark " + std::to_string(item - Zorder::kItemMark1 + 1) + ", ";
    case ItemKind::kBorder:
      return "border, ";
    default:
      return "label text, ";
  }
}

std::string DescribeZorder(const Base& project) {
  std::string text;
  for (int32_t position = 0; position < Zorder::kItemCount; ++position) {
    text += DescribePosition(project, position);
  }
  // Each used item ends in ", ". For example, a border at position 8 and the text at 9 give
  // "border, label text, ", which trims to "border, label text". No used item gives an empty text.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.pop_back();
  }
  while (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

}  // namespace vellumora::model
