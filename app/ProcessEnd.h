#pragma once
// Ending the process at once with an exit code, when a start-up failure leaves the program
// unusable: no teardown runs. Tests install a handler that records the code instead.

#include <functional>

// The exit code of an end asked for from the ray-tracing viewer ("Close ORSO++").
inline constexpr int kExitFromRayTraceViewer = -7;

void EndProcess(int exitCode);
// An empty handler restores the real end; returns the previous one.
std::function<void(int)> SetProcessEndHandler(std::function<void(int)> handler);
