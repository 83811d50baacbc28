#pragma once

// Doubles for the Single page's logic without its window: the label text editor as a string,
// the sheet as a recorder of titles and button updates, and property editors that answer as
// told (the real editors are separate dialogs).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ScriptedFileDialogService.h"
#include "model/ThumbnailRefresher.h"
#include "pages/MenuCommands.h"
#include "pages/PageHost.h"
#include "pages/PropertyEditors.h"
#include "pages/single/SinglePageView.h"
#include "pages/single/SingleProjectPage.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/AppOptions.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::pages::testing {

class TextView : public SinglePageView {
 public:
  std::string EditorText() const override { return text; }
  void SetEditorText(std::string_view value) override { text = std::string(value); }
  void ShowSummaries(const model::BaseSingle&) override { ++summaries; }
  void ResetControls() override {
    text.clear();
    ++resets;
  }
  void EnableControls(bool enable) override { enabled = enable; }
  void RepaintPreview() override { ++repaints; }

  std::string text;
  bool enabled = false;
  int summaries = 0;
  int resets = 0;
  int repaints = 0;
};

class RecordingHost : public PageHost {
 public:
  void UpdateButtons(MainPage& page) override {
    buttons_enabled = page.HasProject() != 0;
    SetTitle(page.GetProjectPath());
  }
  void SetTitle(std::string_view path) override { title = std::string(path); }

  bool buttons_enabled = false;
  std::string title;
};

// Confirms (or cancels) every editor; a confirmed editor changes one field so the change shows.
class AnsweringEditors : public PropertyEditors {
 public:
  bool EditPlace(model::Place& place) override {
    return Run([&] { place.label_width = 80.0; });
  }
  bool EditTraceSF(model::TraceSF& trace, render::SheetGrid) override {
    return Run([&] { trace.page_count = 3; });
  }
  bool EditAlign(model::Align&, bool) override {
    return Run([] {});
  }
  bool EditZorder(model::Zorder&) override {
    return Run([] {});
  }
  bool EditBorder(model::Border& border) override {
    return Run([&] { border.thickness += 1; });
  }
  bool EditBackground(model::Border&, model::Bkgnd&, MainPage&, double, double) override {
    return Run([] {});
  }
  bool EditImage(model::Image&, int, int, const ImageReload&) override {
    return Run([] {});
  }
  bool ImportLabelSheet(model::Place& place) override {
    return Run([&] { place.label_height = 40.0; });
  }

  bool confirm = true;
  int runs = 0;

 private:
  template <typename Change>
  bool Run(Change change) {
    ++runs;
    if (confirm) change();
    return confirm;
  }
};

// A Single project file read back.
inline model::BaseSingle ReadProject(const std::string& path) {
  model::BaseSingle project;
  int32_t version = 0;
  EXPECT_TRUE(project.Open(path, &version, nullptr)) << path;
  return project;
}

// A Single page over scripted dialogs in a program folder of its own.
class SinglePageTest : public ::testing::Test {
 protected:
  SinglePageTest() {
    services_.messages = &messages_;
    services_.files = &files_;
    services_.editors = &editors_;
    services_.options = &options_;
    services_.host = &host_;
    // As the program does: opening a project cuts its library thumbnails, so the images of a
    // project made from the template name files that exist.
    services_.thumbnails = &thumbnails_;
    page_ = std::make_unique<SingleProjectPage>(services_, view_);
  }

  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  SingleProjectPage& Page() { return *page_; }
  std::string File(const std::string& name) const { return work_.File(name); }

  // A project created through New at the path (all three boxes ticked).
  void CreateProject(const std::string& path, controls::NewProjectChoices choices = {}) {
    files_.ExpectChoose(controls::FileDialogKind::kNewProject, path, choices);
    std::string given;
    ASSERT_EQ(Page().DoProjectCommand(kCmdNew, given), kStatusNewDone);
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  AnsweringEditors editors_;
  settings::AppOptions options_;
  model::LibraryThumbnails thumbnails_;
  RecordingHost host_;
  TextView view_;
  PageServices services_;
  std::unique_ptr<SingleProjectPage> page_;
};

}  // namespace vellumora::pages::testing
