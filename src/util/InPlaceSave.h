#pragma once

#include <signal.h>

#include <string>

#include "util/Win32File.h"

namespace vellumora::util {

// The files a save makes besides its target, and the save that writes the target in place.

// Creates a new file (never through a link that stands at the name) for a save of `target`,
// private to the saver when `permissions` say so: named after the target with `suffix` and nine
// random digits, cut to what the folder's file system takes, in the target's folder. When that
// folder takes no new name (the user may write the file but not the folder) and `elsewhere` is
// given, the file is made in the user's temporary folder instead, and *elsewhere is set. False,
// with errno, when no file could be made.
bool CreateSaveFile(const std::string& target, const char* suffix, unsigned permissions,
                    Win32File* file, bool* elsewhere = nullptr);

// Writes the bytes of the file open at `content` (all of them, from its start) over the regular
// file `path`, in place, as editors save a file whose owner or group they cannot give to a new
// one: the file keeps its owner, group, mode, links and extended attributes (though the system
// clears its set-user and set-group bits when a user other than its owner writes it). The old
// bytes are never lost: before the file is touched, a copy of them is flushed to the disk beside
// it (in the user's temporary folder when its folder takes no new name) and, where the file
// system tells, room for the new bytes is reserved; a save that fails part-way writes the old
// bytes back from the copy. False, with the reason in *error, when the file was not saved; it
// then holds its old bytes, or, should even the copy not go back, *error names the copy, which
// is then kept.
bool OverwriteInPlace(const std::string& path, int content, std::string* error);

// While a file is written in place, a signal that would end the program (Ctrl-C, a closed
// terminal, a file size limit) waits, on this thread, until the object goes: hold one from
// before OverwriteInPlace until the save's own files are gone, so that the file is left with
// whole bytes, its new ones or its old ones, and nothing beside it.
class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t before_{};
  bool active_ = false;
};

}  // namespace vellumora::util
