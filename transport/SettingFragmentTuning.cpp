#include "transport/SettingFragmentTuning.h"

#include <algorithm>
#include <optional>

#include "distributions/distribution.h"
#include "models/EPAX.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/AxisConverters.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/LineAcceptance.h"
#include "separator/LineOptics.h"
#include "separator/TransportServices.h"
#include "settings/MechanismOptions.h"
#include "transport/EnergyWindows.h"
#include "transport/MatrixKinem.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentLayers.h"
#include "transport/StripperStep.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetStep.h"
#include "transport/TransportDriver.h"
#include "transport/distrFour.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kPeakWindow = 3;
constexpr int kPeakChoice = 0;
constexpr int kMeanChoice = 1;
constexpr int kLowerHalfChoice = 2;
constexpr int kUpperHalfChoice = 3;

bool SettingFragmentIsFissionLike() {
  const int m = MechanismOptions.reaction;
  return m >= 2 && m <= 7 && !ScratchCalc.GetBeamFlag();
}

// The peak, mean or half-peak centre of a distribution by the choice; -777 for an unknown one.
double ChosenPosition(const distribution& d, int choice) {
  double lower = 0;
  double upper = 0;
  switch (choice) {
    case kPeakChoice:
      return d.PeakPosition(kPeakWindow);
    case kMeanChoice:
      return d.GetMean();
    case kLowerHalfChoice:
      d.HalfPeakCentres(lower, upper);
      return lower;
    case kUpperHalfChoice:
      d.HalfPeakCentres(lower, upper);
      return upper;
    default:
      return -777.0;
  }
}

constexpr double kEmptyIntegral = 1e-20;

// The kinematics record's energy distribution of both branches; null on a failure or when
// it is empty.
const distribution* KinematicsEnergyDistribution(MatrixKinem& record) {
  if (record.BuildEnergyDistribution(kKinemBothBranches, false, false, true) != 1) return nullptr;
  const distribution* d = record.GetEnergyDistribution();
  return d != nullptr && !(d->Integral() < kEmptyIntegral) ? d : nullptr;
}

// A line with an angular acceptance passes only part of the emission cone: the energy
// distribution of the fission-like fragment is weighted, energy by energy, by the share of the
// kinematics record that the acceptances keep. False when the record gives no distribution.
bool WeightByLineAngularAcceptance(distribution& energy) {
  double angles[2];
  double magnifications[2];
  if (!LineAngularAcceptance(angles, magnifications)) return true;
  MatrixKinem& record = TargetKinematicsRecord();
  const distribution* all = KinematicsEnergyDistribution(record);
  if (all == nullptr) return false;
  const distribution before(*all);
  double kept = 1.0;
  for (int plane = 0; plane < 2; ++plane) {
    distribution window(0.0, 1.0, -1);
    window.SetSoftRectangle(2 * angles[plane], 0.0, true);
    kept *= record.CutByAngleWindow(kKinemBothBranches, plane, window, true);
  }
  if (!(kept < 1)) return true;
  const distribution* after = KinematicsEnergyDistribution(record);
  if (after == nullptr) return false;
  for (int i = 0; i <= energy.GetLastIndex(); ++i) {
    const double x = energy.GetBinX(i);
    const double a = before.ValueAtX(x, 2);
    const double w = a > kEmptyIntegral ? std::min(1.0, after->ValueAtX(x, 2) / a) : 0.0;
    energy.SetBinValue(i, std::max(0.0, energy.GetValue(i) * w));
  }
  return true;
}

// The record of the setting fragment is the primary beam when the setting fragment's beam flag
// says so ("Tune spectrometer for the primary beam" sets it under every mechanism), whatever
// the nuclide: a fragment of the beam's own nuclide made by a reaction is a reaction product of
// the settings' mechanism, and the beam under a fission mechanism is still the beam.
void SetSettingFragmentReaction(Ccalc& record) {
  record.SetReactionMechanism(MechanismOptions.reaction);
  record.SetBeamFlag(SettingFragment.GetBeamFlag());
}

}  // namespace

double SettingFragmentPosition(const distribution& d, bool fissionLike) {
  if (!fissionLike) {
    const int choice = MechanismOptions.brhoMaxMean;
    return choice == kPeakChoice || choice == kMeanChoice ? ChosenPosition(d, choice) : -777.0;
  }
  return ChosenPosition(d, MechanismOptions.brhoMaxMeanLeftRight);
}

