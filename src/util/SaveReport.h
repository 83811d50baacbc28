#pragma once

#include <functional>
#include <string>

namespace vellumora::util {

// What a caller may learn of a save besides whether it worked.
struct SaveReport {
  // Called with the temporary file's name once it exists, and with "" once it is gone (renamed
  // over the target or removed): a program stopped by a signal removes it on its way out.
  std::function<void(const std::string& temporary)> temporary;
  // Why the save failed, with the system's reason where there is one; empty after one that
  // worked.
  std::string error;
};

}  // namespace vellumora::util
