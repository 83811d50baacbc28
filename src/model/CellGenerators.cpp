/*
 * Builds the texts of the generated Format cell kinds: random digits, random letters, random mixed
 * characters and a counting number, drawn from the shared CrtRandom and zero-padded on the left to
 * a requested length. Each random kind first draws how many characters to make, then draws each
 * one, so the number and order of calls to Next decides which texts a run prints. The counting
 * number can reuse the previous label's value through a ChangeNumberCarry that the caller keeps.
 */
#include "model/CellGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "util/Units.h"

namespace vellumora::model {
namespace {

// min, or min plus a draw of 0..max - min when they differ.
int32_t DrawCount(int32_t min, int32_t max, CrtRandom& random) {
  int32_t count = min;
  if (max != min) {
    int32_t span = max - min + 1;
    // E.g. min 2, max 5: span 4, count 2 + Next() % 4, so 2..5. When max is below min the span is
    // 0 or less and the count stays min, with no division by zero.
    if (span > 0) count += random.Next() % span;
  }
  // A negative min gives no characters.
  return std::max(count, 0);
}

void ApplyCase(std::string& text, int32_t letter_case) {
  for (char& c : text) {
    // ASCII only: 32 is the distance between the two cases.
    if (letter_case == FormatCell::kUpperCase && c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
    if (letter_case == FormatCell::kLowerCase && c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
  }
}

char Letter(char first, CrtRandom& random) { return static_cast<char>(first + random.Next() % 26); }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

std::string PadWithZeros(std::string_view text, int32_t width) {
  std::string padded;
  // Computed in 64 bits so a negative width cannot overflow; a text longer than width is kept
  // whole.
  int64_t missing = int64_t{width} - static_cast<int64_t>(text.size());
  if (missing > 0) padded.assign(static_cast<size_t>(missing), '0');
  padded.append(text);
  return padded;
}

std::string RandomDigitsText(int32_t min, int32_t max, int32_t len, bool prezero,
                             CrtRandom& random) {
  const size_t count = static_cast<size_t>(DrawCount(min, max, random));
  std::string digits;
  while (digits.size() <= count) digits += std::to_string(random.Next());
  std::string taken = prezero ? digits.substr(digits.size() - count) : digits.substr(0, count);
  return PadWithZeros(taken, len);
}

std::string RandomLettersText(int32_t min, int32_t max, int32_t len, int32_t letter_case,
                              CrtRandom& random) {
  const int32_t count = DrawCount(min, max, random);
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    // Each letter costs two draws, one for its case and one for the letter.
    bool upper = (random.Next() & 1) != 0;
    text += Letter(upper ? 'A' : 'a', random);
  }
  // The case option is applied after drawing, so the draws are the same whatever the option.
  ApplyCase(text, letter_case);
  return PadWithZeros(text, len);
}

std::string RandomMixedText(int32_t min, int32_t max, int32_t len, int32_t letter_case,
                            CrtRandom& random) {
  const int32_t count = DrawCount(min, max, random);
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    // Of the five outcomes, 0 gives a digit, 3 and 4 upper case, 1 and 2 lower case; every
    // character takes a second draw.
    switch (random.Next() % 5) {
      case 0:
        text += static_cast<char>('0' + random.Next() % 10);
        break;
      case 3:
      case 4:
        text += Letter('A', random);
        break;
      default:
        text += Letter('a', random);
        break;
    }
  }
  ApplyCase(text, letter_case);
  return PadWithZeros(text, len);
}

double ChangeNumberValue(double base, int32_t change, int32_t sequence, ChangeNumberCarry* carry) {
  // A negative sequence counts as no additions and gives the base.
  const int32_t additions = std::max(sequence, 0);
  const double step = static_cast<double>(change);
  double value = base;
  int32_t done = 0;
  // The carry is reused only for identical base and change bits and when it has not gone past the
  // wanted count; going back to an earlier label restarts from the base.
  if (carry != nullptr && carry->valid && SameBits(carry->base, base) &&
      SameBits(carry->change, step) && carry->additions <= additions) {
    value = carry->value;
    done = carry->additions;
  }
  // One addition at a time: the rounding of large values must match the labels before.
  for (; done < additions; ++done) value += step;
  // Stores this label's result so the next label needs one addition.
  if (carry != nullptr) *carry = {true, base, step, additions, value};
  return value;
}

std::string ChangeNumberText(double base, int32_t change, int32_t len, bool sign_written,
                             int32_t sequence, ChangeNumberCarry* carry) {
  const double value = ChangeNumberValue(base, change, sequence, carry);
  const bool negative = value < 0;
  // The magnitude is formatted with "%.0f" and the sign is added separately below.
  const std::string digits = util::FormatDoubleC("%.0f", std::fabs(value));
  if (!sign_written && !negative) return PadWithZeros(digits, len);
  // The sign takes one of the len places: value -7 with len 3 gives "-07", and a written-sign +7
  // gives "+07".
  return (negative ? "-" : "+") + PadWithZeros(digits, len - 1);
}

}  // namespace vellumora::model
