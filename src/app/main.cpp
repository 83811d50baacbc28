#include <QApplication>

#include "app/MainApp.h"

int main(int argc, char** argv) {
  // The news page's web view shares the toolkit's GL contexts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vellumora"));
  vellumora::app::MainApp program;
  return program.InitInstance();
}
