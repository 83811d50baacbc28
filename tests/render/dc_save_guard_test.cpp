// Restoring a device context's state can fail too (a printer's document writes the restored clip
// and may run out of memory there). While an earlier failure unwinds the drawing, the print job
// must get that first failure, not an ended program; otherwise the restore's own failure reaches
// it.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "render/dc/RecordingDc.h"

namespace vellumora::render {
namespace {

// A device context that runs out of memory whenever its clip changes, once told to.
class ExhaustedDc : public RecordingDc {
 public:
  bool exhausted = false;

 protected:
  void OnClipChanged() override {
    RecordingDc::OnClipChanged();
    if (exhausted) throw std::bad_alloc();
  }
};

TEST(DcSaveGuard, AFailedRestoreWhileUnwindingLeavesTheFirstFailure) {
  ExhaustedDc dc;
  EXPECT_THROW(
      {
        DcSaveGuard guard(dc);
        dc.exhausted = true;
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
}

TEST(DcSaveGuard, AFailedRestoreOtherwiseIsPassedOn) {
  ExhaustedDc dc;
  EXPECT_THROW(
      {
        DcSaveGuard guard(dc);
        dc.exhausted = true;
      },
      std::bad_alloc);
}

}  // namespace
}  // namespace vellumora::render
