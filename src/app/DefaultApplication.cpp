#include "app/DefaultApplication.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <map>
#include <sstream>

#include "util/Win32File.h"

namespace vellumora::app {
namespace {

QStringList EnvList(const char* name, const char* fallback) {
  QString value = QString::fromLocal8Bit(qgetenv(name));
  if (value.isEmpty()) value = QString::fromLatin1(fallback);
  QStringList folders;
  for (const QString& folder : value.split(u':', Qt::SkipEmptyParts)) folders << folder;
  return folders;
}

QString EnvOrHome(const char* name, const char* below_home) {
  QString value = QString::fromLocal8Bit(qgetenv(name));
  if (!value.isEmpty()) return value;
  return QDir::home().filePath(QString::fromLatin1(below_home));
}

QString ConfigHome() { return EnvOrHome("XDG_CONFIG_HOME", ".config"); }
QString DataHome() { return EnvOrHome("XDG_DATA_HOME", ".local/share"); }
QStringList ConfigDirs() { return EnvList("XDG_CONFIG_DIRS", "/etc/xdg"); }
QStringList DataDirs() { return EnvList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"); }

// The "applications" folders, most important first.
QStringList ApplicationFolders() {
  QStringList folders{QDir(DataHome()).filePath("applications")};
  for (const QString& dir : DataDirs()) folders << QDir(dir).filePath("applications");
  return folders;
}

// Far beyond any desktop's lists, caches and entries.
constexpr int64_t kMaxDesktopFileBytes = int64_t{4} << 20;

// key=value lines of one [group] of a desktop-style file. The files lie in folders the
// environment names, so they are read only when regular (never waiting on a FIFO or a device)
// and of a bounded size; anything else counts as missing.
std::map<std::string, std::string> ReadGroup(const QString& file, const std::string& group) {
  std::map<std::string, std::string> values;
  std::vector<uint8_t> bytes;
  if (!util::ReadWholeFile(QFile::encodeName(file).toStdString(), kMaxDesktopFileBytes, &bytes))
    return values;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inside = line == "[" + group + "]";
      continue;
    }
    size_t equals = line.find('=');
    if (!inside || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string value = line.substr(equals + 1);
    size_t start = value.find_first_not_of(' ');
    values.emplace(key, start == std::string::npos ? std::string() : value.substr(start));
  }
  return values;
}

QStringList SplitIds(const std::string& list) {
  QStringList ids;
  for (const QString& id : QString::fromStdString(list).split(u';', Qt::SkipEmptyParts)) {
    ids << id.trimmed();
  }
  return ids;
}

// The desktop entry file of an application id; empty when it is not installed or hidden.
QString DesktopFileOf(const QString& id) {
  for (const QString& folder : ApplicationFolders()) {
    QString candidate = QDir(folder).filePath(id);
    if (!QFileInfo(candidate).isFile()) continue;
    auto entry = ReadGroup(candidate, "Desktop Entry");
    if (entry["Hidden"] == "true" || entry["Exec"].empty()) return {};
    return candidate;
  }
  return {};
}

// The mimeapps.list files in the order they are consulted.
QStringList MimeAppsLists() {
  QStringList lists{QDir(ConfigHome()).filePath("mimeapps.list")};
  for (const QString& dir : ConfigDirs()) lists << QDir(dir).filePath("mimeapps.list");
  for (const QString& folder : ApplicationFolders()) {
    lists << QDir(folder).filePath("mimeapps.list") << QDir(folder).filePath("defaults.list");
  }
  return lists;
}

QString ApplicationFor(const std::string& mime) {
  for (const QString& list : MimeAppsLists()) {
    for (const QString& id : SplitIds(ReadGroup(list, "Default Applications")[mime])) {
      QString file = DesktopFileOf(id);
      if (!file.isEmpty()) return file;
    }
  }
  for (const QString& list : MimeAppsLists()) {
    for (const QString& id : SplitIds(ReadGroup(list, "Added Associations")[mime])) {
      QString file = DesktopFileOf(id);
      if (!file.isEmpty()) return file;
    }
  }
  for (const QString& folder : ApplicationFolders()) {
    QString cache = QDir(folder).filePath("mimeinfo.cache");
    for (const QString& id : SplitIds(ReadGroup(cache, "MIME Cache")[mime])) {
      QString file = DesktopFileOf(id);
      if (!file.isEmpty()) return file;
    }
  }
  return {};
}

// The Exec value's string escapes (\s, \n, \t, \r, \\) undone.
std::string UnescapeValue(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += '\\';
        out += next;
        break;
    }
  }
  return out;
}

