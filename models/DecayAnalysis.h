#pragma once
// The decay analysis of one nuclide: the decay mode that the half-lives and the mass model
// predict, beside the code the isotope table stores, and whether the two conflict. Half-lives
// in seconds (-777 unknown), energies in MeV.
//
// Thresholds (settings of the display): Tu, below which a particle emission makes the nuclide
// unbound; Ts, above which a channel counts as closed; R [%], the smallest accepted branch.

#include <array>

#include "models/IsotopeTableEdits.h"
#include "physics/Celement.h"

enum DecayChannel : int {
  kDecayChannelBetaMinus = 0,
  kDecayChannelBetaPlus,
  kDecayChannelProton,
  kDecayChannelAlpha,
  kDecayChannelFission,
  kDecayChannelCount
};

// True when the isotope-table code holds the channel: beta- (codes 3, 4, 7, 13, 17), beta+ (2,
// 4, 6, 9, 12, 18), proton (8, 9, 10), alpha (5, 6, 7, 10, 14), fission (11, 12, 13, 14).
bool DecayModeHasComponent(int code, int component);

struct DecayChannelState {
  bool open = false;
  double halfLife = -777.0;
};
using DecayChannels = std::array<DecayChannelState, kDecayChannelCount>;

struct DecayThresholds {
  double unbound;  // Tu [s]
  double stable;   // Ts [s]
  double branch;   // R [%]
};

// With both beta channels open: beta- closes when Q(beta+) > Q(beta-) + 1.9 MeV, else beta+
// closes when Q(beta-) > Q(beta+) + 0.9 MeV.
void ResolveBetaCompetition(DecayChannels& channels, double qBetaMinus, double qBetaPlus);
// Closes the channels longer than Ts (all when the experimental half-life exceeds Ts), then,
// while more than two stay open, those beyond 100 / R times the shortest and, if still more
// than two, the longest-lived.
void SelectBranches(DecayChannels& channels, double experimentalHalfLife, const DecayThresholds& t);
// The isotope-table code of the open channels: 0 when not bound, 1 (stable) when no rule fits.
int PredictedDecayCode(const DecayChannels& channels, bool bound);
// Prediction against the stored code (massModelCode: of GetDecayModeText; protonHalfLife of
// the proton-emission estimate).
bool DecayTableConflict(int storedCode, const DecayChannels& channels, bool bound, int massModelCode,
                        double protonHalfLife, double unboundThreshold);

// How a row of the mass table stands.
enum DecayIndicator : int { kIndicatorNone = 0, kIndicatorClosed, kIndicatorOpen, kIndicatorUnbound };
// Rows of the mass table.
enum DecayMassRow : int { kRowBetaMinus = 0, kRowBetaPlus, kRowS1p, kRowS2p, kRowQAlpha, kRowS1n, kRowS2n, kRowFission,
                          kDecayMassRows };

struct DecayAnalysisResult {
  bool bound = true;
  int massModelCode = 0;
  std::array<double, kDecayChannelCount> halfLives{};  // experimental, beta, alpha, proton, fission
  // The beta (alpha) estimate had no value and was put at Ts / 2; the alpha estimate had none
  // and Q(alpha) was too small for a default (put at 1e20 s).
  bool betaDefaulted = false, alphaDefaulted = false, alphaMissing = false;
  std::array<double, kDecayMassRows> values{};          // -777 unknown; the fission row unused
  std::array<int, kDecayMassRows> indicators{};
  DecayChannels channels;
  bool conflict = false;
  int predictedCode = 0;
};
// Indices of DecayAnalysisResult::halfLives.
enum DecayHalfLifeSlot : int { kHalfLifeExperimental = 0, kHalfLifeBeta, kHalfLifeAlpha, kHalfLifeProton,
                               kHalfLifeFission };

// The whole analysis of the nuclide against its stored isotope-table code.
DecayAnalysisResult AnalyseDecay(const Celement& nuclide, int storedCode, const DecayThresholds& t);

// Steps from (Z, N) through the chart (N 0..500 within Z 1..200) forwards or backwards to the
// next nuclide whose analysis conflicts with its isotope-table code, and leaves (Z, N) there.
// False, with (Z, N) unchanged, at the end of the chart or when progress (told the share of Z
// walked once per element) stops the walk.
bool FindDecayConflict(int& Z, int& N, bool forwards, const DecayThresholds& t, const TableWalkProgress& progress);
