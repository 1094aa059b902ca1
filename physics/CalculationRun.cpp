#include "physics/CalculationRun.h"

#include <utility>
#include <vector>

#include "physics/EscapeKeyCheck.h"
#include "platform/win/EscapeKey.h"

bool CalculationInProgress = false;

namespace {

int openCalculationRuns = 0;
std::vector<std::function<void()>> actionsAfterCalculation;

}  // namespace

CalculationRun::CalculationRun(win::HWND owner) {
  if (RefuseInsideCalculation(owner)) {
    refused_ = true;
    return;
  }
  outermost_ = openCalculationRuns == 0;
  ++openCalculationRuns;
  if (!outermost_) return;
  StopRequested = false;
  CalculationInProgress = true;
}

CalculationRun::~CalculationRun() {
  if (refused_) return;
  --openCalculationRuns;
  if (!outermost_) return;
  StopRequested = false;
  CalculationInProgress = false;
  // An action may start a calculation of its own: the list is taken first.
  const std::vector<std::function<void()>> waiting = std::exchange(actionsAfterCalculation, {});
  for (const std::function<void()>& action : waiting) action();
}

bool CalculationRun::Stopped() const { return !refused_ && StopRequested; }

bool IsInsideCalculation() { return CalculationInProgress && win::IsListeningForEscapeKey(); }

bool RefuseInsideCalculation(win::HWND owner) {
  if (!IsInsideCalculation()) return false;
  win::MessageBox(owner, kCalculationRunningText, "\"ORSO++\" -  Attention!", win::MB_OK | win::MB_ICONINFORMATION);
  return true;
}

void AfterCalculation(std::function<void()> action) {
  if (CalculationInProgress)
    actionsAfterCalculation.push_back(std::move(action));
  else
    action();
}

void TellCalculationStopped(win::HWND owner, const std::string& text) {
  if (EndRequested) return;
  win::MessageBox(owner, text, "Stopped", win::MB_OK | win::MB_ICONINFORMATION);
}

void ResetCalculationRuns() {
  openCalculationRuns = 0;
  CalculationInProgress = false;
  EndRequested = false;
  actionsAfterCalculation.clear();
}
