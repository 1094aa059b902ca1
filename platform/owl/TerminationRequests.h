#pragma once
// A request to end the program from outside (SIGTERM, SIGINT, SIGHUP: the end of the desktop
// session, Ctrl+C in a terminal) handed to the event loop, which runs the request function (the
// application closes its main window as the user would, so that the question about unsaved
// changes comes and the settings are written). The signal handler only writes a byte into a
// socket that the event loop watches. The handlers are in place for the object's lifetime.

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

class TerminationRequests {
 public:
  explicit TerminationRequests(std::function<void()> request);
  ~TerminationRequests();
  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

 private:
  std::function<void()> request_;
  int sockets_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[3] {};
};
