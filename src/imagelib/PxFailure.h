#pragma once

#include <cerrno>

namespace vellumora::imagelib {

// A codec's failure, raised deep inside a decode or encode and caught by the same operation,
// which copies the text into the image's last-error text and returns false.
struct PxFailure {
  const char* text;
};

[[noreturn]] inline void Raise(const char* text) { throw PxFailure{text}; }

// The one text of a failure for want of memory, whichever allocation failed (ours or a codec
// library's): type detection stops at it, where a damaged file would only make it try the next
// format, and a caller can tell it from a file the library cannot read. A size the limits
// refuse says "PXIMAGE_MAX_MEMORY exceeded" instead: that file is what is wrong.
inline constexpr const char* kNotEnoughMemory = "Not enough memory";

// A metafile whose drawing would cost more work than its size and frame can honestly ask for.
// Only a metafile reaches the drawing that says so: type detection stops at it as well, so the
// reason reaches the user instead of "Unknown or wrong format".
inline constexpr const char* kMetafileTooComplex = "WMF too complex";

// Raises the failure of a call into a codec library that allocates on its own (libtiff,
// OpenJPEG) and may not say why it failed: kNotEnoughMemory when an allocation in it failed,
// which leaves ENOMEM in errno (the caller clears errno before the call), `text` otherwise.
[[noreturn]] inline void RaiseLibraryFailure(const char* text) {
  Raise(errno == ENOMEM ? kNotEnoughMemory : text);
}

}  // namespace vellumora::imagelib
