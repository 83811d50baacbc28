#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vellumora::controls {

// A stored text while an edit shows it. Files keep texts as bytes (CR LF line ends, and
// Windows-1252 in files of the Windows program); an edit shows them decoded with "\n" line ends.
// As long as the shown text is what loading showed, the stored bytes come back unchanged, so an
// untouched text compares equal and saves byte for byte; only an edited text becomes UTF-8.
class StoredText {
 public:
  StoredText() = default;
  explicit StoredText(std::string_view bytes) { Load(bytes); }

  void Load(std::string_view bytes);

  const std::string& Bytes() const { return bytes_; }
  // What an edit shows for the stored bytes.
  const QString& Shown() const { return shown_; }

  // The bytes to store for what an edit shows now: the stored bytes when it is still what
  // loading showed, otherwise the shown text in UTF-8 with "\n" line ends.
  std::string BytesFor(const QString& shown) const;
  bool IsEdited(const QString& shown) const { return shown != shown_; }

  // How an edit shows any stored text.
  static QString Show(std::string_view bytes);

 private:
  std::string bytes_;
  QString shown_;
};

}  // namespace vellumora::controls
