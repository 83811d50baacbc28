/*
 * Holds the background editor's logic. Read starts from a copy of the stored record and overwrites
 * it with the form, keeping values the controls cannot express. Confirm runs Read, adds the rule
 * that a user-pattern style needs a file, and writes only a record that differs. ChooseUserPattern
 * runs the file dialog, remembers its folder in the settings file and checks the bitmap before
 * returning a path.
 */
#include "editors/background/BackgroundEditor.h"

#include <algorithm>

#include "controls/NumberText.h"
#include "controls/ProjectQuestions.h"
#include "editors/EditorMessages.h"
#include "settings/SettingsFile.h"
#include "util/Dib.h"
#include "util/FixedText.h"

namespace vellumora::editors {
namespace {

constexpr const char* kPatternFilter = "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*||";
constexpr const char* kNotAPattern =
    "Can not open the file,\nthe bitmap file must be in size 8x8 pixels";
constexpr const char* kPathTooLong =
    "The path of the file is too long,\nplease use a file with a shorter path";
constexpr const char* kNoUserPattern = "Please open an user pattern bitmap file";
constexpr int32_t kPatternSide = 8;
// The hatch combo's item count; 0 to 5 are the only hatch values a form can write.
constexpr int32_t kHatchCount = 6;

// A text field set from the form: left alone when the form shows what the field holds, so
// bytes it holds as they came from a file stay; a new text must fit whole.
template <size_t N>
bool SetField(char (&field)[N], const std::string& text) {
  if (util::FixedTextView(field) == text) return true;
  return util::CopyFixedTextWhole(field, text);
}

}  // namespace

bool IsUserPatternFile(const std::string& path) {
  util::Dib dib;
  return dib.Load(path) && dib.Width() == kPatternSide && dib.Height() == kPatternSide;
}

BackgroundEditor::BackgroundEditor(model::Bkgnd& bkgnd, util::MessageBoxService* messages,
                                   controls::FileDialogService* files)
    : bkgnd_(bkgnd), messages_(messages), files_(files) {}

model::Bkgnd BackgroundEditor::Read(const BkgndForm& form, std::string* refusal) const {
  // Starting from a copy keeps every field the form does not cover and every value the checks
  // below refuse.
  model::Bkgnd record = bkgnd_;
  record.used = form.used ? 1 : 0;
  // A style or hatch the combos do not know stays as stored.
  if (form.style >= model::Bkgnd::kSolid && form.style <= model::Bkgnd::kUserPattern)
    record.style = static_cast<uint8_t>(form.style);
  if (form.hatch >= 0 && form.hatch < kHatchCount)
    record.hatch_type = static_cast<uint8_t>(form.hatch);
  record.solid_color = form.solid_color;
  record.hatch_color = form.hatch_color;
  record.pattern_fore_color = form.fore_color;
  record.pattern_back_color = form.back_color;
  record.mirror_pattern = form.mirror ? 1 : 0;
  record.flip_pattern = form.flip ? 1 : 0;
  // A ring left as shown keeps its stored index, even one outside the range a typed one is
  // held to (the drawing takes any index to the nearest ring).
  if (form.ring != ShowRing(bkgnd_.ring_limit))
    record.ring_limit =
        static_cast<int16_t>(std::clamp(controls::ParseIntText(form.ring) - 1, 0, kMaxRing));
  record.include_last_gap = form.prefer_gap ? 1 : 0;
  // A pattern name passes when it equals the stored one, plain or not, or when it is a plain name.
  const bool plain = util::FixedTextView(bkgnd_.fixed_pattern) == form.pattern ||
                     model::Bkgnd::IsPlainPatternName(form.pattern);
  // The pattern name is checked before the user file, so at most one refusal is set. The record is
  // returned either way, because the preview reads it and ignores the refusal.
  if (!plain || !SetField(record.fixed_pattern, form.pattern)) {
    *refusal = "The pattern name \"" + form.pattern + "\" can not be used";
  } else if (!SetField(record.user_pattern, form.user_file)) {
    *refusal = kPathTooLong;
  }
  return record;
}

std::optional<std::string> BackgroundEditor::ChooseUserPattern() {
  if (files_ == nullptr) return std::nullopt;
  controls::FileDialogRequest request;
  request.kind = controls::FileDialogKind::kOpen;
  request.title = "Open";
  request.filter = kPatternFilter;
  {
    // The settings object lives only in this block, so it is gone before the file dialog opens.
    settings::SettingsFile file;
    if (file.OpenExisting()) request.initial_folder = file.LoadBkgndLastDirectory();
  }
  const controls::FileDialogResult chosen = files_->Run(request);
  if (!chosen.accepted) return std::nullopt;
  // With a message service the check goes through GuardAppDirectory, which takes the service;
  // without one the path is only tested.
  const bool in_program_folder = messages_ != nullptr
                                     ? controls::GuardAppDirectory(chosen.path, *messages_)
                                     : controls::IsInsideAppDirectory(chosen.path);
  if (in_program_folder) return std::nullopt;
  {
    settings::SettingsFile file;
    // The folder is saved before the bitmap checks, so even a refused file's folder is offered
    // next time.
    if (file.OpenExisting()) file.SaveBkgndLastDirectory(chosen.folder);
  }
  if (!IsUserPatternFile(chosen.path)) {
    TellUser(messages_, kNotAPattern);
    return std::nullopt;
  }
  // The path must be shorter than the field. For example, with a 10-byte field a 10-character path
  // is refused and a 9-character one is kept.
  if (chosen.path.size() >= sizeof(model::Bkgnd::user_pattern)) {
    TellUser(messages_, kPathTooLong);
    return std::nullopt;
  }
  return chosen.path;
}

EditEnding BackgroundEditor::Confirm(const BkgndForm& form, std::string* refusal) {
  std::string failure;
  const model::Bkgnd record = Read(form, &failure);
  // Checked only when Read refused nothing, so a single message reaches the user.
  if (failure.empty() && record.style == model::Bkgnd::kUserPattern &&
      util::FixedTextLength(record.user_pattern) == 0)
    failure = kNoUserPattern;
  if (!failure.empty()) {
    *refusal = failure;
    return EditEnding::kStayOpen;
  }
  // Comparing whole records means an OK with nothing changed ends as cancelled and leaves the
  // record untouched.
  if (record == bkgnd_) return EditEnding::kCancelled;
  bkgnd_ = record;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
