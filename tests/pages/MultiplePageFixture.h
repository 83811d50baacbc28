/*
 * Lets tests drive the Multiple page's logic on a recorder view instead of a window, with the page
 * built over scripted services. RecordView records what the page shows or enables in plain fields.
 * It answers the record position dialog from a queue the test fills, and runs an optional change
 * inside the record manager. The fixture writes projects made from the shipped template into a
 * work folder and opens them through the page. At teardown it checks that every scripted message
 * box and file dialog was used up.
 */
#pragma once

// The Multiple page's logic without its window: the record editor as a string, the record
// number, count and strip as recorded values, the record position dialog and the record manager
// answering as told.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "pages/multiple/MultiplePageView.h"
#include "pages/multiple/MultipleProjectPage.h"

namespace vellumora::pages::testing {

class RecordView : public MultiplePageView {
 public:
  std::string EditorText() const override { return text; }
  void SetEditorText(std::string_view value) override { text = std::string(value); }
  void ShowSummaries(const model::BaseMultiple&) override { ++summaries; }
  // Only the editor text and the record number are reset, to empty and "0"; the shown record count
  // keeps its last value.
  void ResetControls() override {
    text.clear();
    number = "0";
  }
  // Disabling blanks both the number and the count, while enabling leaves them as they were, so a
  // test can tell a disabled page from one showing record 0.
  void EnableControls(bool enable) override {
    enabled = enable;
    if (!enable) number = count = "";
  }
  void RepaintPreview() override { ++repaints; }
  void ShowRecordNumber(std::string_view value) override { number = std::string(value); }
  void ShowRecordCount(std::string_view value) override { count = std::string(value); }
  void EnableStrip(bool back, bool forward) override {
    backward = back;
    this->forward = forward;
  }
  void SetAutoSave(bool on) override { auto_save = on; }
  // Each call takes the front answer from `positions`, so a test queues one answer per expected
  // dialog. An empty queue fails the test and returns nullopt, which the page sees as a cancelled
  // dialog.
  std::optional<RecordPosition> RunRecordPosition(int32_t current, int32_t total) override {
    EXPECT_FALSE(positions.empty()) << "unexpected record position dialog";
    // Recorded even when the queue is empty, so the test can still see what the page asked.
    position_asked = {current, total};
    if (positions.empty()) return std::nullopt;
    std::optional<RecordPosition> answer = positions.front();
    positions.pop_front();
    return answer;
  }
  bool RunRecordManager(model::BaseMultiple& project) override {
    ++manager_runs;
    // The copy is taken before `manager_change` runs, so `managed_records` holds the records the
    // manager was shown, not the ones it left.
    managed_records = std::vector<std::string>(project.records.begin(), project.records.end());
    if (manager_change) manager_change(project);
    // The result is `manager_ok` whatever the change did, so a test can alter the project and
    // still report a cancel.
    return manager_ok;
  }
  void RunRecordFileManager(const std::string& reference) override { file_manager_for = reference; }

  std::string text;
  std::string number;
  std::string count;
  bool enabled = false;
  bool backward = false;
  bool forward = false;
  bool auto_save = false;
  int summaries = 0;
  int repaints = 0;
  std::deque<std::optional<RecordPosition>> positions;
  // Stays at {-2, -2} until the first record position dialog overwrites it.
  std::pair<int32_t, int32_t> position_asked{-2, -2};
  int manager_runs = 0;
  std::vector<std::string> managed_records;
  // Left empty, the record manager changes nothing.
  std::function<void(model::BaseMultiple&)> manager_change;
  bool manager_ok = true;
  std::optional<std::string> file_manager_for;
};

inline model::BaseMultiple ReadMultiple(const std::string& path) {
  model::BaseMultiple project;
  int32_t version = 0;
  // A file that fails to open only fails the test; the default project is still returned.
  EXPECT_TRUE(project.Open(path, false, &version, nullptr)) << path;
  return project;
}

class MultiplePageTest : public ::testing::Test {
 protected:
  // Every service points at a member declared before `services_` and `page_`, and `page_` is built
  // last. So the page is destroyed first, before anything it points at.
  MultiplePageTest() {
    services_.messages = &messages_;
    services_.files = &files_;
    services_.editors = &editors_;
    services_.options = &options_;
    services_.host = &host_;
    page_ = std::make_unique<MultipleProjectPage>(services_, view_);
  }

  void TearDown() override {
    std::string why;
    // `Done` fills `why` with the scripted answers left unused, so a test that expected a dialog
    // the page never opened fails here.
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  MultipleProjectPage& Page() { return *page_; }
  std::string File(const std::string& name) const { return work_.File(name); }

  // A project made from the shipped template with these records, current record `current`,
  // written to the work folder.
  std::string WriteProject(const std::string& name, const std::vector<std::string>& records,
                           int32_t current = 0) {
    model::BaseMultiple project = ReadMultiple(program_.Template("default.vqm"));
    // The template's own records are cleared, so the project holds exactly the given records in
    // the given order.
    project.records.Clear();
    for (const std::string& record : records) project.records.AppendBytes(record);
    // Stored as given, with no check against the number of records.
    project.current_record = current;
    const std::string path = File(name);
    EXPECT_TRUE(project.SaveAs(path));
    return path;
  }

  // Opens such a project in the page.
  std::string OpenWith(const std::vector<std::string>& records, int32_t current = 0) {
    // Always the same file name, so a second call in one test overwrites the first project.
    const std::string path = WriteProject("p.vqm", records, current);
    EXPECT_TRUE(Page().OpenByPath(path, true));
    return path;
  }

  std::vector<std::string> Records() const {
    // A copy of the page's records at the time of the call, not a live view.
    return std::vector<std::string>(page_->Project().records.begin(),
                                    page_->Project().records.end());
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  AnsweringEditors editors_;
  settings::AppOptions options_;
  RecordingHost host_;
  RecordView view_;
  PageServices services_;
  std::unique_ptr<MultipleProjectPage> page_;
};

}  // namespace vellumora::pages::testing
