#pragma once
// The reaction's momentum spread behind a thick production target, followed from the depth of
// birth. A fragment gets its momentum spread where it is made, at its energy there; slowing
// down to the exit then stretches a deviation of its energy (a faster ion loses less), the more
// so the longer its way through the target. The spread behind the target is therefore the
// spread of each depth of birth carried to the exit, not one spread taken at the mean exit
// energy: fragments made near the entrance leave with a wider spread than those made near the
// exit, and they make the high-momentum edge on which a separator set for the tail selects.
//
// The spread is carried in the residual range: a fragment made with range R at a depth from
// which t of target is left leaves with range R - t, whatever its momentum. The range of birth
// as a function of the momentum of birth is taken as the parabola through the centre and one
// width of the reaction's spread on either side (the range grows about as the momentum to the
// power 3.5: at 8 widths of a spread of 1 % of the momentum the parabola misses the tables by
// about 0.1 % of the range), and the range-energy relation gives the exit
// energies exactly, down to the fragments that stop (negative residual ranges, which the
// signed energies of the square distribution continue).
//
// A Gaussian momentum spread of the beam is carried in the range too: a projectile faster by dp
// has a residual range larger by dR = |dR/dp| dp at every depth, so that it makes at depth d the
// fragment the nominal one makes at d - dR. In the fragment's range of birth the beam's spread
// is thus a Gaussian of |dR(birth) / d(depth)| times the beam's, which the slices' own ranges of
// birth give; it is not Gaussian in the momentum of birth, which the range grows with as the
// momentum to the power 3.5.
//
// The energy distribution is tabulated over the range the line accepts: where the line's first
// momentum selection lies beyond the usual reach of the spread (4 of its widths), the table
// goes on to cover it, up to 8 widths (where the reaction's Gaussian has fallen below 1e-14 of
// its peak).
//
// Energies per nucleon [MeV/u], momenta [MeV/c], thicknesses and ranges [mg/cm2] along the
// beam; signed energies and ranges as in physics/matter/RangeEnergy.h.

#include <optional>
#include <vector>

class Ccalc;
class distribution;
struct ReactionMomentumSpread;

// One depth of birth of the square distribution: the fragment's energy when it is made there,
// the thickness of target it still crosses and its signed energy behind the target.
struct TargetSlice {
  double birthEnergy = 0;
  double remaining = 0;
  double exitEnergy = 0;
};

// The spread of one depth of birth behind the target: its signed exit energy and, for a
// deviation u widths of the spread of reaction and beam away from the centre (on the low side
// for u < 0), the signed residual range range + slope u + curvature u^2; lowShare of the
// fragments lie on the low side (the reaction's asymmetry); beam is the width of the beam's
// part of the spread in the residual range.
struct ExitSpread {
  double energy = 0;
  double range = 0;      // [mg/cm2]
  double slope = 0;      // [mg/cm2]
  double curvature = 0;  // [mg/cm2]
  double lowShare = 0.5;
  double beam = 0;       // [mg/cm2]

  double RangeAt(double u) const { return range + (slope + curvature * u) * u; }
  // The deviation u of residual range R; -1e50 or 1e50 for a range the parabola does not reach
  // on its rising side.
  double DeviationAt(double R) const;
  // The fragments' density [per mg/cm2] at residual range R, and their share below it.
  double DensityAt(double R) const;
  double ShareBelow(double R) const;
  // The mean deviation u [widths] of the fragments between residual ranges R1 < R2, times
  // their share there.
  double DeviationMomentBetween(double R1, double R2) const;
};

// A range of signed energies behind the target [MeV/u].
struct EnergyRange {
  double low = 0;
  double high = 0;
};

// Whether the nucleus's reaction spread is followed from its depth of birth: a fragment of the
// projectile (unless the convolution model puts its whole momentum distribution into the
// square distribution) or a fusion residue; not the beam, the ISOL ions, nor fission and
// two-body products, which carry their spreads in the reaction kinematics.
bool FollowsReactionSpreadFromBirth(const Ccalc& nucleus);

// Whether the beam's momentum spread (a Gaussian) is followed from the depth of birth with the
// reaction's spread of a nucleus that follows that (FollowsReactionSpreadFromBirth), rather
// than folded in behind the target.
bool BeamSpreadFollowedFromBirth();

// The exit spreads of the slices (ordered by depth, as the square distribution and the births
// list them), sorted by exit energy: the reaction's spread atMean, taken at the mean exit energy
// Em, scales with gamma to the energy of birth; the beam's spread comes from the ranges of birth
// of neighbouring slices.
std::vector<ExitSpread> ReactionSpreadAtExit(const Ccalc& nucleus,
                                             const std::vector<TargetSlice>& slices,
                                             const ReactionMomentumSpread& atMean, double Em);

// The beam's part of the momentum spread behind the target [MeV/c] with the exit spreads: the
// root mean square of their beam spreads in residual range over the slices that leave, at
// |dp/dR| of the mean exit energy Em; the beam's relative spread at the momentum of Em when none
// leaves.
double BeamMomentumSpreadAtExit(const Ccalc& nucleus, const std::vector<ExitSpread>& spreads,
                                double Em);

// The energies behind the target of the ions that the line's first momentum selection lets
// through on the axis (its momenta carried back through the stripper); none when the line
// selects none, and during the tuning's run of the setting fragment (SettingMomentumRun).
std::optional<EnergyRange> SelectedEnergiesBehindTarget(const Ccalc& nucleus, double Em);

// The part of one slice's fragments that leave the target with energies in a range: their
// share, and the mean momentum of birth of that part [MeV/c].
struct SelectedPart {
  double share = 0;
  double birthMomentum = 0;
};

// For each slice, the part of the fragments made there that leave the target with energies in
// the range: the spread of reaction (atMean, taken at Em) and beam over the residual ranges of
// those energies. The ions a line selects in the tail of the momentum distribution come from other
// depths of birth than its centre, and with a higher momentum along the beam: their angles are
// those of these births and momenta.
std::vector<SelectedPart> PartsInEnergyRange(const Ccalc& nucleus,
                                             const std::vector<TargetSlice>& slices,
                                             const ReactionMomentumSpread& atMean, double Em,
                                             const EnergyRange& range);

// The square distribution with each of its points spread by the reaction's spread in residual
// range at its exit energy (its slope no smaller than the square's step), tabulated on the
// points of out over the spread's reach of 4 widths, widened to cover the selected energies up
// to 8 widths. The selected energies are widened by a quarter of their range on either side
// first: ions just outside them on the axis still reach the slits through their position and
// angle.
void SpreadSquareByDepth(const Ccalc& nucleus, const distribution& square,
                         const std::vector<ExitSpread>& spreads,
                         const std::optional<EnergyRange>& selected, distribution& out);
