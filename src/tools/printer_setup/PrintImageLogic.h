#pragma once

#include <array>
#include <functional>
#include <vector>

#include "render/printers/PrinterList.h"
#include "util/ColorRef.h"
#include "util/Dib.h"
#include "util/MessageBoxService.h"

namespace vellumora::tools {

// The rules of "Printing image", apart from its widgets: the sample bitmap from the images
// folder, the colours left out of the transparent copy, and printing the pair (or, with no
// printer chosen, offering the printer setup instead).
class PrintImageLogic {
 public:
  static constexpr const char* kCaption = "Printing image";
  static constexpr const char* kHelpTopic = "tools/assistant/printimage.htm";
  static constexpr const char* kChoosePrinterQuestion =
      "You must selecet a printer first,\ndo you want to select it now?\n";
  // Control ids: the colour check boxes in the order of render::kImagePageColors.
  static constexpr std::array<int, 5> kColorIds = {1222, 1223, 1224, 1225, 1226};
  static constexpr std::array<const char*, 5> kColorNames = {"Red", "Green", "Blue", "Black",
                                                             "White"};
  static constexpr int kViewFramesId = 1219;
  static constexpr int kTransparentId = 1227;
  static constexpr int kPrintId = 1218;

  // Loads the sample (empty when it is missing or not a sound bitmap).
  PrintImageLogic();

  const util::Dib& Sample() const { return sample_; }
  void SetLeftOut(int color, bool left_out) { left_out_[static_cast<size_t>(color)] = left_out; }
  // The checked colours, red to white.
  std::vector<util::ColorRef> LeftOutColors() const;

  // Prints the pair on the list's chosen printer. With none chosen it asks whether to choose
  // one and, on Yes, runs the setup; nothing is printed then either way. True when the queue
  // took the job.
  bool Print(const render::PrinterList& printers, util::MessageBoxService& messages,
             const std::function<void()>& run_setup) const;

 private:
  util::Dib sample_;
  std::array<bool, 5> left_out_{};
};

}  // namespace vellumora::tools
