#pragma once

#include <string_view>

namespace vellumora::pages {

class MainPage;

// What a project page asks of the main sheet that holds it.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Preview and Print follow whether the page has a project; the title shows its path.
  virtual void UpdateButtons(MainPage& page) = 0;
  // "Vellumora", then " - " and the path when there is one.
  virtual void SetTitle(std::string_view path) = 0;
};

}  // namespace vellumora::pages
