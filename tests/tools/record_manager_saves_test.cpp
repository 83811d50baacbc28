// Saves of the record manager that fail on disk, through its window's modal loop as the
// Multiple page opens it: the changes stay, the manager stays modified, and whatever comes next
// (Close, Open, closing the window) asks again instead of dropping them. Writes are made to fail
// in ways that hold for root too: the file's folder taken away, or a folder put in the file's
// place.

#include <filesystem>

#include "RecordManagerWindowFixture.h"
#include "support/ModalDriver.h"

namespace vellumora::tools {
namespace {

namespace fs = std::filesystem;
using util::MessageResult;
using vellumora::testing::ModalDriver;

// How the user saves the list into the open file.
enum class SaveBy { kSaveCommand, kCloseYes, kWindowCloseYes };
// What keeps the write from happening.
enum class Breakage { kFolderGone, kFolderAtTarget };
// What the user does after the failed save.
enum class Next { kClose, kOpen, kWindowClose };

void Break(const fs::path& file, Breakage breakage) {
  if (breakage == Breakage::kFolderGone) {
    fs::remove_all(file.parent_path());
  } else {
    fs::remove(file);
    fs::create_directory(file);
  }
}

void Repair(const fs::path& file, Breakage breakage) {
  if (breakage == Breakage::kFolderGone) {
    fs::create_directory(file.parent_path());
  } else {
    fs::remove(file);
  }
}

using RecordManagerSaves = RecordManagerWindowTest;

TEST_F(RecordManagerSaves, AFailedSaveKeepsTheChangesAndTheNextStepAsksAgain) {
  const std::string other = WriteRecordFile(work_.File("other.vqmd"), {"x"});
  int case_number = 0;
  for (SaveBy save_by : {SaveBy::kSaveCommand, SaveBy::kCloseYes, SaveBy::kWindowCloseYes}) {
    for (Breakage breakage : {Breakage::kFolderGone, Breakage::kFolderAtTarget}) {
      for (Next next : {Next::kClose, Next::kOpen, Next::kWindowClose}) {
        SCOPED_TRACE(::testing::Message()
                     << "save by " << static_cast<int>(save_by) << ", breakage "
                     << static_cast<int>(breakage) << ", next " << static_cast<int>(next));
        const fs::path folder = work_.path() / ("case" + std::to_string(++case_number));
        fs::create_directory(folder);
        const fs::path file = folder / (case_number % 2 == 0 ? "list.vqmd" : "list.vqm");
        WriteRecordFile(file.string(), {"a", "b", "c"});

        ModalDriver driver([&](QWidget* modal) {
          auto* dialog = qobject_cast<DlgMngRecord*>(modal);
          ASSERT_NE(dialog, nullptr);
          RecordManager& manager = dialog->Manager();
          OpenInManager(*dialog, file.string());
          dialog->SelectRows({0}, 0);
          messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::Yes);
          manager.RunCommand(RecordManager::kCmdDelete);
          Break(file, breakage);

          switch (save_by) {
            case SaveBy::kSaveCommand:
              messages_.Expect(RecordManager::kCannotSaveChange);
              manager.RunCommand(RecordManager::kCmdSave);
              break;
            case SaveBy::kCloseYes:
              messages_.Expect("Save change ?", MessageResult::Yes);
              messages_.Expect(RecordManager::kCannotSaveChange);
              manager.RunCommand(RecordManager::kCmdClose);
              break;
            case SaveBy::kWindowCloseYes:
              messages_.Expect(RecordManager::kExitQuestionFile, MessageResult::Yes);
              messages_.Expect(RecordManager::kCannotSaveChange);
              dialog->close();
              break;
          }
          EXPECT_TRUE(dialog->isVisible());
          EXPECT_TRUE(manager.IsModified());
          EXPECT_EQ(List(*dialog), (RecordTexts{"b", "c"}));

          // Asked again; Cancel keeps everything.
          switch (next) {
            case Next::kClose:
              messages_.Expect("Save change ?", MessageResult::Cancel);
              manager.RunCommand(RecordManager::kCmdClose);
              break;
            case Next::kOpen:
              files_.ExpectChoose(controls::FileDialogKind::kOpen, other);
              messages_.Expect("Save change before open another file?", MessageResult::Cancel);
              manager.RunCommand(RecordManager::kCmdOpen);
              break;
            case Next::kWindowClose:
              messages_.Expect(RecordManager::kExitQuestionFile, MessageResult::Cancel);
              dialog->close();
              break;
          }
          EXPECT_TRUE(dialog->isVisible());
          EXPECT_TRUE(manager.IsModified());
          EXPECT_EQ(List(*dialog), (RecordTexts{"b", "c"}));

          // Once the file can be written, the same changes save on the way out.
          Repair(file, breakage);
          messages_.Expect(RecordManager::kExitQuestionFile, MessageResult::Yes);
          dialog->close();
          if (dialog->isVisible()) dialog->End(false);
        });
        DlgMngRecord::RunForFile(work_.File("page.vqm"), Services(), nullptr);
        ASSERT_TRUE(driver.Appeared());

        model::BaseMultiple saved;
        int32_t version = 0;
        ASSERT_TRUE(saved.Open(file.string(), file.extension() == ".vqmd", &version, nullptr));
        EXPECT_EQ(Texts(saved.records), (std::vector<std::string>{"b", "c"}));
      }
    }
  }
}

// The manager opened on the page's project writes only when exporting; an export that fails
// leaves the changes to be handed over when the window closes.
TEST_F(RecordManagerSaves, AFailedExportLeavesTheChangesForTheProject) {
  model::BaseMultiple project = PageProject({"a", "b", "c"});
  ModalDriver driver([&](QWidget* modal) {
    auto* dialog = qobject_cast<DlgMngRecord*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->SelectRows({2}, 2);
    messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::Yes);
    dialog->Manager().RunCommand(RecordManager::kCmdDelete);
    messages_.Expect(RecordManager::kExportModified, MessageResult::Yes);
    files_.ExpectChoose(controls::FileDialogKind::kSave, work_.File("gone/out.vqmd"));
    messages_.Expect(RecordManager::kCannotExport);
    dialog->Manager().RunCommand(RecordManager::kCmdExport);
    EXPECT_TRUE(dialog->Manager().IsModified());
    messages_.Expect(RecordManager::kExitQuestionProject, MessageResult::Yes);
    dialog->close();
    if (dialog->isVisible()) dialog->End(false);
  });
  EXPECT_TRUE(DlgMngRecord::RunForProject(project, Services(), nullptr));
  ASSERT_TRUE(driver.Appeared());
  EXPECT_EQ(Texts(project.records), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace vellumora::tools
