#include "render/printjob/PrintOperation.h"

#include <memory>
#include <optional>

#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "render/printjob/PrintJob.h"
#include "render/printjob/PrintRangeCheck.h"
#include "render/printjob/PrinterJobRun.h"
#include "util/AllocationFailure.h"

namespace vellumora::render {
namespace {

void Tell(util::MessageBoxService& messages, const std::string& text) {
  messages.Show(text, util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::Warning);
}

}  // namespace

template <typename Run>
bool PrintOperation::WithinMemory(Run run) {
  if (const std::optional<bool> done = util::UnlessAllocationFails(run)) return *done;
  // The run's layout and document went with the unwinding; nothing reached the queue. Told as a
  // job that ran out of memory is.
  Tell(services_.messages, std::string(kPrintFailedMessage) + "\n" + kNoMemoryToPrintLabels);
  return false;
}

template <typename Project>
bool PrintOperation::Prepare(const PaperSetup& paper, const Project& project) {
  // Refused before the question: "Start printing" for a run that prints nothing misleads.
  return CheckRunAllowed(services_.messages, paper, project) &&
         ConfirmStartPrinting(services_.options, services_.confirm);
}

template <typename Layout, typename Job>
bool PrintOperation::PrintLayout(const Layout& layout, Job job, const LabelImageSet& images) {
  util::ProgressService& progress = util::ProgressOrNone(services_.progress);
  PrinterJobRun run(services_.printers, services_.messages, kPrintFailedMessage, &progress);
  if (!run.Open()) return false;
  // The range was checked to hold a label before; an empty layout is told all the same.
  if (layout.PageCount() == 0) {
    Tell(services_.messages, kNoLabelLaidOut);
    return false;
  }
  // Ended before any message (the run ends it first), and on every way out.
  util::ProgressScope shown(progress, kPrintingCaption);
  std::string error;
  switch (job(run.Document(), images, layout, &error, &progress)) {
    case JobOutcome::kDone:
      return run.Submit(kPrintJobName);
    case JobOutcome::kStopped:
      return false;
    case JobOutcome::kFailed:
      break;
  }
  return run.Failed(error);
}

bool PrintOperation::PrintSingle(const PaperSetup& paper, const model::BaseSingle& project,
                                 std::string_view label_text, const LabelImageSet& images) {
  if (!Prepare(paper, project)) return false;
  return WithinMemory([&] {
    FixedDeviceMeasurer measurer;
    SinglePrintLayout layout;
    if (!layout.Build(measurer, paper, project, label_text, project.align, services_.messages))
      return false;
    return PrintLayout(layout, PrintSingleJob, images);
  });
}

bool PrintOperation::PrintMultiple(const PaperSetup& paper, const model::BaseMultiple& project,
                                   const LabelImageSet& images) {
  if (!Prepare(paper, project)) return false;
  return WithinMemory([&] {
    FixedDeviceMeasurer measurer;
    MultiplePrintLayout layout;
    if (!layout.Build(measurer, paper, project, services_.messages)) return false;
    return PrintLayout(layout, PrintMultipleJob, images);
  });
}

bool PrintOperation::PrintFormat(const PaperSetup& paper, const model::BaseFormat& project,
                                 model::CrtRandom& random, const LabelImageSet& images) {
  if (!Prepare(paper, project)) return false;
  if (project.rows.HasInvalidCell()) {
    Tell(services_.messages, kFormatErrorMessage);
    return false;
  }
  return WithinMemory([&] {
    FixedDeviceMeasurer measurer;
    FormatPrintLayout layout;
    if (!layout.Build(measurer, paper, project, project.align, random, services_.messages))
      return false;
    return PrintLayout(layout, PrintFormatJob, images);
  });
}

}  // namespace vellumora::render
