/*
 * Turns one engine run for the setting fragment into the figures the wedge computations read, and
 * keeps the process-wide probe that supplies them. A transport leaves its results in two places:
 * position, energy and correlation figures are read from the block, the momentum slope from a
 * correlated snapshot. One static slot holds the current probe; reading an empty slot fills it
 * with the line transport, and installing swaps its content.
 */
#include "transport/wedge/SettingFragmentProbe.h"

#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "numerics/PolynomialFit.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/AxisConverters.h"
#include "separator/Block.h"
#include "separator/BlockComponent.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportDriver.h"
#include "transport/distrFour.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kPeakWindow = 3;

DistributionFigures FiguresOf(const distribution& d) {
  return {d.GetMeanFresh(), d.PeakPosition(kPeakWindow), d.GetSigmaFresh()};
}

// Momentum against position over the points of the fragment's correlated set.
double MomentumPerPosition(distrFour& set, int plane) {
  // With the momentum selected, the position component gives positions as values and momenta as
  // abscissae, so the two are swapped on reading to fit p = c0 + c1 x. A failed fit returns 0,
  // which the angle scan takes as no slope.
  set.SelectComponent(kFourMomentum, false);
  const distribution2& position = set.Component(plane == 0 ? kFourX : kFourY);
  const int n = position.GetLastIndex();
  std::vector<double> x(static_cast<std::size_t>(n) + 1);
  std::vector<double> p(x.size());
  for (int i = 0; i <= n; ++i) {
    x[static_cast<std::size_t>(i)] = position.GetValue(i);
    p[static_cast<std::size_t>(i)] = position.GetX(i);
  }
  double coefficients[2] = {0.0, 0.0};
  double relative = 0.0;
  double rms = 0.0;
  if (PolynomialFit(x.data(), p.data(), nullptr, coefficients, n + 1, 1, kFitLinear, relative, rms) < 0)
    return 0.0;
  return coefficients[1];
}

class LineTransportProbe final : public SettingFragmentProbe {
 public:
  SettingBlockBeam Transport(BLOCK* settingBlock, int plane) override {
    Ccalc record(SettingFragment);
    record.SetResultsToOne();
    record.SetReactionMechanism(MechanismOptions.reaction);
    record.SetResult(kColumnCrossSectionTarget, 1.0);
    record.SetResult(kColumnCrossSectionStripper, 0.0);
    distrFour snapshot;
    // The owner is set before the transport, which takes the snapshot at that block.
    snapshot.SetOwnerBlock(settingBlock);
    TransportNucleus(record, nullptr, &snapshot, false, true);
    SettingBlockBeam beam;
    // The snapshot is taken only when the fragment passed the block.
    if (!snapshot.HasIntensity() || !(settingBlock->Transmission() > 0)) return beam;
    beam.transmitted = true;
    beam.position = FiguresOf(*settingBlock->GetComponent(plane).ou_S);
    const distribution& momentum = *settingBlock->GetExitMomentum();
    // Starts as a copy of the momentum distribution and is then passed to the conversion as its
    // output.
    distribution energy(momentum);
    MomentumToEnergyDistribution(record, momentum, energy);
    beam.energy = FiguresOf(energy);
    beam.momentumPerPosition = MomentumPerPosition(snapshot, plane);
    beam.positionPerMomentum = std::fabs(settingBlock->CorrelationRecord()[plane == 0 ? 6 : 7]);
    return beam;
  }

  double ReferenceMomentum(BLOCK* settingBlock) override {
    const double E = settingBlock->ReferenceEnergy(SettingFragment, -1.0, false);
    return MomentumFromEnergy(SettingFragment, E, 0.0);
  }
};

}  // namespace

std::unique_ptr<SettingFragmentProbe> MakeLineTransportProbe() {
  return std::make_unique<LineTransportProbe>();
}

namespace {

std::shared_ptr<SettingFragmentProbe>& Installed() {
  static std::shared_ptr<SettingFragmentProbe> probe;
  return probe;
}

}  // namespace

SettingFragmentProbe& InstalledSettingFragmentProbe() {
  if (!Installed()) Installed() = MakeLineTransportProbe();
  return *Installed();
}

// The returned pointer owns the replaced probe and is null when the slot was empty. Once it is
// dropped, a reference got earlier from InstalledSettingFragmentProbe may dangle; handing it back
// restores the earlier state.
std::shared_ptr<SettingFragmentProbe> InstallSettingFragmentProbe(std::shared_ptr<SettingFragmentProbe> probe) {
  std::shared_ptr<SettingFragmentProbe> previous = std::move(Installed());
  Installed() = std::move(probe);
  return previous;
}
