/*
 * Holds the working state of one image record's editor: the loaded bitmap and its scaled place in
 * the view area, the name to store, the library tile, the picked colour, and the record's
 * transparent colours. A bitmap comes in through ChooseUserFile, UseLibraryTile or UseGroupImage;
 * each one goes through LoadBitmap, which also rebuilds the display rectangle and the info line.
 * Read builds a new record from the form and this state and names the first rule it breaks. Apply
 * writes that record into the caller's record, Confirm applies it and decides how the edit ends,
 * and Cancel copies the backup back. Colour edits change the record at once, outside Apply.
 */
#include "editors/image/ImageEditor.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "controls/ProjectQuestions.h"
#include "editors/EditorMessages.h"
#include "editors/ShownLength.h"
#include "render/drawing/LabelImageDrawing.h"
#include "settings/SettingsFile.h"
#include "util/DibPixels.h"
#include "util/FixedText.h"
#include "util/Geometry.h"
#include "util/ProgramFolders.h"
#include "util/Thumbnails.h"
#include "util/Units.h"

namespace vellumora::editors {
namespace {

// A bitmap with fewer than this many pixels in either direction is refused as too small.
constexpr int32_t kMinSide = 2;
constexpr const char* kNoFileInfo = "can not open the file";
constexpr const char* kNoChoiceInfo = "can not open";

// Row, column and library scroll are compared together, so a change to the scroll alone already
// counts as a different tile.
bool SameTile(const model::Image& a, const model::Image& b) {
  return a.tile_row == b.tile_row && a.tile_column == b.tile_column &&
         a.library_scroll == b.library_scroll;
}

// The listed colours that are real colours, each once, in list order.
std::vector<util::ColorRef> SoundColors(const model::Image& image) {
  std::vector<util::ColorRef> colors;
  const int32_t count = image.CountTransparentColors();
  for (int32_t i = 0; i < count; ++i) {
    const util::ColorRef color = image.transparent_colors[i];
    // A value above 0xFFFFFF has bits set above the 24 colour bits and is dropped, and so is a
    // repeated colour.
    if (color > 0xFFFFFF) continue;
    bool seen = false;
    for (util::ColorRef kept : colors) seen = seen || kept == color;
    if (!seen) colors.push_back(color);
  }
  return colors;
}

}  // namespace

ImageEditor::ImageEditor(model::Image& image, int32_t project_kind, int32_t index,
                         const Services& services, Reload reload, const util::Rect& image_area)
    : image_(image),
      backup_(image),
      notified_(image),
      project_kind_(project_kind),
      index_(index),
      services_(services),
      reload_(std::move(reload)),
      image_area_(image_area),
      file_text_(util::FixedTextString(image.file_name)),
      tile_row_(image.tile_row),
      tile_column_(image.tile_column),
      library_scroll_(image.library_scroll) {
  // At the start, only a named file inside the library directory counts as a library image.
  library_ = !file_text_.empty() && util::IsInLibraryDirectory(image.GetFullPath());
  // The load is quiet, so a failing file brings no message box and only sets the info line.
  if (image.used != 0 && !file_text_.empty()) LoadBitmap(image.GetFullPath(), true);
}

double ImageEditor::WidthMm() const { return HasBitmap() ? PixelsToMm(dib_.Width()) : 0; }
double ImageEditor::HeightMm() const { return HasBitmap() ? PixelsToMm(dib_.AbsHeight()) : 0; }

ClipEdges ImageEditor::WholeClip() const { return {0, 0, WidthMm(), HeightMm()}; }

ClipEdges ImageEditor::ShownClip() const {
  const model::MmRect& stored = image_.source_rect;
  // The edges are compared after conversion to source pixels, so a rectangle whose edges round to
  // the same pixel counts as empty.
  const bool empty =
      render::SourceMmToPixels(stored.right) <= render::SourceMmToPixels(stored.left) ||
      render::SourceMmToPixels(stored.bottom) <= render::SourceMmToPixels(stored.top);
  // An empty stored clip shows the whole bitmap once one is loaded; without a bitmap, the stored
  // values are shown as they are.
  if (empty && HasBitmap()) return WholeClip();
  return {stored.left, stored.top, stored.right, stored.bottom};
}

bool ImageEditor::LoadBitmap(const std::string& path, bool quiet) {
  const char* failure = nullptr;
  if (!dib_.Load(path)) {
    failure = kCannotOpenFile;
  } else if (dib_.Width() < kMinSide || dib_.AbsHeight() < kMinSide) {
    // A bitmap that is too small is cleared, so HasBitmap stays false after this failure.
    dib_.Clear();
    failure = kTooSmall;
  }
  if (failure != nullptr) {
    if (!quiet) Tell(failure);
    info_ = kNoFileInfo;
    return false;
  }
  // Only a load the user asked for changes the stored name; quiet loads leave file_text_ alone.
  if (!quiet) file_text_ = model::MakeImagesRelativePath(path);
  SetDisplay();
  char percent[32];
  // The scale is truncated to a whole percent, so a scale of 0.456 shows as "45%".
  std::snprintf(percent, sizeof percent, "%d%%", util::TruncateToInt32(scale_ * 100));
  info_ = "image size=" + util::FormatDoubleC("%.2f", WidthMm()) + " x " +
          util::FormatDoubleC("%.2f", HeightMm()) +
          " mm, color=" + std::to_string(dib_.BitCount()) + " bits, resize=" + percent;
  return true;
}

bool ImageEditor::LoadStoredBitmap() {
  if (HasBitmap()) return true;
  if (file_text_.empty()) return false;
  model::Image named;
  // A name that does not fit whole into the fixed-size field is not loaded at all.
  if (!util::CopyFixedTextWhole(named.file_name, file_text_)) return false;
  return LoadBitmap(named.GetFullPath(), true);
}

void ImageEditor::SetDisplay() {
  scale_ = util::FitScale(dib_.Width(), dib_.AbsHeight(), image_area_);
  display_ = util::CenterScaledRect(scale_, dib_.Width(), dib_.AbsHeight(), image_area_);
}

bool ImageEditor::ChooseUserFile() {
  if (services_.files == nullptr) return false;
  controls::FileDialogRequest request;
  request.kind = controls::FileDialogKind::kOpenImage;
  request.title = "Open user bitmap file";
  request.filter = kBitmapFilter;
  request.default_extension = "bmp";
  {
    // The settings file is opened once to read the folder and again to write it, each time in its
    // own scope; if no settings file exists, the folder is neither set nor saved.
    settings::SettingsFile settings;
    if (settings.OpenExisting()) request.initial_folder = settings.LoadImageLastDirectory();
  }
  const controls::FileDialogResult chosen = services_.files->Run(request);
  if (!chosen.accepted) return false;
  // Without a message service, a file inside the program's folder is still refused, only without
  // telling the user.
  const bool refused = services_.messages != nullptr
                           ? controls::GuardAppDirectory(chosen.path, *services_.messages)
                           : controls::IsInsideAppDirectory(chosen.path);
  if (refused) return false;
  {
    settings::SettingsFile settings;
    if (settings.OpenExisting()) settings.SaveImageLastDirectory(chosen.folder);
  }
  // This is checked after the folder is saved, so even a refused long path makes the next dialog
  // open in its folder.
  if (chosen.path.size() >= kMaxPathChars) {
    Tell("The file path\n" + chosen.path +
         "\nis too long,please reopen it from another directory.");
    return false;
  }
  // The library flag is cleared before the load, so a failed load also leaves the image as a
  // non-library one.
  library_ = false;
  if (LoadBitmap(chosen.path, false)) return true;
  info_ = kNoChoiceInfo;
  return false;
}

bool ImageEditor::UseLibraryTile(const std::string& path, int16_t tile_row, int16_t tile_column,
                                 int32_t scroll) {
  // The picker has written the thumbnail file whatever happens next.
  tile_cut_ = true;
  if (!LoadBitmap(path, false)) {
    info_ = kNoChoiceInfo;
    return false;
  }
  tile_row_ = tile_row;
  tile_column_ = tile_column;
  library_scroll_ = scroll;
  library_ = true;
  // The stored name points at this record's thumbnail in the library folder, not at path.
  file_text_ = "library\\" + util::ThumbnailFileName(project_kind_, index_);
  return true;
}

bool ImageEditor::UseGroupImage(const std::string& path) {
  library_ = false;
  if (LoadBitmap(path, false)) return true;
  info_ = kNoChoiceInfo;
  return false;
}

std::optional<util::ColorRef> ImageEditor::PickColor(int32_t x, int32_t y, bool used) {
  // A zero or negative scale would break the division below, so it yields no colour.
  if (!used || !HasBitmap() || scale_ <= 0) return std::nullopt;
  if (x < display_.left || x >= display_.right || y < display_.top || y >= display_.bottom)
    return std::nullopt;
  // For example, with display left 10 and scale 0.5, a click at x 15 gives pixel column (15 - 10)
  // / 0.5 = 10.
  const int32_t pixel_x = util::TruncateToInt32((x - display_.left) / scale_);
  const int32_t pixel_y = util::TruncateToInt32((y - display_.top) / scale_);
  std::optional<util::ColorRef> color = util::PixelColorAt(dib_, pixel_x, pixel_y);
  // Only a colour that was found replaces the picked one; a miss keeps the earlier pick.
  if (color) picked_ = color;
  return color;
}

bool ImageEditor::IsListed(util::ColorRef color) const {
  const int32_t count = image_.CountTransparentColors();
  for (int32_t i = 0; i < count; ++i)
    if (image_.transparent_colors[i] == color) return true;
  return false;
}

bool ImageEditor::CanAddColor() const {
  return image_.CountTransparentColors() < model::Image::kMaxTransparentColors;
}

std::optional<util::ColorRef> ImageEditor::AddColor() {
  if (!CanAddColor()) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "The maximum transparent colors are %d,\nyou can not add more.\n",
                  model::Image::kMaxTransparentColors);
    Tell(text);
    return std::nullopt;
  }
  // The chooser starts at white; a missing or cancelled chooser changes nothing.
  util::ColorRef color = 0xFFFFFF;
  if (services_.colors == nullptr || !services_.colors->Choose(color)) return std::nullopt;
  if (IsListed(color)) {
    Tell(kColorUsed);
    return std::nullopt;
  }
  if (!image_.AddTransparentColor(color)) return std::nullopt;
  return color;
}

