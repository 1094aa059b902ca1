#include "app/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void EndProcess(int exitCode) {
  if (Handler()) {
    Handler()(exitCode);
    return;
  }
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

std::function<void(int)> SetProcessEndHandler(std::function<void(int)> handler) {
  std::function<void(int)> previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}
