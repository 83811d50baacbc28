#include "tools/resaver/ResaveNames.h"

#include <sys/stat.h>

#include <string_view>
#include <utility>

#include "util/FixedText.h"

namespace vellumora::tools {
namespace {

// "sub/a.bmp" numbered 2 is "sub/a_2.bmp", its title cut so that the file name stays within
// the limit.
std::string NumberedName(const std::string& wanted, int64_t number) {
  const size_t slash = wanted.find_last_of('/');
  const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = wanted.find_last_of('.');
  if (dot == std::string::npos || dot < name_start) dot = wanted.size();
  const std::string tail = "_" + std::to_string(number) + wanted.substr(dot);
  const std::string_view title(wanted.data() + name_start, dot - name_start);
  const size_t room = tail.size() < ResaveNames::kMaxFileNameBytes
                          ? ResaveNames::kMaxFileNameBytes - tail.size()
                          : 0;
  return wanted.substr(0, name_start) +
         std::string(title.substr(0, util::Utf8CutLength(title, room))) + tail;
}

}  // namespace

ResaveNames::ResaveNames(std::string saving_folder) : saving_folder_(std::move(saving_folder)) {}

std::string ResaveNames::FreeName(const std::string& wanted) {
  if (!LandsOnOutput(wanted)) return wanted;
  // Every number below the remembered one is taken for good, so a name met many times costs
  // one look per file, not one per earlier file.
  int64_t& number = next_number_.try_emplace(wanted, 1).first->second;
  std::string name = NumberedName(wanted, number);
  while (Taken(name)) name = NumberedName(wanted, ++number);
  return name;
}

void ResaveNames::MarkWritten(const std::string& name) {
  written_.insert(name);
  // Where the save landed, through whatever links and letter case the folder has.
  struct stat info;
  if (::stat((saving_folder_ + "/" + name).c_str(), &info) == 0) {
    outputs_.emplace(info.st_dev, info.st_ino);
  }
}

bool ResaveNames::LandsOnOutput(const std::string& name) const {
  if (written_.contains(name)) return true;
  // A save follows links, so the file a name leads to is the one it would replace.
  struct stat info;
  return ::stat((saving_folder_ + "/" + name).c_str(), &info) == 0 &&
         outputs_.contains({info.st_dev, info.st_ino});
}

bool ResaveNames::Taken(const std::string& name) const {
  if (LandsOnOutput(name)) return true;
  // Whatever already stands there (a file, a folder, a link, even a broken one) keeps it: an
  // invented name replaces nothing.
  struct stat info;
  return ::lstat((saving_folder_ + "/" + name).c_str(), &info) == 0;
}

}  // namespace vellumora::tools
