#pragma once

#include <string>

namespace vellumora::devtools {

// A tool stopped while it writes (Ctrl-C, SIGTERM, a closed terminal) would leave its temporary
// file beside the target, often as large as the output. These remove it on the way out, and the
// signal then ends the tool as it would have without them.

// Installs the handlers for SIGINT, SIGTERM and SIGHUP; once, at start.
void InstallInterruptCleanup();

// From here until the next RemoveOnInterrupt, a signal waits: for a step that makes the
// temporary file and only then tells its name.
void HoldInterrupts();

// The file to remove should a signal come now; "" for none. Ends a hold: a signal that waited
// removes that file now and ends the tool. A name too long to keep is not kept.
void RemoveOnInterrupt(const std::string& path);

}  // namespace vellumora::devtools
