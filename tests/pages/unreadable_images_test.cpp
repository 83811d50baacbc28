// A project whose images name files that are gone or are no bitmaps: each project page says so
// once when it opens the project, naming the files, and keeps the names, so that putting the
// files back brings the images back. The start-up's silent reopening says it only once the
// event loop runs.

#include <QCoreApplication>
#include <array>
#include <filesystem>
#include <memory>
#include <type_traits>

#include "PageFixture.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "pages/ProjectPage.h"
#include "pages/format/SheetMainPgFormat.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "pages/single/SheetMainPgSingle.h"
#include "pages/single/SingleProjectPage.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"

namespace vellumora::pages::testing {
namespace {

using controls::FileDialogKind;
using vellumora::testing::WriteFileBytes;

using ImageNames = std::array<std::string, 4>;

template <typename Project>
bool ReadProjectFile(Project& project, const std::string& path) {
  int32_t version = 0;
  if constexpr (std::is_same_v<Project, model::BaseMultiple>) {
    return project.Open(path, false, &version, nullptr);
  } else {
    return project.Open(path, &version, nullptr);
  }
}

// The kind's template with these files as its images (an empty name leaves the image unused).
template <typename Project>
bool WriteWithImages(const std::string& from, const std::string& to, const ImageNames& files) {
  Project project;
  if (!ReadProjectFile(project, from)) return false;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].empty()) continue;
    project.common.images[i].used = 1;
    if (!project.common.images[i].SetFilePath(files[i])) return false;
  }
  return project.SaveAs(to);
}

template <typename Project>
ImageNames StoredImageNames(const std::string& path) {
  Project project;
  EXPECT_TRUE(ReadProjectFile(project, path)) << path;
  ImageNames names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = project.common.images[i].GetFullPath();
  return names;
}

template <typename Window>
std::unique_ptr<PageWidget> MakeWindow(const PageServices& services) {
  return std::make_unique<Window>(services);
}

struct Kind {
  const char* name;
  const char* template_name;
  const char* extension;
  std::unique_ptr<PageWidget> (*make)(const PageServices&);
  bool (*write)(const std::string&, const std::string&, const ImageNames&);
  ImageNames (*stored)(const std::string&);
  bool (settings::SettingsFile::*save_last)(std::string_view);
};

const Kind kKinds[] = {
    {"Single", "default.vqs", ".vqs", &MakeWindow<SheetMainPgSingle>,
     &WriteWithImages<model::BaseSingle>, &StoredImageNames<model::BaseSingle>,
     &settings::SettingsFile::SaveSingleLastProject},
    {"Multiple", "default.vqm", ".vqm", &MakeWindow<SheetMainPgMultiple>,
     &WriteWithImages<model::BaseMultiple>, &StoredImageNames<model::BaseMultiple>,
     &settings::SettingsFile::SaveMultipleLastProject},
    {"Format", "default.vqf", ".vqf", &MakeWindow<SheetMainPgFormat>,
     &WriteWithImages<model::BaseFormat>, &StoredImageNames<model::BaseFormat>,
     &settings::SettingsFile::SaveFormatLastProject},
};

// What the user reads, word for word.
std::string Told(const std::string& kind, const std::string& project,
                 const std::vector<std::string>& files) {
  if (files.size() == 1) {
    return "Can not read the image file\n" + files[0] + "\nof the " + kind + " project " + project +
           ".\nThe labels are shown and printed without it until the file can be read.";
  }
  std::string text = "Can not read the image files\n";
  for (const std::string& file : files) text += file + "\n";
  return text + "of the " + kind + " project " + project +
         ".\nThe labels are shown and printed without them until the files can be read.";
}

class UnreadableImages : public SinglePageTest {
 protected:
  UnreadableImages() {
    bitmap_ = vellumora::testing::MakeBmp({});
    WriteFileBytes(fine_, bitmap_);
    WriteFileBytes(garbage_, "no bitmap, only words");
  }

  std::unique_ptr<PageWidget> Window(const Kind& kind) {
    auto window = kind.make(services_);
    window->resize(window->sizeHint());
    window->show();
    return window;
  }
  static ProjectPage& Logic(PageWidget& window) {
    return dynamic_cast<ProjectPage&>(window.Page());
  }
  static int LoadedImages(PageWidget& window) {
    int loaded = 0;
    for (int i = 0; i < render::LabelImageSet::kCount; ++i)
      loaded += Logic(window).LabelImages().At(i).IsNull() ? 0 : 1;
    return loaded;
  }

  std::string bitmap_;
  const std::string gone_ = File("gone.bmp");
  const std::string garbage_ = File("garbage.bmp");
  const std::string fine_ = File("fine.bmp");
};

