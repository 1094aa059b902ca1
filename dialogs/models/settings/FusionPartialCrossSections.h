#pragma once
// The fusion settings dialog's own decomposition of the reaction cross section over the angular
// momentum L: the first de-excitation step of the compound nucleus per L (evaporation, first-
// chance fission, break-up) and the eight partial channels with Fermi cut-offs of width
// "Diffuseness" at the maximum, critical, vanishing and direct angular momenta.
// Angular momenta [hbar], cross sections [mb], wave number [1/fm].

#include <array>
#include <functional>
#include <string>
#include <vector>

class ReactionNew;

// The first-step channels, in this order.
enum FusionDeexcitationChannel { kFirstStepEvaporation = 0, kFirstStepFission = 1, kFirstStepBreakup = 2 };
inline constexpr int kFusionChannelCount = 3;
extern const std::array<const char*, kFusionChannelCount> kFusionChannelCurveNames;   // plots
extern const std::array<const char*, kFusionChannelCount> kFusionChannelReportNames;  // details

// The partial channels, in this order, with their long (curves, report rows) and short (plot
// header) names.
enum FusionPartialChannel {
  kPartialInteraction = 0,
  kPartialCapture,
  kPartialCompound,
  kPartialQuasiFission,
  kPartialFastFission,
  kPartialDeepInelastic,
  kPartialDirect,
  kPartialElastic,
};
inline constexpr int kFusionPartialCount = 8;
extern const std::array<const char*, kFusionPartialCount> kFusionPartialLongNames;
extern const std::array<const char*, kFusionPartialCount> kFusionPartialShortNames;

// The angular momenta the calculations cut at.
struct FusionAngularLimits {
  double lMax = 0;        // the larger of "L max (grazing)" and the one at the interaction radius
  int lCritical = 0;      // Lc, the dialog's copy
  int lVanishing = 0;     // LB, the chosen L(Bfis=0)
  int lDirect = 0;        // Ldir, "L direct (@ CpCt)"
  int lCriticalReaction = 0;  // the reaction's own L critical
};

// Shares of the compound nucleus that evaporate, fission or break up in the first step.
struct FirstStepShares {
  double evaporation = 0;
  double fission = 0;
  double breakup = 0;
};
using FirstStepAtL = std::function<FirstStepShares(int L)>;

// The three channel probabilities over L = 0 .. lastL with their maxima and (positive) minima.
struct DeexcitationChannels {
  int lastL = 0;  // Lch
  std::array<std::vector<double>, kFusionChannelCount> probability;
  std::array<double, kFusionChannelCount> maximum{0, 0, 0};
  std::array<double, kFusionChannelCount> minimum{1, 1, 1};
  bool Empty() const { return probability[0].empty(); }
  // Probability of channel c at L (0 outside 0 .. lastL).
  double At(int c, int L) const;
};

// Lch = trunc(max(5, min(Lmax, max(LB, L critical of the reaction))) + 5).
int ChannelLastL(const FusionAngularLimits& limits);

// The first step at every L of 0 .. Lch: below LB from firstStep, from LB on no evaporation and
// all fission, or all break-up once the break-up maximum below exceeds 0.5. The progress window
// counts the points; the Esc check runs after every L, and Esc leaves the channels empty and
// returns false.
bool CalcDeexcitationChannels(const FusionAngularLimits& limits, const FirstStepAtL& firstStep,
                              DeexcitationChannels& channels);

// The first step of the compound nucleus at L in the target-entrance row of the fusion table,
// as shares of that row's complete-fusion cross section (all 0 when it is not positive).
FirstStepShares FirstStepAtTargetEntrance(int L);

// The settings and reaction functions the partial channels read.
struct FusionPartialInputs {
  double k = 0;            // wave number [1/fm]; below 0.00001 taken as 0.00001
  FusionAngularLimits limits;
  double diffuseness = 1;  // "Diffuseness"
  bool quantumBarrier = true;       // "BarrierShape" 1: T(L), else 1
  bool compoundFormation = false;   // "P_CN"
  bool vanishing = true;            // "UseVanishing"
  std::function<double(int)> transmission;           // T(L)
  std::function<double(int)> formationProbability;   // P_CN(L)
};

// The inputs of the dialog's reaction and the "Fusion" settings.
FusionPartialInputs PartialInputsOf(ReactionNew& reaction, const FusionAngularLimits& limits);

struct PartialCrossSections {
  double lEnd = 0;  // max(Lmax, 12) + 4 Diffuseness
  std::array<std::vector<double>, kFusionPartialCount> perL;  // L = 0 .. trunc(lEnd)
  std::array<double, kFusionPartialCount> sum{};
  std::array<bool, kFusionPartialCount> shown{};
  std::array<double, kFusionChannelCount> channelCrossSection{};  // compound x channel share
  double largestPlotted = 1e-10;  // of Interaction and Elastic
  double plotFloor = 0;
};

PartialCrossSections ComputePartialCrossSections(const FusionPartialInputs& inputs,
                                                 const DeexcitationChannels& channels);
