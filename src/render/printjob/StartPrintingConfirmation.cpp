/*
 * Skips the "Start printing" dialog when NoPrintPrompt is set, otherwise runs it and reports
 * "Begin".
 */
#include "render/printjob/StartPrintingConfirmation.h"

namespace vellumora::render {

bool ConfirmStartPrinting(settings::AppOptions& options, StartPrintingPrompt& prompt) {
  if (options.NoPrintPrompt != 0) return true;
  StartPrintingDialogLogic logic(options);
  prompt.Run(logic);
  return logic.Confirmed();
}

}  // namespace vellumora::render
