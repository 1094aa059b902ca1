#include "platform/win/EscapeKey.h"

#include <utility>

#include "platform/win/Hook.h"

namespace win {
namespace {

Hook<EscapeKeyPoller> escapeKeyHook("Esc key poll", [] { return false; });

}  // namespace

bool PollEscapeKey() { return escapeKeyHook(); }

EscapeKeyPoller SetEscapeKeyPoller(EscapeKeyPoller poller) { return escapeKeyHook.Install(std::move(poller)); }

}  // namespace win
