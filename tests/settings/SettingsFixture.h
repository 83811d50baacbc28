#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/SettingsNames.h"
#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::settings {

// A private program folder for each test, so the settings file lands in
// <temp>/Setting/Vellumora.set.
class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override { util::SetModuleDirectoryForTesting(dir_.path().string()); }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }

  std::string SettingsPath() const { return dir_.File("Setting/Vellumora.set"); }
  std::string Contents() const { return testing::ReadFileBytes(SettingsPath()); }
  // Writes the settings file directly (the Setting folder is made when missing).
  void Put(const std::string& bytes) const {
    std::filesystem::create_directories(dir_.path() / "Setting");
    testing::WriteFileBytes(SettingsPath(), bytes);
  }

  testing::TempDir dir_;
};

// The bytes of one section as the program appends it.
inline std::string EmptySection(std::string_view name) {
  return "\r\n\r\n{" + std::string(name) + "}\r\n<KEY>\r\n<LIST>\r\n";
}

// The bytes of a freshly created settings file.
inline std::string FreshFile() {
  std::string text;
  for (std::string_view section : kAllSections) text += EmptySection(section);
  return text;
}

}  // namespace vellumora::settings
