#include "app/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <cerrno>
#include <cstring>

namespace vellumora::app {
namespace {

constexpr const char* kInstanceName = "vqrsrun.map";
constexpr const char* kRaiseRequest = "raise\n";
constexpr const char* kRaisedAnswer = "raised\n";
constexpr const char* kStartingAnswer = "starting\n";
// A request is one short line. Whatever a client sends beyond this without a line end is never
// held: its connection is dropped.
constexpr qint64 kMaxRequestBytes = 256;

bool SomeoneAnswers(const QString& path) {
  QLocalSocket probe;
  probe.connectToServer(path);
  bool answered = probe.waitForConnected(1000);
  probe.abort();
  return answered;
}

// A folder this user owns that nobody else may enter (not a link to one).
bool IsPrivateFolder(const QString& folder, QString* why) {
  struct stat info {};
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) {
    if (why != nullptr)
      *why = folder + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
    if (why != nullptr) {
      *why = folder + QStringLiteral(": not a folder of this user's own, closed to others");
    }
    return false;
  }
  return true;
}

// <temporary folder>/vellumora-run-<uid>, made 0700 when missing.
QString OwnFolder(QString* why) {
  QString folder =
      QDir(QDir::tempPath()).filePath(QStringLiteral("vellumora-run-%1").arg(::getuid()));
  if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
    if (why != nullptr)
      *why = folder + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(errno));
    return QString();
  }
  return IsPrivateFolder(folder, why) ? folder : QString();
}

}  // namespace

QString InstanceSocketPath(QString* error) {
  QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  QString folder;
  if (!runtime.isEmpty() && IsPrivateFolder(runtime, nullptr)) {
    folder = runtime;
  } else {
    folder = OwnFolder(error);
  }
  if (folder.isEmpty()) return QString();
  return QDir(folder).filePath(QString::fromLatin1(kInstanceName));
}

bool HandOverToRunningInstance(int timeout_ms) {
  QString path = InstanceSocketPath();
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(kRaiseRequest);
  if (!socket.waitForBytesWritten(timeout_ms)) return false;
  // The running instance answers once its window is up front, or that it is still starting (its
  // window will open in front); a socket that takes the request but never answers is not a
  // working instance.
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeout_ms)) return false;
  }
  QByteArray answer = socket.readLine();
  return answer == kRaisedAnswer || answer == kStartingAnswer;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() {
  if (server_ != nullptr) server_->close();
}

bool InstanceServer::IsListening() const { return server_ != nullptr && server_->isListening(); }

InstanceServer::PublishResult InstanceServer::Publish() {
  if (IsListening()) return PublishResult::kListening;
  error_.clear();
  QString path = InstanceSocketPath(&error_);
  if (path.isEmpty()) return PublishResult::kFailed;
  if (server_ == nullptr) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Answer);
  }
  // Asked before listening: a listen puts its socket in place of any file of that name.
  if (QFileInfo::exists(path)) {
    if (SomeoneAnswers(path)) return PublishResult::kAnotherRuns;
    // A socket file without a listener: an instance that ended without cleaning up.
    QLocalServer::removeServer(path);
  }
  if (!server_->listen(path)) {
    error_ = path + QStringLiteral(": ") + server_->errorString();
    return PublishResult::kFailed;
  }
  return PublishResult::kListening;
}

void InstanceServer::SetWindow(QWidget* window) { window_ = window; }

void InstanceServer::Answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    socket->setReadBufferSize(kMaxRequestBytes);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { ReadRequests(socket); });
    ReadRequests(socket);  // what arrived with the connection
  }
}

void InstanceServer::ReadRequests(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    if (socket->readLine() != kRaiseRequest) continue;
    if (window_ != nullptr && window_->isVisible()) {
      RestoreAndRaise(window_);
      socket->write(kRaisedAnswer);
    } else {
      socket->write(kStartingAnswer);
    }
    socket->flush();
  }
  if (socket->bytesAvailable() >= kMaxRequestBytes) socket->abort();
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
