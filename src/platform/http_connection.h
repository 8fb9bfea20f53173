// One client connection of the local web server: collects the request head, answers it once,
// streaming a file in pieces as fast as the client takes them, then closes. A connection whose
// head is not complete in time, or whose client stops taking bytes, is dropped.
#pragma once

#include "platform/local_http_server.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace movelle::platform {

class HttpConnection : public QObject {
public:
  // Takes `socket`; `closed` is called once, when the connection ends, before it deletes itself.
  HttpConnection(QTcpSocket* socket, const std::vector<Mount>& mounts, const ServerLimits& limits,
                 std::uint16_t port, std::function<void(HttpConnection*)> closed);
  ~HttpConnection() override;

  // Whether its request head arrived (it is being answered).
  bool answering() const { return answering_; }
  // Ends the connection at once.
  void drop();

private:
  void readHead();
  void startAnswer(HttpAnswer answer);
  void sendMore();
  void finish();

  QTcpSocket* socket_;
  const std::vector<Mount>& mounts_;
  const ServerLimits& limits_;
  std::uint16_t port_;
  std::function<void(HttpConnection*)> closed_;
  QTimer deadline_;
  std::string head_;
  HttpAnswer answer_;
  std::string piece_;
  bool answering_ = false;
  bool finished_ = false;
};

} // namespace movelle::platform
