#pragma once

// Byte writers for old project files (versions 1 and 2): a block with every tag in place and
// zeros elsewhere, the print range and the kinds' contents, laid down at their offsets.

#include <cstdint>
#include <string>
#include <vector>

#include "RecordBytes.h"

namespace vellumora::model::testing {

class OldFile {
 public:
  OldFile(int32_t version, const std::string& kind) : version_(version) {
    const bool v1 = version == 1;
    bytes_.assign(v1 ? 3384 : 9200, '\0');
    Put(0, I32(version));
    Put(4, Text(kind, 20));
    if (v1) {
      Put(144, Tag("PLACE"));
      Put(336, Tag("BORDER"));
      Put(512, Tag("FONT"));
      Put(704, Tag("ALIGN"));
      Put(1008, Tag("IMAGE"));
    } else {
      Put(64, Tag("PLACE"));
      Put(176, Tag("FONT"));
      Put(288, Tag("ALIGN"));
      Put(1008, Tag("BORDER"));
      Put(1335, Tag("BKGND"));
      for (int i = 0; i < 4; ++i) {
        Put(1400 + 1000 * i, Tag("MARK"));
        Put(5400 + 416 * i, Tag("IMAGE"));
      }
    }
  }

  static std::string Tag(const std::string& name) { return Text(name, 20); }

  // Overwrites bytes at an offset, growing the file as needed.
  OldFile& Put(size_t offset, const std::string& bytes) {
    if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size(), '\0');
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
  }
  OldFile& Append(const std::string& bytes) { return Put(bytes_.size(), bytes); }

  // The print range of Single and Format files: start fields, tag and the four counts.
  OldFile& CountsRange(uint8_t by_place, int32_t row, int32_t column, int32_t place, int32_t kind,
                       int32_t pages, int32_t rows, int32_t labels) {
    const size_t at = bytes_.size();
    Append(std::string(version_ == 1 ? 176 : 92, '\0'));
    Put(at, U8(by_place))
        .Put(at + 4, I32(row) + I32(column) + I32(place))
        .Put(at + 16, Tag("TRACE"));
    return Put(at + (version_ == 1 ? 160 : 76), I32(kind) + I32(pages) + I32(rows) + I32(labels));
  }
  // The print range of Multiple files: start fields, tag and the record range.
  OldFile& RecordsRange(int32_t first, int32_t last) {
    const size_t at = bytes_.size();
    Append(std::string(version_ == 1 ? 168 : 84, '\0'));
    Put(at + 16, Tag("TRACE"));
    return Put(at + (version_ == 1 ? 160 : 76), I32(first) + I32(last));
  }

  static std::string Counted(const std::string& text) {
    return I32(static_cast<int32_t>(text.size())) + text;
  }
  static std::string Records(const std::vector<std::string>& records) {
    std::string bytes = I32(static_cast<int32_t>(records.size()));
    for (const std::string& r : records) bytes += Counted(r);
    return bytes;
  }
  // A Format cell of the old files: 24 bytes, then its text.
  static std::string Cell(uint8_t kind, uint8_t letter_case, double gap, uint8_t leading,
                          uint8_t prezero, const std::string& text) {
    std::string cell(24, '\x5A');  // the unused bytes hold anything
    cell.replace(0, 2, U8(kind) + U8(letter_case));
    cell.replace(8, 8, F64(gap));
    cell.replace(16, 2, U8(leading) + U8(prezero));
    return cell + Counted(text);
  }

  const std::string& bytes() const { return bytes_; }

 private:
  int32_t version_;
  std::string bytes_;
};

}  // namespace vellumora::model::testing
