#pragma once
// The energy spread of fission fragments and two-body products behind the target and the
// stripper: their energy distribution over the emission angles (from the target's kinematics
// record), the spread of the excitation-energy variants and the growth of the kinematic extent
// across the target, folded into the target's energy distribution; and the record carried
// through the stripper. Energies per nucleon [MeV/u].

#include <memory>

class Ccalc;
class distribution;

struct KinematicEnergySpread {
  std::unique_ptr<distribution> kinematic;  // energy over the angles, around the fill energy
  double kinematicWidth = 0;                // k_w: half the difference of the two kinematic spans
  double excitationSpread = 0;              // s_ex: mean shift of the energy limits of the variants
  double excitationShift = 0;               // d_ex: upper minus lower shift of the variants
  std::unique_ptr<distribution> ramp;       // "carre2": the growth across the target, or none

  KinematicEnergySpread();
  ~KinematicEnergySpread();
};

// The record's energy distribution from both branches and its copy around the fill energy;
// false when the record cannot build it.
bool PrepareKinematicEnergySpread(const Ccalc& nucleus, KinematicEnergySpread& spread);
// The spreads of the excitation-energy variants (cells 3 and 4) and the ramp of the growth of
// the kinematic extent across half the target (cell 2 becomes cell 1 behind half the target).
void ExcitationEnergySpread(const Ccalc& nucleus, KinematicEnergySpread& spread);
// F = the kinematic distribution folded directly with (reaction spread, straggling and ramp)
// folded with the square distribution; that fold is kept in the record, and the record's
// energies are shifted by the excess of the mean of F. The record keeps the three parts of
// the composition for the debug view.
void FoldKinematicEnergySpread(const KinematicEnergySpread& spread, distribution& egold,
                               distribution& strag, distribution& square, distribution& F);

// The record through the stripper from the entrance energy Ein: cell by cell when the stripper
// is at least 1 percent of the nucleus's range, else shifted by the energy loss; then its
// spread distribution folded with the stripper's straggling.
void SlowKinematicsThroughStripper(const Ccalc& nucleus, double Ein, distribution& strag);
