// The re-saver's rules apart from its window: the scan and its info line, the checks before a
// run, the naming with size groups, the run itself and its stop, and the file helpers it
// relies on to leave nothing half-written and to follow no links.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <tuple>

#include "ResaveImages.h"
#include "imagelib/CraftedMetafiles.h"
#include "support/FileSizeLimit.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"
#include "tools/resaver/ResaveBatch.h"
#include "tools/resaver/ResaveNames.h"
#include "tools/resaver/ResaveOptions.h"
#include "tools/resaver/ResavePaths.h"
#include "tools/resaver/ResaveScan.h"
#include "tools/resaver/ResaveStartCheck.h"
#include "util/BmpCheck.h"
#include "util/Dib.h"

namespace vellumora::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
using testkit::HaveImageMagick;
using testkit::ImageSize;
using testkit::MakeImage;

void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  WriteFileBytes(path.string(), "x");
}

ResaveOptions AllTypes() {
  ResaveOptions options;
  options.type_png = options.type_wmf = options.type_j2k = options.type_wbmp = true;
  return options;
}

// Whether two image files hold the same picture as ImageMagick reads them, alpha aside (labels
// draw none).
::testing::AssertionResult SamePicture(const fs::path& a, const fs::path& b) {
  std::string pixels[2];
  const fs::path paths[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    const auto result = testing::RunProcess(
        {"convert", paths[i].string(), "-alpha", "off", "-depth", "8", "ppm:-"});
    if (result.exit_code != 0)
      return ::testing::AssertionFailure() << paths[i] << " does not decode: " << result.err;
    pixels[i] = result.out;
  }
  if (pixels[0] != pixels[1])
    return ::testing::AssertionFailure() << a << " and " << b << " differ";
  return ::testing::AssertionSuccess();
}

