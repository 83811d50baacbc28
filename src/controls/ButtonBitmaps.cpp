/*
 * Supplies the pictures of bitmap buttons and strips by id. LoadButtonBitmap first reads the
 * shipped PNG under the program folder. When that file is missing or unreadable, it falls back to
 * DrawButtonBitmap, which paints the picture from the tables here. Button ids resolve through
 * kButtonSets to a glyph and a face state drawn on a 24x22 face, and strip ids resolve through
 * kStrips to a row of equal cells drawn by DrawStripGlyph.
 */
#include "controls/ButtonBitmaps.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "controls/ButtonGlyphs.h"
#include "util/ProgramFolders.h"
#include "util/Win32File.h"

namespace vellumora::controls {
namespace {

// Each row is normal, selected, disabled. Rows may share their selected and disabled ids, as the
// two rows holding 283 and 284 do.
constexpr std::array<ButtonBitmapSet, 40> kButtonSets = {{
    {136, 242, 243}, {137, 244, 245}, {139, 252, 253}, {190, 283, 284}, {359, 283, 284},
    {246, 247, 248}, {250, 254, 255}, {251, 256, 257}, {258, 259, 260}, {261, 262, 263},
    {264, 265, 266}, {271, 272, 273}, {274, 275, 276}, {278, 279, 280}, {285, 286, 287},
    {288, 289, 290}, {291, 292, 293}, {294, 295, 296}, {297, 298, 299}, {300, 301, 302},
    {303, 304, 305}, {306, 307, 308}, {309, 310, 311}, {312, 314, 313}, {315, 316, 317},
    {318, 319, 320}, {321, 323, 322}, {324, 325, 326}, {327, 328, 329}, {330, 331, 332},
    {333, 334, 335}, {339, 340, 341}, {344, 345, 346}, {347, 348, 349}, {350, 351, 352},
    {353, 354, 355}, {356, 357, 358}, {361, 362, 363}, {364, 365, 366}, {367, 368, 369},
}};

constexpr std::array<StripBitmap, 3> kStrips = {{
    {277, 6, 14, 15},  // record navigation: first, 10 back, previous, next, 10 on, last
    {281, 6, 17, 17},  // vertical moves: top, up 10, up, down, down 10, bottom
    {342, 6, 10, 15},  // preview pages: first, 10 back, previous, next, 10 on, last
}};

// Far above any shipped picture (the largest is under a kilobyte).
constexpr int64_t kMostButtonBitmapBytes = 1 << 20;
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;
constexpr int kGlyphSize = 16;

enum class FaceState { kNormal, kSelected, kDisabled };

struct Picture {
  int glyph = 0;  // the normal id whose glyph it shows; 0 for the blank fallback face
  FaceState state = FaceState::kNormal;
};

// The fallback id is tested first. Rows are then scanned in order and the first matching column
// wins, so a shared id draws the glyph of the earliest row's normal id.
std::optional<Picture> PictureFor(int id) {
  if (id == kFallbackButtonBitmap) return Picture{0, FaceState::kNormal};
  for (const ButtonBitmapSet& set : kButtonSets) {
    if (id == set.normal) return Picture{set.normal, FaceState::kNormal};
    if (id == set.selected) return Picture{set.normal, FaceState::kSelected};
    if (id == set.disabled) return Picture{set.normal, FaceState::kDisabled};
  }
  return std::nullopt;
}

// A button face with a raised (or, pressed, sunken) edge.
void DrawFace(QPainter& painter, bool sunken) {
  const QRect area(0, 0, kButtonWidth, kButtonHeight);
  painter.fillRect(area, QColor(212, 208, 200));
  // The last pixel column and row: 23 and 21.
  const int r = kButtonWidth - 1;
  const int b = kButtonHeight - 1;
  QColor light = sunken ? QColor(64, 64, 64) : Qt::white;
  QColor dark = sunken ? Qt::white : QColor(64, 64, 64);
  const QColor mid(128, 128, 128);
  painter.setPen(light);
  painter.drawLine(0, 0, r - 1, 0);
  painter.drawLine(0, 0, 0, b - 1);
  painter.setPen(dark);
  // Dark edges run the full length and are drawn after the light ones, so the corners at (r,0) and
  // (0,b) take the dark colour.
  painter.drawLine(0, b, r, b);
  painter.drawLine(r, 0, r, b);
  painter.setPen(mid);
  // A sunken face puts the grey inner line along the top and left; a raised face puts it along the
  // bottom and right.
  if (sunken) {
    painter.drawLine(1, 1, r - 2, 1);
    painter.drawLine(1, 1, 1, b - 2);
  } else {
    painter.drawLine(1, b - 1, r - 1, b - 1);
    painter.drawLine(r - 1, 1, r - 1, b - 1);
  }
}

QImage GlyphImage(int glyph) {
  QImage image(kGlyphSize, kGlyphSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawButtonGlyph(painter, glyph);
  return image;
}

// The glyph's shape in one colour.
QImage Tinted(const QImage& glyph, const QColor& color) {
  QImage tinted = glyph;
  QPainter painter(&tinted);
  // SourceIn keeps the glyph's alpha and replaces only its colour, so antialiased edges stay soft.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(tinted.rect(), color);
  return tinted;
}

QImage DrawButton(const Picture& picture) {
  // An opaque format is enough because the face fills every pixel.
  QImage image(kButtonWidth, kButtonHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawFace(painter, picture.state == FaceState::kSelected);
  // The fallback id (glyph 0) gives a blank raised face.
  if (picture.glyph == 0) return image;
  QImage glyph = GlyphImage(picture.glyph);
  // Centres the 16-pixel glyph: (24-16)/2 = 4 across and (22-16)/2 = 3 down.
  const QPoint at((kButtonWidth - kGlyphSize) / 2, (kButtonHeight - kGlyphSize) / 2);
  switch (picture.state) {
    case FaceState::kNormal:
      painter.drawImage(at, glyph);
      break;
    case FaceState::kSelected:
      // Shifted by one pixel to match the sunken face.
      painter.drawImage(at + QPoint(1, 1), glyph);
      break;
    case FaceState::kDisabled:
      // Etched: a white copy one pixel down and right under a grey one.
      painter.drawImage(at + QPoint(1, 1), Tinted(glyph, Qt::white));
      painter.drawImage(at, Tinted(glyph, QColor(128, 128, 128)));
      break;
  }
  return image;
}

QImage DrawStrip(const StripBitmap& strip) {
  // One row of cells; the first strip, for example, is 6 x 14 = 84 by 15 pixels and transparent
  // where no glyph is drawn.
  QImage image(strip.count * strip.width, strip.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Small arrows stay crisp without antialiasing.
  for (int i = 0; i < strip.count; ++i) {
    painter.save();
    // Each cell draws at its own origin; save and restore undo the shift before the next cell.
    painter.translate(i * strip.width, 0);
    DrawStripGlyph(painter, strip.id, i, QSize(strip.width, strip.height));
    painter.restore();
  }
  return image;
}

}  // namespace

ButtonBitmapSet ButtonBitmapSetFor(int normal_id) {
  for (const ButtonBitmapSet& set : kButtonSets) {
    if (set.normal == normal_id) return set;
  }
  // An unknown id gets the blank fallback face in all three states.
  return {kFallbackButtonBitmap, kFallbackButtonBitmap, kFallbackButtonBitmap};
}

std::optional<StripBitmap> StripBitmapFor(int id) {
  for (const StripBitmap& strip : kStrips) {
    if (strip.id == id) return strip;
  }
  return std::nullopt;
}

std::vector<int> ShippedButtonBitmaps() {
  std::vector<int> ids;
  for (const ButtonBitmapSet& set : kButtonSets) {
    for (int id : {set.normal, set.selected, set.disabled}) {
      // Shared ids such as 283 and 284 are listed once, in first-seen order.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  // Appended after the sets without a duplicate check, followed by one id per strip.
  ids.push_back(kFallbackButtonBitmap);
  for (const StripBitmap& strip : kStrips) ids.push_back(strip.id);
  return ids;
}

std::string ButtonBitmapPath(int id) {
  std::string folder = util::ModuleDirectory();
  // An empty path makes LoadButtonBitmap skip the file and draw the picture.
  if (folder.empty()) return std::string();
  return folder + "/bin/bitmaps/" + std::to_string(id) + ".png";
}

QImage DrawButtonBitmap(int id) {
  // Strips are looked up before button sets, so an id in both tables would draw as a strip.
  if (std::optional<StripBitmap> strip = StripBitmapFor(id)) return DrawStrip(*strip);
  if (std::optional<Picture> picture = PictureFor(id)) return DrawButton(*picture);
  return QImage();
}

QImage LoadButtonBitmap(int id) {
  std::string path = ButtonBitmapPath(id);
  // Read by its bytes: the program's folder may have a name that is not UTF-8.
  std::vector<uint8_t> bytes;
  // A failed read, or data that QImage cannot decode, falls through to the drawn picture.
  if (!path.empty() && util::ReadWholeFile(path, kMostButtonBitmapBytes, &bytes)) {
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (!image.isNull()) return image;
  }
  return DrawButtonBitmap(id);
}

}  // namespace vellumora::controls
