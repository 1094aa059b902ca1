#pragma once
// Energy windows of the fragment behind the production target, the energy cut of the target's
// reaction kinematics record at a block, and the depth in the target from which a fragment
// still reaches the end of the line. Energies per nucleon [MeV/u], thicknesses [mg/cm2].

class BLOCK;
class Ccalc;

// The fragment's lowest, highest and mean energy behind the target (behind the stripper too
// when withStripper is set, the stripper has a thickness and the mechanism is not fusion),
// from where in the layers it was made, and its energy when made in the middle of the target.
// The window is never narrower than 1e-5 MeV/u.
void FragmentEnergyWindowInTarget(const Ccalc& nucleus, double& low, double& high, double& mean,
                                  double& midTarget, bool withStripper);
// For fission and two-body products: cuts the target's kinematics record to the energy window
// that the block's momentum distribution covers (widened by a margin that grows as the block's
// slits cut more), with "FisMomCutForAngDist" 2 also re-weights the target's source angles.
// 1 when part of the record lies in the window; 0 otherwise, and then the block's slit
// transmissions are 0 (unless the step does not apply: other mechanisms, the beam, option 0).
int CutKinematicsByEnergyWindow(BLOCK* block, const Ccalc& nucleus);
// Steps of the record's energy grid added on each side of a block's energy window when the
// block's slits pass the share h: 1.5 down to h = 1e-8, then a quarter step more per decade.
double EnergyWindowMarginSteps(double h);
// The largest depth in the target [mg/cm2] from which the fragment (or the projectile that
// makes it) still leaves with the energy needed to pass the matter blocks of the line.
double MaxEscapeDepthRange(const Ccalc& nucleus);