TEST_F(UnreadableImages, OpenNamesThemOnceAndTheProjectKeepsThem) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    std::filesystem::remove(gone_);
    WriteFileBytes(garbage_, "no bitmap, only words");
    const std::string path = File(std::string("images") + kind.extension);
    // The same missing file twice is named once.
    ASSERT_TRUE(
        kind.write(program_.Template(kind.template_name), path, {gone_, garbage_, fine_, gone_}));
    auto window = Window(kind);
    MainPage& page = window->Page();

    files_.ExpectChoose(FileDialogKind::kOpen, path);
    messages_.Expect(Told(kind.name, path, {gone_, garbage_}));
    std::string given;
    ASSERT_EQ(page.DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
    ASSERT_FALSE(messages_.History().empty());
    EXPECT_EQ(messages_.History().back().icon, util::MessageIcon::Warning);
    EXPECT_EQ(LoadedImages(*window), 1);
    EXPECT_EQ(page.IsModified(), 0);

    // A save keeps the names; with the files back, the next open shows every image silently.
    page.DoProjectCommand(kCmdSave, given);
    EXPECT_EQ(kind.stored(path), (ImageNames{gone_, garbage_, fine_, gone_}));
    WriteFileBytes(gone_, bitmap_);
    WriteFileBytes(garbage_, bitmap_);
    page.DoProjectCommand(kCmdClose, given);
    EXPECT_EQ(page.OpenRecentProject(path), 1);
    EXPECT_EQ(LoadedImages(*window), 4);

    // An image file that goes while the project is closed is named at the recent open too.
    page.DoProjectCommand(kCmdClose, given);
    std::filesystem::remove(gone_);
    messages_.Expect(Told(kind.name, path, {gone_}));
    EXPECT_EQ(page.OpenRecentProject(path), 1);
    EXPECT_EQ(LoadedImages(*window), 2);
    page.DoProjectCommand(kCmdClose, given);
  }
}

// A bitmap within the 256 MiB a label image may take but with more pixels than the drawing
// takes (an 8200 x 8200 scan at 24 bits) is named when the project opens, like any file that
// cannot be read; the slots naming one file share its picture.
TEST_F(UnreadableImages, APictureTooLargeToDrawIsNamedAtOpen) {
  const std::string scan = File("scan.bmp");
  vellumora::testing::WriteSparseBmp(scan, {.width = 8200, .height = 8200, .bit_count = 24});
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = File(std::string("scan") + kind.extension);
    ASSERT_TRUE(kind.write(program_.Template(kind.template_name), path, {fine_, scan, "", fine_}));
    auto window = Window(kind);
    files_.ExpectChoose(FileDialogKind::kOpen, path);
    messages_.Expect(Told(kind.name, path, {scan}));
    std::string given;
    ASSERT_EQ(window->Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
    EXPECT_EQ(LoadedImages(*window), 2);
    const render::LabelImageSet& images = Logic(*window).LabelImages();
    EXPECT_EQ(images.At(0).Image().constBits(), images.At(3).Image().constBits());
    window->Page().DoProjectCommand(kCmdClose, given);
  }
}

// The image editor's reload of a file that can no longer be read names it, once however often
// it is reloaded in a row; the slots naming that file go without it until it can be read.
TEST_F(UnreadableImages, AReloadThatCannotReadTheFileNamesIt) {
  const Kind& kind = kKinds[0];
  const std::string path = File("reload.vqs");
  ASSERT_TRUE(kind.write(program_.Template(kind.template_name), path, {fine_, "", "", fine_}));
  auto window = Window(kind);
  files_.ExpectChoose(FileDialogKind::kOpen, path);
  std::string given;
  ASSERT_EQ(window->Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
  ASSERT_EQ(LoadedImages(*window), 2);
  model::Image& image = dynamic_cast<SingleProjectPage&>(Logic(*window)).Project().common.images[0];

  WriteFileBytes(fine_, "no bitmap any more");
  messages_.Expect(Told(kind.name, path, {fine_}));
  window->Page().ReloadImage(image);
  EXPECT_EQ(LoadedImages(*window), 0);
  window->Page().ReloadImage(image);  // the editor's OK after its last write: nothing more
  EXPECT_EQ(messages_.History().size(), 1u);

  WriteFileBytes(fine_, bitmap_);
  window->Page().ReloadImage(image);
  EXPECT_EQ(LoadedImages(*window), 2);
  WriteFileBytes(fine_, "no bitmap again");
  messages_.Expect(Told(kind.name, path, {fine_}));
  window->Page().ReloadImage(image);
  EXPECT_EQ(messages_.History().size(), 2u);
}

TEST_F(UnreadableImages, TheStartUpNamesThemOnlyOnceTheEventLoopRuns) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = File(std::string("last") + kind.extension);
    ASSERT_TRUE(kind.write(program_.Template(kind.template_name), path, {"", gone_, "", ""}));
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE((settings.*kind.save_last)(path));
    auto window = Window(kind);
    MainPage& page = window->Page();
    const size_t shown = messages_.History().size();

    page.ReopenLastProject(settings);
    EXPECT_EQ(page.GetProjectPath(), path);
    EXPECT_EQ(messages_.History().size(), shown);  // nothing while the sheet is being made
    messages_.Expect(Told(kind.name, path, {gone_}));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages_.History().size(), shown + 1);

    // A project closed before the loop runs is not talked about any more.
    page.ReopenLastProject(settings);
    std::string given;
    page.DoProjectCommand(kCmdClose, given);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages_.History().size(), shown + 1);
  }
}

}  // namespace
}  // namespace vellumora::pages::testing
