// Reading the property records from project-file bytes, as a project file holds them in a row
// (version 3 or 4 chosen by the first byte), then using what was read: every record that reads
// must write back to bytes that read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzMemoryFile.h"
#include "model/Align.h"
#include "model/CommonProps.h"
#include "model/FileVersion.h"
#include "model/Font.h"
#include "model/Place.h"
#include "model/PrintRange.h"
#include "model/TraceM.h"
#include "model/TraceSF.h"
#include "model/Zorder.h"
#include "util/Win32File.h"

namespace {

using vellumora::util::TransferDirection;
using vellumora::util::Win32File;

using MemoryFile = FuzzMemoryFile;

MemoryFile& Input() {
  static MemoryFile file;
  return file;
}
MemoryFile& Scratch() {
  static MemoryFile file;
  return file;
}

template <typename Record>
std::vector<uint8_t> Written(Record& record) {
  Win32File file;
  if (!file.Create(Scratch().Path())) __builtin_trap();
  if (!record.Transfer(file, TransferDirection::kWrite, 4)) __builtin_trap();
  file.Close();
  return Scratch().Bytes();
}

// A record that was read writes bytes from which the same record (the same bytes) reads.
template <typename Record>
void CheckRoundTrip(Record& record) {
  std::vector<uint8_t> first = Written(record);
  Win32File file;
  if (!file.Open(Scratch().Path(), false)) __builtin_trap();
  Record again;
  if (!again.Transfer(file, TransferDirection::kRead, 4)) __builtin_trap();
  file.Close();
  if (Written(again) != first) __builtin_trap();
}

template <typename Record>
bool ReadNext(Win32File& file, Record& record, int32_t version) {
  if (!record.Transfer(file, TransferDirection::kRead, version)) return false;
  CheckRoundTrip(record);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vellumora::model;
  if (size < 3) return 0;
  const int32_t version = (data[0] & 1) != 0 ? kFileVersion3 : kFileVersionCurrent;
  const int32_t columns = static_cast<int8_t>(data[1]);
  const int32_t rows = static_cast<int8_t>(data[2]);
  Input().Fill(data + 3, size - 3);
  Win32File file;
  if (!file.Open(Input().Path(), false)) return 0;

  Place place;
  Font font;
  Align align;
  Zorder zorder;
  CommonProps props;
  TraceSF trace_sf;
  TraceM trace_m;
  if (!ReadNext(file, place, version) || !ReadNext(file, font, version) ||
      !ReadNext(file, align, version) || !ReadNext(file, zorder, version)) {
    return 0;
  }
  for (int32_t position = -1; position <= 10; ++position) (void)zorder.ItemAtPosition(position);
  if (!ReadNext(file, props, version)) return 0;

  Border* border;
  Bkgnd* bkgnd;
  Image* image;
  Mark* mark;
  (void)props.GetSelected(border, bkgnd, image, mark);
  (void)props.bkgnd.GetFixedPatternPath();
  for (Image& each : props.images) {
    (void)each.GetFullPath();
    Image copy = each;
    (void)copy.AddTransparentColor(0x123456);
    (void)copy.RemoveTransparentColor(copy.transparent_colors[29]);
    (void)copy.Equals(each);
    if (copy.CountTransparentColors() > Image::kMaxTransparentColors) __builtin_trap();
  }
  (void)props.border.Equals(props.border);

  if (ReadNext(file, trace_sf, version)) {
    (void)FirstPrintPlace(trace_sf, columns);
    (void)PrintEndPlace(trace_sf, columns, rows);
  }
  (void)ReadNext(file, trace_m, version);
  return 0;
}
