#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/CrtRandom.h"
#include "model/FormatCell.h"

namespace vellumora::model {

// The generators behind the Format cell kinds. They expect parameters that passed
// CellKinds::ValidateParameters (or are all 0): counts and lengths of at most 16.

// "0" repeated width - length times (none when that is 0 or less), then the text.
std::string PadWithZeros(std::string_view text, int32_t width);

// Kind 1: min..max random digits (the count itself drawn when they differ), taken from the
// end of the drawn digits with prezero (so it may begin with 0) or from their start without;
// zero-padded to len.
std::string RandomDigitsText(int32_t min, int32_t max, int32_t len, bool prezero,
                             CrtRandom& random);
// Kind 2: min..max random letters, each of a random case, then the case option; padded.
std::string RandomLettersText(int32_t min, int32_t max, int32_t len, int32_t letter_case,
                              CrtRandom& random);
// Kind 3: min..max random characters, one in five a digit, two upper and two lower case
// letters; then the case option; padded.
std::string RandomMixedText(int32_t min, int32_t max, int32_t len, int32_t letter_case,
                            CrtRandom& random);

// Kind 4: base with change added `sequence` times (double arithmetic, one addition after the
// other). Without a written sign and not negative: the digits padded to len; otherwise "+" or
// "-" and the digits padded to len - 1. With a carry, consecutive sequence numbers cost one
// addition each and give the same bits as adding from the base.
std::string ChangeNumberText(double base, int32_t change, int32_t len, bool sign_written,
                             int32_t sequence, ChangeNumberCarry* carry = nullptr);
// The value alone, with the same carry rule.
double ChangeNumberValue(double base, int32_t change, int32_t sequence,
                         ChangeNumberCarry* carry = nullptr);

}  // namespace vellumora::model
