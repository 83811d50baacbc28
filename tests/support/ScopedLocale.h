#pragma once

#include <string>

namespace vellumora::testing {

// Switches the process to a locale whose decimal separator is a comma for the lifetime of the
// object, so tests can prove that file formats and fixed number formats ignore the user's
// locale. Available() is false when no such locale is installed on the machine.
class ScopedDecimalCommaLocale {
 public:
  ScopedDecimalCommaLocale();
  ~ScopedDecimalCommaLocale();
  ScopedDecimalCommaLocale(const ScopedDecimalCommaLocale&) = delete;
  ScopedDecimalCommaLocale& operator=(const ScopedDecimalCommaLocale&) = delete;

  bool Available() const { return available_; }

 private:
  std::string previous_;
  bool available_ = false;
};

}  // namespace vellumora::testing
