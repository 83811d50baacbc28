/*
 * Collects what a writer sends in a buffer and hands it to the replacing file in chunks of at
 * least 256 KiB, then once more at Commit. Once a write has failed, nothing more is handed on. The
 * first error is the only message kept, and writeData, Flush and Commit all refuse after it. The
 * destructor cancels, so anything not committed is discarded.
 */
#include "render/dc/CheckedSaveFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace vellumora::render {
namespace {

constexpr qsizetype kBufferBytes = 256 * 1024;

}  // namespace

CheckedSaveFile::CheckedSaveFile(std::string path) : path_(std::move(path)), file_(path_) {}

CheckedSaveFile::~CheckedSaveFile() { Cancel(); }

void CheckedSaveFile::Fail(const std::string& reason) {
  // Only the first reason is kept, so a later failure cannot hide its cause.
  if (error_.empty()) error_ = "Cannot write the file " + path_ + ": " + reason;
}

bool CheckedSaveFile::Open() {
  if (!file_.Begin()) {
    Fail(file_.Error());
    return false;
  }
  temporary_ = file_.File().Name().c_str();
  return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedSaveFile::readData(char*, qint64) { return -1; }

qint64 CheckedSaveFile::writeData(const char* data, qint64 size) {
  if (Failed()) return -1;
  buffer_.append(data, size);
  if (buffer_.size() >= kBufferBytes && !Flush()) return -1;
  return size;
}

bool CheckedSaveFile::Flush() {
  if (Failed()) return false;
  errno = 0;
  const bool written =
      file_.File().Write(buffer_.constData(), static_cast<int32_t>(buffer_.size()));
  // The buffer is emptied even when the write fails; after a failure nothing more is written
  // anyway.
  buffer_.clear();
  if (!written) {
    // A short write followed by nothing is a full disk or a size limit.
    Fail(errno != 0 ? std::strerror(errno) : "the disk is full");
    return false;
  }
  return true;
}

bool CheckedSaveFile::Commit() {
  if (!Flush()) {
    Cancel();
    return false;
  }
  QIODevice::close();
  const bool committed = file_.Commit();
  temporary_.clear();
  if (!committed) {
    Fail(file_.Error());
    return false;
  }
  return true;
}

void CheckedSaveFile::Cancel() {
  buffer_.clear();
  if (isOpen()) QIODevice::close();
  file_.Abandon();
  temporary_.clear();
}

}  // namespace vellumora::render
