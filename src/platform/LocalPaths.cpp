/*
 * Uses QFile's decodeName and encodeName, so names pass both ways exactly as Qt decodes and
 * encodes them.
 */
#include "platform/LocalPaths.h"

#include <QByteArray>
#include <QFile>

namespace vellumora::platform {

QString PathText(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

}  // namespace vellumora::platform
