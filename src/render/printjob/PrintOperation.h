#pragma once

#include <string>
#include <string_view>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "render/drawing/LabelImageSet.h"
#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterList.h"
#include "render/printjob/StartPrintingConfirmation.h"
#include "settings/AppOptions.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

inline constexpr const char* kChoosePrinterMessage = "Error: please choose a printer";
inline constexpr const char* kFormatErrorMessage = "Error in format,please check first";
// Followed by the reason on the next line.
inline constexpr const char* kPrintFailedMessage = "The labels were not printed:";

// What a print needs from the program: where to ask and tell the user, the general options
// (whether to confirm), and the printer list with the chosen printer and paper.
struct PrintServices {
  util::MessageBoxService& messages;
  StartPrintingPrompt& confirm;
  settings::AppOptions& options;
  const PrinterList& printers;
};

// A project page's "Print", in order: the label geometry check, the refusal of a range that
// starts off the sheet or prints no label (RunRefusal), for a Multiple project the refusal of a
// range of more records than one print sends (MultiplePrintRefusal), the "Start printing"
// confirmation (unless turned off), for a Format project the check of its grid, the layout of
// the project on the paper, a device context for the chosen printer ("Error: please choose a
// printer" when there is none), the job that draws every page into one document (a Multiple
// run sheet by sheet, each laid out as it is drawn), and the
// document's trip to the printer's queue. Every failure after the confirmation is shown to the
// user; a job that fails is cancelled, never reported as printed. Memory that runs out while
// laying out or drawing the labels ends the print with "Not enough memory to print the labels":
// its document and temporary file are dropped and nothing reaches the queue.
//
// Each answers true when the labels went to the printer; false when the user declined, the run
// was refused (after saying why) or anything failed.
class PrintOperation {
 public:
  explicit PrintOperation(PrintServices services) : services_(services) {}

  // The Single project with the text of the page's label editor.
  bool PrintSingle(const PaperSetup& paper, const model::BaseSingle& project,
                   std::string_view label_text, const LabelImageSet& images);
  bool PrintMultiple(const PaperSetup& paper, const model::BaseMultiple& project,
                     const LabelImageSet& images);
  // Draws the labels' texts from the program's random generator.
  bool PrintFormat(const PaperSetup& paper, const model::BaseFormat& project,
                   model::CrtRandom& random, const LabelImageSet& images);

 private:
  // The geometry check, the refusal of a run that prints nothing (when there is one), then the
  // refusal given (a run too large to print, when not empty) and the confirmation.
  template <typename Project>
  bool Prepare(const PaperSetup& paper, const Project& project,
               const std::string& too_large = std::string());
  // The run after the confirmation; memory that runs out there fails it with the message.
  template <typename Run>
  bool WithinMemory(Run run);
  template <typename Layout, typename Job>
  bool PrintLayout(const Layout& layout, Job job, const LabelImageSet& images);

  PrintServices services_;
};

}  // namespace vellumora::render
