#pragma once

#include <deque>
#include <string>
#include <vector>

#include "controls/FileDialogService.h"

namespace vellumora::controls {

// Answers file dialogs from a script, for tests: each expected run names its kind and the
// result to give. A run nobody expected, or of another kind than the next expected one, is a
// failure and answers "cancelled"; an expected run that never came is a failure too. The
// requests are kept so a test can check the title, filter and folder a caller asked for.
class ScriptedFileDialogService : public FileDialogService {
 public:
  void Expect(FileDialogKind kind, FileDialogResult answer);
  // Shorthands: the user chooses this path (with these choices for a new project), or cancels.
  void ExpectChoose(FileDialogKind kind, const std::string& path,
                    NewProjectChoices choices = NewProjectChoices());
  void ExpectCancel(FileDialogKind kind);

  FileDialogResult Run(const FileDialogRequest& request) override;

  const std::vector<FileDialogRequest>& Requests() const { return requests_; }
  bool Done(std::string* why = nullptr) const;

 private:
  struct Expected {
    FileDialogKind kind;
    FileDialogResult answer;
  };
  std::deque<Expected> expected_;
  std::vector<FileDialogRequest> requests_;
  std::vector<std::string> failures_;
};

}  // namespace vellumora::controls
