// vqprint, the developer utility that prints a project file through the real job code: into a
// PDF file for every kind of project, to a real CUPS queue, and its refusals.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/ClaimingFiles.h"
#include "model/HugeRecordLists.h"
#include "render/drawing/LabelImageSet.h"
#include "support/AddressSpaceCeiling.h"
#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

using vellumora::testing::ProcessResult;
using vellumora::testing::RunProcess;

class VqPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext"})
      ASSERT_TRUE(vellumora::testing::HaveProgram(tool)) << tool;
  }

  ProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), vellumora::testing::ToolsDir() + "/vqprint");
    return RunProcess(args);
  }
  std::string Info(const std::string& pdf) { return RunProcess({"pdfinfo", pdf}).out; }
  std::string Text(const std::string& pdf) { return RunProcess({"pdftotext", pdf, "-"}).out; }

  std::string MultipleProject(int records) {
    model::BaseMultiple project;
    for (int i = 0; i < records; ++i) project.records.Append("Item" + std::to_string(i));
    const std::string path = dir_.File("list.vqm");
    EXPECT_TRUE(project.SaveAs(path));
    return path;
  }

  // Saves the project (without records) at the path with that many empty records: its bytes up
  // to the record count, the count, and a zero length a record (a sparse file).
  static void SaveWithEmptyRecords(model::BaseMultiple head, const std::string& path,
                                   uint32_t count) {
    ASSERT_TRUE(head.SaveAs(path));
    std::string bytes = vellumora::testing::ReadFileBytes(path);
    bytes.resize(bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(count >> (8 * i)));
    vellumora::testing::WriteSparseFile(path, bytes, bytes.size() + uint64_t{4} * count);
  }

  // A Single project whose images show these files (an empty name leaves the image unused),
  // without transparent colours.
  std::string ProjectShowing(const std::vector<std::string>& files) {
    model::BaseSingle project;
    project.text = "Hello label";
    for (size_t i = 0; i < files.size(); ++i) {
      model::Image& image = project.common.images[i];
      image.used = files[i].empty() ? 0 : 1;
      image.transparent = 0;
      EXPECT_TRUE(image.SetFilePath(files[i]));
    }
    const std::string path = dir_.File("images.vqs");
    EXPECT_TRUE(project.SaveAs(path));
    return path;
  }

  // The pictures a PDF draws (pdfimages -list: one line a use) and how many it stores.
  struct PdfPictures {
    size_t drawn = 0;
    size_t stored = 0;
  };
  PdfPictures Pictures(const std::string& pdf) {
    std::istringstream list(RunProcess({"pdfimages", "-list", pdf}).out);
    PdfPictures pictures;
    std::set<std::string> objects;
    std::string line;
    for (int header = 0; header < 2 && std::getline(list, line);) ++header;
    while (std::getline(list, line)) {
      std::istringstream fields(line);
      std::string field;
      for (int i = 0; i < 11 && fields >> field; ++i) {
      }
      ++pictures.drawn;
      objects.insert(field);  // the object number
    }
    pictures.stored = objects.size();
    return pictures;
  }

  vellumora::testing::TempDir dir_;
};

