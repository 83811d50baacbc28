#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace vellumora::app {

// One instance per user: the running program listens on a local socket named "vqrsrun.map"
// in a folder only the user can enter; a second start connects to it, asks it to bring its
// window to the front and ends.

// The socket's path: in the user's runtime folder (XDG_RUNTIME_DIR) when that is the user's own
// and closed to others, else in a folder of the user's own below the temporary folder, made
// with mode 0700 (a folder of that name that another user owns, or that others may enter, is
// refused). Empty when neither can be had; why goes into error.
QString InstanceSocketPath(QString* error = nullptr);

// Start-up: asks a running instance to restore and raise its window. True when one answered
// (this process then ends), also one that is still starting; false when none runs, also when a
// dead instance left its socket.
bool HandOverToRunningInstance(int timeout_ms = 3000);

// The running side, published as soon as start-up knows no other instance runs and kept for
// the life of the process.
class InstanceServer : public QObject {
  Q_OBJECT

 public:
  enum class PublishResult { kListening, kAnotherRuns, kFailed };

  explicit InstanceServer(QObject* parent = nullptr);
  ~InstanceServer() override;

  // Listens for later starts. A socket left by an instance that died is replaced; one that
  // answers belongs to a live instance and is left alone (kAnotherRuns). kFailed: no socket
  // (ErrorText says why); the program then runs without being found.
  PublishResult Publish();
  bool IsListening() const;
  QString ErrorText() const { return error_; }

  // The window to raise when a later start asks; until there is one, a later start is told
  // that this instance is still starting.
  void SetWindow(QWidget* window);

 private:
  void Answer();
  // Answers each complete request line; a client that sends a request's worth of bytes without
  // a line end is dropped, so nothing it sends is held.
  void ReadRequests(QLocalSocket* socket);

  QLocalServer* server_ = nullptr;
  QPointer<QWidget> window_;
  QString error_;
};

// Restores a minimised window and brings it to the front.
void RestoreAndRaise(QWidget* window);

}  // namespace vellumora::app
