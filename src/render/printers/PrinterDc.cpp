/*
 * Creates the printer device context. Create makes a private temporary folder, derives the page
 * geometry from the paper setup and the queue's information, and constructs the object, whose
 * PdfDocument writes document.pdf inside that folder. Drawing and page calls are forwarded to that
 * document, and StartDoc also keeps the job title. Destruction aborts the document and deletes the
 * folder, so DocumentPath is valid only while the object lives.
 */
#include "render/printers/PrinterDc.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vellumora::render {
namespace {

constexpr int kDefaultDpi = 600;
constexpr int kLowestDpi = 300;
constexpr int kHighestDpi = 1200;

int PageDpi(const PrinterDeviceInfo& info) {
  // A resolution is kept only when x equals y and it lies within 300..1200: 600x1200 or 2400x2400
  // give 600, while 1200x1200 stays 1200.
  if (info.resolution_x != info.resolution_y) return kDefaultDpi;
  if (info.resolution_x < kLowestDpi || info.resolution_x > kHighestDpi) return kDefaultDpi;
  return info.resolution_x;
}

}  // namespace

PaperGeometry PrinterDc::PageFor(const PaperSetup& paper, const PrinterDeviceInfo& info) {
  PaperGeometry page;
  page.width_mm = paper.paper_width;
  page.height_mm = paper.paper_height;
  page.margin_left_mm = paper.offset_left;
  page.margin_top_mm = paper.offset_top;
  // The right and bottom margins are recovered from the usable area: paper 210 with usable 205
  // gives a right margin of 5.
  page.margin_right_mm = paper.paper_width - paper.usable_width;
  page.margin_bottom_mm = paper.paper_height - paper.usable_height;
  page.dpi = PageDpi(info);
  page.color = info.color;
  return page;
}

std::unique_ptr<PrinterDc> PrinterDc::Create(std::string queue, const PaperSetup& paper,
                                             const PrinterDeviceInfo& info, std::string* error) {
  std::error_code code;
  std::filesystem::path base = std::filesystem::temp_directory_path(code);
  if (code) base = "/tmp";
  std::string pattern = (base / "vellumora-print-XXXXXX").string();
  // mkdtemp replaces the XXXXXX of pattern in place, so pattern then holds the real folder path
  // that is handed to the constructor.
  if (mkdtemp(pattern.data()) == nullptr) {
    if (error)
      *error = "Cannot make a folder for the print document: " + std::string(std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<PrinterDc>(
      new PrinterDc(std::move(queue), pattern, PageFor(paper, info), info));
}

PrinterDc::PrinterDc(std::string queue, std::filesystem::path folder, const PaperGeometry& page,
                     const PrinterDeviceInfo& info)
    : queue_(std::move(queue)),
      folder_(std::move(folder)),
      page_(page),
      info_(info),
      document_((folder_ / "document.pdf").string(), page) {}

PrinterDc::~PrinterDc() {
  // The document is aborted before its folder is removed, and removal errors go into an ignored
  // code so the destructor cannot throw.
  document_.AbortDoc();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool PrinterDc::StartDoc(std::string_view name) {
  if (!document_.StartDoc(name)) return false;
  document_name_ = std::string(name);
  return true;
}

}  // namespace vellumora::render
