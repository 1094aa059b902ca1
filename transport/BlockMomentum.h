#pragma once
// The momentum distribution of a block, built from the fragment's component set, and the
// remapping that keeps a recomputed coordinate of the set's points monotonic.

class BLOCK;
class Ccalc;
class distribution2;

inline constexpr int kEntranceMomentum = 0;
inline constexpr int kExitMomentum = 1;
// The exit distribution of a matter block whose points already stand for the ions that leave it.
inline constexpr int kLeavingMomentum = 2;

// Sums, over the points of the target's first component set, asymmetric Gaussians of each
// point's lower and upper energy widths, removes what lies below zero energy (stopped ions)
// and converts the energy spectrum [MeV/u] into the block's momentum distribution [MeV/c].
// which: kExitMomentum fills the exit distribution, kEntranceMomentum the entrance one. A
// matter block's exit build also sets its unstopped factor to the share above zero energy and
// moves the points that straddle zero just above it with their share above zero (the set is
// written back). kLeavingMomentum fills the exit distribution of a matter block as well, but the
// points keep their intensities and the block its factor: what their Gaussians reach below zero
// is no loss. A spectrum entirely at or below zero clears TransportAlive. With TransportAlive off
// the distribution is cleared.
void BuildBlockMomentumDistribution(BLOCK* block, Ccalc& nucleus, int which);

// Keeps the values of one coordinate of the set's points (in, one per point, against the
// abscissae of the intensity distribution) usable as an abscissa: monotonic values are copied;
// others are replaced by a fit (a parabola cut at its vertex, or a straight line, whose relative
// slope is at least 1e-4) shifted so that the point of largest intensity keeps its value.
// linear forces the straight line. Returns the direction of the input (+1 rising, -1 falling,
// 0 neither).
int RemapAbscissae(const distribution2& intensity, const double* in, double* out, bool linear);
