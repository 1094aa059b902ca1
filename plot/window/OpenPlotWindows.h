#pragma once
// Plot windows opened without a parent (top-level plots of dialogs and commands) are kept
// here: each new one frees the windows the user has closed meanwhile; the rest go at the end.

#include <cstdint>
#include <memory>
#include <string>

class TGraph;

// A kept window as an opener that closes it later holds it: the window and the number it was
// kept under, which no other window is given. A window the user closed is freed when the next
// one is kept, and a new window may then stand at its address: the number tells them apart.
struct PlotWindowHandle {
  TGraph* window = nullptr;
  std::uint64_t serial = 0;
  explicit operator bool() const { return window != nullptr; }
};

// Takes the window, creates and shows it in front of the other windows; returns it.
TGraph& KeepPlotWindow(std::unique_ptr<TGraph> window);
// The handle of a kept window (an empty one for a window not kept).
PlotWindowHandle HandleOfPlotWindow(const TGraph& window);
// The handle's window while it is kept and open; null when the user closed it (or it was never
// opened).
TGraph* OpenWindowOf(const PlotWindowHandle& handle);
// The window kept last; null when none is.
TGraph* NewestPlotWindow();
// The windows kept and still open.
int OpenPlotWindowCount();
// The open window kept last with that caption; null when none is.
TGraph* FindPlotWindow(const std::string& caption);
// Closes the window when it is still kept and open (one the user closed and a later window
// freed is left alone); an empty handle is none.
void ClosePlotWindow(const PlotWindowHandle& handle);
// Frees every kept window (shutdown, tests).
void CloseOpenPlotWindows();
