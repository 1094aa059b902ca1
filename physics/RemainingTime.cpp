#include "physics/RemainingTime.h"

#include <cstdio>

std::string RemainingTimeText(double seconds) {
  const long r = seconds > 0 ? static_cast<long>(seconds) : 0;
  char text[64];
  std::snprintf(text, sizeof text, "it remains %02ld:%02ld:%02ld", r / 3600, r % 3600 / 60, r % 60);
  return text;
}

std::string RemainingTimeText(int s, int N, double elapsed) {
  return RemainingTimeText(s > 0 ? (N - s + 1) * elapsed / s : 0.0);
}
