#pragma once
// Option-file sections of the transmission engine, filled by the option-file reader: the
// secondary targets ("SecTarget") and the thresholds of the charge-state combinations
// ("ChargeSuppression"). The gamma detector's window is in settings/CalculatorSettings.h.
// Member initializers are the values taken when a key is missing.

// A rectangle of the chart of nuclides given by two corner nuclei in any order (Z and N of
// the first and of the second corner); corners belong to it.
struct DaughterRectangle {
  int firstZ = 1;
  int secondZ = 100;
  int firstN = 0;
  int secondN = 200;

  int MinZ() const { return firstZ < secondZ ? firstZ : secondZ; }
  int MaxZ() const { return firstZ < secondZ ? secondZ : firstZ; }
  int MinN() const { return firstN < secondN ? firstN : secondN; }
  int MaxN() const { return firstN < secondN ? secondN : firstN; }
  bool Contains(int Z, int N) const { return MinZ() <= Z && Z <= MaxZ() && MinN() <= N && N <= MaxN(); }
};

// "method" of SecTargetOptions: 0 resampled distributions, 1 Gaussians, 2 the component set.
inline constexpr int kLastSecondaryTargetMethod = 2;

// The options of fragment production in the matter behind the primary target (wedges,
// degraders, secondary targets).
struct SecTargetOptions {
  int pointCount = 16;      // "NPforST": points of the distributions handed between targets
  int tertiary = 1;         // "tertiary": nuclei made in a secondary target are recorded at
                            // later production targets too
  int method = 0;           // "method": form of the distributions handed on: 0 resampled
                            // distributions, 1 Gaussians from summaries, 2 the component set
  double threshold = 1e-5;  // "threshold" [pps]: smallest arrival rate recorded
  // A first region of the same form, kept with set-up documents ("Pr_" keys).
  DaughterRectangle firstRectangle;
  // The region of the daughters followed ("Dr_" keys): products outside are dropped.
  DaughterRectangle daughters;
};
using MaterialProductionOptions = SecTargetOptions;

// Smallest charge-state fractions followed by the combination walk.
struct ChargeSuppressionThresholds {
  double fragmentIndividual = 0.001;  // "FragmentIndivid": one charge state at one section
  double fragmentTotal = 1e-5;        // "FragmentTotal": product along a combination
  double beamIndividual = 1e-9;       // "BeamIndivid": the same for the primary beam
  double beamTotal = 1e-11;           // "BeamTotal"
};

extern SecTargetOptions SecTarget;
extern ChargeSuppressionThresholds ChargeSuppression;

// The rectangle (first Z, second Z, first N, second N) with the start-up limits: the first Z
// at least 1, the first N at least 0, a second Z below 2 becomes 1, a second N below 1 becomes 0.
DaughterRectangle LimitedDaughterRectangle(int firstZ, int secondZ, int firstN, int secondN);
// The daughter rectangle becomes Z 1..Z and N 0..N of the projectile (start-up and a new beam).
void SetSecTargetWindowFromProjectile();

// The three records as in a fresh start.
void ResetTransportSettings();