std::optional<util::ColorRef> ImageEditor::EditColor(util::ColorRef selected) {
  if (!IsListed(selected) || services_.colors == nullptr) return std::nullopt;
  util::ColorRef color = selected;
  // Choosing the same colour again counts as no change and returns none.
  if (!services_.colors->Choose(color) || color == selected) return std::nullopt;
  if (IsListed(color)) {
    Tell(kColorUsed);
    return std::nullopt;
  }
  if (!image_.ReplaceTransparentColor(color, selected)) return std::nullopt;
  return color;
}

bool ImageEditor::DeleteColor(util::ColorRef selected) {
  // The list must keep at least one colour; this is checked before the colour is looked up or the
  // user is asked.
  if (image_.CountTransparentColors() <= 1) {
    Tell(kLastColor);
    return false;
  }
  if (!IsListed(selected) || !AskUserYesNo(services_.messages, kDeleteColor)) return false;
  return image_.RemoveTransparentColor(selected);
}

std::optional<util::ColorRef> ImageEditor::UsePickedColor(PickedUse use,
                                                          std::optional<util::ColorRef> selected) {
  // A picked colour that is already listed is neither added nor used as a replacement.
  if (!picked_ || IsListed(*picked_)) return std::nullopt;
  if (use == PickedUse::kReplace) {
    if (!selected || !image_.ReplaceTransparentColor(*picked_, *selected)) return std::nullopt;
  } else if (!image_.AddTransparentColor(*picked_)) {
    return std::nullopt;
  }
  // The answer is the picked colour, which becomes the one to select.
  return picked_;
}

