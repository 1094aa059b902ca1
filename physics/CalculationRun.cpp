#include "physics/CalculationRun.h"

#include "physics/EscapeKeyCheck.h"
#include "platform/win/EscapeKey.h"

bool CalculationInProgress = false;

namespace {

int openCalculationRuns = 0;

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
}

bool CalculationRun::Stopped() const { return !refused_ && StopRequested; }

bool IsInsideCalculation() { return CalculationInProgress && win::IsListeningForEscapeKey(); }

bool RefuseInsideCalculation(win::HWND owner) {
  if (!IsInsideCalculation()) return false;
  win::MessageBox(owner, kCalculationRunningText, "\"ORSO++\" -  Attention!", win::MB_OK | win::MB_ICONINFORMATION);
  return true;
}

void TellCalculationStopped(win::HWND owner, const std::string& text) {
  win::MessageBox(owner, text, "Stopped", win::MB_OK | win::MB_ICONINFORMATION);
}

void ResetCalculationRuns() {
  openCalculationRuns = 0;
  CalculationInProgress = false;
}
