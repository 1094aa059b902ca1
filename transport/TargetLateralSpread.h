#pragma once
// The spread of the source positions behind the production target. An ion leaves the target
// displaced by every angle it gains on the way, carried over the thickness still ahead: the
// beam's divergence over the whole target, the projectile's angular straggling from the entrance
// to the depth of birth, the reaction's emission angle over the rest of the target and the
// fragment's own straggling from its birth to the exit. Fragments made near the exit are barely
// displaced, those made near the entrance most: the spread behind the target is a mixture of
// Gaussians over the depths of birth, narrower in its core than one Gaussian of the mean variance
// (its central 68 % 0.8 of its root mean square where the emission angle rules).
//
// Angles [mrad], depths and thicknesses [mg/cm2] along the beam, positions [mm].

#include <vector>

class Compound;
class distribution;

// One depth of birth and what scatters the ions made there.
struct BirthScattering {
  double weight = 0;      // the share of the ions made at this depth (any unit)
  double depth = 0;       // [mg/cm2]
  double energy = 0;      // [MeV/u] of the ions made there, at their birth
  double projectile = 0;  // the projectile's angular straggling from the entrance to the depth
  double fragment = 0;    // the fragment's from its birth to the exit
};

// One Gaussian of the mixture: its weight and its width [mm].
struct LateralPart {
  double weight = 0;
  double sigma = 0;
};

// The displacement behind a target of thickness t of the births (ordered by depth) in one plane:
// the beam's divergence has the width divergence in that plane, the reaction's emission angles
// the width emission over all the births, each birth's as 1 / sqrt(E) of its energy of birth (a
// transverse momentum or velocity of emission shared over a faster ion). The projectile's
// squared angle grows linearly between the depths of birth (from 0 at the entrance), the
// fragment's between its birth, the halfway point and the exit; each rise adds its angle over the
// thickness ahead. Over the second half the fragment gains about what one made at the halfway
// point gains to the exit (interpolated between the births, 0 at the exit): it arrives there with
// about that one's energy of birth, as both have kept about the projectile's velocity.
std::vector<LateralPart> LateralSpreadOfBirths(const std::vector<BirthScattering>& births, double t,
                                               const Compound& material, double divergence,
                                               double emission);

// The mixture of the parts as a kernel of mean 0 over +-4 of their widest width (a part narrower
// than half a step a sharp peak at 0), normalized to area 1.
void SetLateralKernel(distribution& kernel, const std::vector<LateralPart>& parts);
