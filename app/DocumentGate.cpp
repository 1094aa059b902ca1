#include "app/DocumentGate.h"

#include "app/CommandIds.h"
#include "documents/commands/RecentFileList.h"
#include "montecarlo/MonteCarloRecords.h"
#include "physics/CalculationRun.h"
#include "separator/RFOptimisation.h"

bool ReplacesTheLine(int commandId) {
  if (commandId >= kRecentFileFirstCommand && commandId < kRecentFileFirstCommand + kRecentFilesMostEntries)
    return true;
  switch (commandId) {
    case kCmSpectrometerDesign:
    case kCmFileOpen:
    case kCmAppendBlocks:
    case kCmLoadConfiguration:
    case kCmReverseTurnAround:
    case kCmReverseBackwards:
    case kCmImportTransport: return true;
    default: return false;
  }
}

std::string DocumentReplacementRefusal() {
  if (const std::string refusal = ProgramEndRefusal(); !refusal.empty()) return refusal;
  if (MCDialogChoices.open) return "The Monte Carlo dialog works on the line as it is: close it first.";
  if (RFOptimisationRunning()) return "The RF separator optimisation works on the line as it is: let it end first.";
  return {};
}

std::string ProgramEndRefusal() { return CalculationInProgress ? kCalculationRunningText : std::string(); }
