#include "platform/owl/TerminationRequests.h"

#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

std::size_t IndexOf(int signal) { return signal == SIGTERM ? 0 : signal == SIGINT ? 1 : 2; }

// The socket end the signal handler writes to; -1 while no object listens.
int& WriteEnd() {
  static int socket = -1;
  return socket;
}

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(WriteEnd(), &byte, 1);
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> request) : request_(std::move(request)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets_) != 0) return;
  WriteEnd() = sockets_[0];
  notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char byte = 0;
    if (::read(sockets_[1], &byte, 1) == 1) request_();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) ::sigaction(signal, &action, &previous_[IndexOf(signal)]);
}

TerminationRequests::~TerminationRequests() {
  if (!notifier_) return;
  for (int signal : kSignals) ::sigaction(signal, &previous_[IndexOf(signal)], nullptr);
  notifier_.reset();
  WriteEnd() = -1;
  ::close(sockets_[0]);
  ::close(sockets_[1]);
}
