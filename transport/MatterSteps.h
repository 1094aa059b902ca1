#pragma once
// Matter blocks: slowing down, straggling and reaction losses in wedges, degraders, materials,
// detectors and the gas of gas-filled dipoles, applied to every point of the fragment's
// component set.

#include "physics/matter/LayerExit.h"

class BLOCK;
class BLOCK_Compound;
class Ccalc;
class distrFour;

// How the ions that the block before passes cross a matter block, for its slowing down and for
// the depths at which they stop in it (transport/RangeDistribution.h): their mean path per unit
// of the block's thickness, from the angles of the block before, and its thickness error.
struct MatterCrossing {
  double pathFactor = 1.0;       // 1 / cos a, averaged over the ions
  double thicknessSpread = 0.0;  // the material's thickness error [mg/cm2]
};
MatterCrossing CrossingOfMatterBlock(const BLOCK_Compound& block);

// The thickness [mg/cm2 along the ions' mean path] that the ions of the point j of the set cross
// in the block: its thickness at the point's position (a wedge's slope, curved or custom
// profile; the same everywhere in a plain layer) times the crossing's path factor. The slowing
// down in the block and the depths at which its ions stop take it alike.
double ThicknessCrossedAtPoint(const BLOCK_Compound& block, const MatterCrossing& crossing, const distrFour& set, int j);
// The energy of the ions of the point j of the set and its lower and upper widths [MeV/u].
EnergySpread PointEnergySpread(const distrFour& set, int j);

// Energy loss, energy straggling and thickness spread of every point (a wedge's thickness taken
// at each point's position), each point keeping the share of its ions whose range reaches beyond
// the block (physics/matter/LayerExit.h; the block's unstopped factor is the whole share), then
// the block's exit momentum distribution, the reaction losses over the layer and the lateral
// straggling. 1 when ions remain, 0 when every ion stops in the block. A block of zero thickness, or a call with TransportAlive off, copies the entrance
// momentum distribution to the exit and returns 1.
double SlowDownInMatterBlock(BLOCK* block, Ccalc& nucleus);
// The same for the gas of a gas-filled dipole (one thickness for every point): 1 when ions
// remain, 0 when every ion stops, 2 when the block has no gas, 3 for a gas thickness not above 0.
double SlowDownInGasFilledDipole(BLOCK* block, Ccalc& nucleus);
// Folds the angular straggling of the block's material (at most 15 mrad) into the block's
// angle distributions and first gate, and into the target's source angles (and positions) as
// the inverse of the first-order map from the target to the block carries it back there.
void AddAngularStragglingInMatter(BLOCK* block, Ccalc& nucleus);
// Carries a lateral straggling r [mm] back into the target's source position distributions,
// through the magnification of the nearest optics before the block; nothing when r is below
// half a per cent of the summed beam widths.
void FoldStragglingIntoSourcePositions(BLOCK* block, double r);
