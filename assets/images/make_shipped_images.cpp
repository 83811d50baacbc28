// make_shipped_images FOLDER: writes the bitmaps the program ships below its images folder:
//   FOLDER/update/pattern/<name>.bmp   8 x 8 one-bit background patterns
//   FOLDER/library/base.bmp            the library's 32 x 32 tiles, 8 bits per pixel: four rows
//                                      of shapes in four colours, then a row of pictures
//   FOLDER/update/group/<group>/*.bmp  group images, 24 bits per pixel
//   FOLDER/allow.bmp                   the image-printing check's sample, 24 bits per pixel
// Every file goes through the image library's BMP encoder (40-byte information header).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ShippedShapes.h"
#include "imagelib/PxImage.h"

namespace {

using vellumora::assets::BackgroundPatterns;
using vellumora::assets::LibraryPictures;
using vellumora::assets::LibraryShapes;
using vellumora::assets::NamedPicture;
using vellumora::assets::NamedShape;
using vellumora::assets::PictureColours;
using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxRgbQuad;

constexpr int kTile = 32;

struct Rgb {
  uint8_t red, green, blue;
};

// Library palette: white ground, black outline, then one colour per tile row.
const Rgb kLibraryColours[] = {{255, 255, 255}, {0, 0, 0},     {200, 30, 40},
                               {30, 80, 190},   {30, 140, 60}, {235, 140, 20}};
constexpr int kShapeRows = 4;
// The pictures' colours follow the shapes' in the library palette.
constexpr int kPictureColourBase = static_cast<int>(std::size(kLibraryColours));

// The image's rows are stored bottom-up; the shapes are drawn with y downwards.
int64_t Row(const PxImage& image, int64_t y) { return image.Height() - 1 - y; }

bool Save(PxImage& image, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  if (image.SaveFile(path.string(), ImageFormat::kBmp)) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), image.LastError());
  return false;
}

bool WritePatterns(const std::filesystem::path& folder) {
  for (const auto& pattern : BackgroundPatterns()) {
    PxImage image(8, 8, 1, ImageFormat::kBmp);
    // Entry 0 black is what the background's fore colour replaces, entry 1 white the back colour.
    image.SetPaletteEntry(0, 0, 0, 0);
    image.SetPaletteEntry(1, 255, 255, 255);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        image.SetIndexAt(x, Row(image, y), (pattern.rows[y] & (0x80 >> x)) != 0 ? 0 : 1);
    if (!Save(image, folder / (pattern.name + ".bmp"))) return false;
  }
  return true;
}

// Inside-test sampled at pixel centres of a side x side square.
bool Inside(const NamedShape& shape, int x, int y, int side) {
  return shape.inside((x + 0.5) / side, (y + 0.5) / side);
}

bool OnEdge(const NamedShape& shape, int x, int y, int side) {
  if (!Inside(shape, x, y, side)) return false;
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= side || ny >= side || !Inside(shape, nx, ny, side)) return true;
  }
  return false;
}

// A picture's colour at pixel centre (x, y) of a side x side square: -2 for the black outline
// (a picture pixel beside the ground or the square's edge), -1 for the ground.
int PictureAt(const NamedPicture& picture, int x, int y, int side) {
  auto colour = [&](int px, int py) {
    return picture.colour((px + 0.5) / side, (py + 0.5) / side);
  };
  const int here = colour(x, y);
  if (here < 0) return -1;
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= side || ny >= side || colour(nx, ny) < 0) return -2;
  }
  return here;
}