TEST(ResavePaths, NamesCutFromPaths) {
  struct Case {
    const char* path;
    const char* last;
    const char* title;
  };
  const Case cases[] = {
      {"sub/deep/photo.jpg", "photo.jpg", "photo"},
      {"photo.tar.gz", "photo.tar.gz", "photo.tar"},
      {"sub/noext", "noext", "noext"},
      {"/", "", ""},
      {"", "", ""},
      {"a.b/c", "c", "c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LastPathComponent(c.path), c.last) << c.path;
    EXPECT_EQ(FileTitleOf(c.path), c.title) << c.path;
  }
}

// A name the run wrote already gets the next free number; the number never pushes a file name
// past the limit nor cuts a character in two.
TEST(ResaveFreeNames, NumberedNamesStayWithinTheNameLimit) {
  TempDir dir;
  const std::string long_title(251, 'a');
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";  // 125 x "e acute", 250 bytes
  struct Case {
    std::string wanted;
    std::vector<std::string> names;  // the first name given, then those after each write
  };
  const Case cases[] = {
      {"sub/a.bmp", {"sub/a.bmp", "sub/a_1.bmp", "sub/a_2.bmp"}},
      {"noext", {"noext", "noext_1"}},
      {long_title + ".bmp",
       {long_title + ".bmp", long_title.substr(0, 249) + "_1.bmp",
        long_title.substr(0, 249) + "_2.bmp"}},
      {accented + "x.gif", {accented + "x.gif", accented.substr(0, 248) + "_1.gif"}},
  };
  for (const Case& c : cases) {
    ResaveNames names(dir.path().string());
    for (const std::string& expected : c.names) {
      const std::string name = names.FreeName(c.wanted);
      EXPECT_EQ(name, expected) << c.wanted;
      names.MarkWritten(name);
    }
  }
  // Numbers of two digits take their room from the title too.
  ResaveNames names(dir.path().string());
  std::string name;
  for (int i = 0; i <= 10; ++i) {
    name = names.FreeName(long_title + ".bmp");
    names.MarkWritten(name);
  }
  EXPECT_EQ(name, long_title.substr(0, 248) + "_10.bmp");
  // Asking again without writing gives the same name.
  EXPECT_EQ(names.FreeName(long_title + ".bmp"), long_title.substr(0, 248) + "_11.bmp");
  EXPECT_EQ(names.FreeName(long_title + ".bmp"), long_title.substr(0, 248) + "_11.bmp");
}

TEST(ResaveScan, InfoLineAndRowOrder) {
  TempDir dir;
  const fs::path src = dir.path() / "img";
  for (const char* name : {"b.gif", "A.GIF", "c.jpg", "d.jpg", "e.jpeg", "notes.txt", "x.bmp",
                           "sub/f.gif", "sub/deep/g.png", "Sub2/h.gif", "sub/i.jpg"}) {
    Touch(src / name);
  }
  // Neither a link (to a file or to a folder) nor a FIFO is a file to re-save.
  fs::create_symlink(src / "b.gif", src / "link.gif");
  fs::create_directory_symlink(src / "sub", src / "loop");
  ASSERT_EQ(::mkfifo((src / "pipe.gif").c_str(), 0600), 0);

  ResaveOptions flat = AllTypes();
  flat.include_sub_folders = false;
  ResaveOptions gif_only;
  gif_only.type_jpg = gif_only.type_ico = gif_only.type_bmp = false;
  ResaveOptions none;
  none.type_gif = none.type_jpg = none.type_ico = none.type_bmp = false;
  ResaveOptions ico_only = none;
  ico_only.type_ico = true;

  struct Case {
    std::string folder;
    ResaveOptions options;
    std::vector<std::string> files;
    std::string summary;
  };
  const Case cases[] = {
      {src.string(),
       AllTypes(),
       {"A.GIF", "b.gif", "sub/f.gif", "Sub2/h.gif", "c.jpg", "d.jpg", "sub/i.jpg", "e.jpeg",
        "x.bmp", "sub/deep/g.png"},
       "gif=4, jpg=3, jpeg=1, bmp=1, png=1"},
      {src.string(),
       flat,
       {"A.GIF", "b.gif", "c.jpg", "d.jpg", "e.jpeg", "x.bmp"},
       "gif=2, jpg=2, jpeg=1, bmp=1"},
      {src.string(), gif_only, {"A.GIF", "b.gif", "sub/f.gif", "Sub2/h.gif"}, "gif=4"},
      {src.string(), ico_only, {}, kNoImageFile},
      {src.string(), none, {}, ""},  // nothing to look for: no line at all
      {"", AllTypes(), {}, ""},
      {src.string() + "/", AllTypes(), {}, ""},  // no last component
      {(dir.path() / "missing").string(), AllTypes(), {}, kNoImageFile},
  };
  for (const Case& c : cases) {
    const ResaveScanResult scan = ScanSource(c.folder, c.options);
    EXPECT_EQ(scan.files, c.files) << c.folder << " " << c.summary;
    EXPECT_EQ(scan.summary, c.summary) << c.folder;
  }
}

TEST(ResaveStart, ChecksInOrder) {
  TempDir dir;
  const fs::path src = dir.path() / "img";
  fs::create_directories(src / "in");
  fs::create_directories(dir.path() / "img2");
  fs::create_directories(dir.path() / "other");
  fs::create_directory_symlink(src, dir.path() / "other" / "alias");
  const std::string s = src.string();
  const std::string d = dir.path().string();
  struct Case {
    std::string source;
    std::string target;
    size_t files;
    const char* refusal;
  };
  const Case cases[] = {
      {s, "", 0, kSelectTarget},  // the first check wins
      {s, d + "/img2", 0, kNoFileToResave},
      {s, s, 0, kNoFileToResave},
      {s, s, 3, kTargetIsSource},
      {s, s + "/", 3, kTargetIsSource},
      {s, s + "/in/..", 3, kTargetIsSource},
      {s, d + "/other/alias", 3, kTargetIsSource},  // a link to the source is the source
      {s, s + "/out", 3, kTargetInsideSource},      // need not exist yet
      {s, s + "/in", 3, kTargetInsideSource},
      {s + "/in", s, 3, kTargetContainsSource},
      {s, "/", 3, kTargetContainsSource},  // the root holds every folder
      {s, d + "/img2", 3, ""},             // a common beginning of the name is no relation
      {s, d + "/IMG", 3, ""},              // names differ by case here
      {s, d + "/other", 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckResaveStart(c.source, c.target, c.files), c.refusal)
        << c.source << " -> " << c.target;
  }
  EXPECT_EQ(SavingFolder(s, d + "/out", true), d + "/out/img");
  EXPECT_EQ(SavingFolder(s, d + "/out", false), d + "/out");
  EXPECT_EQ(ClearFolderQuestion("/t/img"),
            "All files and directories under directory:\n/t/img\nwill be deleted,\ndo you still "
            "want to continue?\n");
}

class ResaveRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick missing";
    fs::create_directories(Saving());
  }
  fs::path Source() const { return dir_.path() / "src"; }
  fs::path Saving() const { return dir_.path() / "out"; }
  ResaveJob Job(const ResaveRule& rule, std::vector<std::string> files) const {
    return {Source().string(), Saving().string(), rule, std::move(files)};
  }
  // Runs the files and gives "saving name|size|result" for each row.
  std::vector<std::string> Rows(const ResaveJob& job, ResaveTally* tally = nullptr) {
    std::vector<std::string> rows(job.files.size());
    std::atomic<bool> stop{false};
    ResaveTally counted = RunBatch(job, stop, [&](int32_t row, const ResaveOutcome& outcome) {
      rows[row] = outcome.saving_name + "|" + outcome.size_text + "|" + ResultText(outcome.result);
    });
    if (tally != nullptr) *tally = counted;
    return rows;
  }
  TempDir dir_;
};

