#pragma once

#include <string>

#include "util/SaveReport.h"

namespace vellumora::devtools {

// A tool stopped while it writes (Ctrl-C, SIGTERM, a closed terminal) would leave its temporary
// file beside the target, often as large as the output, or the folder it prints from. These
// remove them on the way out, and the signal then ends the tool as it would have without them.

// Installs the handlers for SIGINT, SIGTERM and SIGHUP; once, at start. A signal that was
// ignored when the tool started stays ignored (nohup, a shell's background job): whoever started
// the tool asked for it to run on through that signal.
void InstallInterruptCleanup();

// From here until the next RemoveOnInterrupt or RemoveFolderOnInterrupt, a signal waits: for a
// step that makes the file or folder and only then tells its name.
void HoldInterrupts();

// The file to remove should a signal come now; "" for none. Ends a hold: a signal that waited
// removes that file now and ends the tool. A name too long to keep is not kept.
void RemoveOnInterrupt(const std::string& path);

// The same for a folder of the tool's own, removed with everything in it (to a few levels
// down); it may be named beside a file. "" for none.
void RemoveFolderOnInterrupt(const std::string& folder);

// Runs save(&report) so that a signal that stops the tool meanwhile removes the save's temporary
// file: signals wait until the save names it through the report, and the name is forgotten once
// the save is over, however it ends.
template <typename Save>
bool SaveUnderInterrupts(util::SaveReport& report, Save save) {
  struct Forget {
    ~Forget() { RemoveOnInterrupt(""); }
  };
  report.temporary = RemoveOnInterrupt;
  HoldInterrupts();  // until the temporary file is named
  const Forget forget;
  return save(&report);
}

}  // namespace vellumora::devtools