bool WriteLibraryBase(const std::filesystem::path& folder) {
  const auto& shapes = LibraryShapes();
  const auto& pictures = LibraryPictures();
  const int columns = static_cast<int>(std::max(shapes.size(), pictures.size()));
  PxImage image(columns * kTile, (kShapeRows + 1) * kTile, 8, ImageFormat::kBmp);
  for (int i = 0; i < 256; ++i) image.SetPaletteEntry(i, 0, 0, 0);
  for (int i = 0; i < static_cast<int>(std::size(kLibraryColours)); ++i)
    image.SetPaletteEntry(i, kLibraryColours[i].red, kLibraryColours[i].green,
                          kLibraryColours[i].blue);
  const auto& colours = PictureColours();
  for (size_t i = 0; i < colours.size(); ++i)
    image.SetPaletteEntry(kPictureColourBase + static_cast<int>(i), colours[i].red,
                          colours[i].green, colours[i].blue);
  for (int column = 0; column < columns; ++column) {
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) {
        for (int row = 0; row < kShapeRows && column < static_cast<int>(shapes.size()); ++row) {
          const NamedShape& shape = shapes[column];
          uint8_t index = 0;
          if (OnEdge(shape, x, y, kTile))
            index = 1;
          else if (Inside(shape, x, y, kTile))
            index = static_cast<uint8_t>(2 + row);
          image.SetIndexAt(column * kTile + x, Row(image, row * kTile + y), index);
        }
        if (column >= static_cast<int>(pictures.size())) continue;
        const int colour = PictureAt(pictures[column], x, y, kTile);
        const uint8_t index = colour == -1   ? 0
                              : colour == -2 ? 1
                                             : static_cast<uint8_t>(kPictureColourBase + colour);
        image.SetIndexAt(column * kTile + x, Row(image, kShapeRows * kTile + y), index);
      }
    }
  }
  return Save(image, folder / "base.bmp");
}

bool WriteGroupShapes(const std::filesystem::path& folder, const Rgb& colour, int side) {
  for (const auto& shape : LibraryShapes()) {
    PxImage image(side, side, 24, ImageFormat::kBmp);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        PxRgbQuad pixel{255, 255, 255, 0};
        if (OnEdge(shape, x, y, side))
          pixel = PxRgbQuad{0, 0, 0, 0};
        else if (Inside(shape, x, y, side))
          pixel = PxRgbQuad{colour.blue, colour.green, colour.red, 0};
        image.SetColourAt(x, Row(image, y), pixel);
      }
    }
    if (!Save(image, folder / (shape.name + ".bmp"))) return false;
  }
  return true;
}

bool WriteGroupPictures(const std::filesystem::path& folder, int side) {
  const auto& colours = PictureColours();
  for (const auto& picture : LibraryPictures()) {
    PxImage image(side, side, 24, ImageFormat::kBmp);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const int colour = PictureAt(picture, x, y, side);
        PxRgbQuad pixel{255, 255, 255, 0};
        if (colour == -2)
          pixel = PxRgbQuad{0, 0, 0, 0};
        else if (colour >= 0)
          pixel = PxRgbQuad{colours[colour].blue, colours[colour].green, colours[colour].red, 0};
        image.SetColourAt(x, Row(image, y), pixel);
      }
    }
    if (!Save(image, folder / (picture.name + ".bmp"))) return false;
  }
  return true;
}

// Clear areas of pure red, green, blue, black and white, so that leaving out one colour of the
// transparent copy visibly takes away one area: three squares on white above a black bar.
bool WriteImagePrintingSample(const std::filesystem::path& path) {
  constexpr int kWidth = 128;
  constexpr int kHeight = 96;
  struct Area {
    int left, top, right, bottom;
    PxRgbQuad colour;
  };
  const Area areas[] = {{8, 8, 40, 56, {0, 0, 255, 0}},
                        {48, 8, 80, 56, {0, 255, 0, 0}},
                        {88, 8, 120, 56, {255, 0, 0, 0}},
                        {8, 64, 120, 88, {0, 0, 0, 0}}};
  PxImage image(kWidth, kHeight, 24, ImageFormat::kBmp);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      PxRgbQuad pixel{255, 255, 255, 0};
      for (const Area& area : areas)
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom)
          pixel = area.colour;
      image.SetColourAt(x, Row(image, y), pixel);
    }
  }
  return Save(image, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s IMAGES_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path images = argv[1];
  bool ok = WritePatterns(images / "update" / "pattern") && WriteLibraryBase(images / "library") &&
            WriteGroupShapes(images / "update" / "group" / "Shapes", {30, 80, 190}, 64) &&
            WriteGroupShapes(images / "update" / "group" / "Stickers", {235, 140, 20}, 96) &&
            WriteGroupPictures(images / "update" / "group" / "Pictures", 120) &&
            WriteImagePrintingSample(images / "allow.bmp");
  return ok ? 0 : 1;
}
