#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Image.h"
#include "render/dc/DeviceImage.h"
#include "util/Dib.h"

namespace vellumora::render {

// The four label images of a project page or a run (a print job, a preview, a close-up), each
// converted once: with the Image record's transparent colours made transparent when the record
// asks for them. Every label then draws the same image object, so a PDF stores each picture
// once and no label pays for the conversion again. Copies of a set share its pictures.
//
// Loaded from the records' files, a file is read once however many records name it: the
// slots naming it share its picture, and a slot whose transparent colours occur in it holds
// the picture with them made transparent, shared by the slots whose colours that occur are the
// same (the file's own picture is kept only while a slot still draws it as it is).
class LabelImageSet {
 public:
  static constexpr int kCount = 4;

  LabelImageSet() = default;  // no images
  // From bitmaps already loaded.
  LabelImageSet(std::span<const util::Dib, kCount> dibs,
                std::span<const model::Image, kCount> images);

  // Reads the files of the four records in their place; a record that is not used or names no
  // file leaves its slot empty. Answers the files of used records that cannot be read, or not
  // held for want of memory, or are bitmaps the drawing cannot take, each once, in record
  // order; their slots stay empty.
  std::vector<std::string> Load(std::span<const model::Image, kCount> records);
  // Reads the file of record i again (its record was edited), and with it every slot naming
  // the same file, so that they go on sharing one picture. False when record i is used and
  // names a file that cannot be read; the slots naming it are then empty.
  bool Reload(int i, std::span<const model::Image, kCount> records);
  void Clear();

  // The image of slot i (0..3); an empty image for a slot without a bitmap or outside 0..3.
  const DeviceImage& At(int i) const;

 private:
  // Fills the slots that name one file from one reading of it; on failure they stay empty.
  bool LoadFile(const std::string& path, std::span<const int> slot_numbers,
                std::span<const model::Image, kCount> records);

  std::array<DeviceImage, kCount> images_;
};

// Whether an Image record asks for a bitmap: it is used and names a file.
bool NamesBitmapFile(const model::Image& image);

// The transparent colours an Image record asks for: its listed colours when the transparent
// flag is set, none otherwise.
std::span<const util::ColorRef> TransparentColorsOf(const model::Image& image);

// "Can not read the image file(s)" of that project ("Single", "Multiple" or "Format"), each
// file on a line of its own, and that the labels go without them.
std::string UnreadableImagesMessage(std::string_view kind, std::string_view project_path,
                                    const std::vector<std::string>& files);

}  // namespace vellumora::render
