#pragma once

// Fixtures of the layout tests: a measurer with fixed metrics (every byte is 10 units wide, a
// line 20 units tall, 25 when it holds a '|'), so expected positions can be worked out by hand;
// A4 paper without unprintable edges; and a scripted message box that must end satisfied.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ScriptedMessageBoxService.h"
#include "render/layout/LabelMeasurer.h"
#include "render/printers/PaperSetup.h"

namespace vellumora::render::testing {

class FakeMeasurer final : public LabelMeasurer {
 public:
  static constexpr int32_t kByteWidth = 10;
  static constexpr int32_t kLineHeight = 20;
  static constexpr int32_t kTallLineHeight = 25;

  LogFont SelectFont(const LogFont& font) override {
    LogFont previous = font_;
    font_ = font;
    return previous;
  }
  model::TextExtent Measure(std::string_view line) override {
    measured.push_back(std::string(line));
    fonts.push_back(font_);
    const int32_t height = line.find('|') != std::string_view::npos ? kTallLineHeight : kLineHeight;
    return {static_cast<int32_t>(line.size()) * kByteWidth, height};
  }
  const LogFont& Font() const { return font_; }

  std::vector<std::string> measured;  // every line measured, in order
  std::vector<LogFont> fonts;         // the font each was measured in

 private:
  LogFont font_{"Default", -7};
};

// A4 (210 x 297 mm), all of it usable, not calibrated.
inline PaperSetup A4WithoutEdges() {
  settings::PrinterSettings settings;
  settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
  return PaperSetup::Fill(settings);
}

class LayoutTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }

  FakeMeasurer measurer_;
  PaperSetup paper_ = A4WithoutEdges();
  platform::ScriptedMessageBoxService messages_;
};

}  // namespace vellumora::render::testing
