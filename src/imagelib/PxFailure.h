#pragma once

namespace vellumora::imagelib {

// A codec's failure, raised deep inside a decode or encode and caught by the same operation,
// which copies the text into the image's last-error text and returns false.
struct PxFailure {
  const char* text;
};

[[noreturn]] inline void Raise(const char* text) { throw PxFailure{text}; }

}  // namespace vellumora::imagelib
