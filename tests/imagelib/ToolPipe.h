// Running the other programs that make and check the codec fixtures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"

namespace vellumora::imagelib::testkit {

// Runs a program with the bytes on standard input and returns its standard output; a failure
// fails the running test.
inline std::string Tool(const std::vector<std::string>& argv, const std::string& input) {
  std::string error;
  std::string out = Pipe(argv, input, &error);
  EXPECT_EQ(error, "");
  return out;
}

}  // namespace vellumora::imagelib::testkit
