/*
 * Converts between the stored printer settings and the values the printer setup dialog shows. Show
 * reads PrinterSettings into a PrinterSetupForm, picking a printer index, a paper index and the
 * measured check lengths. Read checks a form in a fixed order, stops at the first failing check
 * with that check's message, and only when every check passes writes the form into the settings
 * and returns an empty string. The calibration is stored as ratios and shown as lengths: Read
 * turns a measured length into a ratio, and Show turns the ratio back into a length.
 */
#include "tools/printer_setup/PrinterSetupForm.h"

#include <cmath>

#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterTexts.h"
#include "render/printjob/TestPage.h"

namespace vellumora::tools {
namespace {

// Returns the first installed queue carrying the default attribute. If none carries it, returns 0,
// or -1 when nothing is installed.
int DefaultQueueIndex(const render::PrinterList& printers) {
  for (int i = 0; i < printers.InstalledCount(); ++i)
    if ((printers.Installed()[static_cast<size_t>(i)].attributes &
         render::kPrinterAttributeDefault) != 0)
      return i;
  return printers.InstalledCount() > 0 ? 0 : -1;
}

// The refusal messages state these limits in their text, so a change to the limits must change
// those messages too.
static_assert(settings::kMinPaperMm == 1 && settings::kMaxPaperMm == 10000 &&
                  settings::kMaxEdgeMm == 1000,
              "the refusals name the bounds");

// For example, a stored ratio of 177.80 / 180 gives back 180 for the check width. When the stored
// ratio is not usable, the nominal length is shown instead, as if the ratio were 1.
double MeasuredLength(double distance, double ratio) {
  return distance / (settings::RatioUsable(ratio) ? ratio : 1.0);
}

// The ratio a measured length gives must scale places: that of a length that is not a positive
// number, or is so small that the ratio is infinite, does not.
bool Measured(double distance, double measured) {
  return settings::RatioUsable(distance / measured);
}

}  // namespace

std::vector<std::string> PrinterSetupLogic::PaperEntries() {
  std::vector<std::string> entries;
  for (const render::StandardPaper& paper : render::kStandardPapers) {
    entries.push_back(std::string(paper.name) + " " +
                      std::to_string(static_cast<int>(paper.width_mm)) + " x " +
                      std::to_string(static_cast<int>(paper.height_mm)) + " mm");
  }
  return entries;
}

PrinterSetupForm PrinterSetupLogic::Show(const render::PrinterList& printers) {
  const settings::PrinterSettings& stored = printers.Settings();
  PrinterSetupForm form;
  printers.GetDisplayLines(form.printer_lines);
  // With no stored printer name, the dialog preselects the default queue instead of searching for
  // a name.
  form.printer_index =
      stored.printer_name.empty() ? DefaultQueueIndex(printers) : printers.FindSelectedPrinter();
  form.status_line = StatusLine(printers, form.printer_index);
  const bool in_table = stored.paper_selection >= 0 &&
                        stored.paper_selection < static_cast<int>(render::kStandardPapers.size());
  // A stored selection outside the paper table falls back to entry 2.
  form.paper_index = in_table ? stored.paper_selection : 2;
  form.use_custom = stored.use_custom_paper != 0;
  form.custom_width = stored.custom_paper_width;
  form.custom_height = stored.custom_paper_height;
  form.edge_left = stored.edge_left;
  form.edge_top = stored.edge_top;
  form.edge_right = stored.edge_right;
  form.edge_bottom = stored.edge_bottom;
  form.measured_width = MeasuredLength(render::kCheckWidthMm, stored.rate_x);
  form.measured_height = MeasuredLength(render::kCheckHeightMm, stored.rate_y);
  return form;
}

std::string PrinterSetupLogic::StatusLine(const render::PrinterList& printers, int index) {
  return index < 0 ? std::string() : printers.GetStatusLine(index);
}

std::string PrinterSetupLogic::Read(const PrinterSetupForm& form,
                                    settings::PrinterSettings& settings) {
  // The custom size is checked only when it is in use; a bad size that is not in use is still
  // stored as it was typed.
  if (form.use_custom &&
      (!settings::PaperSizeKept(form.custom_width) || !settings::PaperSizeKept(form.custom_height)))
    return kCustomSizeMessage;
  for (double edge : {form.edge_left, form.edge_top, form.edge_right, form.edge_bottom})
    if (!settings::EdgeKept(edge)) return kEdgesMessage;
  if (!Measured(render::kCheckWidthMm, form.measured_width)) return kMeasuredWidthMessage;
  if (!Measured(render::kCheckHeightMm, form.measured_height)) return kMeasuredHeightMessage;
  settings.edge_left = form.edge_left;
  settings.edge_top = form.edge_top;
  settings.edge_right = form.edge_right;
  settings.edge_bottom = form.edge_bottom;
  // The ratio is the nominal length over the measured length: measuring 180 mm for 177.80 mm
  // stores about 0.988, and Show inverts it.
  settings.rate_x = render::kCheckWidthMm / form.measured_width;
  settings.rate_y = render::kCheckHeightMm / form.measured_height;
  const bool selected =
      form.printer_index >= 0 && form.printer_index < static_cast<int>(form.printer_lines.size());
  // An index outside the listed lines stores an empty printer name, so the next Show falls back to
  // the default queue.
  settings.printer_name =
      selected ? form.printer_lines[static_cast<size_t>(form.printer_index)] : "";
  settings.custom_paper_width = form.custom_width;
  settings.custom_paper_height = form.custom_height;
  settings.paper_selection = form.paper_index;
  settings.use_custom_paper = form.use_custom ? 1 : 0;
  return {};
}

}  // namespace vellumora::tools
