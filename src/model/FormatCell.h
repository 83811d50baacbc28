#pragma once

#include <cstdint>
#include <string>

#include "util/Win32File.h"

namespace vellumora::model {

// What a counting cell carried from the label before: the value after `additions` additions of
// `change` to `base`. Lets label n + 1 cost one addition instead of n + 1.
struct ChangeNumberCarry {
  bool valid = false;
  double base = 0;
  double change = 0;
  int32_t additions = 0;
  double value = 0;
};

// One cell of a Format project's grid: fixed text, or the parameters of a generated value.
struct FormatCell {
  enum Kind : uint8_t {
    kNormalText = 0,
    kRandomNumber = 1,
    kRandomLetters = 2,
    kRandomMixed = 3,
    kChangeNumber = 4
  };
  enum Case : uint8_t { kAnyCase = 0, kUpperCase = 1, kLowerCase = 2 };
  static constexpr double kDefaultGap = 3.0;  // mm

  uint8_t kind = kNormalText;
  uint8_t letter_case = kAnyCase;  // kinds 2 and 3
  double gap = kDefaultGap;        // space after the cell's text, mm
  uint8_t leading = 0;             // the cell's column is aligned across the marked rows
  uint8_t prezero = 0;             // kind 1 may begin with zeros
  std::string text;                // kind 0: the text; kinds 1-4: the parameter text

  // Kind, case, gap, leading, prezero, then the text as an int32 length and its bytes. A read
  // fails on a short file or a text length above kMaxTextBytes or beyond the bytes left; a
  // write fails on a text above kMaxTextBytes.
  bool Read(util::Win32File& file);
  bool Write(util::Win32File& file) const;
  bool Transfer(util::Win32File& file, util::TransferDirection direction);

  // The cell's content; the carry below is a cache and takes no part.
  bool operator==(const FormatCell& other) const {
    return kind == other.kind && letter_case == other.letter_case && gap == other.gap &&
           leading == other.leading && prezero == other.prezero && text == other.text;
  }

  // Kept by the text generation between labels (see CellKinds::GenerateText).
  mutable ChangeNumberCarry carry;
};

}  // namespace vellumora::model