TEST_F(ResaveRun, NamesNumberPerFolderWithSizeGroups) {
  MakeImage(Source() / "a.gif", 64, 48);
  MakeImage(Source() / "b.png", 80, 60);
  MakeImage(Source() / "c.jpg", 64, 48);
  MakeImage(Source() / "sub/d.gif", 64, 48);
  MakeImage(Source() / "tiny.png", 8, 8);
  MakeImage(Source() / "photo.jpg", 64, 48, "png");  // decoded as the JPEG it claims to be
  const std::vector<std::string> files = {"a.gif", "tiny.png",  "b.png",
                                          "c.jpg", "photo.jpg", "sub/d.gif"};
  ResaveOptions options;
  options.saving_type = ResaveOptions::kSaveBmp;
  options.start_index = 0;  // works as 1
  options.min_width = 10;
  options.max_width = 0;  // no limit
  options.add_sub_folder = true;

  struct Case {
    const char* what;
    bool group;
    bool sub;
    int32_t naming;
    int32_t start;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"grouped, with sub-folders",
       true,
       true,
       ResaveOptions::kAsIndex,
       0,
       {"64x48/0001.bmp|64x48|OK", "8x8/0001.bmp|8x8|ignored", "80x60/0001.bmp|80x60|OK",
        "64x48/0002.bmp|64x48|OK", "||failed", "sub/64x48/0001.bmp|64x48|OK"}},
      {"sub-folders only",
       false,
       true,
       ResaveOptions::kAsIndex,
       99999,
       {"99999.bmp|64x48|OK", "100000.bmp|8x8|ignored", "100000.bmp|80x60|OK",
        "100001.bmp|64x48|OK", "||failed", "sub/99999.bmp|64x48|OK"}},
      {"original names, grouped",
       true,
       false,
       ResaveOptions::kAsOriginal,
       1,
       {"64x48/a.bmp|64x48|OK", "8x8/tiny.bmp|8x8|ignored", "80x60/b.bmp|80x60|OK",
        "64x48/c.bmp|64x48|OK", "||failed", "64x48/d.bmp|64x48|OK"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(Saving());
    fs::create_directories(Saving());
    options.group_by_size = c.group;
    options.add_sub_folder = c.sub;
    options.naming = c.naming;
    options.start_index = c.start;
    ResaveTally tally;
    EXPECT_EQ(Rows(Job(RuleFromOptions(options), files), &tally), c.rows) << c.what;
    EXPECT_EQ(ResaveSummary(tally), "6 files,\n4 OK, 1 faield, 1 ignored") << c.what;
    for (const std::string& row : c.rows) {
      if (!row.ends_with("|OK")) continue;
      const std::string name = row.substr(0, row.find('|'));
      const std::string size = row.substr(row.find('|') + 1, row.rfind('|') - row.find('|') - 1);
      EXPECT_EQ(ImageSize(Saving() / name), size) << c.what << " " << name;
    }
    // An ignored file makes no size folder.
    EXPECT_FALSE(fs::exists(Saving() / "8x8")) << c.what;
  }
}

TEST_F(ResaveRun, SizeWindowIsInclusive) {
  MakeImage(Source() / "a.png", 64, 48);
  struct Case {
    int32_t min_width, min_height, max_width, max_height;
    const char* result;
  };
  const Case cases[] = {
      {64, 48, 64, 48, "OK"},   {65, 0, 0, 0, "ignored"}, {0, 49, 0, 0, "ignored"},
      {0, 0, 63, 0, "ignored"}, {0, 0, 0, 47, "ignored"}, {-5, -5, -1, -1, "OK"},
  };
  for (const Case& c : cases) {
    ResaveOptions options;
    options.saving_type = ResaveOptions::kSaveGif;
    options.group_by_size = false;
    options.min_width = c.min_width;
    options.min_height = c.min_height;
    options.max_width = c.max_width;
    options.max_height = c.max_height;
    const std::vector<std::string> rows = Rows(Job(RuleFromOptions(options), {"a.png"}));
    EXPECT_EQ(rows[0].substr(rows[0].rfind('|') + 1), c.result)
        << c.min_width << " " << c.min_height << " " << c.max_width << " " << c.max_height;
  }
  EXPECT_EQ(ImageSize(Saving() / "0001.gif"), "64x48");
}

TEST_F(ResaveRun, AMetafileTooComplexToDrawFailsAndLeavesNothing) {
  // A zigzag of 100,000 points over 4000 x 4000 runs out of the drawing's work budget: it is
  // listed as failed, not saved as the part drawn before. A busy ordinary picture is saved.
  namespace crafted = imagelib::crafted;
  fs::create_directories(Source());
  WriteFileBytes((Source() / "zigzag.emf").string(), crafted::ZigzagPolygon(4000, 100000).Bytes());
  WriteFileBytes((Source() / "picture.emf").string(), crafted::OrdinaryPicture(300).Bytes());
  ResaveOptions options;
  options.saving_type = ResaveOptions::kSaveBmp;
  options.group_by_size = false;
  options.naming = ResaveOptions::kAsOriginal;
  EXPECT_EQ(Rows(Job(RuleFromOptions(options), {"zigzag.emf", "picture.emf"})),
            (std::vector<std::string>{"||failed", "picture.bmp|300x300|OK"}));
  EXPECT_FALSE(fs::exists(Saving() / "zigzag.bmp"));
  EXPECT_EQ(ImageSize(Saving() / "picture.bmp"), "300x300");
}

TEST_F(ResaveRun, SameTypeIsCopiedByteForByte) {
  MakeImage(Source() / "a.bmp", 40, 30, "BMP3");
  MakeImage(Source() / "b.gif", 40, 30);
  ResaveOptions options;
  options.naming = ResaveOptions::kAsOriginal;
  options.group_by_size = false;
  for (const auto& [type, file, saved] : {std::tuple{ResaveOptions::kSaveBmp, "a.bmp", "a.bmp"},
                                          std::tuple{ResaveOptions::kSaveGif, "b.gif", "b.gif"}}) {
    options.saving_type = type;
    EXPECT_EQ(Rows(Job(RuleFromOptions(options), {file})),
              std::vector<std::string>{std::string(saved) + "|40x30|OK"});
    EXPECT_EQ(ReadFileBytes((Saving() / saved).string()),
              ReadFileBytes((Source() / file).string()));
  }
  for (const auto& entry : fs::directory_iterator(Saving())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
        << "left behind: " << entry.path();
  }
}

// Files of one name meet in the saving folder (same title, other type; the same name in two
// source folders saved into one): none replaces an output of the run, each is listed under the
// name it got, and each output holds its own source's picture. A file that was there before the
// run is replaced by a file of its name, as ever, and a name the run makes up replaces nothing.
TEST_F(ResaveRun, ClashingNamesKeepEveryOutput) {
  // PNGs of 8 bits a sample, whose pixels a BMP keeps exactly.
  MakeImage(Source() / "a.gif", 40, 30);
  MakeImage(Source() / "a.png", 20, 10, "PNG24");
  MakeImage(Source() / "a.bmp", 24, 16, "BMP3");
  MakeImage(Source() / "a_1.png", 30, 20, "PNG24");
  MakeImage(Source() / "s1/x.png", 12, 8, "PNG24");
  MakeImage(Source() / "s2/x.png", 14, 6, "PNG24");
  MakeImage(Source() / "s3/X.png", 16, 4, "PNG24");
  WriteFileBytes((Saving() / "a.bmp").string(), "before the run");
  WriteFileBytes((Saving() / "x_1.bmp").string(), "before the run");
  ResaveOptions options;
  options.naming = ResaveOptions::kAsOriginal;
  options.group_by_size = false;
  options.saving_type = ResaveOptions::kSaveBmp;
  const std::vector<std::string> files = {"a.gif",    "a.png",    "a.bmp",   "a_1.png",
                                          "s1/x.png", "s2/x.png", "s3/X.png"};
  const std::vector<std::string> saved = {"a.bmp", "a_1.bmp", "a_2.bmp", "a_1_1.bmp",
                                          "x.bmp", "x_2.bmp", "X.bmp"};
  ResaveTally tally;
  const std::vector<std::string> rows = Rows(Job(RuleFromOptions(options), files), &tally);
  ASSERT_EQ(rows.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_EQ(rows[i].substr(0, rows[i].find('|')), saved[i]);
    EXPECT_TRUE(rows[i].ends_with("|OK")) << rows[i];
    EXPECT_TRUE(SamePicture(Source() / files[i], Saving() / saved[i]));
  }
  EXPECT_EQ(ResaveSummary(tally), "7 files,\n7 OK, 0 faield, 0 ignored");
  EXPECT_EQ(ReadFileBytes((Saving() / "a_2.bmp").string()),
            ReadFileBytes((Source() / "a.bmp").string()));
  EXPECT_EQ(ReadFileBytes((Saving() / "x_1.bmp").string()), "before the run");
  size_t outputs = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Saving())) ++outputs;
  EXPECT_EQ(outputs, files.size() + 1);
}