TEST_F(VqPrint, PrintsEveryKindIntoAPdf) {
  model::BaseSingle single;
  single.text = "Hello label";
  single.trace.page_count = 2;
  const std::string single_path = dir_.File("one.vqs");
  ASSERT_TRUE(single.SaveAs(single_path));
  ProcessResult result = Run({single_path, dir_.File("single.pdf")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(Info(dir_.File("single.pdf")).find("Pages:           2\n"), std::string::npos);
  EXPECT_NE(Text(dir_.File("single.pdf")).find("Hello label"), std::string::npos);

  // 50 records, 22 a sheet of A4: three pages, the last record on the last.
  result = Run({MultipleProject(50), dir_.File("multiple.pdf")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(Info(dir_.File("multiple.pdf")).find("Pages:           3\n"), std::string::npos);
  const std::string text = Text(dir_.File("multiple.pdf"));
  const size_t last_page = text.rfind('\f', text.size() - 2);
  EXPECT_NE(text.find("Item49", last_page), std::string::npos) << text;

  model::BaseFormat format;
  format.rows.AddRow();
  format.rows.GetCell(0, 0)->kind = 4;
  format.rows.GetCell(0, 0)->text = "41~1=0";
  format.trace.count_kind = 2;
  format.trace.label_count = 2;
  const std::string format_path = dir_.File("numbers.vqf");
  ASSERT_TRUE(format.SaveAs(format_path));
  result = Run({format_path, dir_.File("format.pdf")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(Text(dir_.File("format.pdf")).find("42"), std::string::npos);
}

TEST_F(VqPrint, PaperEdgesAndRatiosFromTheCommandLine) {
  const std::string project = MultipleProject(3);
  ProcessResult result = Run({"--paper-size", "215.9,279.4", "--edges", "5,5,2,2", "--ratio",
                              "1,1.01", project, dir_.File("letter.pdf")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(std::regex_search(Info(dir_.File("letter.pdf")),
                                std::regex(R"(Page size:\s+612(\.\d+)? x 792)")));
  result = Run({"--paper", "1", project, dir_.File("a3.pdf")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string info = Info(dir_.File("a3.pdf"));
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+84[12](\.\d+)? x 119[01])")))
      << info;
}

TEST_F(VqPrint, HelpPrintsTheUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--paper", "3", "--help", "x.vqs"}}) {
    const ProcessResult result = Run(args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out.rfind("usage: vqprint [--paper INDEX", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("vqprint --help\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(VqPrint, RefusalsExitOneWithTheReason) {
  const std::string project = MultipleProject(3);
  const std::string kNotAPaper =
      "vqprint: --paper needs a paper index of the table: 0 A2, 1 A3, 2 A4, 3 A5, 4 B2, 5 B3, "
      "6 B4, 7 B5\n";
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{project}, "usage"},
      {{"--edges", "1,2,3", project, dir_.File("x.pdf")}, "--edges"},
      {{"--edges", "-1,0,0,0", project, dir_.File("x.pdf")}, "negative"},
      {{"--paper", "2.5", project, dir_.File("x.pdf")}, "--paper"},
      {{"--ratio", "0,1", project, dir_.File("x.pdf")}, "--ratio"},
      // Values that are not numbers, infinite or out of range: refused as the printer setup
      // refuses them, naming the value, for a project and for the setup's test page alike.
      {{"--ratio", "inf,inf", project, dir_.File("x.pdf")},
       "vqprint: --ratio: the ratio across inf is not a positive finite number\n"},
      {{"--ratio", "1,nan", project, dir_.File("x.pdf")},
       "vqprint: --ratio: the ratio down nan is not a positive finite number\n"},
      {{"--ratio", "1,-inf", project, dir_.File("x.pdf")}, "the ratio down -inf is not"},
      {{"--edges", "nan,0,0,0", project, dir_.File("x.pdf")},
       "vqprint: --edges: the left edge nan is not a number of mm up to 1000\n"},
      {{"--edges", "0,0,0,infinity", project, dir_.File("x.pdf")}, "the bottom edge inf is not"},
      {{"--edges", "0,1000.5,0,0", project, dir_.File("x.pdf")}, "the top edge 1000.5 is not"},
      {{"--edges", "0,0,-inf,0", project, dir_.File("x.pdf")}, "negative"},
      {{"--paper-size", "inf,inf", "--test-page", dir_.File("x.pdf")},
       "vqprint: --paper-size: the width inf is not a paper size from 1 to 10000 mm\n"},
      {{"--paper-size", "1e308,1e308", project, dir_.File("x.pdf")}, "the width 1e+308 is not"},
      {{"--paper-size", "210,nan", project, dir_.File("x.pdf")}, "the height nan is not"},
      {{"--paper-size", "0,297", project, dir_.File("x.pdf")}, "the width 0 is not"},
      {{"--paper-size", "10001,297", "--image-page", dir_.File("x.pdf")}, "the width 10001"},
      {{"--test-page", "--ratio", "nan,nan", dir_.File("x.pdf")}, "the ratio across nan"},
      {{"--test-page", "--edges", "0,-nan,0,0", dir_.File("x.pdf")}, "the top edge -nan"},
      {{project, "--queue", ""}, "vqprint: --queue needs a queue name\n"},
      {{"--bogus", project, dir_.File("x.pdf")}, "unknown option"},
      // The program reads a paper outside the table as A4; asked for by hand, it is a mistake.
      {{"--paper", "8", project, dir_.File("x.pdf")}, kNotAPaper},
      {{"--paper", "-1", project, dir_.File("x.pdf")}, kNotAPaper},
      {{dir_.File("missing.vqm"), dir_.File("x.pdf")}, "cannot open"},
      {{MultipleProject(0), dir_.File("x.pdf")}, "Nothing to print: the project has no records."},
      {{project, dir_.File("no/such/folder/x.pdf")}, "vqprint:"},
  };
  for (const Case& c : cases) {
    ProcessResult result = Run(c.args);
    EXPECT_EQ(result.exit_code, 1) << c.reason;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("x.pdf")));
}

// A start off the sheet would print whole blank sheets before the first label; a range of no
// label, or a label larger than the paper, would print nothing and say nothing. Each is refused
// with its reason and no PDF.
TEST_F(VqPrint, RefusesAStartOffTheSheetAndRunsOfNoLabel) {
  model::BaseSingle off_sheet;
  off_sheet.trace.start_row = 499;  // row 500 of the 11 of the default label on A4
  model::BaseMultiple past_the_end;
  for (int i = 0; i < 32; ++i) past_the_end.records.Append("Item" + std::to_string(i));
  past_the_end.trace.first_record = 39;  // "From" 40
  past_the_end.trace.last_record = 50;
  model::BaseSingle too_large;
  too_large.place.label_width = 99999;
  model::BaseFormat no_labels;
  no_labels.rows.AddRow();
  no_labels.trace.count_kind = model::TraceSF::kByLabels;
  no_labels.trace.label_count = 0;
  const std::string paths[] = {dir_.File("off.vqs"), dir_.File("past.vqm"), dir_.File("large.vqs"),
                               dir_.File("none.vqf")};
  ASSERT_TRUE(off_sheet.SaveAs(paths[0]));
  ASSERT_TRUE(past_the_end.SaveAs(paths[1]));
  ASSERT_TRUE(too_large.SaveAs(paths[2]));
  ASSERT_TRUE(no_labels.SaveAs(paths[3]));
  const std::string reasons[] = {
      "vqprint: The print range starts at row 500, but a sheet holds only 11 rows of labels.\n"
      "Please choose a start on the sheet.\n",
      "vqprint: Nothing to print: the record range starts after the last record (32 records).\n",
      "vqprint: Nothing to print: the label is larger than the paper.\n",
      "vqprint: Nothing to print: the label count of the print range is 0.\n"};
  for (size_t i = 0; i < std::size(paths); ++i) {
    SCOPED_TRACE(paths[i]);
    const std::string pdf = dir_.File("refused.pdf");
    ProcessResult result = Run({paths[i], pdf});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, reasons[i]);
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
}

// A list of more records than a Single or Format run may count (100,000 places) prints whole:
// one label a record, sheet after sheet, the first record first on the first page and the last
// last on the last.
TEST_F(VqPrint, PrintsEveryRecordOfALongList) {
  const int records = 100003;
  const int per_sheet = 22;  // the default label on A4: 2 columns of 11
  const int pages = (records + per_sheet - 1) / per_sheet;
  const std::string pdf = dir_.File("long.pdf");
  const ProcessResult result = Run({MultipleProject(records), pdf});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(Info(pdf).find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
      << Info(pdf);
  const auto page_text = [&](int page) {
    return RunProcess(
               {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"})
        .out;
  };
  const std::string first = page_text(1);
  EXPECT_EQ(first.rfind("Item0\n", 0), 0u) << first;
  EXPECT_NE(first.find("Item21\n"), std::string::npos) << first;
  EXPECT_EQ(first.find("Item22\n"), std::string::npos) << first;
  const std::string last = page_text(pages);
  const std::string first_on_last = "Item" + std::to_string((pages - 1) * per_sheet) + "\n";
  EXPECT_EQ(last.rfind(first_on_last, 0), 0u) << last;
  EXPECT_NE(last.find("Item" + std::to_string(records - 1) + "\n"), std::string::npos) << last;
}

// A range of more records than one print may send (ten million) is refused at once, before a
// document or a job is made, with what can be changed; the same list prints a range within.
TEST_F(VqPrint, ARangeOfTooManyRecordsIsRefusedAtOnce) {
  // A project whose list holds 10,000,001 empty records (a sparse file of 40 MB).
  const auto write_list = [&](const std::string& path, int32_t first, int32_t last) {
    model::BaseMultiple head;
    head.trace.first_record = first;
    head.trace.last_record = last;
    SaveWithEmptyRecords(head, path, 10000001);
  };
  const std::string whole = dir_.File("whole.vqm");
  write_list(whole, 0, -1);
  const std::string refusal =
      "Too many records to print at once: this print range holds 10000001 records, and at most "
      "10000000 can be printed in one job.\nPlease print them in parts: choose the first and last "
      "record to print (Print range).";
  const std::string pdf = dir_.File("refused.pdf");
  ProcessResult result = Run({whole, pdf});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "vqprint: " + refusal + "\n");
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // To a queue, through the page's print operation: refused before the queue sees a job.
  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  ASSERT_FALSE(cups.AddFileQueue("labels").empty()) << cups.LastError();
  vellumora::testing::ScopedTemporaryFolder temporary;
  result = Run({whole, "--queue", "labels"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "vqprint: " + refusal + "\n");
  EXPECT_EQ(testing::CupsTestServer::JobCount(), 0);
  EXPECT_TRUE(temporary.Empty());

  // Records 9,999,991 to 10,000,001: one sheet.
  const std::string part = dir_.File("part.vqm");
  write_list(part, 9999990, 10000001);
  result = Run({part, pdf});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(Info(pdf).find("Pages:           1\n"), std::string::npos) << Info(pdf);
}

// Labels that each take much of the document (a border of three rings round a 1,024-point
// polygon, filled: 5 KB a label) on a million records would make a PDF of 5 GB, which the writer
// cannot number: refused within the first pages, not after half an hour, with what to change.
TEST_F(VqPrint, ADocumentTooLargeForAPdfIsRefusedWithinItsFirstPages) {
  if (!vellumora::testing::HaveProgram("prlimit")) GTEST_SKIP() << "no prlimit";
  model::BaseMultiple head;
  model::Border& border = head.common.border;
  border.used = 1;
  border.shape = model::Border::kShapeUserPolygon;
  border.count = 3;
  border.thickness = 2;
  border.point_count = model::Border::kMaxPoints;
  head.common.bkgnd.used = 1;  // filling the polygon
  for (int i = 0; i < border.point_count; ++i) {
    const double angle = 6.283185307179586 * i / border.point_count;
    const double radius = i % 2 == 0 ? 26000 : 32700;
    border.points[i].x = static_cast<uint16_t>(32767 + radius * std::cos(angle));
    border.points[i].y = static_cast<uint16_t>(32767 + radius * std::sin(angle));
  }
  const std::string project = dir_.File("stars.vqm");
  SaveWithEmptyRecords(head, project, 1000000);

  const std::string pdf = dir_.File("stars.pdf");
  const ProcessResult result = RunProcess(
      {"prlimit", "--cpu=60", vellumora::testing::ToolsDir() + "/vqprint", project, pdf});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(std::regex_search(
      result.err,
      std::regex("^vqprint: The labels would take a document of about [5-6]\\.[0-9] GB, "
                 "and one print document holds at most 4\\.2 GB\\.\n")))
      << result.err;
  EXPECT_NE(result.err.find("\nPlease print fewer records at once: choose the first and last "
                            "record to print (Print range).\n"),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"stars.vqm"}));
}

// Unprintable edges and calibration ratios that leave no label on the printable part of the
// paper: a blank page would come out. Refused with the reason and no PDF.
TEST_F(VqPrint, RefusesARunWithNoLabelOnThePrintableArea) {
  const std::string project = MultipleProject(3);
  const std::string no_room =
      "vqprint: Nothing to print: the unprintable edges leave no room on the paper.\n";
  const std::string calibration =
      "vqprint: Nothing to print: the calibration ratios move every label off the printable part "
      "of the paper.\n";
  const std::string in_edges =
      "vqprint: Nothing to print: every label lies in the unprintable edges of the paper.\n";
  struct Case {
    std::vector<std::string> options;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"--edges", "250,0,0,0"}, no_room},
      {{"--edges", "0,400,0,0"}, no_room},
      {{"--paper", "3", "--edges", "100,0,60,0"}, no_room},  // A5 is 148 mm wide
      {{"--ratio", "1e6,1e6"}, calibration},
      {{"--ratio", "1,1e6"}, calibration},
      // The default label's two columns end at 71.43 and 141.27 mm.
      {{"--edges", "150,0,0,0"}, in_edges},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(project);
    args.push_back(dir_.File("blank.pdf"));
    const ProcessResult result = Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.options[1];
    EXPECT_EQ(result.err, c.reason);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("blank.pdf")));
  }
  // A label that lands in part still prints.
  const ProcessResult result = Run({"--edges", "140,0,0,0", project, dir_.File("part.pdf")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(Info(dir_.File("part.pdf")).find("Pages:           1\n"), std::string::npos);
}

// The PDF never replaces the project it prints, whatever name leads to that file: the project
// stays as it was and no temporary file is left beside it.
TEST_F(VqPrint, NeverWritesOverItsOwnProject) {
  const std::string project = MultipleProject(3);
  const std::string bytes = vellumora::testing::ReadFileBytes(project);
  ASSERT_EQ(symlink(project.c_str(), dir_.File("link.pdf").c_str()), 0);
  ASSERT_EQ(link(project.c_str(), dir_.File("hard.pdf").c_str()), 0);
  ASSERT_EQ(symlink("link.pdf", dir_.File("chain.pdf").c_str()), 0);
  const std::vector<std::vector<std::string>> runs = {
      {project, project},
      {project, (dir_.path() / "." / "list.vqm").string()},
      {project, dir_.File("link.pdf")},
      {project, dir_.File("chain.pdf")},
      {project, dir_.File("hard.pdf")},
      {dir_.File("link.pdf"), project},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run[1]);
    const ProcessResult result = Run(run);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "vqprint: the output " + run[1] + " is the project file " + run[0] +
                              " itself: printing would replace the project\n");
    EXPECT_EQ(vellumora::testing::ReadFileBytes(project), bytes);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"list.vqm", "link.pdf", "hard.pdf", "chain.pdf"}));
  }
}

// A project whose name is not UTF-8 is refused as an output under every name that leads to it,
// and the file whose name that project's would become as text (each stray byte as U+FFFD) is
// another file, never mistaken for it: printing the one into the other leaves the one intact.
TEST_F(VqPrint, NeverWritesOverItsOwnProjectUnderANameThatIsNotUtf8) {
  const std::string project = dir_.File("p\xff.vqm");
  std::filesystem::rename(MultipleProject(3), project);
  const std::string bytes = vellumora::testing::ReadFileBytes(project);
  ASSERT_EQ(symlink("p\xff.vqm", dir_.File("link\xfe.pdf").c_str()), 0);
  ASSERT_EQ(link(project.c_str(), dir_.File("hard\xfe.pdf").c_str()), 0);
  for (const std::string& output : {project, (dir_.path() / "." / "p\xff.vqm").string(),
                                    dir_.File("link\xfe.pdf"), dir_.File("hard\xfe.pdf")}) {
    SCOPED_TRACE(output);
    const ProcessResult result = Run({project, output});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "vqprint: the output " + output + " is the project file " + project +
                              " itself: printing would replace the project\n");
    EXPECT_EQ(vellumora::testing::ReadFileBytes(project), bytes);
  }
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"p\xff.vqm", "link\xfe.pdf", "hard\xfe.pdf"}));

  const std::string as_text = dir_.File("p\xef\xbf\xbd.vqm");
  std::filesystem::copy_file(project, as_text);
  const ProcessResult result = Run({as_text, project});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(vellumora::testing::ReadFileBytes(as_text), bytes);
  EXPECT_EQ(vellumora::testing::ReadFileBytes(project).rfind("%PDF-", 0), 0u);
}

