#pragma once

namespace vellumora::util {

// Common base of the owning utility classes (MemBlock, Dib, Win32File). It owns nothing; its
// one virtual operation is the destructor, so an owner can delete any of them through it.
class UtilObject {
 public:
  virtual ~UtilObject() = default;

 protected:
  UtilObject() = default;
  UtilObject(const UtilObject&) = default;
  UtilObject& operator=(const UtilObject&) = default;
};

}  // namespace vellumora::util