// A name that leads to an output of the run is that output, however it is spelled: a link in
// the saving folder to an earlier output (made before or by the run, to a file or to a folder),
// or a second spelling of one file as a folder that folds letter case has it. The later file
// gets a free name, encoded or copied alike, and the earlier output keeps its picture.
TEST_F(ResaveRun, ANameLeadingToAnOutputOfTheRunGetsAFreeOne) {
  MakeImage(Source() / "a.png", 20, 10, "PNG24");
  MakeImage(Source() / "b.png", 22, 12, "PNG24");
  MakeImage(Source() / "c.png", 24, 14, "PNG24");
  MakeImage(Source() / "d.bmp", 26, 16, "BMP3");  // copied, not encoded
  MakeImage(Source() / "e.png", 28, 18, "PNG24");
  MakeImage(Source() / "s/e.png", 30, 20, "PNG24");
  fs::create_symlink("a.bmp", Saving() / "b.bmp");  // to where the run writes a.bmp
  fs::create_symlink("d.bmp", Saving() / "c.bmp");  // the run writes d.bmp through it
  fs::create_symlink(".", Saving() / "s");          // s/e.bmp is e.bmp
  ResaveOptions options;
  options.naming = ResaveOptions::kAsOriginal;
  options.group_by_size = false;
  options.add_sub_folder = true;
  options.saving_type = ResaveOptions::kSaveBmp;
  const std::vector<std::string> files = {"a.png", "b.png", "c.png", "d.bmp", "e.png", "s/e.png"};
  const std::vector<std::string> saved = {"a.bmp",   "b_1.bmp", "c.bmp",
                                          "d_1.bmp", "e.bmp",   "s/e_1.bmp"};
  const std::vector<std::string> landed = {"a.bmp",   "b_1.bmp", "d.bmp",
                                           "d_1.bmp", "e.bmp",   "e_1.bmp"};
  const std::vector<std::string> rows = Rows(Job(RuleFromOptions(options), files));
  ASSERT_EQ(rows.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_EQ(rows[i].substr(0, rows[i].find('|')), saved[i]);
    EXPECT_TRUE(rows[i].ends_with("|OK")) << rows[i];
    EXPECT_TRUE(SamePicture(Source() / files[i], Saving() / landed[i]));
  }
  EXPECT_TRUE(fs::is_symlink(Saving() / "b.bmp"));
  EXPECT_TRUE(fs::is_symlink(Saving() / "c.bmp"));
}

