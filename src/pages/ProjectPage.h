#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Base.h"
#include "pages/MainPage.h"
#include "pages/PageServices.h"
#include "pages/preview/ImageEditLauncher.h"
#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"
#include "render/printjob/PrintRangeCheck.h"

namespace vellumora::pages {

// What the Single, Multiple and Format pages share apart from their windows: the services, the
// four label images of the project, the dispatch of the project commands, the recent-project
// rule, image reloading and editing, and the runs of the preview and the close-up.
class ProjectPage : public MainPage, public ImageEditLauncher {
 public:
  // A preview or close-up whose labels did not fit in memory.
  static constexpr const char* kNoMemoryToPreview = "Not enough memory to preview the labels";

  explicit ProjectPage(const PageServices& services) : services_(services) {}

  // MainPage
  int IsNewsPage() const override { return 0; }
  int DoProjectCommand(int command, std::string& path) override;
  int OpenRecentProject(const std::string& path) override;
  void ReloadImage(const model::Image& image) override;

  // The preview's image editing: image `index` of this project.
  bool EditImage(int index, int project_kind, const ImageReload& reload) override;

  // The project commands; New, Open and Save as answer whether they were carried out.
  virtual bool NewProject(std::string& path) = 0;
  virtual bool OpenProject(std::string& path) = 0;
  virtual bool SaveProjectAs(std::string& path) = 0;
  virtual void CloseProject() = 0;
  virtual void ImportLabels() = 0;
  // Opens a project file; after a message when with_messages is set, a failure leaves the
  // page without a project.
  virtual bool OpenByPath(const std::string& path, bool with_messages) = 0;

  // The project's four label images as the drawing takes them, each file held once.
  const render::LabelImageSet& LabelImages() const { return label_images_; }
  const PageServices& Services() const { return services_; }

 protected:
  // "Single", "Multiple" or "Format", for the recent-project question.
  virtual const char* KindName() const = 0;
  virtual model::Base& ProjectBase() = 0;
  virtual void RepaintLivePreview() = 0;
  // A command beyond the six every project page has; the status to answer.
  virtual int OtherCommand(int command) {
    (void)command;
    return -1;
  }

  // The project's images into the slots, noting the files of used images that cannot be read.
  void LoadImages();
  // Names the unreadable image files of the project in one message (nothing when there are
  // none): the labels go without them until they can be read.
  void TellUnreadableImages() const;
  // The same once the program's event loop runs, that is once the sheet is up: the start-up
  // opens the last projects before it shows the sheet. Nothing when another project was opened
  // by then.
  void TellUnreadableImagesLater();
  void FreeImages();
  // The preview sheet over the layout: an image edited there leaves the page modified. 1 when
  // it ran.
  int RunPreview(const char* caption, const PreviewedLayout& layout);
  int RunCloseUp(const PreviewedLayout& layout);
  // A preview or close-up from its layout to its window. Memory that runs out on the way (a
  // huge text laid out on every label) ends the run with kNoMemoryToPreview, the project and its
  // edits as they were; 0 then, else what the run answers.
  int WithinMemory(const std::function<int()>& run);
  // The columns and rows of labels of the project's place on the paper the printer settings
  // describe now, as a preview would lay them out; empty without printers.
  render::SheetGrid CurrentSheet();

  PageServices services_;
  render::LabelImageSet label_images_;

 private:
  // Names image `index`'s file in the unreadable-image message when the record asks for a
  // bitmap that its slot does not hold (after a reload); once for the same file in a row, as
  // the editor's OK reloads what its last write reloaded already.
  void TellIfUnreadable(int index);

  // The files of used images that the last load could not read.
  std::vector<std::string> unreadable_images_;
  // The file a reload named last, until a reload reads one or the images are loaded anew.
  std::string reload_told_;
  // Ends a message still waiting for the event loop when the page goes.
  QObject later_;
};

}  // namespace vellumora::pages
