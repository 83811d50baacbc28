// A project may name anything as its label images and background pattern: a FIFO or a file far
// too large opens at once, without waiting and without reading it, shows no picture and is named.

#include <unistd.h>

#include "SingleWindowFixture.h"
#include "support/StuckFifo.h"
#include "support/TempDir.h"
#include "util/FixedText.h"

namespace vellumora::pages::testing {
namespace {

using vellumora::testing::BytesReadSoFar;
using vellumora::testing::StuckFifo;

TEST_F(SingleWindowTest, FifoAndOversizedFilesNamedInAProjectOpenAtOnce) {
  StuckFifo fifo(File("pictures.fifo"));
  ASSERT_TRUE(fifo.Made());
  const std::string big = File("big.gif");  // 600 MB, sparse
  vellumora::testing::WriteFileBytes(big, "GIF89a");
  ASSERT_EQ(::truncate(big.c_str(), int64_t{600} << 20), 0);

  model::BaseSingle project;
  project.common.images[0].used = 1;
  ASSERT_TRUE(project.common.images[0].SetFilePath(fifo.Path()));
  project.common.images[1].used = 1;
  ASSERT_TRUE(project.common.images[1].SetFilePath(big));
  project.common.border.used = 1;
  project.common.border.count = 1;
  project.common.bkgnd.used = 1;
  project.common.bkgnd.style = model::Bkgnd::kUserPattern;
  ASSERT_TRUE(util::CopyFixedTextWhole(project.common.bkgnd.user_pattern, fifo.Path()));
  const std::string path = File("named.vqs");
  ASSERT_TRUE(project.SaveAs(path));

  const int64_t before = BytesReadSoFar();
  // Neither can be a label image, and the open says so.
  messages_.Expect(render::UnreadableImagesMessage("Single", path, {fifo.Path(), big}));
  ASSERT_TRUE(Logic().OpenByPath(path, true));
  window_.grab();  // the live preview draws the label with its images and pattern
  EXPECT_LT(BytesReadSoFar() - before, int64_t{1} << 20);
  EXPECT_FALSE(fifo.HadToRelease()) << "the program waited on the FIFO";
  for (int i = 0; i < render::LabelImageSet::kCount; ++i)
    EXPECT_TRUE(Logic().LabelImages().At(i).IsNull());
}

}  // namespace
}  // namespace vellumora::pages::testing