// Two names of one file, as a folder that folds letter case shows A.bmp and a.bmp: the second
// is the run's output already.
TEST(ResaveFreeNames, OneFileUnderTwoNamesIsOneOutput) {
  TempDir dir;
  ResaveNames names(dir.path().string());
  ASSERT_EQ(names.FreeName("A.bmp"), "A.bmp");
  WriteFileBytes(dir.File("A.bmp"), "first");
  names.MarkWritten("A.bmp");
  fs::create_hard_link(dir.File("A.bmp"), dir.File("a.bmp"));
  EXPECT_EQ(names.FreeName("a.bmp"), "a_1.bmp");
  // A file that was there before the run is not the run's, whatever names it has.
  WriteFileBytes(dir.File("B.bmp"), "before the run");
  fs::create_hard_link(dir.File("B.bmp"), dir.File("b.bmp"));
  EXPECT_EQ(names.FreeName("b.bmp"), "b.bmp");
}

// A BMP that the label loaders do not take as it stands is written anew, in their form, with
// the picture that ImageMagick sees in it, exactly; one they take is still copied.
TEST_F(ResaveRun, BmpsTheLoadersDoNotTakeAsTheyStandAreConverted) {
  const fs::path gradient = Source() / "gradient.ppm";
  MakeImage(gradient, 23, 11);
  struct Case {
    const char* name;
    std::vector<std::string> options;
    bool copied;
  };
  const Case cases[] = {
      {"v5.bmp", {}, false},
      {"v5-alpha.bmp", {"-alpha", "on", "-channel", "A", "-fx", "i%2", "+channel"}, false},
      {"v5-565.bmp", {"-define", "bmp:subtype=RGB565"}, false},
      {"v5-rle.bmp", {"-type", "Palette", "-colors", "100"}, false},
      {"bmp3-rle.bmp", {"-type", "Palette", "-colors", "100", "-compress", "RLE", "BMP3:"}, false},
      {"bmp3.bmp", {"BMP3:"}, true},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) {
    std::vector<std::string> make = {"convert", gradient.string()};
    make.insert(make.end(), c.options.begin(), c.options.end());
    const bool prefixed = !make.empty() && make.back().ends_with(":");
    if (prefixed) {
      make.back() += (Source() / c.name).string();
    } else {
      make.push_back((Source() / c.name).string());
    }
    ASSERT_EQ(testing::RunProcess(make).exit_code, 0) << c.name;
    files.push_back(c.name);
  }
  ResaveOptions options;
  options.naming = ResaveOptions::kAsOriginal;
  options.group_by_size = false;
  options.saving_type = ResaveOptions::kSaveBmp;
  ResaveTally tally;
  Rows(Job(RuleFromOptions(options), files), &tally);
  EXPECT_EQ(tally.ok, static_cast<int32_t>(files.size()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = (Source() / c.name).string();
    const std::string saved = (Saving() / c.name).string();
    const std::string bytes = ReadFileBytes(saved);
    EXPECT_EQ(bytes == ReadFileBytes(source), c.copied);
    EXPECT_TRUE(util::IsPlainBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    util::Dib dib;
    EXPECT_TRUE(dib.Load(saved));
    EXPECT_TRUE(SamePicture(source, saved));
  }
}

TEST_F(ResaveRun, FailedSavesUseNoNumberAndLeaveNothing) {
  MakeImage(Source() / "a.png", 20, 10);
  MakeImage(Source() / "b.png", 20, 10);
  ResaveOptions options;
  options.group_by_size = true;
  options.saving_type = ResaveOptions::kSaveBmp;
  // A file where the size folder should go: the first save fails, the second as well, and
  // neither takes a number.
  WriteFileBytes((Saving() / "20x10").string(), "in the way");
  EXPECT_EQ(Rows(Job(RuleFromOptions(options), {"a.png", "b.png", "gone.png"})),
            (std::vector<std::string>{"20x10/0001.bmp|20x10|failed", "20x10/0001.bmp|20x10|failed",
                                      "||failed"}));
}

// A disk that fills up under the output (a file size limit): whether the image was encoded or
// copied as it stands, the file is listed as failed, takes no number and leaves nothing behind.
TEST_F(ResaveRun, AnOutputThatCannotBeWrittenWholeIsListedAsFailed) {
  MakeImage(Source() / "a.png", 300, 200);
  MakeImage(Source() / "b.gif", 300, 200);
  MakeImage(Source() / "c.bmp", 300, 200, "bmp3");
  for (int32_t saving_type : {ResaveOptions::kSaveBmp, ResaveOptions::kSaveGif}) {
    SCOPED_TRACE(saving_type);
    ResaveOptions options;
    options.group_by_size = false;
    options.saving_type = saving_type;
    const std::string type = saving_type == ResaveOptions::kSaveBmp ? "bmp" : "gif";
    std::vector<std::string> rows;
    {
      testing::ScopedFileSizeLimit full_disk(2000);  // each output takes more
      rows = Rows(Job(RuleFromOptions(options), {"a.png", "b.gif", "c.bmp"}));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"0001." + type + "|300x200|failed",
                                              "0001." + type + "|300x200|failed",
                                              "0001." + type + "|300x200|failed"}));
    EXPECT_TRUE(fs::is_empty(Saving()));
  }
}

