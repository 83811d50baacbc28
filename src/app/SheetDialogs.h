#pragma once

#include <cstdint>

#include "settings/AppOptions.h"

namespace vellumora::app {

// The dialogs and tools the sheet's menu opens, each modal unless said otherwise. The program's
// implementation opens the real windows; a dialog that does not exist yet does nothing.
class SheetDialogs {
 public:
  virtual ~SheetDialogs() = default;

  // "General options": true when confirmed (the options then hold the new values).
  virtual bool RunGeneralOptions(settings::AppOptions& options) = 0;
  virtual void RunSetupPrinter() = 0;
  // The unit converter stays open beside the sheet (modeless, on top).
  virtual void ShowUnitExchange() = 0;
  virtual void RunAbout() = 0;
  virtual void RunRecordSize() = 0;
  virtual void RunDeviceCapabilities() = 0;
  virtual void RunPrintingImage() = 0;
  virtual void RunResaveImages() = 0;
  virtual void RunPolygonLibrary() = 0;
  // "Live update software": true when an update was completed; auto_prompt comes back as the
  // user left it.
  virtual bool RunLiveUpdate(int32_t days, bool automatic, bool& auto_prompt) = 0;
  // The maker's home page in the desktop's web browser.
  virtual void OpenHomePage() = 0;
};

}  // namespace vellumora::app
