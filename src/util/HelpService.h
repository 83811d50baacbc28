#pragma once

#include <string>

namespace vellumora::util {

// Shows one topic page of the help, such as "property/basic/align.htm".
class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void ShowTopic(const std::string& topic) = 0;
};

// Opens the topic through the given help (nothing without one); callers use no result.
inline void ShowHelpTopic(HelpService* help, const std::string& topic) {
  if (help != nullptr) help->ShowTopic(topic);
}

}  // namespace vellumora::util
