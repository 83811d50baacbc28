#pragma once

namespace vellumora::pages {

// Command ids of the main sheet's menus. The project commands go to the active page first; the
// others are the sheet's own.
enum MenuCommand : int {
  kCmdImportLabels = 32775,
  kCmdHelpContents = 32776,
  kCmdSave = 32777,
  kCmdOpen = 32779,
  kCmdSaveAs = 32780,
  kCmdClose = 32781,
  kCmdGeneralOptions = 32782,
  kCmdUnitExchange = 32784,
  kCmdManageRecordFile = 32786,
  kCmdSetupPrinter = 32802,
  kCmdInPlaceHelp = 32803,
  kCmdGetStart = 32804,
  kCmdAbout = 32805,
  kCmdAlwaysOnTop = 32807,
  kCmdTestSize = 32808,
  kCmdRecentFirst = 32810,  // the recent projects: 32810 + position, at most 10
  kCmdRecentLast = 32819,
  kCmdDeviceCapabilities = 32820,
  kCmdPrintingImage = 32823,
  kCmdOpenDocument = 32824,
  kCmdLastDocument = 32825,
  kCmdNew = 32828,
  kCmdHome = 32829,
  kCmdResaveImages = 32830,
  kCmdLiveUpdate = 32831,
};

// What a page's project command answers. The sheet's recent-projects lists follow it: an odd
// status adds the returned path to the page kind's list, an even one removes it.
enum ProjectStatus : int {
  kStatusOther = -1,  // every command but New, Open and Save as, handled or not
  kStatusNewDone = 1,
  kStatusNewFailed = 2,
  kStatusOpenDone = 3,
  kStatusOpenFailed = 4,
  kStatusSaveAsDone = 5,
  kStatusSaveAsFailed = 6,
};

}  // namespace vellumora::pages
