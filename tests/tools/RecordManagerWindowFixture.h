#pragma once

// The record manager's real window in either of its modes, over records of the test's own: in
// project mode on a project as the Multiple page hands it over, in file mode on a record data
// file the manager opens itself through its File menu. Messages and file dialogs answer from
// scripts; one that nobody expected, or one that never came, fails the test.

#include <gtest/gtest.h>

#include <QToolButton>
#include <string>
#include <vector>

#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "controls/ScriptedFileDialogService.h"
#include "model/BaseMultiple.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "tools/record_manager/DlgMngRecord.h"

namespace vellumora::tools {

enum class ManagerMode { kProject, kFile };

inline const char* ModeName(ManagerMode mode) {
  return mode == ManagerMode::kProject ? "project mode" : "file mode";
}

inline std::vector<std::string> Texts(const model::RecordArray& records) {
  return std::vector<std::string>(records.begin(), records.end());
}

class RecordManagerWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  RecordManagerServices Services() { return {&messages_, &files_, nullptr}; }

  // A Multiple project, or with a .vqmd name a record data file, holding those records.
  std::string WriteRecordFile(const std::string& path, const RecordTexts& records) {
    model::BaseMultiple project;
    for (const std::string& record : records) project.records.AppendBytes(record);
    project.current_record = records.empty() ? -1 : 0;
    project.records_only = path.ends_with(".vqmd");
    EXPECT_TRUE(project.SaveAs(path)) << path;
    return path;
  }

  // The project the Multiple page would hand over.
  model::BaseMultiple PageProject(const RecordTexts& records) {
    model::BaseMultiple project;
    for (const std::string& record : records) project.records.AppendBytes(record);
    project.current_record = 0;
    project.path = work_.File("page.vqm");
    return project;
  }

  // The manager as the user opens it, on those records.
  void Start(DlgMngRecord& dialog, ManagerMode mode, const RecordTexts& records) {
    if (mode == ManagerMode::kProject) {
      dialog.StartForProject(PageProject(records));
      return;
    }
    dialog.StartForFile(work_.File("page.vqm"));
    OpenInManager(dialog, WriteRecordFile(work_.File("records.vqmd"), records));
  }

  // File > Open with the file dialog answering path.
  void OpenInManager(DlgMngRecord& dialog, const std::string& path) {
    files_.ExpectChoose(controls::FileDialogKind::kOpen, path);
    dialog.Manager().RunCommand(RecordManager::kCmdOpen);
  }

  static const RecordTexts& List(DlgMngRecord& dialog) {
    return dialog.Manager().Model().Records();
  }

  // A click on a button of the move strip.
  static void ClickStrip(DlgMngRecord& dialog, int command) {
    auto* strip =
        controls::FindControl<controls::ButtonStrip>(&dialog, controls::ButtonStrip::kControlId);
    ASSERT_NE(strip, nullptr);
    strip->Button(command)->click();
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
};

}  // namespace vellumora::tools
