#pragma once
// The walk over the charge-state combinations of a nucleus: one charge state per section of
// the line (the stretch between two blocks that open a section), each followed while its
// fraction and the product of the fractions stay above the "ChargeSuppression" thresholds, each
// complete combination transported and stored; combinations behind a prefix that has already
// lost the nucleus before the last two sections are skipped.

#include <vector>

#include "platform/win/Progress.h"

class BLOCK;
class Ccalc;
class Compound;
struct ChargeStateOptimization;

// The layer of a block that the ion passes: a matter block's material (it changes the charge
// state only with its "Use for Q-states" flag) or a gas-filled dipole's gas; none for others.
struct BlockLayer {
  const Compound* material = nullptr;
  bool usableForChargeStates = false;
};
BlockLayer LayerOfBlock(BLOCK* block);

// A charge state of probability p, reached along a combination whose probabilities multiply to
// product (p included), is followed when both pass the "ChargeSuppression" thresholds: the
// beam's pair for the beam nuclide, the fragments' pair for any other.
bool AcceptsChargeState(double product, double p, bool beam);

// The working arrays of one walk, sized for Z and the section count.
struct ChargeStateWalkArrays {
  ChargeStateWalkArrays(int Z, int sectionCount);
  int Z;
  std::vector<double> stageFractions;      // Z per section: fraction by number of electrons
  std::vector<double> stageProbabilities;  // per section: the fraction chosen there (0 rejected)
  std::vector<BLOCK*> stageBlocks;         // per section: the layer that sets its charge state
};

// The charge-state row of one section (arrays.stageFractions at `stage`) and the walk through
// its layers from `from` (the stripper at stage 0) up to the next section start (a gas-filled
// dipole's gas included): the row comes from the section's last layer used for charge states
// (its block noted in arrays.stageBlocks), else holds 1 at the incoming electron count.
// seedElectrons: the electron count of the single state that starts the layer-by-layer
// evolution at stage 0 for a nuclide other than the beam's.
struct SectionChargeRow {
  BLOCK* end = nullptr;   // the next section start (null: none before the line's end)
  double energy = 0.0;    // MeV/u behind the section's layers
  bool stopped = false;   // the ion stops in a layer of the section
};
SectionChargeRow ChargeStateRowOfSection(int stage, Ccalc& rec, double energy,
                                         ChargeStateWalkArrays& arrays, BLOCK* from,
                                         int seedElectrons);

// Walks the combinations from `stage` on; energy [MeV/u] at `from`, probability the product of
// the fractions chosen so far. Returns the statistics' percentTransmitted; -1 when the nucleus
// stops in a layer before the next section; -2 when the user stopped the walk. gauge: shown at
// stage 0 (may be null).
double CalcChargeStateCombinations(int stage, Ccalc& rec, double energy,
                                   ChargeStateWalkArrays& arrays, BLOCK* from, double probability,
                                   ChargeStateOptimization& stats, win::Progress* gauge);
