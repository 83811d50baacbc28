#pragma once

#include <string>

namespace vellumora::editors {

// The leading dialog's texts: the columns it offers ("Column 1" to "Column 4"; the fifth cell
// has no leading) and the question before an action on a column (0-based).
inline constexpr const char* kLeadingHelpTopic = "project/format/modifyleading.htm";
inline constexpr int kLeadingColumns = 4;

std::string LeadingColumnName(int column);
std::string LeadingQuestion(int column, bool add);

}  // namespace vellumora::editors
