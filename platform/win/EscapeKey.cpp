#include "platform/win/EscapeKey.h"

#include <utility>

namespace win {
namespace {

EscapeKeyPoller& CurrentPoller() {
  static EscapeKeyPoller poller = [] { return false; };
  return poller;
}

int listeningDepth = 0;  // nested polls and pauses

}  // namespace

bool PollEscapeKey() { return CurrentPoller()(); }

EscapeKeyPoller SetEscapeKeyPoller(EscapeKeyPoller poller) {
  if (!poller) poller = [] { return false; };
  return std::exchange(CurrentPoller(), std::move(poller));
}

void ListenForEscapeKeyDuring(const std::function<void()>& events) {
  struct Listening {
    Listening() { ++listeningDepth; }
    ~Listening() { --listeningDepth; }
  } listening;
  events();
}

bool IsListeningForEscapeKey() { return listeningDepth > 0; }

}  // namespace win
