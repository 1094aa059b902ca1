#pragma once
// How the optimum-target search was started and what it found, read by the charge-state search
// and by the batch run.

// 0 interactive (menu command), 1 batch, 4 the third step of the charge-state optimisation (the
// search started again by itself), 5 the end of a batch call (back to 0 before it returns).
enum OptimumTargetModes {
  kOptimumTargetInteractive = 0,
  kOptimumTargetBatch = 1,
  kOptimumTargetThirdStep = 4,
  kOptimumTargetBatchEnd = 5,
};
extern int OptimumTargetMode;
// The target thickness at the last optimum, in mg/cm2 along the beam (thickness unit 3).
extern double OptimumTargetThickness;
// 1: the charge-state steps follow the scan; -777 while the nucleus dialog runs with a kept
// value (the steps are not offered); 0 otherwise.
extern int ChargeStateStepFlag;

void ResetSearchState();