model::Image ImageEditor::Read(const ImageForm& form, std::string* refusal) const {
  // Bytes no control shows (the reserved field) stay as the record holds them.
  model::Image read = image_;
  read.used = form.used ? 1 : 0;
  // A fit value outside the known range keeps the stored fit.
  if (form.fit >= model::Image::kActualSize && form.fit <= model::Image::kFitLabel)
    read.fit = static_cast<uint8_t>(form.fit);
  // A length whose edit still shows the stored value keeps all its digits.
  const model::MmRect& print = image_.print_rect;
  read.print_rect = {
      ReadShownLength(form.print[0], print.left), ReadShownLength(form.print[1], print.top),
      ReadShownLength(form.print[2], print.right), ReadShownLength(form.print[3], print.bottom)};
  // The clip area is taken only once the user changed it: a stored one, an empty one (the
  // whole bitmap) included, stays as it is.
  const ClipEdges shown = ShownClip();
  ClipEdges clip;
  bool clip_changed = false;
  for (size_t i = 0; i < clip.size(); ++i) {
    clip[i] = ReadShownLength(form.clip[i], shown[i]);
    // A single edit whose text differs from its shown value marks the clip as changed, and then
    // all four edges are taken from the form.
    clip_changed = clip_changed || form.clip[i] != ShowLength(shown[i]);
  }
  if (clip_changed) {
    // With a bitmap loaded, the edges go through ClampClipToBitmap with the bitmap's width and
    // height in millimetres; without one, they are taken as read.
    if (HasBitmap()) clip = ClampClipToBitmap(clip, WidthMm(), HeightMm());
    read.source_rect = {clip[kClipLeft], clip[kClipTop], clip[kClipRight], clip[kClipBottom]};
  }
  read.transparent = form.transparent ? 1 : 0;
  // The record's colours are written back without repeats or out-of-range values, and every
  // remaining slot gets kNoColor.
  const std::vector<util::ColorRef> colors = SoundColors(image_);
  for (int32_t i = 0; i < model::Image::kMaxTransparentColors; ++i)
    read.transparent_colors[i] =
        i < static_cast<int32_t>(colors.size()) ? colors[i] : model::Image::kNoColor;
  read.tile_row = tile_row_;
  read.tile_column = tile_column_;
  read.library_scroll = library_scroll_;
  // A name left as the record has it keeps its stored bytes.
  if (util::FixedTextView(image_.file_name) != file_text_ && !read.SetFilePath(file_text_))
    *refusal = "The file path\n" + file_text_ + "\nis too long";

  // A name that is too long is reported before any other rule is checked.
  if (!refusal->empty()) return read;
  if (form.used && !HasBitmap()) {
    *refusal = kNoBitmap;
  } else if (form.used) {
    const model::MmRect& printed = read.print_rect;
    // The checks stop at the first failure, in this order: no bitmap, then a negative left or top,
    // then (for the print-rect fit) a missing or reversed right or bottom, then a transparent
    // image without colours. An unused image skips all of them.
    if (printed.left < 0 || printed.top < 0) {
      *refusal = kBadPrintRect;
    } else if (read.fit == model::Image::kFitPrintRect &&
               (printed.right <= 0 || printed.bottom <= 0)) {
      *refusal = kNoRightBottom;
    } else if (read.fit == model::Image::kFitPrintRect &&
               (printed.right <= printed.left || printed.bottom <= printed.top)) {
      *refusal = kBadPrintRect;
    } else if (form.transparent && colors.empty()) {
      *refusal = kNoColor;
    }
  }
  return read;
}

