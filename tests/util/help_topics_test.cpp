// Every help topic the program opens has its page in the program folder: a dialog whose help
// button names a page that was never written shows the user "not found" instead of help.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/ChildProcess.h"

namespace vellumora::util {
namespace {

// The topics named in the program's sources, such as "options/general.htm".
std::set<std::string> TopicsNamedInSources() {
  namespace fs = std::filesystem;
  const std::regex topic("\"([a-z_]+(/[a-z_]+)*\\.htm)\"");
  std::set<std::string> topics;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(testing::SourceDir()) / "src")) {
    const auto extension = entry.path().extension();
    if (extension != ".h" && extension != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), topic), end; it != end; ++it) {
      topics.insert((*it)[1].str());
    }
  }
  return topics;
}

TEST(HelpTopics, EveryTopicTheProgramOpensHasItsPage) {
  namespace fs = std::filesystem;
  const fs::path pages = fs::path(testing::ProgramDir()) / "help" / "htm";
  const std::set<std::string> topics = TopicsNamedInSources();
  ASSERT_GT(topics.size(), 10u);
  for (const std::string& topic : topics) {
    EXPECT_TRUE(fs::is_regular_file(pages / topic)) << "no help page for " << topic;
  }
}

}  // namespace
}  // namespace vellumora::util