TEST_F(ResaveRun, StopAfterThreeOfTen) {
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i) {
    files.push_back("f" + std::to_string(i) + ".png");
    MakeImage(Source() / files.back(), 8, 8);
  }
  ResaveOptions options;
  options.group_by_size = false;
  std::atomic<bool> stop{false};
  std::vector<int32_t> reported;
  const ResaveTally tally =
      RunBatch(Job(RuleFromOptions(options), files), stop, [&](int32_t row, const ResaveOutcome&) {
        reported.push_back(row);
        if (row == 2) stop = true;  // the file in progress is finished, no further one begun
      });
  EXPECT_EQ(reported, (std::vector<int32_t>{0, 1, 2}));
  const std::string summary = ResaveSummary(tally);
  EXPECT_EQ(summary, "10 files,\n3 OK, 0 faield, 0 ignored, 7 stopped");
  EXPECT_EQ(InfoLineAfterRun("png=10", summary),
            "png=10 (10 files, 3 OK, 0 faield, 0 ignored, 7 stopped)");
  EXPECT_EQ(FinishedMessage(summary), "Saving 10 files,\n3 OK, 0 faield, 0 ignored, 7 stopped.\n");
  EXPECT_TRUE(fs::exists(Saving() / "0003.bmp"));
  EXPECT_FALSE(fs::exists(Saving() / "0004.bmp"));
}

