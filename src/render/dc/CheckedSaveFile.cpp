#include "render/dc/CheckedSaveFile.h"

namespace vellumora::render {
namespace {

constexpr qsizetype kBufferBytes = 256 * 1024;

}  // namespace

CheckedSaveFile::CheckedSaveFile(const QString& path) : file_(path) {}

CheckedSaveFile::~CheckedSaveFile() { Cancel(); }

void CheckedSaveFile::Fail(const QString& reason) {
  if (error_.empty())
    error_ =
        "Cannot write the file " + file_.fileName().toStdString() + ": " + reason.toStdString();
}

bool CheckedSaveFile::Open() {
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Fail(file_.errorString());
    return false;
  }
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
  const char* at = buffer_.constData();
  qint64 left = buffer_.size();
  while (left > 0) {
    qint64 written = file_.write(at, left);
    if (written <= 0) {
      // A short write followed by nothing is a full disk or a size limit.
      Fail(file_.error() != QFileDevice::NoError ? file_.errorString()
                                                 : QStringLiteral("the disk is full"));
      buffer_.clear();
      return false;
    }
    at += written;
    left -= written;
  }
  buffer_.clear();
  return true;
}

bool CheckedSaveFile::Commit() {
  if (!Flush()) {
    Cancel();
    return false;
  }
  QIODevice::close();
  if (!file_.commit()) {
    Fail(file_.errorString());
    return false;
  }
  return true;
}

void CheckedSaveFile::Cancel() {
  buffer_.clear();
  if (isOpen()) QIODevice::close();
  if (file_.isOpen()) {
    file_.cancelWriting();
    file_.commit();  // with writing cancelled this only removes the temporary file
  }
}

}  // namespace vellumora::render