// Pictures a project names under names that are not UTF-8 are read from those files.
TEST_F(VqPrint, PicturesUnderNamesThatAreNotUtf8Print) {
  ASSERT_TRUE(vellumora::testing::HaveProgram("pdfimages"));
  std::filesystem::create_directory(dir_.path() / "pictures\xff");
  const std::string picture = dir_.File("pictures\xff/logo\xfe.bmp");
  vellumora::testing::WriteFileBytes(picture, vellumora::testing::MakeBmp({}));
  const std::string pdf = dir_.File("pictures.pdf");
  const ProcessResult result = Run({ProjectShowing({picture}), pdf});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Pictures(pdf).stored, 1u);
}

// A start on the sheet's last row prints that one sheet, its labels on the last row only.
TEST_F(VqPrint, AStartOnTheLastRowPrintsOnThatRow) {
  ASSERT_TRUE(vellumora::testing::HaveProgram("pdftoppm"));
  model::BaseSingle project;
  project.text.clear();
  project.common.border.used = 0;
  project.common.bkgnd.used = 1;
  project.common.bkgnd.style = model::Bkgnd::kSolid;
  project.common.bkgnd.solid_color = 0x00C000;
  project.trace.start_row = 10;  // row 11 of 11
  const std::string path = dir_.File("last row.vqs");
  ASSERT_TRUE(project.SaveAs(path));
  const std::string pdf = dir_.File("last row.pdf");
  ProcessResult result = Run({path, pdf});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(Info(pdf).find("Pages:           1\n"), std::string::npos) << Info(pdf);
  const std::string base = dir_.File("last row");
  ASSERT_EQ(RunProcess({"pdftoppm", "-r", "100", "-png", "-singlefile", pdf, base}).exit_code, 0);
  const QImage page(QString::fromStdString(base + ".png"));
  ASSERT_EQ(page.width(), 827);
  // Label centres at 100 dpi: the columns at 38 and 108 mm, row r at 25.4 + 25.4 r mm.
  auto green = [&](double x_mm, double y_mm) {
    const QRgb pixel = page.pixel(static_cast<int>(x_mm / 0.254), static_cast<int>(y_mm / 0.254));
    return qGreen(pixel) > 150 && qRed(pixel) < 80 && qBlue(pixel) < 80;
  };
  EXPECT_TRUE(green(38, 279.4));
  EXPECT_TRUE(green(108, 279.4));
  for (int row = 0; row < 10; ++row) {
    EXPECT_FALSE(green(38, 25.4 + 25.4 * row)) << row;
    EXPECT_FALSE(green(108, 25.4 + 25.4 * row)) << row;
  }
}

