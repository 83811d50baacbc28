/*
 * Checks that FormatThousands puts commas between groups of three digits. The cases expect at most
 * two commas, so the digits above the millions stay together, as in 1234,567,890.
 */
#include <gtest/gtest.h>

#include "util/FormatThousands.h"

namespace vellumora::util {
namespace {

TEST(FormatThousands, CommasBetweenThousands) {
  struct Case {
    int64_t number;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1001, "1,001"},
      {999999, "999,999"},
      {1000000, "1,000,000"},
      {1234567, "1,234,567"},
      {1234567890, "1234,567,890"},
      {int64_t{5} << 32, "21474,836,480"},  // sizes beyond 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace vellumora::util