TEST(ResaveFiles, ClearingFollowsNoLinks) {
  TempDir dir;
  const fs::path saving = dir.path() / "out";
  const fs::path outside = dir.path() / "keep";
  Touch(outside / "precious.bmp");
  Touch(saving / "old.bmp");
  Touch(saving / "640x480/deep/0001.bmp");
  fs::create_directory_symlink(outside, saving / "linked");
  fs::create_directory_symlink(outside, saving / "640x480/deep/linked");
  fs::create_symlink(outside / "precious.bmp", saving / "file-link.bmp");
  DeleteFolderContents(saving.string(), false);
  EXPECT_TRUE(fs::exists(saving));
  EXPECT_TRUE(fs::is_empty(saving));
  EXPECT_TRUE(fs::exists(outside / "precious.bmp"));
  DeleteFolderContents(saving.string(), true);
  EXPECT_FALSE(fs::exists(saving));
}

TEST(ResaveFiles, WholeFileReadsRefuseWhatIsNotAPlainFile) {
  TempDir dir;
  WriteFileBytes(dir.File("ten"), "0123456789");
  fs::create_symlink(dir.File("ten"), dir.File("link"));
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  const auto ten = ReadWholeFile(dir.File("ten"), 10);
  ASSERT_TRUE(ten.has_value());
  EXPECT_EQ(std::string(ten->begin(), ten->end()), "0123456789");
  EXPECT_FALSE(ReadWholeFile(dir.File("ten"), 9).has_value());  // over the cap
  EXPECT_FALSE(ReadWholeFile(dir.File("link"), 100).has_value());
  EXPECT_FALSE(ReadWholeFile(dir.File("pipe"), 100).has_value());  // returns, does not wait
  EXPECT_FALSE(ReadWholeFile(dir.path().string(), 100).has_value());
  EXPECT_FALSE(ReadWholeFile(dir.File("missing"), 100).has_value());
}

