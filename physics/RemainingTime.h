#pragma once
// The remaining time of a long calculation as its progress windows show it.

#include <string>

// "it remains hh:mm:ss" for the seconds (truncated to whole seconds).
std::string RemainingTimeText(double seconds);
// The same after step s of N steps that took `elapsed` seconds [s] (00:00:00 before the first).
std::string RemainingTimeText(int s, int N, double elapsed);
