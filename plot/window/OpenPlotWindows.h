#pragma once
// Plot windows opened without a parent (top-level plots of dialogs and commands) are kept
// here: each new one frees the windows the user has closed meanwhile; the rest go at the end.

#include <memory>
#include <string>

class TGraph;

// Takes the window, creates and shows it in front of the other windows; returns it.
TGraph& KeepPlotWindow(std::unique_ptr<TGraph> window);
// The window kept last; null when none is.
TGraph* NewestPlotWindow();
// The windows kept and still open.
int OpenPlotWindowCount();
// The open window kept last with that caption; null when none is.
TGraph* FindPlotWindow(const std::string& caption);
// Closes the window when it is still kept (one the user closed and a later window freed is
// left alone); a null window is none.
void ClosePlotWindow(const TGraph* window);
// Frees every kept window (shutdown, tests).
void CloseOpenPlotWindows();
