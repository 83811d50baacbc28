#pragma once

#include <cstdint>
#include <string>

#include "model/Base.h"

namespace vellumora::model {

// One row of the drawing-order list: where the item is drawn, what it is and whether it is in
// use.
struct ZorderItemText {
  int32_t position = 0;
  std::string name;    // "image", "mark", "border" or "label text"
  std::string number;  // images and marks: 1..4
  std::string use;     // "used", or empty
};

// The texts of item 0..9 of the project's drawing order; false for any other item.
bool DescribeItem(const Base& project, int32_t item, ZorderItemText* text);
// The item drawn at that position, as the drawing-order summary lists it ("image 2, "), when it
// is in use; empty otherwise.
std::string DescribePosition(const Base& project, int32_t position);
// The items in use in drawing order, bottom first, separated by ", " ("label text" by default).
std::string DescribeZorder(const Base& project);

}  // namespace vellumora::model
