#pragma once
// The fission calculators of the program and the snapshots of their last run: one pair for
// Coulomb fission, one for fusion-fission and one per abrasion-fission region, made at
// start-up (the snapshots; each calculator slot stays empty until its first use) and freed at
// shutdown.

#include <array>
#include <memory>

#include "models/AF_FissileNucleus.h"
#include "models/FissionCS.h"
#include "models/FissionCompare.h"

struct FissionRun {
  std::unique_ptr<FissionCompare> snapshot;
  std::unique_ptr<FissionCS> calculator;
};

struct FissionRunObjects {
  FissionRun coulombFission;                                            // mechanism 3
  FissionRun fusionFission;                                             // mechanism 2
  std::array<FissionRun, kAbrasionFissionRegionCount> abrasionFission;  // mechanisms 4 to 6
};

extern FissionRunObjects FissionRuns;

// Makes the five snapshots (the calculators stay empty).
void CreateFissionComparisonTables();
// Frees every snapshot and calculator (also the reset of tests).
void ReleaseFissionComparisonTables();
// Frees the five calculators, keeping the snapshots: each is made again when a cross section
// of its mechanism is asked for.
void ReleaseFissionCalculators();
// The pair of a production mechanism (2 fusion-fission, 3 Coulomb fission, 4 to 6
// abrasion-fission in the low, middle and high excitation region); null for other mechanisms.
FissionRun* FissionRunOfMechanism(int mechanism);
