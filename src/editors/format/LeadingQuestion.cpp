/*
 * Builds the leading dialog's texts, turning the 0-based column into the 1-based one shown: column
 * 0 gives "Column 1" and a question about "column 1".
 */
#include "editors/format/LeadingQuestion.h"

namespace vellumora::editors {

std::string LeadingColumnName(int column) { return "Column " + std::to_string(column + 1); }

std::string LeadingQuestion(int column, bool add) {
  return std::string("The action will ") + (add ? "add Leading for " : "remove Leading from ") +
         "column " + std::to_string(column + 1) + "\ndo you want to continue?";
}

}  // namespace vellumora::editors
