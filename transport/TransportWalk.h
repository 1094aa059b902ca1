#pragma once
// What the parts of the transport driver share while one nucleus is transported (internal to
// the driver: TransportDriver.cpp, TransportLineStart.cpp, TransportBlockSteps.cpp,
// ProductionTargetRecord.cpp).

#include <memory>
#include <optional>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"

class BLOCK;
class BLOCK_Compound_CS;
class Ccalc;
class TransportPlotHook;
class distrFour;

struct TransportWalk {
  Ccalc& record;
  TransportPlotHook* hook;
  distrFour* snapshot;
  bool store;
  bool computeChargeFactors;

  int mechanism = 0;
  bool fissionLike = false;    // mechanisms 2 to 7, not the primary beam
  int section = 0;             // section index of the walk
  bool chargeFactorApplied = false;  // a matter block of this section applied its factor
  double intensity = 0.0;      // primary beam [pps]
  double productionFactor = 0.0;
  BLOCK* lastDone = nullptr;   // the last block the nucleus passed
  BLOCK* lostAt = nullptr;     // the block where the walk stopped with the nucleus lost
  BLOCK* faradayCup = nullptr; // the Faraday cup where the walk ended
  bool snapshotReached = false;
};

// Outcome of a start of the line.
enum class StartResult { kWalk, kLost, kNoTarget, kNoProduct };

// Target and stripper (mechanisms 0 to 8).
StartResult StartAtTarget(TransportWalk& walk);
// A secondary target down the line (mechanisms 9 to 11).
StartResult StartAtSecondaryTarget(TransportWalk& walk);

// The charge-state factor of a matter block (or of a gas-filled dipole's gas) at the stage:
// computed here (computeChargeFactors), or in charge-state mode with stored results the one
// the charge-state walk put into the block's column +6.
void TakeChargeStateFactor(TransportWalk& walk, BLOCK* block, int stage);

// The fragment still has intensity in the target's first component set.
bool FragmentAlive();
// Runs the steps of one block; false when the walk ends at it (lostAt or a Faraday cup set).
bool TransportThroughBlock(TransportWalk& walk, BLOCK* block, bool& faradayCup);
// Correlations, envelope and the snapshot test after a block; false when the snapshot fired.
bool AfterBlock(TransportWalk& walk, BLOCK* block);

// The energy window of a production target and the record of the arriving nucleus.
struct ProductionTargetPass {
  int listIndex = -1;  // n - 1, or -1 when the block records nothing
  double E0 = 0.0;
  double dE0 = 0.0;
  double E1 = 0.0;
  double dE1 = 0.0;
  std::unique_ptr<distrFour> setCopy;       // "method" 2
  std::optional<distribution> energyCopy;   // "method" 0 and 1
};
ProductionTargetPass BeginProductionTarget(TransportWalk& walk, BLOCK* block);
void EndProductionTargetLayer(TransportWalk& walk, BLOCK* block, ProductionTargetPass& pass);
void RecordArrival(TransportWalk& walk, BLOCK* block, ProductionTargetPass& pass);

// The mean energy [MeV/u] of a momentum distribution and its spread (E(mean + sigma) - E).
void EnergyOfMomentum(const Ccalc& nucleus, const distribution& momentum, double& E, double& dE);
// The distribution2 on a uniform grid over its abscissa range.
distribution UniformCopy(const distribution2& d);
