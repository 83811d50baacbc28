#pragma once

#include <QByteArray>
#include <QIODevice>
#include <string>

#include "util/ReplacingFile.h"

namespace vellumora::render {

// A write-only device over a file that is written beside its target and renamed over it only
// when every byte reached the disk. Writers that ignore short writes (QPdfWriter does) still
// cannot produce a truncated file: the first failed or short write is remembered, and Commit()
// then refuses, leaving the old file as it was. The file is saved as every other save is: through
// a link into its target, and never over a FIFO, a device, a folder or a read-only file. The path
// stays bytes: the file written is the one named, whatever its name's encoding.
class CheckedSaveFile final : public QIODevice {
 public:
  explicit CheckedSaveFile(std::string path);
  ~CheckedSaveFile() override;  // an uncommitted file is discarded

  // Opens the temporary file; false (with Error()) when it cannot be created.
  bool Open();
  bool Failed() const { return !error_.empty(); }
  // The temporary file being written, from Open until Commit or Cancel; "" otherwise.
  const std::string& TemporaryPath() const { return temporary_; }
  const std::string& Error() const { return error_; }
  // Writes what is buffered and renames the file over the target.
  bool Commit();
  void Cancel();

 protected:
  qint64 readData(char* data, qint64 max_size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool Flush();
  void Fail(const std::string& reason);

  std::string path_;
  std::string temporary_;
  util::ReplacingFile file_;
  QByteArray buffer_;
  std::string error_;
};

}  // namespace vellumora::render
