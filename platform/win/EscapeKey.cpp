/*
 * Passes each poll for Esc to an exchangeable poller and counts nested event runs, so that code
 * handling a key can ask whether a calculation is listening.
 */
#include "platform/win/EscapeKey.h"

#include <utility>

#include "platform/win/Hook.h"

namespace win {
namespace {

Hook<EscapeKeyPoller> escapeKeyHook("Esc key poll", [] { return false; });

int listeningDepth = 0;  // nested polls and pauses

}  // namespace

bool PollEscapeKey() { return escapeKeyHook(); }

EscapeKeyPoller SetEscapeKeyPoller(EscapeKeyPoller poller) { return escapeKeyHook.Install(std::move(poller)); }

void ListenForEscapeKeyDuring(const std::function<void()>& events) {
  // The destructor lowers the count even when events() throws.
  struct Listening {
    Listening() { ++listeningDepth; }
    ~Listening() { --listeningDepth; }
  } listening;
  events();
}

bool IsListeningForEscapeKey() { return listeningDepth > 0; }

}  // namespace win
