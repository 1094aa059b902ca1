/*
 * Splits the reaction cross section over L in two stages. CalcDeexcitationChannels first tabulates
 * how the compound nucleus takes its first step at each L; ComputePartialCrossSections then
 * divides each partial wave among the reaction channels and weights the compound part with that
 * table. The channels must therefore be calculated first and from the same limits; if they are
 * empty, the channel cross sections stay zero while the partial ones are still complete.
 */
#include "dialogs/models/settings/FusionPartialCrossSections.h"

#include <algorithm>
#include <cmath>

#include "models/CompoundNucleusDeexcitation.h"
#include "models/fusion/FusionTable.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/win/Progress.h"
#include "settings/MechanismOptions.h"

const std::array<const char*, kFusionChannelCount> kFusionChannelCurveNames{"Evaporation", "1st chance Fission",
                                                                            "Breakup"};
const std::array<const char*, kFusionChannelCount> kFusionChannelReportNames{"Fusion-Residue", "Fusion-Fission",
                                                                             "Fusion-Breakup"};
const std::array<const char*, kFusionPartialCount> kFusionPartialLongNames{
    "Interaction", "Capture", "Compound", "Quasi-Fission", "Fast Fission", "Deep Inelastic", "Direct+QE", "Elastic"};
const std::array<const char*, kFusionPartialCount> kFusionPartialShortNames{"Intr", "Capt", "Comp", "QF",
                                                                           "FA",   "DIC",  "QE",   "EL"};

namespace {

constexpr double kSmallestWaveNumber = 0.00001;   // [1/fm]
constexpr double kBreakupTakesOver = 0.5;         // break-up maximum above which it replaces fission
constexpr double kShownSum = 1e-15;               // [mb]

}  // namespace

double DeexcitationChannels::At(int c, int L) const {
  // The bound comes from the vector itself, so channels left empty by a cancelled run give 0 at
  // each L.
  const auto& values = probability[static_cast<std::size_t>(c)];
  return L >= 0 && L < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(L)] : 0;
}

int ChannelLastL(const FusionAngularLimits& limits) {
  // With lMax = 60.5, LB = 40 and a reaction L critical of 50 the range ends at 55. The lower
  // bound of 5 makes the result at least 10, which keeps the percentage in
  // CalcDeexcitationChannels free of a division by zero.
  const double upper = std::min(limits.lMax, static_cast<double>(std::max(limits.lVanishing, limits.lCriticalReaction)));
  return static_cast<int>(std::max(5.0, upper) + 5);
}

bool CalcDeexcitationChannels(const FusionAngularLimits& limits, const FirstStepAtL& firstStep,
                              DeexcitationChannels& channels) {
  // The caller's channels are cleared first and replaced only after the last L, so a cancelled run
  // never leaves a partly filled table.
  channels = DeexcitationChannels{};
  const int lastL = ChannelLastL(limits);
  DeexcitationChannels result;
  result.lastL = lastL;
  for (auto& values : result.probability) values.assign(static_cast<std::size_t>(lastL) + 1, 0.0);
  win::Progress progress("Calculation of Compound De-excitation channels");
  for (int L = 0; L <= lastL; ++L) {
    progress.SetStatusText(FormatText("it remains %d points", lastL - L));
    progress.SetPercent(100 * L / lastL);
    FirstStepShares shares;
    // L has to ascend, because the choice from LB on depends on the break-up maximum gathered at
    // lower L. A maximum of 0.6 sends all higher L to break-up, exactly 0.5 sends them to fission.
    // Once chosen, break-up stays, since its share of 1 raises the maximum further.
    if (L < limits.lVanishing) {
      shares = firstStep(L);
    } else if (result.maximum[kFirstStepBreakup] > kBreakupTakesOver) {
      shares.breakup = 1;  // above LB the barrier has vanished: the nucleus splits at once
    } else {
      shares.fission = 1;
    }
    const double values[] = {shares.evaporation, shares.fission, shares.breakup};
    for (int c = 0; c < kFusionChannelCount; ++c) {
      const auto i = static_cast<std::size_t>(c);
      result.probability[i][static_cast<std::size_t>(L)] = values[c];
      result.maximum[i] = std::max(result.maximum[i], values[c]);
      // Zeros are left out so that the minimum can serve as the lower end of a logarithmic axis; a
      // channel that is never positive keeps 1.
      if (values[c] > 0 && values[c] < result.minimum[i]) result.minimum[i] = values[c];
    }
    if (CheckEscapeKey()) {
      StopRequested = true;
      return false;
    }
  }
  channels = std::move(result);
  return true;
}

FirstStepShares FirstStepAtTargetEntrance(int L) {
  // The result comes back through the global table, so the entrance row has to be read right after
  // this call and before the next L.
  CompoundNucleusDeexcitation(nullptr, L, kFusionEntrance, nullptr);
  const FusionTableValues& row = FusionTableRows[kFusionEntrance];
  const double completeFusion = row[kFusionFusionCS];
  // Guards the divisions below. With 200 mb of complete fusion, values of 150, 40 and 10 mb give
  // shares of 0.75, 0.2 and 0.05.
  if (completeFusion <= 0) return {};
  return {row[kFusionDeexcitationSumCS] / completeFusion, row[kFusionFirstFissionCS] / completeFusion,
          row[kFusionBreakupCS] / completeFusion};
}

