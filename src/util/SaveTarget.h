#pragma once

#include <sys/types.h>

#include <string>

namespace vellumora::util {

// Where a save under a name really writes, decided in one place for every writer. A symbolic
// link (or a chain of them) is saved through: the file it ends at is replaced, or created when
// the link dangles, and the link itself stays. A name that is not a regular file (a FIFO, a
// device, a folder, a socket) and a file the user may not write are refused, so that nothing
// takes their place. So is a link that the kernel's link protection would not follow, whether
// or not the system turns that protection on: in a sticky folder that everybody may write (such
// as /tmp), a link is followed only when it belongs to the user or to the folder's owner, since
// anyone else may have planted it there to aim the save at a file of their choosing.
struct SaveTarget {
  std::string path;     // the regular file to replace, or the name of the file to create
  std::string refusal;  // why nothing may be written there; empty when the save may go ahead
  // The file at `path` when there is one: the replacement keeps its mode, owner and group.
  bool replaces = false;
  mode_t mode = 0;  // permission bits, with the set-id and sticky bits
  uid_t owner = 0;
  gid_t group = 0;

  bool Allowed() const { return refusal.empty(); }
};

// A link refused by that rule leaves EACCES in errno, as the kernel's refusal would.
SaveTarget DecideSaveTarget(const std::string& name);

}  // namespace vellumora::util
