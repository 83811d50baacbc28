#pragma once

namespace vellumora::pages {

// The pages of the main sheet, in their order on the sheet.
enum class PageKind : int { kSingle = 0, kMultiple = 1, kFormat = 2, kNews = 3 };

}  // namespace vellumora::pages