// Starts the program (looked up on PATH) with its arguments as bytes: a file name that is not
// UTF-8 would not survive QProcess, which takes text. Detached: a child in between starts it
// and ends at once, so it outlives this program and is never waited for. True once it runs; a
// pipe that closes on exec says so, or carries the error.
bool StartDetached(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t middle = ::fork();
  if (middle == 0) {
    // Only calls a signal handler may make from here on: this program has other threads.
    ::setsid();
    const pid_t started = ::fork();
    if (started != 0) ::_exit(started < 0 ? 1 : 0);
    ::close(report[0]);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execvp(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  bool ended = false;
  if (middle > 0) {
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = ended ? ::read(report[0], &error, sizeof error) : 0;
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return ended && got == 0;
}

}  // namespace

std::vector<std::string> ExpandExecLine(const std::string& exec, const std::string& path,
                                        const std::string& desktop_file) {
  std::string text = UnescapeValue(exec);
  // Made from the path's bytes, which a name that is not UTF-8 keeps only this way; escaped as
  // Qt escapes a file URL.
  const std::string url = "file://" + QByteArray(path.data(), static_cast<qsizetype>(path.size()))
                                          .toPercentEncoding("/!$&'()*+,;=:@[]")
                                          .toStdString();
  std::vector<std::string> args;
  bool file_placed = false;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    std::string arg;
    bool quoted = text[i] == '"';
    bool keep = true;  // a lone %i, %d... drops the argument
    if (quoted) {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < text.size()) c = text[i++];
        arg += c;
      }
      if (!closed) return {};
    } else {
      std::string raw;
      while (i < text.size() && text[i] != ' ') raw += text[i++];
      std::string expanded;
      for (size_t k = 0; k < raw.size(); ++k) {
        if (raw[k] != '%' || k + 1 == raw.size()) {
          expanded += raw[k];
          continue;
        }
        char code = raw[++k];
        switch (code) {
          case 'f':
          case 'F':
            expanded += path;
            file_placed = true;
            break;
          case 'u':
          case 'U':
            expanded += url;
            file_placed = true;
            break;
          case 'k':
            expanded += desktop_file;
            break;
          case '%':
            expanded += '%';
            break;
          default:
            break;  // %i, %c, %d and the deprecated codes give nothing
        }
      }
      keep = !expanded.empty() || raw.empty();
      arg = expanded;
    }
    if (keep) args.push_back(arg);
  }
  if (args.empty()) return {};
  if (!file_placed) args.push_back(path);
  return args;
}

std::optional<std::vector<std::string>> DefaultApplicationCommand(const std::string& path) {
  QMimeDatabase database;
  QMimeType type =
      database.mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return std::nullopt;
  QStringList types{type.name()};
  types << type.allAncestors();
  for (const QString& name : types) {
    QString desktop = ApplicationFor(name.toStdString());
    if (desktop.isEmpty()) continue;
    std::vector<std::string> args =
        ExpandExecLine(ReadGroup(desktop, "Desktop Entry")["Exec"], path, desktop.toStdString());
    if (!args.empty()) return args;
  }
  return std::nullopt;
}

bool OpenWithDefaultApplication(const std::string& path) {
  std::optional<std::vector<std::string>> command = DefaultApplicationCommand(path);
  return command && StartDetached(*command);
}

}  // namespace vellumora::app
