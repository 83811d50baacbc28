/*
 * Moves the general and preview options between settings::AppOptions and the form structs of the
 * two option dialogs. A Show call copies settings into a form, turning flags into bools and
 * numbers into text. The matching Apply parses the typed text with ParseIntText and checks the
 * ranges, and writes all fields back only after every check passes, so a refused apply leaves the
 * options untouched.
 */
#include "controls/OptionsForms.h"

#include "controls/NumberText.h"

namespace vellumora::controls {
namespace {

// Both thickness fields share this range, and the header's messages state the same 1 to 10.
constexpr int32_t kMinThickness = 1;
constexpr int32_t kMaxThickness = 10;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

GeneralOptionsForm ShowGeneralOptions(const settings::AppOptions& options) {
  GeneralOptionsForm form;
  form.paper_color = options.PaperColor;
  form.no_print_prompt = options.NoPrintPrompt != 0;
  form.show_news_page = options.ShowNewsPage != 0;
  form.recent_count_text = std::to_string(options.MaxRecentCount);
  return form;
}

std::string ApplyGeneralOptions(const GeneralOptionsForm& form, settings::AppOptions& options) {
  int32_t count = ParseIntText(form.recent_count_text);
  if (!InRange(count, settings::kMinRecentCount, settings::kMaxRecentCount)) {
    return kRecentCountMessage;
  }
  options.PaperColor = form.paper_color;
  options.NoPrintPrompt = form.no_print_prompt ? 1 : 0;
  options.ShowNewsPage = form.show_news_page ? 1 : 0;
  // The narrowing cast relies on the range check above; text such as "abc" parses as 0 and is
  // refused unless settings::kMinRecentCount allows 0.
  options.MaxRecentCount = static_cast<uint8_t>(count);
  return std::string();
}

PreviewLookingForm ShowPreviewLooking(const settings::AppOptions& options) {
  PreviewLookingForm form;
  form.edge_color = options.EdgeColor;
  form.edge_thickness_text = std::to_string(options.EdgeThickness);
  form.false_border_color = options.FalseBorderColor;
  form.false_border_thickness_text = std::to_string(options.FalseBorderThickness);
  return form;
}

std::string ApplyPreviewLooking(const PreviewLookingForm& form, settings::AppOptions& options) {
  // The edge is checked before the false border, so when both are wrong only the edge message
  // comes back.
  int32_t edge = ParseIntText(form.edge_thickness_text);
  if (!InRange(edge, kMinThickness, kMaxThickness)) return kEdgeThicknessMessage;
  int32_t false_border = ParseIntText(form.false_border_thickness_text);
  if (!InRange(false_border, kMinThickness, kMaxThickness)) return kFalseBorderThicknessMessage;
  options.EdgeThickness = edge;
  options.FalseBorderThickness = false_border;
  options.EdgeColor = form.edge_color;
  options.FalseBorderColor = form.false_border_color;
  return std::string();
}

}  // namespace vellumora::controls