TEST_F(VqPrint, AProjectThatClaimsTwoGigabytesIsRefusedAtOnce) {
  // Run with far less memory than the projects claim, vqprint must refuse them, not fail on it.
  if (!vellumora::testing::HaveProgram("prlimit")) GTEST_SKIP() << "no prlimit";
  const std::vector<model::testing::ClaimingFile> files = model::testing::WriteClaimingFiles(dir_);
  ASSERT_EQ(files.size(), 4u);
  for (const model::testing::ClaimingFile& file : files) {
    if (file.record_data) continue;  // vqprint prints projects
    ProcessResult result =
        RunProcess({"prlimit", "--as=" + std::to_string(1 << 30),
                    vellumora::testing::ToolsDir() + "/vqprint", file.path, dir_.File("x.pdf")});
    EXPECT_GT(result.exit_code, 0) << file.path << result.err;
    EXPECT_NE(result.err.find("cannot open the project"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("x.pdf")));
  }
}

TEST_F(VqPrint, AProjectWithAHugeRecordListIsRefusedAtOnce) {
  // Lists beyond what a save could write, or beyond the memory vqprint may take, in the current
  // and the old versions: refused with the reason, never a crash.
  if (!vellumora::testing::HaveProgram("prlimit")) GTEST_SKIP() << "no prlimit";
  using model::testing::HugeList;
  using model::testing::ListHolder;
  const std::vector<model::testing::HugeListFile> files = model::testing::WriteHugeListFiles(
      dir_, {ListHolder::kProject, ListHolder::kVersion2, ListHolder::kVersion1},
      {HugeList::kBeyondTheWriter, HugeList::kEmptyRecords, HugeList::kLargeButValid});
  ASSERT_EQ(files.size(), 9u);
  for (const model::testing::HugeListFile& file : files) {
    ProcessResult result =
        RunProcess({"prlimit", "--as=" + std::to_string(1 << 30),
                    vellumora::testing::ToolsDir() + "/vqprint", file.path, dir_.File("x.pdf")});
    EXPECT_EQ(result.exit_code, 1) << file.what << ": " << result.err;
    EXPECT_NE(result.err.find("cannot open the project"), std::string::npos)
        << file.what << ": " << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("x.pdf")));
  }
}

