#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bkgnd.h"
#include "util/ColorRef.h"

namespace vellumora::editors {

// What the background editor's controls hold.
struct BkgndForm {
  bool used = false;
  int32_t style = model::Bkgnd::kSolid;
  int32_t hatch = 0;
  util::ColorRef solid_color = 0;
  util::ColorRef hatch_color = 0;
  util::ColorRef fore_color = 0;
  util::ColorRef back_color = 0;
  std::string pattern;  // the chosen fixed pattern's name
  bool mirror = false;  // "Flip horz"
  bool flip = false;    // "Flip vert"
  std::string user_file;
  std::string ring;  // the border ring, counted from 1, as typed
  bool prefer_gap = false;
  friend bool operator==(const BkgndForm&, const BkgndForm&) = default;
};

// The style combo's items, in style order.
inline constexpr std::array<const char*, 4> kBkgndStyleNames = {"Colorful solid", "Colorful hatch",
                                                                "Fixed pattern", "User pattern"};

// The controls filled from a record; the ring shows counted from 1 (a negative one as 1).
BkgndForm ShowBkgnd(const model::Bkgnd& bkgnd);
std::string ShowRing(int16_t ring_limit);

// Which controls take input. Without "Use background" nothing but that box; with it the style,
// the ring and "Prefer border gap" (not over a Polygons border, whose one outline has no
// rings), and the controls of the chosen style.
struct BkgndEnabling {
  bool style = false;
  bool ring = false;
  bool solid = false;
  bool hatch = false;
  bool pattern = false;
  bool user = false;
  friend bool operator==(const BkgndEnabling&, const BkgndEnabling&) = default;
};
BkgndEnabling BkgndEnableRules(bool used, int32_t style, bool polygon_border);

// The fixed patterns the pattern folder offers: the names of its ".bmp" files without that
// ending, sorted, leaving out names that a record cannot hold whole.
std::vector<std::string> ListPatternNames();
// The pattern combo's items: the listed names, and the record's own name after them when the
// folder does not hold it (an empty one too), so that the combo shows what the record holds
// and a pattern that is missing here is not lost by opening the editor.
std::vector<std::string> PatternChoices(const std::vector<std::string>& listed,
                                        std::string_view stored);

}  // namespace vellumora::editors
