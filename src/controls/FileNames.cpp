/*
 * Turns paths and the program's "name|patterns||" filter strings into file names, extensions and
 * Qt name filters. SplitAt cuts text at one separator; QtPatterns turns one ";" pattern list into
 * Qt's blank-separated form; QtNameFilters pairs the "|" parts into "name (patterns)" entries.
 * AcceptedFileResult fills an accepted dialog result from a chosen path, using FileNameOf for its
 * last component.
 */
#include "controls/FileNames.h"

#include <vector>

#include "controls/FileDialogService.h"
#include "util/Paths.h"

namespace vellumora::controls {
namespace {

// Empty parts are kept, and there is always at least one part: "a||b" gives "a", "", "b", and
// empty text gives one empty part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

QString QtPatterns(std::string_view patterns) {
  QStringList list;
  for (std::string_view pattern : SplitAt(patterns, ';')) {
    QString text =
        QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size())).trimmed();
    // Blank entries, such as the one after a trailing ";", are dropped.
    if (text.isEmpty()) continue;
    // "*.*" becomes "*" so that it also matches names without a dot.
    list << (text == QStringLiteral("*.*") ? QStringLiteral("*") : text);
  }
  return list.join(QLatin1Char(' '));
}

}  // namespace

std::string FileNameOf(std::string_view path) {
  size_t last = path.find_last_of("\\/");
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string FileExtensionOf(std::string_view path) {
  std::string name = FileNameOf(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

QStringList QtNameFilters(std::string_view filter) {
  QStringList filters;
  std::vector<std::string_view> parts = SplitAt(filter, '|');
  // Part i is a name and part i+1 its patterns; an unpaired last part is ignored. For "single file
  // (*.vqs)|*.vqs|all file (*.*)|*.*||" the seven parts pair as (0,1) and (2,3), and the empty
  // pair (4,5) ends the loop.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    QString name =
        QString::fromUtf8(parts[i].data(), static_cast<qsizetype>(parts[i].size())).trimmed();
    QString patterns = QtPatterns(parts[i + 1]);
    // A pair with no usable pattern matches every file.
    if (patterns.isEmpty()) patterns = QStringLiteral("*");
    // Qt reads the patterns from the name's last parentheses, so a pattern list the name ends
    // with is replaced by the same patterns in Qt's form.
    qsizetype open = name.lastIndexOf(QLatin1Char('('));
    // Only a parenthesised tail with a "*" after its "(" counts as a pattern list, so a name such
    // as "file (draft)" keeps its parentheses.
    if (open >= 0 && name.endsWith(QLatin1Char(')')) && name.indexOf(QLatin1Char('*'), open) > 0) {
      name = name.left(open).trimmed();
    }
    // A pair without a name gives just "(patterns)".
    filters << (name.isEmpty() ? QStringLiteral("(") + patterns + QStringLiteral(")")
                               : name + QStringLiteral(" (") + patterns + QStringLiteral(")"));
  }
  return filters;
}

FileDialogResult AcceptedFileResult(const std::string& path) {
  FileDialogResult result;
  result.accepted = true;
  result.path = path;
  result.folder = util::FolderOfPath(path);
  result.file_name = FileNameOf(path);
  return result;
}

}  // namespace vellumora::controls
