// Temporary: the kinematics record is not in this branch yet.
#include "transport/TargetKinematicSpread.h"

#include "transport/distribution/distribution.h"

KinematicEnergySpread::KinematicEnergySpread() = default;
KinematicEnergySpread::~KinematicEnergySpread() = default;
bool PrepareKinematicEnergySpread(const Ccalc&, KinematicEnergySpread&) { return true; }
void ExcitationEnergySpread(const Ccalc&, KinematicEnergySpread&) {}
void FoldKinematicEnergySpread(const KinematicEnergySpread&, distribution& egold,
                               distribution& strag, distribution& square, distribution& F) {
  distribution* parts[3] = {&square, &strag, &egold};
  F.Convolve(3, parts, 4, false, 0);
}
void SlowKinematicsThroughStripper(const Ccalc&, double, distribution&) {}
