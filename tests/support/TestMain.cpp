#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  // File formats must not depend on the locale the tests happen to run under.
  std::setlocale(LC_ALL, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
