#pragma once

// A progress display for tests: keeps what it is told, and asks to stop once it has been told of
// a given number of steps whose text begins as given (a print's pages, or the sending of its
// document). Header-only; needs no display.

#include <cstdint>
#include <string>
#include <vector>

#include "util/ProgressService.h"

namespace vellumora::testing {

class StoppingProgress : public util::ProgressService {
 public:
  struct Told {
    int64_t done = 0;
    int64_t total = 0;
    std::string text;
  };

  // Stops at the stop_after-th report whose text begins with stop_on; 0 never stops.
  explicit StoppingProgress(int stop_after = 0, std::string stop_on = {})
      : stop_after_(stop_after), stop_on_(std::move(stop_on)) {}

  void Begin(const std::string& caption) override {
    captions.push_back(caption);
    running = true;
    stopped_ = false;
    matching_ = 0;
  }
  bool Report(int64_t done, int64_t total, const std::string& text) override {
    told.push_back({done, total, text});
    if (text.rfind(stop_on_, 0) == 0 && ++matching_ == stop_after_) stopped_ = true;
    return !stopped_;
  }
  void End() override { running = false; }

  // How many reports began with the text.
  int CountOf(const std::string& start) const {
    int count = 0;
    for (const Told& one : told) count += one.text.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }

  std::vector<std::string> captions;  // of every Begin
  std::vector<Told> told;
  bool running = false;  // begun and not ended

 private:
  int stop_after_;
  std::string stop_on_;
  int matching_ = 0;
  bool stopped_ = false;
};

}  // namespace vellumora::testing
