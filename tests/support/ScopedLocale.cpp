/*
 * Switches the C and C++ locales to the first listed German or French locale whose decimal point
 * is a comma; the destructor restores the saved C locale and the classic C++ one.
 */
#include "support/ScopedLocale.h"

#include <clocale>
#include <cstring>
#include <locale>

namespace vellumora::testing {

ScopedDecimalCommaLocale::ScopedDecimalCommaLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  previous_ = current != nullptr ? current : "C";
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      const lconv* conv = std::localeconv();
      if (conv != nullptr && std::strcmp(conv->decimal_point, ",") == 0) {
        std::locale::global(std::locale(name));
        available_ = true;
        return;
      }
    }
  }
  // A candidate without a comma decimal point may have been set, so the saved locale is put back.
  std::setlocale(LC_ALL, previous_.c_str());
}

ScopedDecimalCommaLocale::~ScopedDecimalCommaLocale() {
  std::setlocale(LC_ALL, previous_.c_str());
  std::locale::global(std::locale::classic());
}

}  // namespace vellumora::testing
