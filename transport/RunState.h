#pragma once
// The run state of the rate calculations: the working records of the nucleus being calculated
// and the flags the drivers and the transport steps share. They belong to the one calculation
// under way; ResetTransportRunState restores a fresh start (tests, and the shell's reset).

#include <array>

#include "physics/EscapeKeyCheck.h"  // StopRequested
#include "transport/records/Ccalc.h"

// The working result record of the nucleus being calculated, and the copy kept between the
// abrasion-fission regions of one nucleus (both 14Si-28 in a fresh start).
extern Ccalc ScratchCalc;
extern Ccalc RegionKeptCalc;

// State of each abrasion-fission region (index = mechanism - 4) during a region chain.
enum RegionState {
  kRegionStarted = 0,    // the region the chain started with
  kRegionPending = 1,
  kRegionNoRate = 2,     // done, rate 0
  kRegionWithRate = 3,   // done, positive rate
  kRegionSkipped = 4,    // its bit in "HML" is clear
};
extern std::array<int, 3> AbrasionFissionRegionState;

extern bool TransportAlive;        // ions are left in the fragment being transported
extern bool StopTransportWalk;     // a live plot asks the block walk to stop
extern bool EnvelopeRun;           // the envelope plot drives the transport
// The tuning runs the setting fragment for the momentum to tune the line to: the target step
// then takes no account of the momentum window of the line's slits at their present tuning.
extern bool SettingMomentumRun;
// Secondary reactions in the production target are on: the separator's column map reads the
// same switch (TransportServices.secondaryReactionsOption).
extern int& SecondaryReactionsOn;
extern int SavedSecondaryReactionsOn;  // SecondaryReactionsOn at the start of a region chain
extern bool SkipMinimalRateCut;    // a batch run: results below the minimal rate are kept
extern int BatchMode;              // non-zero while a batch calculation runs
extern bool ChargeOptimizationRunning;  // no secondary-target records meanwhile
extern bool OptimumTargetRunning;       // the optimum-target scan: the same
extern bool DocumentModified;      // the set-up document has unsaved changes
extern bool BlockPlotRunning;      // the per-block plot runs: clearing keeps the side lists
extern double LastMeanCharge;      // mean charge of the last charge-state distribution

void ResetTransportRunState();

// The start of a rate calculation (a command): no stop request, and a full result list and a
// rotation angle the distributions cannot follow are reported again.
void StartRateCalculation();
