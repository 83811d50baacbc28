/*
 * Describes the Format cell kinds to the user interface and turns a cell's parameter text into the
 * numbers its generator runs with. Parsing drops every space, splits at the first "~" and the
 * first "=" after it, and reads three signed decimal integers; validation then checks the ranges
 * for each kind. Generation validates first and falls back to all-zero parameters, so a run can
 * parse once with GenerationParameters and call the four-argument GenerateText for every label.
 */
#include "model/CellKinds.h"

#include <cstdlib>
#include <string>

#include "model/CellGenerators.h"

namespace vellumora::model {
namespace {

// The value the original program's conversion of a double to int gave: truncation toward zero,
// and the "integer indefinite" value for anything outside the int32 range.
int32_t TruncateLikeCrt(double value) {
  // The negated test also sends NaN to INT32_MIN. E.g. a field of 99999999999 becomes INT32_MIN
  // and then fails the range checks.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

bool InRange(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

void CellKinds::ListKindNames(std::vector<std::string>& names) {
  // The position of each name is its FormatCell kind number, 0..4.
  names = {"Normal text", "Random num", "Random en chars", "Random en chars& num", "Change num"};
}

void CellKinds::ListCaseNames(std::vector<std::string>& names) {
  names = {"Any", "UPPER CASE", "lower case"};
}

std::string CellKinds::ParameterHint(int32_t kind, bool with_explanation) {
  if (kind == FormatCell::kNormalText) return "Any string";
  if (kind == FormatCell::kChangeNumber) {
    std::string hint = "base ~ change= len";
    if (with_explanation) {
      hint += "\nwhere:\nbase:\t\tany number\nchange:\t\tnon-zero number\nlen:\t\tfrom 0 to 16";
    }
    return hint;
  }
  // Kinds 1..3 share one form; any other kind gets no hint.
  if (kind >= FormatCell::kRandomNumber && kind <= FormatCell::kRandomMixed) {
    std::string hint = "min ~ max= len";
    if (with_explanation) {
      hint += "\nwhere:\nmin:\tfrom 1 to 16\nmax:\tfrom 1 to 16 but >= min\nlen:\tfrom 0 to 16";
    }
    return hint;
  }
  return std::string();
}

bool ParseNumberField(std::string_view field, double* value, bool* has_sign) {
  // A lone sign or an empty field fails below; a decimal point, an exponent or a second sign fails
  // the digit check.
  bool sign = !field.empty() && (field[0] == '+' || field[0] == '-');
  std::string_view digits = sign ? field.substr(1) : field;
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  // Digits and a sign only, so the user's locale cannot change the reading.
  std::string text(field);
  *value = std::strtod(text.c_str(), nullptr);
  *has_sign = sign;
  return true;
}

bool CellKinds::ParseParameters(std::string_view text, CellParameters* parameters) {
  std::string packed;
  for (char c : text) {
    // Spaces are dropped everywhere, so "1 2 ~ 3 = 4" reads as 12 ~ 3 = 4.
    if (c != ' ') packed += c;
  }
  if (packed.empty()) return false;
  size_t tilde = packed.find('~');
  if (tilde == std::string::npos) return false;
  // The "=" is searched for only after the "~", so "1=2~3" fails.
  size_t equals = packed.find('=', tilde + 1);
  if (equals == std::string::npos) return false;
  std::string_view all(packed);
  double first = 0, second = 0, third = 0;
  bool first_signed = false, unused_sign = false;
  // Any extra "~" or "=" lands inside a field and fails its digit check, e.g. "1~2~3=4".
  if (!ParseNumberField(all.substr(0, tilde), &first, &first_signed) ||
      !ParseNumberField(all.substr(tilde + 1, equals - tilde - 1), &second, &unused_sign) ||
      !ParseNumberField(all.substr(equals + 1), &third, &unused_sign)) {
    return false;
  }
  *parameters = {first, first_signed, TruncateLikeCrt(second), TruncateLikeCrt(third)};
  return true;
}

bool CellKinds::ValidateParameters(int32_t kind, std::string_view text) {
  if (kind == FormatCell::kNormalText) return true;
  if (kind < FormatCell::kRandomNumber || kind > FormatCell::kChangeNumber) return false;
  CellParameters p;
  if (!ParseParameters(text, &p)) return false;
  const bool len_ok = p.third >= 0 && p.third <= kMaxLength;
  if (kind == FormatCell::kChangeNumber) return p.second != 0 && len_ok;
  // The first field is range-checked as a double, so a huge min is rejected before anything casts
  // it to int.
  return InRange(p.first, 1, kMaxLength) && p.second >= 1 && p.second <= kMaxLength &&
         p.first <= p.second && len_ok;
}

std::string CellKinds::GenerateText(const FormatCell& cell, int32_t sequence, CrtRandom& random) {
  if (cell.kind == FormatCell::kNormalText) return cell.text;
  return GenerateText(cell, GenerationParameters(cell), sequence, random);
}

CellParameters CellKinds::GenerationParameters(const FormatCell& cell) {
  CellParameters p;
  // Validation parses too, so valid text is parsed twice; invalid text leaves all four numbers 0.
  if (!ValidateParameters(cell.kind, cell.text) || !ParseParameters(cell.text, &p)) {
    p = CellParameters();
  }
  return p;
}

std::string CellKinds::GenerateText(const FormatCell& cell, const CellParameters& p,
                                    int32_t sequence, CrtRandom& random) {
  if (cell.kind == FormatCell::kNormalText) return cell.text;
  // Kinds above 4 generate an empty text.
  if (cell.kind > FormatCell::kChangeNumber) return std::string();
  // The random kinds only get here with a first field of 1..16, or 0.
  const auto min = [&p] { return static_cast<int32_t>(p.first); };
  switch (cell.kind) {
    case FormatCell::kRandomNumber:
      return RandomDigitsText(min(), p.second, p.third, cell.prezero != 0, random);
    case FormatCell::kRandomLetters:
      return RandomLettersText(min(), p.second, p.third, cell.letter_case, random);
    case FormatCell::kRandomMixed:
      return RandomMixedText(min(), p.second, p.third, cell.letter_case, random);
    default:
      // Kind 4 passes the cell's mutable carry, so consecutive labels each cost one addition; e.g.
      // "+5 ~ 2 = 3" at sequence 3 gives 11, written "+11".
      return ChangeNumberText(p.first, p.second, p.third, p.first_signed, sequence, &cell.carry);
  }
}

}  // namespace vellumora::model
