#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Image.h"
#include "render/drawing/LabelImageSet.h"
#include "render/printers/PaperSetup.h"
#include "util/MessageBoxService.h"

namespace vellumora::settings {
class SettingsFile;
}

namespace vellumora::pages {

// A page of the main sheet as the sheet sees it: the sheet drives its pages only through these
// ten operations. The project pages and the news page implement them; the page widgets own
// their page objects.
class MainPage {
 public:
  virtual ~MainPage() = default;

  // Path of the open project, empty when none.
  virtual std::string GetProjectPath() const = 0;
  // Non-zero when a project is open.
  virtual int HasProject() const = 0;
  // 1 on the news page, else 0.
  virtual int IsNewsPage() const = 0;
  // Previews (to_printer 0) or prints (1) the open project on that paper; 1 when it ran.
  virtual int PrintProject(const render::PaperSetup& paper, int to_printer) = 0;
  // Lays the label out and shows the first sheet at true size; 1 when it ran.
  virtual int ShowCloseUp(const render::PaperSetup& paper) = 0;
  // A project command of the menu (kCmdNew, kCmdOpen...): answers a ProjectStatus; New, Open
  // and Save as give back the path the user chose, also when the operation then fails.
  virtual int DoProjectCommand(int command, std::string& path) = 0;
  // -1 nothing done, 0 failed, 1 opened.
  virtual int OpenRecentProject(const std::string& path) = 0;
  virtual int IsModified() const = 0;
  // Reloads one label image after the image editor changed its record.
  virtual void ReloadImage(const model::Image& image) = 0;
  // Writes the project to its current path; 1 when written.
  virtual int SaveProject() = 0;

  // Not among the ten: a project page reopens the project of the last run (without messages)
  // when the sheet opens and stores the one open when the sheet closes.
  virtual void ReopenLastProject(settings::SettingsFile&) {}
  virtual void StoreLastProject(settings::SettingsFile&) const {}

  // Set whenever the page is activated or asks for a repaint of its live preview.
  bool RedrawFlag() const { return redraw_; }
  void SetRedrawFlag(bool redraw) { redraw_ = redraw; }
  // Set when the user changed the project in the page; cleared by a save, New or Close.
  bool ModifiedFlag() const { return modified_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }

 private:
  bool redraw_ = true;
  bool modified_ = false;
};

// The recent-project rule every project page shares: -1 when that project is open already or
// the user cancels the save question (or the save fails); otherwise the answer of open_by_path
// (1 opened, 0 failed). kind is "Single", "Multiple" or "Format".
template <typename OpenByPath>
int OpenRecentCommon(MainPage& page, std::string_view kind, const std::string& path,
                     util::MessageBoxService& messages, OpenByPath open_by_path);

// Loads the four label images of a project into the page's slots, each file once
// (render::LabelImageSet::Load): a record that is not used or names no file, and a file that
// fails the bitmap checks or cannot be held, leave the slot empty. Answers the files of used
// records that could not be read as bitmaps, each once, in record order.
std::vector<std::string> LoadProjectImages(render::LabelImageSet& label_images,
                                           std::span<const model::Image, 4> images);
void FreeProjectImages(render::LabelImageSet& label_images);

// Whether the same project is open: equal paths ignoring ASCII case, or the same file.
bool IsOpenProject(const MainPage& page, const std::string& path);
// Asks the save question for a modified page and saves on Yes: true when the caller may go on
// (No, or Yes and saved), false on Cancel or a failed save.
bool SaveChangesFirst(MainPage& page, std::string_view kind, util::MessageBoxService& messages);

template <typename OpenByPath>
int OpenRecentCommon(MainPage& page, std::string_view kind, const std::string& path,
                     util::MessageBoxService& messages, OpenByPath open_by_path) {
  if (IsOpenProject(page, path)) return -1;
  if (!SaveChangesFirst(page, kind, messages)) return -1;
  page.SetModifiedFlag(false);
  return open_by_path(path);
}

}  // namespace vellumora::pages
