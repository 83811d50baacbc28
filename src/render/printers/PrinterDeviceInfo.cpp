/*
 * Asks a CUPS queue, over its own timed connection, what printing one paper size on it needs. When
 * the queue lists a matching size, the result is that size's media keyword and margins; otherwise
 * it is a PWG custom-size keyword. The queue's default resolution and colour ability are added in
 * both cases. Sizes are converted to and from CUPS's hundredths of a millimetre. The caller's info
 * is written only when the connection, queue and queue info were all found.
 */
#include "render/printers/PrinterDeviceInfo.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "render/printers/CupsConnection.h"
#include "render/printers/CupsQueues.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

constexpr int kQueryQueueTimeoutMs = kListQueuesTimeoutMs;
// Sizes within half a millimetre are the same paper (PPD sizes are whole points).
constexpr int kSameSizeHundredths = 50;

std::string MillimetreText(double mm) {
  std::string text = util::FormatDoubleC("%.2f", mm);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Hundredths of a millimetre (CUPS's media unit) in mm.
double Mm(int hundredths) { return hundredths / 100.0; }

// lround rounds to the nearest hundredth, halves away from zero: 297.004 mm gives 29700.
int HundredthsMm(double mm) { return static_cast<int>(std::lround(mm * 100.0)); }

void ReadResolution(const CupsConnection& connection, cups_dest_t* dest, cups_dinfo_t* dinfo,
                    PrinterDeviceInfo* info) {
  ipp_attribute_t* attribute =
      cupsFindDestDefault(connection.Get(), dest, dinfo, "printer-resolution");
  if (attribute == nullptr || ippGetValueTag(attribute) != IPP_TAG_RESOLUTION) return;
  int y = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  int x = ippGetResolution(attribute, 0, &y, &units);
  // Per-centimetre values become dots per inch: 236 dots/cm times 2.54 is 599.44, which rounds to
  // 599.
  if (units == IPP_RES_PER_CM) {
    x = static_cast<int>(std::lround(x * 2.54));
    y = static_cast<int>(std::lround(y * 2.54));
  }
  info->resolution_x = x;
  info->resolution_y = y;
}

bool ReadColor(const CupsConnection& connection, cups_dest_t* dest, cups_dinfo_t* dinfo) {
  ipp_attribute_t* modes = cupsFindDestSupported(connection.Get(), dest, dinfo, "print-color-mode");
  for (int i = 0; modes != nullptr && i < ippGetCount(modes); ++i) {
    const char* mode = ippGetString(modes, i, nullptr);
    if (mode != nullptr && std::strcmp(mode, "color") == 0) return true;
  }
  // When no "color" mode is listed, the CUPS_PRINTER_COLOR bit of the printer-type option decides,
  // and a missing option means no colour.
  const char* type = cupsGetOption("printer-type", dest->num_options, dest->options);
  return type != nullptr && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_COLOR) != 0;
}

}  // namespace

std::string CustomMediaKeyword(double width_mm, double height_mm) {
  std::string size = MillimetreText(width_mm) + "x" + MillimetreText(height_mm) + "mm";
  // For example, 500 x 707 gives "custom_500x707mm_500x707mm".
  return "custom_" + size + "_" + size;
}

bool QueryPrinterDeviceInfo(const std::string& queue, double paper_width_mm, double paper_height_mm,
                            PrinterDeviceInfo* info, std::string* error) {
  // Its own connection with a time-out, as the listing has: a server that hangs must not hang
  // the program.
  CupsConnection connection = CupsConnection::Open(kQueryQueueTimeoutMs);
  if (connection.Failed()) {
    if (error) *error = "Cannot reach the print server: " + LastCupsError();
    return false;
  }
  CupsDestPtr dest = FindCupsQueue(connection, queue);
  if (!dest) {
    if (error) *error = "The printer \"" + queue + "\" is not there: " + LastCupsError();
    return false;
  }
  CupsDestInfoPtr dinfo = CopyCupsQueueInfo(connection, dest.get());
  if (!dinfo) {
    if (error) *error = "The printer \"" + queue + "\" does not answer: " + LastCupsError();
    return false;
  }
  PrinterDeviceInfo result;
  cups_size_t size{};
  const int width = HundredthsMm(paper_width_mm);
  const int height = HundredthsMm(paper_height_mm);
  // libcups answers the nearest size it has; only one of the paper's own size is listed.
  if (cupsGetDestMediaBySize(connection.Get(), dest.get(), dinfo.get(), width, height,
                             CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
      std::abs(size.width - width) <= kSameSizeHundredths &&
      std::abs(size.length - height) <= kSameSizeHundredths) {
    result.media = size.media;
    result.media_listed = true;
    result.margin_left_mm = Mm(size.left);
    result.margin_top_mm = Mm(size.top);
    result.margin_right_mm = Mm(size.right);
    result.margin_bottom_mm = Mm(size.bottom);
  } else {
    // An unlisted size keeps every margin at 0.
    result.media = CustomMediaKeyword(paper_width_mm, paper_height_mm);
  }
  ReadResolution(connection, dest.get(), dinfo.get(), &result);
  result.color = ReadColor(connection, dest.get(), dinfo.get());
  *info = result;
  return true;
}

}  // namespace vellumora::render
