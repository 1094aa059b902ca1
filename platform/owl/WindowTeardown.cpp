#include "platform/owl/WindowTeardown.h"

#include <iostream>

namespace {

int teardownDepth = 0;

}  // namespace

WindowTeardown::WindowTeardown() { ++teardownDepth; }

WindowTeardown::~WindowTeardown() { --teardownDepth; }

bool IsTearingDownWindows() { return teardownDepth > 0; }

bool RefusedDuringTeardown(std::string_view caption) {
  if (!IsTearingDownWindows()) return false;
  std::cerr << "[" << caption << "] not shown: the windows are closing\n";
  return true;
}
