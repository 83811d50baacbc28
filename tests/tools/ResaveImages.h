// Image files for the re-saver's tests, made by ImageMagick.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace vellumora::tools::testkit {

// Writes a width x height gradient to the path in the format its extension names, or in
// `format` when one is given ("png" puts PNG bytes into a file of any name). Folders on the
// way are made.
inline void MakeImage(const std::filesystem::path& path, int width, int height,
                      const std::string& format = "") {
  std::filesystem::create_directories(path.parent_path());
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string out = format.empty() ? path.string() : format + ":" + path.string();
  const auto result =
      vellumora::testing::RunProcess({"convert", "-size", size, "gradient:red-blue", out});
  ASSERT_EQ(result.exit_code, 0) << result.err;
}

// "WxH" of an image file's canvas as ImageMagick reads it ("" when it cannot). A GIF of many
// tiles has one line per tile; the first tells the canvas.
inline std::string ImageSize(const std::filesystem::path& path) {
  const auto result =
      vellumora::testing::RunProcess({"identify", "-format", "%Wx%H\n", path.string()});
  if (result.exit_code != 0) return std::string();
  return result.out.substr(0, result.out.find('\n'));
}

inline bool HaveImageMagick() { return vellumora::testing::HaveProgram("convert"); }

}  // namespace vellumora::tools::testkit