TEST(ResaveFiles, ReplacingWriteKeepsTheOldFileOnFailure) {
  TempDir dir;
  WriteFileBytes(dir.File("a.bmp"), "old");
  const std::string bytes = "new bytes";
  EXPECT_TRUE(WriteFileReplacing(dir.File("a.bmp"), reinterpret_cast<const uint8_t*>(bytes.data()),
                                 bytes.size()));
  EXPECT_EQ(ReadFileBytes(dir.File("a.bmp")), "new bytes");
  // A folder cannot be replaced by a file: the write fails and leaves no temporary file.
  fs::create_directory(dir.path() / "folder");
  EXPECT_FALSE(WriteFileReplacing(dir.File("folder"),
                                  reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace vellumora::tools

namespace vellumora::tools {
namespace {

// Each output, encoded or copied, is saved where its name leads: into a link's target, never
// over a FIFO, a device, a folder or a read-only file; names as long as a file system takes are
// saved over.
TEST(ResaveOutputs, AreSavedWhereTheNameLeads) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick missing";
  for (const char* source_type : {"png", "bmp"}) {
    SCOPED_TRACE(std::string("from ") + source_type);
    TempDir dir;
    ResaveRule rule;
    rule.as_index = false;
    testing::SaveOverEveryName(dir, ".bmp", "old bytes", [&](const testing::SaveNameFixture& name) {
      const fs::path output(name.Name());
      const std::string source = output.stem().string() + "." + source_type;
      MakeImage(dir.path() / "source" / source, 8, 6,
                source_type == std::string("bmp") ? "BMP3" : "");
      ResaveRunState run(output.parent_path().string());
      const ResaveOutcome outcome = ResaveOne((dir.path() / "source").string(), rule, source,
                                              output.parent_path().string(), run);
      EXPECT_EQ(outcome.saving_name, output.filename().string());
      const bool saved = outcome.result == ResaveOutcome::kOk;
      if (saved) {
        EXPECT_EQ(ImageSize(name.Real()), "8x6");
      }
      return saved;
    });
  }
}

}  // namespace
}  // namespace vellumora::tools
