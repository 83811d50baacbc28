#pragma once

#include <string>

namespace vellumora::render {

// What a CUPS queue says about printing one paper size on it.
struct PrinterDeviceInfo {
  // The media keyword a job on this paper must name, or the PDF filter rescales the page to the
  // queue's default paper: the queue's own size when it lists one that matches, else a custom
  // size ("custom_500x707mm_500x707mm").
  std::string media;
  bool media_listed = false;  // the queue lists that size
  // The queue's unprintable margins on that media, mm (0 where it names none).
  double margin_left_mm = 0;
  double margin_top_mm = 0;
  double margin_right_mm = 0;
  double margin_bottom_mm = 0;
  // The queue's default resolution, dots per inch; 0 when it names none.
  int resolution_x = 0;
  int resolution_y = 0;
  bool color = false;  // the queue can print in colour

  bool operator==(const PrinterDeviceInfo&) const = default;
};

// The PWG keyword of a custom size: "custom_WxHmm_WxHmm" with at most two decimals.
std::string CustomMediaKeyword(double width_mm, double height_mm);

// Asks the server about the queue for that paper. False with the reason when the queue is gone
// or the server does not answer within the listing's time-out.
bool QueryPrinterDeviceInfo(const std::string& queue, double paper_width_mm, double paper_height_mm,
                            PrinterDeviceInfo* info, std::string* error);

}  // namespace vellumora::render
