// Writes the pictures of the program's bitmap buttons and button strips into a folder
// (<program folder>/bin/bitmaps at build time), one PNG per picture id.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "controls/ButtonBitmaps.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // Drawing needs fonts but no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  for (int id : vellumora::controls::ShippedButtonBitmaps()) {
    QImage picture = vellumora::controls::DrawButtonBitmap(id);
    QString path = folder.filePath(QString::number(id) + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
