#pragma once

#include <string>

namespace vellumora::util {

// Where a save under a name really writes, decided in one place for every writer. A symbolic
// link (or a chain of them) is saved through: the file it ends at is replaced, or created when
// the link dangles, and the link itself stays. A name that is not a regular file (a FIFO, a
// device, a folder, a socket) and a file the user may not write are refused, so that nothing
// takes their place.
struct SaveTarget {
  std::string path;     // the regular file to replace, or the name of the file to create
  std::string refusal;  // why nothing may be written there; empty when the save may go ahead

  bool Allowed() const { return refusal.empty(); }
};

SaveTarget DecideSaveTarget(const std::string& name);

}  // namespace vellumora::util
