#pragma once
// Acceptances and first-order optics of the line as a whole, from the cumulative matrices of
// its optical blocks (unit code 0: mm, mrad, %).

#include <optional>

class BLOCK;
class Creglage;
class MATRIX;
class OPTICAL_MATRIX;

// A range of momenta [MeV/c].
struct MomentumRange {
  double low = 0;
  double high = 0;
};

// The momentum acceptance [%] of the line up to its first Faraday cup: the smallest of 100,
// each used slit's opening over the dispersion at the block's exit, and each used angular
// acceptance's full width over the angular dispersion at the block's entrance, where the
// acceptance is applied (RF separators do not count).
double LineMomentumAcceptance();
// The momenta of the ion that the block lets through on the beam axis: around the block's
// reference momentum for the ion (at energy E [MeV/u] where the block needs one), the used
// slits of a plane with dispersion at the block's exit (their opening over the dispersion) and
// the used angular acceptances of a plane with angular dispersion at the block's entrance (RF
// separators do not count). None when the block selects no momentum.
std::optional<MomentumRange> BlockMomentumWindow(BLOCK* b, const Creglage& ion, double E);
// The momenta that the line's first momentum selection lets through: the common part of the
// windows of the blocks after the stripper, up to the first block that changes the ion's
// energy or charge (matter of some thickness, a gas-filled dipole, an RF block) or a Faraday
// cup. None when none of them selects momentum (or no momentum passes all of them).
std::optional<MomentumRange> FirstSelectionMomentumWindow(const Creglage& ion, double E);
// For each plane (0 X, 1 Y) the smallest angular acceptance [mrad] of the optical blocks from
// the first section start up to the first Faraday cup, referred back to the line start by the
// angular magnification of the optics before each; angles 1e50 when there is none. Returns
// whether one was found.
bool LineAngularAcceptance(double angles[2], double magnifications[2]);
// (x|delta) (axis 0) or (y|delta) (axis 1) of the cumulative matrix of the nearest available
// optical block before b [mm/%]; 0 when there is none.
double GetDispersionBefore(const BLOCK* b, int axis);
// The cumulative matrix of the nearest available optical block at or before b. With an out
// matrix: copied there (the unit matrix when there is none) and out returned; without: the
// block's own cumulative matrix, or null when there is none.
const MATRIX* GetCumulativeMatrixAt(const BLOCK* b, OPTICAL_MATRIX* out);
// Element `index` (0..5) of the line's initial beam transported to the nearest optical block
// before b; the initial beam's element itself when there is none.
double BeamParameterBefore(const BLOCK* b, int index);