// Image files that cannot be read, among them a bitmap within the 256 MiB a label image may
// take but with more pixels than the drawing takes (an 8200 x 8200 scan at 24 bits), are named
// as the program names them; the labels print without them, and the exit status says so.
TEST_F(VqPrint, ImagesThatCannotBeReadAreNamedAndTheRestPrints) {
  ASSERT_TRUE(vellumora::testing::HaveProgram("pdfimages"));
  const std::string scan = dir_.File("scan.bmp");
  vellumora::testing::WriteSparseBmp(scan, {.width = 8200, .height = 8200, .bit_count = 24});
  const std::string fine = dir_.File("fine.bmp");
  vellumora::testing::WriteFileBytes(fine, vellumora::testing::MakeBmp({}));
  const std::string gone = dir_.File("gone.bmp");
  const std::string project = ProjectShowing({scan, fine, gone, scan});
  const std::string pdf = dir_.File("images.pdf");
  const ProcessResult result = Run({project, pdf});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "vqprint: " + UnreadableImagesMessage("Single", project, {scan, gone}) + "\n");
  EXPECT_NE(Text(pdf).find("Hello label"), std::string::npos);
  EXPECT_EQ(Pictures(pdf).stored, 1u);
}

// One large picture (4000 x 4000 at 32 bits, 64 MB) in all four image slots is read and held
// once, and the PDF stores it once: the print fits in 400 MB of address space. (Each slot held
// its bitmap and its own converted picture before, and the PDF stored four pictures.)
TEST_F(VqPrint, OnePictureInFourSlotsIsHeldOnce) {
  for (const char* tool : {"prlimit", "pdfimages"})
    if (!vellumora::testing::HaveProgram(tool)) GTEST_SKIP() << tool << " missing";
  const std::string picture = dir_.File("large.bmp");
  vellumora::testing::WriteSparseBmp(picture, {.width = 4000, .height = 4000, .bit_count = 32});
  const std::string project = ProjectShowing({picture, picture, picture, picture});
  const std::string pdf = dir_.File("large.pdf");
  const ProcessResult result =
      RunProcess({"prlimit", "--as=" + std::to_string(400 << 20),
                  vellumora::testing::ToolsDir() + "/vqprint", project, pdf});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string text = Text(pdf);
  size_t labels = 0;
  for (size_t at = text.find("Hello label"); at != std::string::npos;
       at = text.find("Hello label", at + 1)) {
    ++labels;
  }
  EXPECT_GT(labels, 0u);
  const PdfPictures pictures = Pictures(pdf);
  EXPECT_EQ(pictures.drawn, 4 * labels);
  EXPECT_EQ(pictures.stored, 1u);
}

