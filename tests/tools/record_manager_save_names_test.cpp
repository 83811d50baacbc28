// The record manager's saves and exports write where the file's name leads, through its real
// window: a record file opened through a link is saved into the linked file and the link stays;
// a FIFO, a device, a folder or a read-only file at the name is refused with the manager's
// message and left as it was; names as long as the file system takes are saved over.

#include "RecordManagerWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/SaveNames.h"

namespace vellumora::tools {
namespace {

using util::MessageResult;
using vellumora::testing::ModalDriver;
using vellumora::testing::ReadFileBytes;
using vellumora::testing::SaveNameCases;
using vellumora::testing::SaveNameFixture;

using RecordManagerSaveNames = RecordManagerWindowTest;

std::vector<std::string> RecordsIn(const std::string& path) {
  model::BaseMultiple read;
  int32_t version = 0;
  EXPECT_TRUE(read.Open(path, true, &version, nullptr)) << path;
  return Texts(read.records);
}

TEST_F(RecordManagerSaveNames, SaveWritesWhereTheNameLeads) {
  const std::string old_bytes = ReadFileBytes(WriteRecordFile(work_.File("old.vqmd"), {"a", "b"}));
  int number = 0;
  for (const auto& c : SaveNameCases()) {
    SCOPED_TRACE(c.label);
    SaveNameFixture name(work_.path() / ("case" + std::to_string(++number)), c, ".vqmd", old_bytes);
    bool saved = false;
    ModalDriver driver([&](QWidget* modal) {
      auto* dialog = qobject_cast<DlgMngRecord*>(modal);
      ASSERT_NE(dialog, nullptr);
      RecordManager& manager = dialog->Manager();
      OpenInManager(*dialog, name.Name());
      dialog->SelectRows({0}, 0);
      messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::Yes);
      manager.RunCommand(RecordManager::kCmdDelete);
      name.Arrange();
      if (c.refused) messages_.Expect(RecordManager::kCannotSaveChange);
      manager.RunCommand(RecordManager::kCmdSave);
      saved = !manager.IsModified();
      // A refused save keeps the changes; they are dropped here on the way out.
      if (c.refused) messages_.Expect(RecordManager::kExitQuestionFile, MessageResult::No);
      dialog->close();
      if (dialog->isVisible()) dialog->End(false);
    });
    DlgMngRecord::RunForFile(work_.File("page.vqm"), Services(), nullptr);
    ASSERT_TRUE(driver.Appeared());
    name.ExpectOutcome(saved);
    if (saved) {
      EXPECT_EQ(RecordsIn(name.Real()), (std::vector<std::string>{"b"}));
    }
  }
}

TEST_F(RecordManagerSaveNames, ExportWritesWhereTheNameLeads) {
  const std::string old_bytes = ReadFileBytes(WriteRecordFile(work_.File("old.vqmd"), {"x"}));
  int number = 0;
  for (const auto& c : SaveNameCases()) {
    SCOPED_TRACE(c.label);
    SaveNameFixture name(work_.path() / ("case" + std::to_string(++number)), c, ".vqmd", old_bytes);
    name.Arrange();
    model::BaseMultiple project = PageProject({"a", "b", "c"});
    ModalDriver driver([&](QWidget* modal) {
      auto* dialog = qobject_cast<DlgMngRecord*>(modal);
      ASSERT_NE(dialog, nullptr);
      files_.ExpectChoose(controls::FileDialogKind::kSave, name.Name());
      if (c.refused) messages_.Expect(RecordManager::kCannotExport);
      dialog->Manager().RunCommand(RecordManager::kCmdExport);
      dialog->close();
      if (dialog->isVisible()) dialog->End(false);
    });
    DlgMngRecord::RunForProject(project, Services(), nullptr);
    ASSERT_TRUE(driver.Appeared());
    // The manager reports only a failure; success shows in the file.
    const bool exported = !c.refused && RecordsIn(name.Real()).size() == 3;
    name.ExpectOutcome(exported);
  }
}

}  // namespace
}  // namespace vellumora::tools
