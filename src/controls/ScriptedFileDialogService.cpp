/*
 * Plays back scripted file-dialog answers for tests, one per Run, in the order Expect queued them.
 * Run records every request and compares it with the next expected kind. On a mismatch it logs a
 * failure text rather than throwing. Done joins the failures and any expectations left in the
 * queue into one reason text.
 */
#include "controls/ScriptedFileDialogService.h"

namespace vellumora::controls {
namespace {

const char* KindName(FileDialogKind kind) {
  switch (kind) {
    case FileDialogKind::kOpen:
      return "open";
    case FileDialogKind::kSave:
      return "save";
    case FileDialogKind::kNewProject:
      return "new project";
    case FileDialogKind::kOpenImage:
      return "open image";
  }
  // Reached only for a value outside the four named kinds.
  return "?";
}

}  // namespace

void ScriptedFileDialogService::Expect(FileDialogKind kind, FileDialogResult answer) {
  expected_.push_back({kind, std::move(answer)});
}

void ScriptedFileDialogService::ExpectChoose(FileDialogKind kind, const std::string& path,
                                             NewProjectChoices choices) {
  FileDialogResult answer = AcceptedFileResult(path);
  answer.choices = choices;
  Expect(kind, std::move(answer));
}

void ScriptedFileDialogService::ExpectCancel(FileDialogKind kind) {
  Expect(kind, FileDialogResult());
}

FileDialogResult ScriptedFileDialogService::Run(const FileDialogRequest& request) {
  requests_.push_back(request);
  if (expected_.empty()) {
    failures_.push_back(std::string("unexpected ") + KindName(request.kind) + " dialog \"" +
                        request.title + "\"");
    return FileDialogResult();
  }
  Expected next = std::move(expected_.front());
  // The expectation is consumed even when the kind does not match, so the next run is compared
  // with the next expectation.
  expected_.pop_front();
  if (next.kind != request.kind) {
    failures_.push_back(std::string("expected a ") + KindName(next.kind) + " dialog, got a " +
                        KindName(request.kind) + " dialog \"" + request.title + "\"");
    return FileDialogResult();
  }
  return next.answer;
}

bool ScriptedFileDialogService::Done(std::string* why) const {
  std::string reasons;
  // Each failure and leftover ends with "; " so that several of them read as one line.
  for (const std::string& failure : failures_) reasons += failure + "; ";
  for (const Expected& left : expected_) {
    reasons += std::string("expected ") + KindName(left.kind) + " dialog never shown; ";
  }
  if (why != nullptr) *why = reasons;
  return reasons.empty();
}

}  // namespace vellumora::controls
