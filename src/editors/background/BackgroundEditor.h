#pragma once

#include <optional>
#include <string>

#include "controls/FileDialogService.h"
#include "editors/EditEnding.h"
#include "editors/background/BkgndForm.h"
#include "model/Bkgnd.h"
#include "util/MessageBoxService.h"

namespace vellumora::editors {

// The background editor's rules apart from its window: the record read from the controls, the
// choice and check of a user pattern file, and OK. Nothing reaches the record before OK.
class BackgroundEditor {
 public:
  static constexpr const char* kHelpTopic = "property/common/bkgnd.htm";
  static constexpr int32_t kMaxRing = 10000;

  BackgroundEditor(model::Bkgnd& bkgnd, util::MessageBoxService* messages,
                   controls::FileDialogService* files);

  const model::Bkgnd& Record() const { return bkgnd_; }
  BkgndForm Form() const { return ShowBkgnd(bkgnd_); }

  // The record as the form describes it (for OK and for the preview): the ring held to
  // 0..10000; a name or path left as the record has it keeps its stored bytes; a new one that
  // does not fit its field, or a pattern name with a folder in it, is refused.
  model::Bkgnd Read(const BkgndForm& form, std::string* refusal) const;

  // Lets the user open a bitmap file for the user pattern, from the folder chosen last time.
  // A file in the program's folder, one that is not a sound 8 x 8 bottom-up bitmap and one
  // whose path is too long for the record are refused with a message. The chosen path, or none.
  std::optional<std::string> ChooseUserPattern();

  EditEnding Confirm(const BkgndForm& form, std::string* refusal);

 private:
  model::Bkgnd& bkgnd_;
  util::MessageBoxService* messages_;
  controls::FileDialogService* files_;
};

// A usable user pattern: a bitmap that passes the bitmap checks, 8 pixels wide and 8 high,
// stored bottom-up.
bool IsUserPatternFile(const std::string& path);

}  // namespace vellumora::editors
