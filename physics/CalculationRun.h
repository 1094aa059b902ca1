#pragma once
// One command at a time. A long calculation runs on the user-interface thread and lets the
// pending events through whenever it asks for Esc (and while it pauses), so the user's other
// clicks arrive in the middle of it. A CalculationRun marks a command that polls Esc for as long
// as it runs: the stop request belongs to it alone, and a command that the events of a running
// calculation would start inside it is refused.

#include <functional>
#include <string>

#include "platform/win/MessageBox.h"

// True while a calculation runs (a CalculationRun is open): Esc in a plot window then asks it to
// stop instead of closing the window, the windows that compute on timers wait, and the commands
// that change the line, the document or the results are refused.
extern bool CalculationInProgress;

// What the user is told when a command would run inside a running calculation.
inline constexpr const char* kCalculationRunningText = "A calculation is running: press Esc to stop it first.";

class CalculationRun {
 public:
  // The outermost run clears the stop request (StopRequested) when it starts and again when it
  // ends, so an Esc stops only the command it was pressed in; a run opened inside it by the
  // command itself (a scan that calculates an area) shares its request. A run that an event let
  // through by the running calculation's Esc poll or pause would open is refused: the user is
  // told so (owner: the window the message belongs to) and nothing changes.
  explicit CalculationRun(win::HWND owner = nullptr);
  ~CalculationRun();
  CalculationRun(const CalculationRun&) = delete;
  CalculationRun& operator=(const CalculationRun&) = delete;

  bool Refused() const { return refused_; }
  // Whether the user asked the calculation to stop (Esc, a plot window's Esc, a Stop button).
  bool Stopped() const;

 private:
  bool outermost_ = false;
  bool refused_ = false;
};

// Whether an event handled now was let through by a running calculation (its Esc poll or pause):
// what it asks for would run inside that calculation.
bool IsInsideCalculation();

// Inside a running calculation (IsInsideCalculation): tells the user kCalculationRunningText and
// answers true; false otherwise.
bool RefuseInsideCalculation(win::HWND owner = nullptr);

// Runs the action once the running calculation has ended (at once without one): a notice that
// the line or the results changed, which the events of the calculation bring in, is carried out
// after it instead of in its middle.
void AfterCalculation(std::function<void()> action);

// Tells the user that a calculation ended on the user's stop request; the text says what the
// stop left out. Nothing when the stop was the program's end (EndRequested).
void TellCalculationStopped(win::HWND owner, const std::string& text);

// Closes every run and drops the actions that waited for it (tests).
void ResetCalculationRuns();
