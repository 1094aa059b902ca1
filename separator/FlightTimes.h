#pragma once
// Times of flight of an ion that loses energy in the matter blocks on its way, as the RF
// blocks and the line tracer need them: the plain time, and the time folded into the RF
// period of the primary beam when the display shows times as RF phase.

class BLOCK;
class Creglage;

// The failure value: a block passed at zero velocity.
inline constexpr double kNoFlightTime = -777.0;

// Folds an unfolded time t [ns] into the RF period T = 1000 / f of the primary beam (f in
// MHz, at least 1e-6) when the display shows RF phases: fmod(t + offset, T) + k T; otherwise
// t itself. kNoFlightTime stays.
double FoldIntoRFPeriod(double t, int periodNumber);

// Time [ns] from block `from` to the entrance of block `to` for an ion of energy E [MeV/u].
// Forward: E is the energy at `from` (included), and the ion loses energy in each matter block
// on its way. Backward: E is the energy at `to`, and the walk goes back from the block before
// `to` down to `from` (included), each matter block giving the energy before it. Optical blocks
// add L / beta. The result is folded (FoldIntoRFPeriod with k RF periods); unfolded receives the
// plain time. kNoFlightTime when a block of nonzero length is met at zero velocity.
double TimeOfFlightToBlock(const Creglage& nuclide, int periodNumber, double& unfolded, double E,
                           const BLOCK* from, const BLOCK* to, bool forward);

// The same across a secondary production target: the first nuclide (energy E1) flies between
// `from` and the secondary target, the second nuclide (energy E2) between the secondary target
// and `to`; each energy belongs to the start of its stretch in the direction of the walk
// (forward: E1 at `from`, E2 at the secondary target; backward: E2 at `to`, E1 at the
// secondary target). times receives the unfolded times of the first and the second stretch and
// their sum. Returns the folded sum, or kNoFlightTime.
double TimeOfFlightViaSecondaryTarget(const Creglage& first, const Creglage& second,
                                      int periodNumber, double times[3], double E1, double E2,
                                      const BLOCK* from, const BLOCK* secondaryTarget,
                                      const BLOCK* to, bool forward);

// A time of flight between two blocks as the windows show it, from the plain times [ns] of the
// low and the high energy.
struct FlightTimeFigures {
  double shown = kNoFlightTime;  // [ns] the mean of the two, folded in RF-phase display
  double meanTime = 0.0;         // [ns] unfolded
  double halfSpread = 0.0;       // [ns] half the difference
  // [ns] the time resolutions of the start and stop detectors (material blocks) in quadrature,
  // in RF-phase display the bunch length over 2.36 in place of the start's; at least 1 ps.
  double resolution = 0.0;
  double width = 0.0;  // [ns] half spread and resolution in quadrature
};
FlightTimeFigures FlightTimeFiguresOf(double lowEnergyTime, double highEnergyTime, int periodNumber,
                                      const BLOCK* start, const BLOCK* stop);