ImageEditor::ApplyResult ImageEditor::Apply(const ImageForm& form, std::string* refusal) {
  std::string failure;
  const model::Image read = Read(form, &failure);
  if (!failure.empty()) {
    *refusal = failure;
    return ApplyResult::kStopped;
  }
  // A library image is written every time: the thumbnail behind the same name may be new.
  if (!library_ && read.Equals(image_)) return ApplyResult::kUnchanged;
  // The read record replaces the caller's record, and the caller is told to reload.
  image_ = read;
  Notify();
  return ApplyResult::kWritten;
}

EditEnding ImageEditor::Confirm(const ImageForm& form, std::string* refusal) {
  if (Apply(form, refusal) == ApplyResult::kStopped) return EditEnding::kStayOpen;
  // A record equal to the backup ends the edit as cancelled, even when Apply wrote it.
  if (image_.Equals(backup_)) return EditEnding::kCancelled;
  // The colour list is written without a reload; the caller loads the image with it now.
  if (!image_.Equals(notified_)) Notify();
  return EditEnding::kWritten;
}

bool ImageEditor::Cancel() {
  // The thumbnail file holds the tile picked during this run even when it was never applied:
  // the label shows the backup's tile again.
  if (tile_cut_ || !SameTile(image_, backup_))
    util::SaveThumbnail(project_kind_, index_, backup_.tile_row, backup_.tile_column);
  // This is measured before the backup is copied back.
  const bool changed = !image_.Equals(backup_);
  image_ = backup_;
  // The caller reloads only when the record it last loaded differs from the restored backup.
  if (!image_.Equals(notified_)) Notify();
  return changed;
}

void ImageEditor::Notify() {
  // This is stored before the callback, so Confirm and Cancel can tell whether the caller already
  // holds the current record.
  notified_ = image_;
  if (reload_) reload_(image_);
}

void ImageEditor::Tell(const std::string& text) const { TellUser(services_.messages, text); }

}  // namespace vellumora::editors
