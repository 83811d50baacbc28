// The settings file when things go wrong: a folder that cannot be made, a full disk (a file-size
// limit) while missing sections are appended, a value the file refuses, and absurd sizes in a
// damaged file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "SettingsFixture.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/FileSizeLimit.h"

namespace vellumora::settings {
namespace {

using SettingsFailures = SettingsFixture;

TEST_F(SettingsFailures, TheFileThatCannotBeMadeSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {"a file where the folder goes",
       [](const std::filesystem::path& program) {
         testing::WriteFileBytes((program / "Setting").string(), "not a folder");
       },
       "Not a directory"},
      {"a folder where the file goes",
       [](const std::filesystem::path& program) {
         std::filesystem::create_directories(program / "Setting" / "Vellumora.set");
       },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_.path() / "Setting");
    c.arrange(dir_.path());
    SettingsFile settings;
    EXPECT_FALSE(settings.CreateOrOpen()) << c.what;
    EXPECT_EQ(settings.LastError(), SettingsPath() + ": " + c.reason) << c.what;
  }
}

TEST_F(SettingsFailures, AFileThatOpenedCountsAsOpenOnAFullDisk) {
  // An older file: the general section only, with one key; the other sections are missing.
  const std::string old_file = EmptySection(SECT_GLOBALGEN);
  Put(old_file);
  {
    SettingsFile seed;
    ASSERT_TRUE(seed.OpenExisting());
    ASSERT_TRUE(seed.Sections().WriteKey(SECT_GLOBALGEN, KEY_EDGETHICK, "7"));
  }
  const std::string stored = Contents();
  AppOptions options;
  PrinterSettings printer;
  bool opened = false;
  std::string error;
  {
    testing::ScopedFileSizeLimit full_disk(stored.size());
    SettingsFile settings;
    opened = settings.CreateOrOpen();
    error = settings.LastError();
    settings.LoadGlobalGeneral(options, printer);
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(error, SettingsPath() + ": " + SettingsFile::kCannotWrite);
  EXPECT_EQ(options.EdgeThickness, 7);  // read although the sections could not be added
  EXPECT_EQ(Contents(), stored);        // and the file is as it was
}

TEST_F(SettingsFailures, ARefusedValueLeavesTheRestOfTheGroupSaved) {
  Put(FreshFile());
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  AppOptions options;
  options.MaxRecentCount = 8;
  PrinterSettings printer;
  printer.printer_name = "Front\ndesk";
  printer.rate_y = 1.5;
  EXPECT_FALSE(settings.SaveGlobalGeneral(options, printer));
  // The keys after the refused name were written all the same.
  AppOptions loaded_options;
  PrinterSettings loaded;
  settings.LoadGlobalGeneral(loaded_options, loaded);
  EXPECT_EQ(loaded.printer_name, "");
  EXPECT_EQ(loaded.rate_y, 1.5);
  EXPECT_EQ(loaded_options.MaxRecentCount, 8);
}

// Sizes and edges beyond any paper are held to the range the program keeps; a value that is not
// a number, and a calibration ratio that could not scale a place, falls back to its default.
TEST_F(SettingsFailures, AbsurdPaperSizesEdgesAndRatiosAreHeldToSaneValues) {
  struct Case {
    std::string_view key;
    const char* stored;
    double PrinterSettings::*field;
    double expected;
  };
  const Case cases[] = {
      {KEY_CUSTPAPERW, "1e300", &PrinterSettings::custom_paper_width, 10000.0},
      {KEY_CUSTPAPERW, "-40", &PrinterSettings::custom_paper_width, 1.0},
      {KEY_CUSTPAPERW, "297.5", &PrinterSettings::custom_paper_width, 297.5},
      {KEY_CUSTPAPERH, "0", &PrinterSettings::custom_paper_height, 1.0},
      {KEY_CUSTPAPERH, "inf", &PrinterSettings::custom_paper_height, 279.0},
      {KEY_EDGEL, "nan", &PrinterSettings::edge_left, -10.0},
      {KEY_EDGET, "-1e12", &PrinterSettings::edge_top, -1000.0},
      {KEY_EDGER, "2147483648", &PrinterSettings::edge_right, 1000.0},
      {KEY_EDGEB, "12.7", &PrinterSettings::edge_bottom, 12.7},
      {KEY_RATEX, "nan", &PrinterSettings::rate_x, 1.0},
      {KEY_RATEX, "inf", &PrinterSettings::rate_x, 1.0},
      {KEY_RATEX, "1e999", &PrinterSettings::rate_x, 1.0},
      {KEY_RATEX, "0", &PrinterSettings::rate_x, 1.0},
      {KEY_RATEY, "-inf", &PrinterSettings::rate_y, 1.0},
      {KEY_RATEY, "-1.01", &PrinterSettings::rate_y, 1.0},
      {KEY_RATEY, "1.01", &PrinterSettings::rate_y, 1.01},
      {KEY_RATEX, "0.5", &PrinterSettings::rate_x, 0.5},
  };
  for (const Case& c : cases) {
    Put(FreshFile());
    SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    ASSERT_TRUE(settings.Sections().WriteKey(SECT_GLOBALGEN, c.key, c.stored));
    AppOptions options;
    PrinterSettings printer;
    settings.LoadGlobalGeneral(options, printer);
    EXPECT_EQ(printer.*c.field, c.expected) << c.key << " = " << c.stored;
  }
}

}  // namespace
}  // namespace vellumora::settings