double CalcSettingFragmentMomentum() {
  // The fragment's momentum, whatever the line's tuning and slits are now.
  const ScopedValue<bool> settingMomentumRun(SettingMomentumRun, true);
  Ccalc fragment(SettingFragment);
  double low = 0;
  double high = 0;
  double mean = 0;
  double middle = 0;
  FragmentEnergyWindowInTarget(fragment, low, high, mean, middle, true);
  if (!(mean > 0)) return 0.0;

  ScratchCalc.Assign(fragment);
  ScratchCalc.SetResultsToOne();
  SetSettingFragmentReaction(ScratchCalc);
  CutBeamSpotAtTargetSlits();
  LineTarget()->ResetTransmission();
  LineStripper()->ResetTransmission();

  const bool fissionLike = SettingFragmentIsFissionLike();
  if (fissionLike) {
    if (GlobalEPAX.CrossSectionOf(ScratchCalc, kModelOfSettings, true) < 0) {
      return kNegativeFissionCrossSection;
    }
    const double k = ComputeReactionAngles(ScratchCalc);
    if (k <= -777) return k;
  }
  if (!(ComputeTargetEnergyStep(ScratchCalc, false) > 0)) return 0.0;
  if (!(ComputeStripperEnergyStep(ScratchCalc) > 0)) return 0.0;

  const distribution& momentum = *LineStripper()->GetExitMomentum();
  if (!fissionLike) {
    const double p = SettingFragmentPosition(momentum, false);
    return p == -777.0 ? 0.0 : p;
  }
  // Fission-like fragments: the choice is made on the energy distribution, whose two humps
  // (forward and backward emission) the momentum distribution would distort.
  distribution energy(momentum);
  MomentumToEnergyDistribution(ScratchCalc, momentum, energy);
  if (!WeightByLineAngularAcceptance(energy)) return 0.0;
  const double E = SettingFragmentPosition(energy, true);
  return E == -777.0 ? 0.0 : MomentumFromEnergy(ScratchCalc, E, 0);
}

int CalcSettingFragmentTransport(void* /*parentWindow*/) {
  if (GlobalProjectile.GetZ() < 1 || !(GlobalProjectile.GetEnergy() > 0)) return kNoBeamOrFragment;
  if (SettingFragment.GetZ() < 1 || SettingFragment.GetN() < 0) return kNoBeamOrFragment;
  double p = CalcSettingFragmentMomentum();
  if (SettingFragmentIsFissionLike() && p <= -777) return static_cast<int>(p);
  if (!(p > 0)) {
    if (auto* first = dynamic_cast<BLOCK_Optic*>(FindFirstSectionStart(true))) first->SetBrho(0.0);
    return kNoSettingMomentum;
  }
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    p = p > 0 ? MomentumBehindLayer(SettingFragment, b, p) : 0.0;
    if (auto* optic = dynamic_cast<BLOCK_Optic*>(b)) optic->SetReferenceMomentum(p);
    if (b->IsFaradayCup()) break;
  }
  RecomputeLineOptics();
  return 1;
}

namespace {

// The setting fragment transported in a fresh record (made from SettingFragment) up to the
// block, where the transport stops: the block's distributions are then the fragment's. False
// when nothing reaches the block.
bool TransportSettingFragmentTo(const BLOCK* block, Ccalc& record) {
  record.SetResultsToOne();
  SetSettingFragmentReaction(record);
  record.SetResult(kColumnCrossSectionTarget, 1.0);
  record.SetResult(kColumnCrossSectionStripper, 0.0);
  distrFour snapshot;
  snapshot.SetOwnerBlock(const_cast<BLOCK*>(block));
  TransportNucleus(record, nullptr, &snapshot, false, true);
  return const_cast<BLOCK*>(block)->GetExitMomentum()->GetMaxValue() > 0;
}

// The setting fragment's distributions at the block's exit; none when nothing reaches the
// block.
std::optional<BeamAtBlock> SettingFragmentBeamAt(const BLOCK* block) {
  Ccalc record(SettingFragment);
  if (!TransportSettingFragmentTo(block, record)) return std::nullopt;
  const distribution& momentum = *const_cast<BLOCK*>(block)->GetExitMomentum();
  BeamAtBlock beam;
  for (int plane = 0; plane < 2; ++plane) {
    const BLOCK_Component& c = block->GetComponent(plane);
    beam.mean[2 * plane] = c.ou_S->GetMean();
    beam.width[2 * plane] = c.ou_S->GetSigma();
    beam.mean[2 * plane + 1] = c.o_A->GetMean();
    beam.width[2 * plane + 1] = c.o_A->GetSigma();
  }
  const double mean = momentum.GetMean();
  beam.energy.energy = EnergyFromMomentum(record, mean, 0);
  beam.energy.spread = EnergyFromMomentum(record, mean + momentum.GetSigma(), 0) - beam.energy.energy;
  return beam;
}

}  // namespace

bool TuneSectionAtMiddleOfSlits(BLOCK* sectionStart) {
  Ccalc record(SettingFragment);
  if (!TransportSettingFragmentTo(sectionStart, record)) return false;
  return TuneAtMiddleOfSlits(sectionStart);
}

void InstallSettingFragmentServices() {
  TransportServices.transportSettingFragment = CalcSettingFragmentMomentum;
  TransportServices.settingFragmentBeamAt = SettingFragmentBeamAt;
}
