/*
 * Holds the state behind the "Printing image" dialog. The constructor loads the sample bitmap from
 * the images folder. SetLeftOut marks colours, LeftOutColors turns those marks into colour values,
 * and Print sends the sample and those colours to PrintImagePage, or asks about running the setup
 * when no printer is chosen.
 */
#include "tools/printer_setup/PrintImageLogic.h"

#include "render/printjob/ImagePage.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::tools {

PrintImageLogic::PrintImageLogic() {
  sample_.Load(util::JoinPath(util::ImagesDirectory(), render::kImagePageSampleName));
}

std::vector<util::ColorRef> PrintImageLogic::LeftOutColors() const {
  std::vector<util::ColorRef> colors;
  for (size_t i = 0; i < left_out_.size(); ++i)
    if (left_out_[i]) colors.push_back(render::kImagePageColors[i]);
  return colors;
}

bool PrintImageLogic::Print(const render::PrinterList& printers, util::MessageBoxService& messages,
                            const std::function<void()>& run_setup) const {
  // A negative index means no printer is chosen. The callback may change the choice, but this call
  // still returns false without printing.
  if (printers.FindSelectedPrinter() < 0) {
    if (messages.Show(kChoosePrinterQuestion, util::kMessageCaption, util::MessageButtons::YesNo,
                      util::MessageIcon::Question) == util::MessageResult::Yes)
      run_setup();
    return false;
  }
  return render::PrintImagePage(printers, messages, sample_, LeftOutColors());
}

}  // namespace vellumora::tools
