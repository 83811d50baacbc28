#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/CrtRandom.h"
#include "model/FormatCell.h"

namespace vellumora::model {

// The numbers of a parameter text "first ~ second = third".
struct CellParameters {
  double first = 0;           // min, or base
  bool first_signed = false;  // the first field was written with "+" or "-"
  int32_t second = 0;         // max, or change
  int32_t third = 0;          // len
};

// The vocabulary of Format cells: kind and case names, the parameter grammar and its rules,
// and the text each kind generates.
class CellKinds {
 public:
  static constexpr int32_t kKindCount = 5;
  static constexpr int32_t kCaseCount = 3;
  static constexpr int32_t kMaxLength = 16;  // the largest min, max and len

  // The names the grid's combo boxes show, in kind and case order. Each clears the list first.
  static void ListKindNames(std::vector<std::string>& names);
  static void ListCaseNames(std::vector<std::string>& names);

  static bool UsesCase(int32_t kind) { return kind == 2 || kind == 3; }
  static bool UsesPrezero(int32_t kind) { return kind == 1; }

  // The form of the parameter text, with what each field may hold when asked.
  static std::string ParameterHint(int32_t kind, bool with_explanation);

  // Reads "first ~ second = third" with every space ignored; each field an optional sign and
  // decimal digits only. False when the text does not have that form.
  static bool ParseParameters(std::string_view text, CellParameters* parameters);
  // Kind 0 always; kinds 1-3: 1 <= min <= max <= 16 and 0 <= len <= 16; kind 4: change not 0
  // and 0 <= len <= 16; any other kind never.
  static bool ValidateParameters(int32_t kind, std::string_view text);

  // The cell's text for the label with that 0-based sequence number in the print run, drawing
  // from the process's generator as the kind needs. Parameters that do not validate generate as
  // if every number were 0, so a bad cell can never divide by zero or ask for a huge text.
  static std::string GenerateText(const FormatCell& cell, int32_t sequence, CrtRandom& random);
  // The numbers a cell of kinds 1-4 generates with: its parameters when they validate, else all
  // 0. A run reads them once and hands them to the GenerateText below for every label.
  static CellParameters GenerationParameters(const FormatCell& cell);
  static std::string GenerateText(const FormatCell& cell, const CellParameters& parameters,
                                  int32_t sequence, CrtRandom& random);
};

// One field of the grammar: an optional "+" or "-", then one or more decimal digits.
bool ParseNumberField(std::string_view field, double* value, bool* has_sign);

}  // namespace vellumora::model
