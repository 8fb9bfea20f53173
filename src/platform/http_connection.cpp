#include "platform/http_connection.h"

#include "platform/http_request.h"

#include <QTcpSocket>

#include <algorithm>

namespace movelle::platform {
namespace {

// A request head larger than this is refused: no client of ours sends one.
constexpr std::size_t kMaxRequestHead = 16 * 1024;

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const std::vector<Mount>& mounts, const ServerLimits& limits,
                               std::uint16_t port, std::function<void(HttpConnection*)> closed)
    : socket_(socket), mounts_(mounts), limits_(limits), port_(port), closed_(std::move(closed)) {
  socket_->setParent(this);
  // Qt buffers what arrives without bound unless told; a head needs little.
  socket_->setReadBufferSize(static_cast<qint64>(kMaxRequestHead) + 1);
  connect(socket_, &QTcpSocket::readyRead, this, [this] { readHead(); });
  connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
    deadline_.start(limits_.stallTimeout);
    sendMore();
  });
  connect(socket_, &QTcpSocket::disconnected, this, [this] { finish(); });
  connect(socket_, &QTcpSocket::errorOccurred, this, [this] { drop(); });
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] { drop(); });
  // The head's time runs from the connection, not from its last byte: a client sending one byte
  // at a time gets no longer.
  deadline_.start(limits_.headTimeout);
}

HttpConnection::~HttpConnection() {
  socket_->disconnect(this);
  socket_->abort();
}

void HttpConnection::drop() {
  if (finished_) return;
  finish(); // first: aborting emits signals that come back here
  socket_->abort();
}

void HttpConnection::finish() {
  if (finished_) return;
  finished_ = true;
  deadline_.stop();
  // It may outlive its server until deleted: nothing of the socket reaches it any more.
  socket_->disconnect(this);
  if (closed_) closed_(this);
  deleteLater();
}

void HttpConnection::readHead() {
  if (answering_ || finished_) {
    socket_->skip(socket_->bytesAvailable()); // what follows the head is not read
    return;
  }
  const QByteArray arrived = socket_->read(static_cast<qint64>(kMaxRequestHead + 1 - head_.size()));
  head_.append(arrived.constData(), static_cast<std::size_t>(arrived.size()));
  if (const auto end = requestHeadEnd(head_)) {
    startAnswer(answerRequest(mounts_, std::string_view(head_).substr(0, *end), port_));
  } else if (head_.size() > kMaxRequestHead) {
    startAnswer(httpErrorAnswer(400));
  }
}

void HttpConnection::startAnswer(HttpAnswer answer) {
  answering_ = true;
  head_.clear();
  head_.shrink_to_fit();
  answer_ = std::move(answer);
  deadline_.start(limits_.stallTimeout);
  socket_->write(answer_.head.data(), static_cast<qint64>(answer_.head.size()));
  socket_->write(answer_.body.data(), static_cast<qint64>(answer_.body.size()));
  sendMore();
}

void HttpConnection::sendMore() {
  if (!answering_ || finished_) return;
  // Only a piece or two wait in the socket: the file is read as the client takes it.
  const auto chunk = static_cast<qint64>(std::max<std::size_t>(limits_.chunkBytes, 1));
  while (answer_.length > 0 && socket_->bytesToWrite() < chunk) {
    piece_.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(answer_.length, static_cast<std::uintmax_t>(chunk))));
    answer_.file.read(piece_.data(), static_cast<std::streamsize>(piece_.size()));
    const auto got = answer_.file.gcount();
    // The file shrank while being sent: the promised length cannot be kept.
    if (got <= 0) return drop();
    socket_->write(piece_.data(), got);
    answer_.length -= static_cast<std::uintmax_t>(got);
  }
  if (answer_.length == 0 && socket_->state() == QAbstractSocket::ConnectedState) {
    answer_.file.close();
    // Closes once the client has taken the rest; the stall deadline still runs meanwhile.
    socket_->disconnectFromHost();
  }
}

} // namespace movelle::platform
