// The pages' Save writes where the project's name leads: a project opened through a link is
// saved into the linked file and the link stays; a name that has become a FIFO, a device or a
// folder, and a project made read-only, are refused with the page's message and left as they
// were; projects with names as long as the file system takes are saved over.

#include <gtest/gtest.h>

#include <string>

#include "MultiplePageFixture.h"
#include "PageFixture.h"
#include "support/SaveNames.h"

namespace vellumora::pages::testing {
namespace {

using vellumora::testing::ReadFileBytes;
using vellumora::testing::SaveNameCases;
using vellumora::testing::SaveNameFixture;

TEST_F(SinglePageTest, SaveWritesWhereTheNameLeads) {
  model::BaseSingle old_project;
  old_project.text = "old text";
  ASSERT_TRUE(old_project.SaveAs(File("old.vqs")));
  const std::string old_bytes = ReadFileBytes(File("old.vqs"));
  int number = 0;
  for (const auto& c : SaveNameCases()) {
    SCOPED_TRACE(c.label);
    SaveNameFixture name(work_.path() / ("case" + std::to_string(++number)), c, ".vqs", old_bytes);
    ASSERT_TRUE(Page().OpenByPath(name.Name(), true));
    view_.text = "new text";
    name.Arrange();
    if (c.refused) messages_.Expect(SingleProjectPage::kCannotSave);
    const bool saved = Page().SaveProject() == 1;
    name.ExpectOutcome(saved);
    EXPECT_EQ(Page().IsModified(), c.refused ? 1 : 0);
    EXPECT_EQ(Page().GetProjectPath(), name.Name());
    if (saved) {
      EXPECT_EQ(ReadProject(name.Real()).text, "new text");
      // The page goes on through the link: the next save lands in the same file.
      view_.text = "newer text";
      ASSERT_EQ(Page().SaveProject(), 1);
      EXPECT_EQ(ReadProject(name.Real()).text, "newer text");
    }
  }
}

TEST_F(MultiplePageTest, SaveWritesWhereTheNameLeads) {
  const std::string old_bytes = ReadFileBytes(WriteProject("old.vqm", {"old record"}));
  int number = 0;
  for (const auto& c : SaveNameCases()) {
    SCOPED_TRACE(c.label);
    SaveNameFixture name(work_.path() / ("case" + std::to_string(++number)), c, ".vqm", old_bytes);
    ASSERT_TRUE(Page().OpenByPath(name.Name(), true));
    view_.text = "new record";
    name.Arrange();
    if (c.refused) messages_.Expect(MultipleProjectPage::kCannotSave);
    const bool saved = Page().SaveProject() == 1;
    name.ExpectOutcome(saved);
    EXPECT_EQ(Page().IsModified(), c.refused ? 1 : 0);
    if (saved) {
      const model::BaseMultiple read = ReadMultiple(name.Real());
      EXPECT_EQ(std::vector<std::string>(read.records.begin(), read.records.end()),
                std::vector<std::string>{"new record"});
    }
  }
}

}  // namespace
}  // namespace vellumora::pages::testing
