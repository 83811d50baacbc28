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
bool PrintOperation::Prepare(const PaperSetup& paper, const Project& project,
                             const std::string& too_large) {
  // Refused before the question: "Start printing" for a run that prints nothing, or that cannot
  // be printed at once, misleads.
  return CheckRunAllowed(services_.messages, paper, project) &&
         CheckRunPrints(services_.messages, too_large) &&
         ConfirmStartPrinting(services_.options, services_.confirm);
}

template <typename Layout, typename Job>
bool PrintOperation::PrintLayout(const Layout& layout, Job job, const LabelImageSet& images) {
  PrinterJobRun run(services_.printers, services_.messages, kPrintFailedMessage);
  if (!run.Open()) return false;
  // The range was checked to hold a label before; an empty layout is told all the same.
  if (layout.PageCount() == 0) {
    Tell(services_.messages, kNoLabelLaidOut);
    return false;
  }
  std::string error;
  if (!job(run.Document(), images, layout, &error)) return run.Failed(error);
  return run.Submit(kPrintJobName);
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
  const std::string too_many = MultiplePrintRefusal(MultipleRunPlacesOf(
      project.trace, project.records.Count(), LayoutGrid(paper, project.place)));
  if (!Prepare(paper, project, too_many)) return false;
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
