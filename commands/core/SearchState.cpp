#include "commands/core/SearchState.h"

int OptimumTargetMode = kOptimumTargetInteractive;
double OptimumTargetThickness = 0.0;
int ChargeStateStepFlag = 0;

void ResetSearchState() {
  OptimumTargetMode = kOptimumTargetInteractive;
  OptimumTargetThickness = 0.0;
  ChargeStateStepFlag = 0;
}
