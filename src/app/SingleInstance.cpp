#include "app/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace vellumora::app {
namespace {

constexpr const char* kInstanceName = "vqrsrun.map";
constexpr const char* kRaiseRequest = "raise\n";
constexpr const char* kRaisedAnswer = "raised\n";
constexpr int kAnswerTimeoutMs = 3000;

bool SomeoneAnswers(const QString& path) {
  QLocalSocket probe;
  probe.connectToServer(path);
  bool answered = probe.waitForConnected(1000);
  probe.abort();
  return answered;
}

}  // namespace

QString InstanceSocketPath() {
  QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
    return QDir(runtime).filePath(QString::fromLatin1(kInstanceName));
  }
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("%1-%2").arg(QString::fromLatin1(kInstanceName)).arg(getuid()));
}

bool HandOverToRunningInstance(int timeout_ms) {
  QLocalSocket socket;
  socket.connectToServer(InstanceSocketPath());
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(kRaiseRequest);
  if (!socket.waitForBytesWritten(timeout_ms)) return false;
  // The running instance answers once its window is up front; a socket that takes the request
  // but never answers is not a working instance.
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeout_ms)) return false;
  }
  return socket.readLine() == kRaisedAnswer;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() {
  if (server_ != nullptr) server_->close();
}

bool InstanceServer::IsListening() const { return server_ != nullptr && server_->isListening(); }

bool InstanceServer::Publish(QWidget* window) {
  window_ = window;
  if (IsListening()) return true;
  if (server_ == nullptr) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Answer);
  }
  // Asked before listening: a listen puts its socket in place of any file of that name.
  QString path = InstanceSocketPath();
  if (QFileInfo::exists(path)) {
    if (SomeoneAnswers(path)) return false;
    // A socket file without a listener: an instance that ended without cleaning up.
    QLocalServer::removeServer(path);
  }
  return server_->listen(path);
}

void InstanceServer::Answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { ReadRequests(socket); });
    ReadRequests(socket);  // what arrived with the connection
  }
}

void InstanceServer::ReadRequests(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    if (socket->readLine() != kRaiseRequest) continue;
    RestoreAndRaise(window_);
    socket->write(kRaisedAnswer);
    socket->flush();
  }
}

void RestoreAndRaise(QWidget* window) {
  if (window == nullptr) return;
  if (window->isMinimized()) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace vellumora::app
