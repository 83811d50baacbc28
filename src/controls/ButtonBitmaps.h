#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace vellumora::controls {

// The pictures of the program's bitmap buttons and button strips. They are drawn by our own
// code: a generator writes them into the program folder at build time (bin/bitmaps/<id>.png),
// and the program draws one itself when its file is missing.

// The three pictures of a bitmap button, by their ids: normal, pressed (selected) and
// disabled. A button has no focus picture.
struct ButtonBitmapSet {
  int normal = 0;
  int selected = 0;
  int disabled = 0;
  friend bool operator==(const ButtonBitmapSet&, const ButtonBitmapSet&) = default;
};

// The picture shown for any id the table does not know, in all three states.
inline constexpr int kFallbackButtonBitmap = 249;

// The set of a normal id; an unknown id gives 249 for all three.
ButtonBitmapSet ButtonBitmapSetFor(int normal_id);

// A strip of equal images side by side, cut apart by the button strips.
struct StripBitmap {
  int id = 0;
  int count = 0;
  int width = 0;  // of one image
  int height = 0;
};
std::optional<StripBitmap> StripBitmapFor(int id);

// Every picture the program ships: the three of every button set and the strips.
std::vector<int> ShippedButtonBitmaps();

// <program folder>/bin/bitmaps/<id>.png (empty when the program folder is unknown).
std::string ButtonBitmapPath(int id);

// Draws the picture of a shipped id (null for any other id).
QImage DrawButtonBitmap(int id);
// The shipped file; when it is missing or unreadable, the picture drawn here; null for an id
// that is not shipped.
QImage LoadButtonBitmap(int id);

}  // namespace vellumora::controls
