/*
 * Keeps the fixed record-size table in a function-local static, built on the first call and shared
 * by every caller. It also turns one row into the three texts the File size list shows.
 */
#include "tools/record_size/RecordSizeTable.h"

namespace vellumora::tools {

const std::vector<RecordSizeRow>& RecordSizeRows() {
  static const std::vector<RecordSizeRow> kRows = {
      {"Project", 24, 144},
      {},
      {"Place", 232, 192},
      {"Zorder", 400, std::nullopt},
      {},
      {"Trace", 76, 160},
      {"TraceSF", 252, 176},
      {"TraceM", 244, 168},
      {},
      {"Border", 4376, 176},
      {"Bkgnd", 388, std::nullopt},
      {"Image", 544, 328},
      {"Mark", 21, std::nullopt},
      {},
      {"Font", 108, 188},
      {"Align", 104, 304},
      {},
      {"Base", 8064, 3384},
      {},
      {"BaseSingle", 8488, 3568},
      {"BaseMultiple", 8504, 3584},
      {"BaseFormat", 8504, 3584},
      {},
      {"double", 8, std::nullopt},
      {"float", 4, std::nullopt},
  };
  return kRows;
}

std::vector<std::string> RecordSizeTexts(const RecordSizeRow& row) {
  // A separator row gives three empty texts, whatever its sizes hold.
  if (row.name.empty()) return {"", "", ""};
  auto size = [](const std::optional<int>& value) {
    // Example: {"Zorder", 400, no v106} gives "Zorder", "400" and "-".
    return value ? std::to_string(*value) : std::string("-");
  };
  return {row.name, size(row.now), size(row.v106)};
}

}  // namespace vellumora::tools
