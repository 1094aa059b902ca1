#include "models/FissionRunObjects.h"

FissionRunObjects FissionRuns;

void CreateFissionComparisonTables() {
  FissionRuns.coulombFission.snapshot = std::make_unique<FissionCompare>();
  FissionRuns.fusionFission.snapshot = std::make_unique<FissionCompare>();
  for (FissionRun& run : FissionRuns.abrasionFission)
    run.snapshot = std::make_unique<FissionCompare>();
}

void ReleaseFissionComparisonTables() { FissionRuns = {}; }

void ReleaseFissionCalculators() {
  FissionRuns.coulombFission.calculator.reset();
  FissionRuns.fusionFission.calculator.reset();
  for (FissionRun& run : FissionRuns.abrasionFission) run.calculator.reset();
}

FissionRun* FissionRunOfMechanism(int mechanism) {
  switch (mechanism) {
    case 2:
      return &FissionRuns.fusionFission;
    case 3:
      return &FissionRuns.coulombFission;
    case 4:
    case 5:
    case 6:
      return &FissionRuns.abrasionFission[static_cast<std::size_t>(mechanism - 4)];
    default:
      return nullptr;
  }
}
