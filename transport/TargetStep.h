#pragma once
// Target step: the beam spot at the target slits, the fragment's reaction angles behind the
// target, the charge-state factor behind a matter block and the snapshot of the distributions
// at a block. Angles [mrad], positions [mm], energies [MeV/u].

#include <functional>

#include "models/FissioningSources.h"

class BLOCK;
class Ccalc;
class Celement;
class Creglage;
class distrFour;

// The beam spot of each plane at the target (the beam's profile, widths floored at 1e-6),
// cut by the target's slits in use: their transmission is the share of the spot between the
// edges. Returns 1.
double CutBeamSpotAtTargetSlits();

// The source angle distributions of both planes behind the target: the emission of the
// reaction (momentum-width model at the fragment's energies of birth, or the kinematics record
// for fission and two-body reactions) folded with the beam divergence and the angular
// straggling of projectile and fragment, averaged over the depths of birth from which the
// fragment leaves the target (the beam itself: over the whole target). The source positions of
// both planes (and the target's position distributions) become the beam spot widened by the
// displacements of those births at the exit (TargetLateralSpread.h); ISOL ions keep the spot.
// Returns the kinematic factor (1 on the momentum-width path and for the beam), 0 when no
// fragment leaves the target (the target's plane transmissions become 0), -777 when a fill of
// the kinematics record fails, -778 when the fission objects of the mechanism cannot be built,
// -779 when they are out of date.
double ComputeReactionAngles(const Ccalc& nucleus);

using FissioningSourceProvider =
    std::function<FissioningSource(int mechanism, const Ccalc& nucleus, double energy)>;
// The fission model's source (FissioningSourceOfMechanism), installed by
// InstallTransportServices; without it (or without a nucleus) a fission mechanism ends with -778.
void InstallFissioningSourceProvider(FissioningSourceProvider provider);
// The installed provider's source of a fission mechanism (no nucleus without a provider).
FissioningSource FissioningSourceFor(int mechanism, const Ccalc& nucleus, double energy);

// Half-range [mrad] of an emission density f(θ [rad]): scanned in 10 mrad steps up to 4000
// mrad for the first value below 0.002 of the running maximum; a density that is 0 at every
// step is scanned again in 1 mrad steps up to 400 mrad; 0.1 mrad when still 0 everywhere;
// 4000 mrad when it never falls that low.
double EmissionHalfRange(const std::function<double(double)>& density);

// The block's charge-state factor: the fraction of the nucleus in its charge of the stage
// behind the block's material at the mean exit energy (0 below "ChargeSuppression"), when
// charge states are calculated, the block has a thickness and an optical block follows before
// any other matter (with no exit momentum distribution yet, the factor 1). True when the
// factor applies; otherwise the factor is 1 and the result false.
bool ChargeStateFactorAfterBlock(BLOCK* block, const Creglage& nucleus, int stage);

// The values that title the block plots of a snapshot, and the choice of the debug plot
// dialog to hand over the target's second component set instead of the first.
struct SnapshotTitleValues {
  double sigmaX = 0;            // [mm]
  double sigmaY = 0;            // [mm]
  double sigmaAngleX = 0;       // [mrad]
  double sigmaAngleY = 0;       // [mrad]
  double dispersionX = 0;       // mean of the two X dispersion-position values [mm]
  double dispersionY = 0;       // [mm]
  double momentum[2] = {0, 0};  // [MeV/c]
  bool fromSecondSet = false;
};
extern SnapshotTitleValues SnapshotTitles;

// When the snapshot asks for this block: the target's component set is copied into it, the
// title values are taken, and -777 is returned (the transport stops). Otherwise 1.
int TakeDistributionSnapshot(BLOCK* block, distrFour* snapshot);