// A picture the PDF writer cannot embed in the memory the run may take (6000 x 6000 at 32 bits
// in 350 MB): exit 1 with the message, no PDF and no temporary file beside it; to a queue,
// nothing sent and no document left in the temporary folder.
TEST_F(VqPrint, RunningOutOfMemoryFailsWithTheMessage) {
  if (!vellumora::testing::HaveProgram("prlimit")) GTEST_SKIP() << "no prlimit";
  const std::string picture = dir_.File("scan.bmp");
  vellumora::testing::WriteSparseBmp(picture, {.width = 6000, .height = 6000, .bit_count = 32});
  const std::string project = ProjectShowing({picture});
  const std::string limit = "--as=" + std::to_string(350 << 20);
  const std::string vqprint = vellumora::testing::ToolsDir() + "/vqprint";
  ProcessResult result = RunProcess({"prlimit", limit, vqprint, project, dir_.File("large.pdf")});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("vqprint: Not enough memory to print the labels\n"), std::string::npos)
      << result.err;
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"scan.bmp", "images.vqs"}));

  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  ASSERT_FALSE(cups.AddFileQueue("labels").empty()) << cups.LastError();
  vellumora::testing::ScopedTemporaryFolder temporary;
  result = RunProcess({"prlimit", limit, vqprint, project, "--queue", "labels"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("vqprint: The labels were not printed:\nNot enough memory to print "
                            "the labels\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(cups.JobCount(), 0);
  EXPECT_TRUE(temporary.Empty());
}

TEST_F(VqPrint, PrintsToACupsQueue) {
  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  const std::string output = cups.AddFileQueue("labels");
  ASSERT_FALSE(output.empty()) << cups.LastError();
  ProcessResult result = Run({MultipleProject(30), "--queue", "labels"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(cups.WaitForJob(1), vellumora::testing::CupsTestServer::kJobCompleted)
      << cups.ErrorLog();
  EXPECT_NE(Info(output).find("Pages:           2\n"), std::string::npos) << Info(output);
  {
    // The document is written in a temporary folder whose name is not UTF-8 (Latin-1 here).
    vellumora::testing::ScopedTemporaryFolder temporary("temporaire \xe9t\xe9");
    result = Run({MultipleProject(3), "--queue", "labels"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    ASSERT_EQ(cups.WaitForJob(2), vellumora::testing::CupsTestServer::kJobCompleted)
        << cups.ErrorLog();
    EXPECT_NE(Info(output).find("Pages:           1\n"), std::string::npos) << Info(output);
    EXPECT_TRUE(temporary.Empty());
  }

  ASSERT_TRUE(cups.DisableQueue("labels")) << cups.LastError();
  result = Run({MultipleProject(30), "--queue", "labels"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("stopped"), std::string::npos) << result.err;
  result = Run({MultipleProject(30), "--queue", "nowhere"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("nowhere"), std::string::npos) << result.err;

  // A refused run reaches no queue.
  ASSERT_TRUE(cups.EnableQueue("labels")) << cups.LastError();
  auto jobs = vellumora::testing::CupsTestServer::JobCount;
  const int before = jobs();
  result = Run({MultipleProject(0), "--queue", "labels"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "vqprint: Nothing to print: the project has no records.\n");
  result = Run({"--edges", "250,0,0,0", MultipleProject(3), "--queue", "labels"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "vqprint: Nothing to print: the unprintable edges leave no room on the paper.\n");
  EXPECT_EQ(jobs(), before);
}

}  // namespace
}  // namespace vellumora::render
