#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/ColorChooser.h"
#include "controls/FileDialogService.h"
#include "editors/EditEnding.h"
#include "editors/image/ImageForm.h"
#include "model/Image.h"
#include "util/ColorRef.h"
#include "util/Dib.h"
#include "util/MessageBoxService.h"
#include "util/Rect.h"

namespace vellumora::editors {

// The image editor's rules apart from its window. The record is written by Apply (and by the
// colour list's changes, which go into it at once); a backup taken at the start is copied back
// by Cancel. After every write the caller's reload is told, so whoever shows the image loads it
// again.
class ImageEditor {
 public:
  static constexpr const char* kHelpTopic = "property/common/image/image.htm";
  static constexpr const char* kBitmapFilter = "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*||";
  static constexpr size_t kMaxPathChars = 160;
  static constexpr const char* kCannotOpenFile = "Can not open the file";
  static constexpr const char* kTooSmall = "The image is too small to be used";
  static constexpr const char* kNoBitmap = "Please select a valid bitmap file";
  static constexpr const char* kNoRightBottom = "Please input right and bottom of print rectangle";
  static constexpr const char* kBadPrintRect = "Data of print rectangle is not correct.";
  static constexpr const char* kNoColor = "Please add a transparent color";
  static constexpr const char* kColorUsed = "The color has been used already";
  static constexpr const char* kLastColor =
      "This is last transparent color, which can not be deleted.\n";
  static constexpr const char* kDeleteColor = "Delete the transparent color?\n";

  using Reload = std::function<void(const model::Image& image)>;
  struct Services {
    util::MessageBoxService* messages = nullptr;
    controls::ColorChooser* colors = nullptr;
    controls::FileDialogService* files = nullptr;
  };
  // How a picked colour is used.
  enum class PickedUse { kAdd = 0, kReplace = 1 };
  enum class ApplyResult { kStopped, kUnchanged, kWritten };

  // Takes the backup, the file name and the tile of the record, and loads its bitmap quietly
  // when it is used. image_area: where the view shows the bitmap (it is scaled down to fit).
  ImageEditor(model::Image& image, int32_t project_kind, int32_t index, const Services& services,
              Reload reload, const util::Rect& image_area);

  const model::Image& Record() const { return image_; }
  const model::Image& Backup() const { return backup_; }
  int32_t ProjectKind() const { return project_kind_; }
  int32_t Index() const { return index_; }
  ImageForm Form() const { return ShowImage(image_, ShownClip()); }
  // The clip area shown for the record: the stored one, or the whole bitmap when the stored one
  // is empty (the label then shows the whole bitmap). A clip whose edits still show these
  // values is kept as stored.
  ClipEdges ShownClip() const;

  // The name as it will be stored ("File" shows it while "Use image" is checked).
  const std::string& FileText() const { return file_text_; }
  bool IsLibraryImage() const { return library_; }
  int16_t TileRow() const { return tile_row_; }
  int16_t TileColumn() const { return tile_column_; }
  int32_t LibraryScroll() const { return library_scroll_; }

  // The loaded bitmap and where it is shown.
  bool HasBitmap() const { return !dib_.Empty(); }
  const util::Dib& Bitmap() const { return dib_; }
  double Scale() const { return scale_; }
  const util::Rect& DisplayRect() const { return display_; }
  const util::Rect& ImageArea() const { return image_area_; }
  double WidthMm() const;
  double HeightMm() const;
  // The "Info" line: the bitmap's size, depth and display scale, or why there is none.
  const std::string& Info() const { return info_; }

  // Reads a bitmap file. Unless quiet, a failure is shown in a message box, and a success sets
  // the file name (relative to the images folder) and the clip area to the whole bitmap.
  bool LoadBitmap(const std::string& path, bool quiet);
  // "Use image" checked on an image that was not used: its stored bitmap, when it has one and
  // none is loaded yet, is read quietly (the clip area stays as stored). True with a bitmap.
  bool LoadStoredBitmap();
  // The clip area the last (not quiet) load set: the whole bitmap.
  ClipEdges WholeClip() const;

  // "Open bitmap file": the open dialog in the folder used last; a file inside the program's
  // folder and a path of 160 characters or more are refused. True when a bitmap was loaded.
  bool ChooseUserFile();
  // A library tile the picker cut into the thumbnail file at `path`.
  bool UseLibraryTile(const std::string& path, int16_t tile_row, int16_t tile_column,
                      int32_t scroll);
  // A group image at `path`.
  bool UseGroupImage(const std::string& path);

  // Right mouse button at `point` of the view: the colour of the bitmap pixel under it, when
  // "Use image" is checked and the point lies on the shown bitmap. It becomes the picked colour.
  std::optional<util::ColorRef> PickColor(int32_t x, int32_t y, bool used);
  std::optional<util::ColorRef> Picked() const { return picked_; }

  // The transparent colours (the record's list, which the view mirrors).
  bool IsListed(util::ColorRef color) const;
  bool CanAddColor() const;
  // Each answers the colour to select afterwards, or none when nothing changed.
  std::optional<util::ColorRef> AddColor();
  std::optional<util::ColorRef> EditColor(util::ColorRef selected);
  // True when the colour was removed.
  bool DeleteColor(util::ColorRef selected);
  std::optional<util::ColorRef> UsePickedColor(PickedUse use,
                                               std::optional<util::ColorRef> selected);

  // The record as the form and the editor's own state describe it; the refusal is set when it
  // cannot be taken.
  model::Image Read(const ImageForm& form, std::string* refusal) const;
  ApplyResult Apply(const ImageForm& form, std::string* refusal);
  EditEnding Confirm(const ImageForm& form, std::string* refusal);
  // Restores the backup (and the thumbnail file a library pick replaced). True when the record
  // had changed, so the caller loads the restored image.
  bool Cancel();

 private:
  void SetDisplay();
  void Tell(const std::string& text) const;
  // Tells the caller to reload, and remembers what it was told about.
  void Notify();

  model::Image& image_;
  model::Image backup_;
  model::Image notified_;  // the record as the caller last loaded it
  int32_t project_kind_;
  int32_t index_;
  Services services_;
  Reload reload_;
  util::Rect image_area_;
  std::string file_text_;
  bool library_ = false;
  bool tile_cut_ = false;  // the picker replaced the thumbnail file during this run
  int16_t tile_row_ = 0;
  int16_t tile_column_ = 0;
  int32_t library_scroll_ = 0;
  util::Dib dib_;
  double scale_ = 1;
  util::Rect display_;
  std::string info_;
  std::optional<util::ColorRef> picked_;
};

}  // namespace vellumora::editors
