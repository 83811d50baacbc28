// The new-project templates as the build ships them, printed through vqprint (the program's own
// print-job code) on the default paper, into a PDF and through a real CUPS queue: every label of
// the template's sheet reaches the page, inside the part the printer can print.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "model/BaseMultiple.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

using vellumora::testing::ProcessResult;
using vellumora::testing::RunProcess;

constexpr double kPointsPerMm = 72 / 25.4;

std::string Template(const std::string& name) {
  return vellumora::testing::ProgramDir() + "/bin/files/" + name;
}

struct WordBox {
  double x_max = 0;
  double y_max = 0;
};

// Every place the word (a regular expression) is printed, as pdftotext finds it.
std::vector<WordBox> WordBoxes(const std::string& pdf, const std::string& word) {
  const std::string xml = RunProcess({"pdftotext", "-bbox", pdf, "-"}).out;
  const std::regex box(R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)">)re" +
                       word + "</word>");
  std::vector<WordBox> boxes;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), box); it != std::sregex_iterator();
       ++it) {
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  return boxes;
}

// The unprintable edges vqprint is given: none, and those a new user has once the left and top
// edges are made printable (the right and bottom edges as they come).
struct Edges {
  const char* what;
  double right_mm;
  double bottom_mm;
  std::vector<std::string> args;
};
const Edges kEdges[] = {{"no edges", 0, 0, {}},
                        {"default right and bottom edges", 2, 25.4, {"--edges", "0,0,2,25.4"}}};

class TemplatePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext"})
      ASSERT_TRUE(vellumora::testing::HaveProgram(tool)) << tool;
  }

  ProcessResult Print(const std::string& project, const Edges& edges,
                      std::vector<std::string> output) {
    std::vector<std::string> args = {vellumora::testing::ToolsDir() + "/vqprint"};
    args.insert(args.end(), edges.args.begin(), edges.args.end());
    args.push_back(project);
    args.insert(args.end(), output.begin(), output.end());
    return RunProcess(args);
  }

  // Each label prints the word once: all `labels` of them on one A4 page, within the edges.
  void ExpectOnOnePage(const std::string& pdf, const std::string& word, size_t labels,
                       const Edges& edges) {
    EXPECT_NE(RunProcess({"pdfinfo", pdf}).out.find("Pages:           1\n"), std::string::npos);
    const std::vector<WordBox> boxes = WordBoxes(pdf, word);
    EXPECT_EQ(boxes.size(), labels) << word;
    for (const WordBox& box : boxes) {
      EXPECT_LE(box.x_max, (210 - edges.right_mm) * kPointsPerMm);
      EXPECT_LE(box.y_max, (297 - edges.bottom_mm) * kPointsPerMm);
    }
  }

  vellumora::testing::TempDir dir_;
};

TEST_F(TemplatePrint, EveryLabelOfTheSheetIsOnThePage) {
  // A Multiple project prints one label a record: the template's own three, and a whole sheet
  // of addresses on its geometry.
  model::BaseMultiple sheet_of_addresses;
  int32_t version = 0;
  ASSERT_TRUE(sheet_of_addresses.Open(Template("default.vqm"), false, &version, nullptr));
  sheet_of_addresses.records.Clear();
  for (int i = 1; i <= 30; ++i)
    sheet_of_addresses.records.Append("Addressee " + std::to_string(i) + "\n1 High Street");
  const std::string thirty_records = dir_.File("thirty.vqm");
  ASSERT_TRUE(sheet_of_addresses.SaveAs(thirty_records));

  struct Case {
    std::string project;
    const char* word;  // printed once on every label
    size_t labels;
  };
  const Case cases[] = {
      {Template("default.vqs"), "From:", 30},
      {Template("default.vqf"), "Code:", 30},
      {Template("default.vqm"), "Quill|Reed|Cole", 3},
      {thirty_records, "Addressee", 30},
  };
  for (const Edges& edges : kEdges) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.project + ", " + edges.what);
      const std::string pdf = dir_.File("labels.pdf");
      const ProcessResult result = Print(c.project, edges, {pdf});
      ASSERT_EQ(result.exit_code, 0) << result.err;
      ExpectOnOnePage(pdf, std::string("(?:") + c.word + ")", c.labels, edges);
    }
  }
}

TEST_F(TemplatePrint, ASingleSheetThroughACupsQueue) {
  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  const std::string output = cups.AddFileQueue("labels");
  ASSERT_FALSE(output.empty()) << cups.LastError();
  const Edges& edges = kEdges[1];
  const ProcessResult result = Print(Template("default.vqs"), edges, {"--queue", "labels"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(cups.WaitForJob(1), vellumora::testing::CupsTestServer::kJobCompleted)
      << cups.ErrorLog();
  ExpectOnOnePage(output, "From:", 30, edges);
}

}  // namespace
}  // namespace vellumora::render
