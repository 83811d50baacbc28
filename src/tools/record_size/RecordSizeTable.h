#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vellumora::tools {

// One row of the record-size table: a record type with its size in bytes in the current format
// ("Now") and in format version 106; a missing size shows as a dash. A row without a name is
// an empty separator.
struct RecordSizeRow {
  std::string name;
  std::optional<int> now;
  std::optional<int> v106;
};

// The fixed table the diagnostic lists, for maintainers comparing the two layouts.
const std::vector<RecordSizeRow>& RecordSizeRows();

// The three texts of a row: name, "Now", "106" ("%d", "-" for a missing size, all empty for a
// separator).
std::vector<std::string> RecordSizeTexts(const RecordSizeRow& row);

}  // namespace vellumora::tools