FusionPartialInputs PartialInputsOf(ReactionNew& reaction, const FusionAngularLimits& limits) {
  const MechanismOptionsRecord& m = MechanismOptions;
  FusionPartialInputs inputs;
  inputs.k = reaction.k;
  inputs.limits = limits;
  inputs.diffuseness = m.fusionDiffuseness;
  inputs.quantumBarrier = m.barrierShape == 1;
  inputs.compoundFormation = m.compoundFormationProbability != 0;
  inputs.vanishing = m.fissionBarrierVanishing != 0;
  // Both functions hold the reaction by reference, so it must outlive the inputs, and later
  // changes to it show in their results.
  inputs.transmission = [&reaction](int L) { return reaction.TransmissionCoefficient(L, 1); };
  inputs.formationProbability = [&reaction](int L) { return reaction.CompoundFormationProbability(L); };
  return inputs;
}

PartialCrossSections ComputePartialCrossSections(const FusionPartialInputs& in, const DeexcitationChannels& channels) {
  const FusionAngularLimits& lim = in.limits;
  // Must be positive, since every cut-off below divides by it. It is the width over which a Fermi
  // factor falls around its L; at the cut-off itself the factor is one half.
  const double dL = in.diffuseness;
  PartialCrossSections out;
  out.lEnd = std::max(lim.lMax, 12.0) + 4 * dL;
  const int lastBin = static_cast<int>(out.lEnd);
  for (auto& values : out.perL) values.assign(static_cast<std::size_t>(lastBin) + 1, 0.0);
  out.shown.fill(true);

  const double k = std::max(in.k, kSmallestWaveNumber);
  // For k = 2 per fm F is 7.85 mb, so L = 0 carries 7.85 mb and L = 10, with weight 21, about 165
  // mb.
  const double F = 10 * M_PI / (k * k);  // 10 pi / k^2: fm^2 to mb
  // The lowest limit ends compound capture. With Lc = 70, LB = 50 and Ldir = 80 capture ends near
  // 50, fast fission takes over up to 70, deep inelastic up to 80, and direct reactions lie above.
  // Fast fission needs LB to be the lowest of the three.
  const int lCut = std::min({lim.lCritical, lim.lVanishing, lim.lDirect});
  const bool fastFission = in.vanishing && lim.lCritical > lim.lVanishing && lim.lDirect > lim.lVanishing;
  for (int L = 0; L <= lastBin; ++L) {
    std::array<double, kFusionPartialCount> v{};
    const double sigmaL = (2 * L + 1) * F;
    const double T = in.quantumBarrier ? in.transmission(L) : 1;
    double A = 0;  // through the barrier
    double B = 0;  // reflected by it
    // With a maximum L the Fermi factor separates interaction from elastic, and flux reflected by
    // the barrier later counts as direct. Without one the transmission does the separating, so
    // reflected flux is elastic and B stays 0. With neither, the whole wave is elastic.
    if (lim.lMax > 0) {
      const double f = FermiFunction((L - lim.lMax) / dL);
      v[kPartialInteraction] = sigmaL * f;
      v[kPartialElastic] = sigmaL * (1 - f);
      A = v[kPartialInteraction] * T;
      B = v[kPartialInteraction] * (1 - T);
    } else if (in.quantumBarrier) {
      v[kPartialInteraction] = A = sigmaL * T;
      v[kPartialElastic] = sigmaL * (1 - T);
    } else {
      v[kPartialElastic] = sigmaL;
    }
    out.largestPlotted = std::max({out.largestPlotted, v[kPartialInteraction], v[kPartialElastic]});
    const double g = FermiFunction((L - lCut) / dL);
    const double C = A * g;        // below the cut: captured into a compound configuration
    const double D = A * (1 - g);  // above it
    const double P = in.compoundFormation ? in.formationProbability(L) : 1;
    v[kPartialCompound] = C * P;
    v[kPartialQuasiFission] = C * (1 - P);
    if (L <= channels.lastL && !channels.Empty())
      for (int c = 0; c < kFusionChannelCount; ++c)
        out.channelCrossSection[static_cast<std::size_t>(c)] += channels.At(c, L) * v[kPartialCompound];
    const double V = fastFission ? FermiFunction((L - lim.lCritical) / dL) : 0;
    v[kPartialFastFission] = D * V;
    v[kPartialCapture] = v[kPartialFastFission] + v[kPartialCompound] + v[kPartialQuasiFission];
    const double U = D * (1 - V);
    const double W = FermiFunction((L - lim.lDirect) / dL);
    // Between Lc and Ldir lies the deep inelastic window; if Ldir is not above Lc it does not
    // exist and all of U goes to direct. Either way nothing is lost: capture, deep inelastic and
    // direct add up to interaction, and interaction plus elastic to sigmaL.
    if (lim.lDirect > lim.lCritical) {
      v[kPartialDeepInelastic] = U * W;
      v[kPartialDirect] = B + U * (1 - W);
    } else {
      v[kPartialDirect] = U * W + B + U * (1 - W);
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      out.perL[i][static_cast<std::size_t>(L)] = v[i];
      out.sum[i] += v[i];
    }
  }
  // Starts at 1 because interaction is listed even when it is zero.
  for (int i = 1; i < kFusionPartialCount; ++i)
    if (out.sum[static_cast<std::size_t>(i)] < kShownSum) out.shown[static_cast<std::size_t>(i)] = false;
  out.shown[kPartialCapture] = false;  // the sum of three listed channels
  out.shown[kPartialInteraction] = true;

  const double capture = out.sum[kPartialCapture];
  const double compound = out.sum[kPartialCompound];
  // A positive floor makes the plot logarithmic. A capture sum of 0.5 mb gives 0.005; with capture
  // at 200 mb the compound sum is tried next, and if that is also 1 mb or more the floor stays 0
  // and the axis linear.
  if (capture > 1e-6 && capture < 1)
    out.plotFloor = 0.01 * capture;
  else if (compound > 1e-7 && compound < 1)
    out.plotFloor = 0.01 * compound;
  return out;
}
