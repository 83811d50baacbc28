#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace vellumora::app {

// One instance per user: the running program listens on a local socket named "vqrsrun.map"
// in the user's runtime folder; a second start connects to it, asks it to bring its window to
// the front and ends.

// The socket's path: the user's runtime folder (XDG_RUNTIME_DIR), else the temporary folder
// with the user id in the name.
QString InstanceSocketPath();

// Start-up: asks a running instance to restore and raise its window. True when one answered
// (this process then ends); false when none runs, also when a dead instance left its socket.
bool HandOverToRunningInstance(int timeout_ms = 3000);

// The running side, published when the main window opens and kept for the life of the process.
class InstanceServer : public QObject {
  Q_OBJECT

 public:
  explicit InstanceServer(QObject* parent = nullptr);
  ~InstanceServer() override;

  // Listens for later starts and raises the window when one asks. A socket left by an instance
  // that died is replaced; one that answers belongs to a live instance and is left alone
  // (false: this process runs without being found).
  bool Publish(QWidget* window);
  bool IsListening() const;

 private:
  void Answer();
  void ReadRequests(QLocalSocket* socket);

  QLocalServer* server_ = nullptr;
  QPointer<QWidget> window_;
};

// Restores a minimised window and brings it to the front.
void RestoreAndRaise(QWidget* window);

}  // namespace vellumora::app
