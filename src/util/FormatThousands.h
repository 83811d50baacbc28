#pragma once

#include <cstdint>
#include <string>

namespace vellumora::util {

// A byte count with commas between the thousands as the program shows it: "999", "1,000",
// "1,234,567"; beyond millions the millions are not split further ("1234,567,890").
std::string FormatThousands(int64_t number);

}  // namespace vellumora::util
