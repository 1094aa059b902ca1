#include "models/AbraAbla.h"

#include <algorithm>
#include <cmath>

#include "distributions/ContentMapping.h"
#include "distributions/distribution2.h"
#include "models/AbrasionHypergeometricWeight.h"
#include "models/CascadeRun.h"
#include "models/DecayChannels.h"
#include "models/EvaporationSpectrumCells.h"
#include "models/Fireball.h"
#include "models/FusionTableAccess.h"
#include "models/GradedGrid.h"
#include "models/LevelDensity.h"
#include "models/ModelDistributionShapes.h"
#include "models/NuclideHalfLife.h"
#include "models/PrefragmentExcitation.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// Half the full width at half maximum of a Gaussian, in sigmas.
constexpr double kHalfWidthInSigmas = 1.1775;
// Nuclei with a negative separation energy and a shorter half-life [s] keep nothing.
constexpr double kUnboundHalfLife = 1e-9;

int PointCount() { return EvaporationSettings.pointCount; }

// Switches a channel off for the lifetime of the object.
class ChannelSwitchedOff {
 public:
  explicit ChannelSwitchedOff(int channel)
      : channel_(channel), saved_(EvaporationSettings.channels[channel]) {
    EvaporationSettings.channels[channel] = 0;
  }
  ~ChannelSwitchedOff() { EvaporationSettings.channels[channel_] = saved_; }
  ChannelSwitchedOff(const ChannelSwitchedOff&) = delete;
  ChannelSwitchedOff& operator=(const ChannelSwitchedOff&) = delete;

 private:
  int channel_;
  int saved_;
};

// A distribution emptied: no content, on a range no excitation reaches.
void Empty(distribution2& d) {
  d.SetRange(-10, -5);
  for (int i = 0; i <= d.GetLastIndex(); ++i) d.SetBinValue(i, 0);
  d.ResetStatistics();
}

// Index of the first and last points with a positive value; false when there is none.
bool PopulatedRange(const distribution2& d, int& first, int& last) {
  first = last = -1;
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    if (d.GetValue(i) <= 0) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0;
}

// Linear interpolation of ys at x in the rising xs (held beyond the ends).
double InterpolateInArrays(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
  if (x <= xs.front()) return ys.front();
  if (x >= xs.back()) return ys.back();
  const auto upper = std::upper_bound(xs.begin(), xs.end(), x);
  const std::size_t j = static_cast<std::size_t>(upper - xs.begin());
  const double f = (x - xs[j - 1]) / (xs[j] - xs[j - 1]);
  return ys[j - 1] + f * (ys[j] - ys[j - 1]);
}

// Weight of the daughter excitation U in the evaporation spectrum below the largest excitation
// D: (D - U) rho(U) with rho = exp(2 sqrt(a U)), taken relative to exp(2 sqrt(a D)) so that it
// never overflows; 0 outside 0 .. D.
double EvaporationSpectrumWeight(const GroundStateLevelDensityParameter& a, double D, double U) {
  if (U < 0 || U > D) return 0;
  const double exponent = 2 * std::sqrt(std::max(a(U) * U, 0.0)) - 2 * std::sqrt(std::max(a(D) * D, 0.0));
  return (D - U) * std::exp(exponent);
}

// Adds population spread over the points of d in proportion to weights (one per point), so
// that its trapezoid integral is the population.
void AddSpread(distribution2& d, const std::vector<double>& weights, double population) {
  double area = 0;
  for (int j = 0; j < d.GetLastIndex(); ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    area += (weights[k] + weights[k + 1]) / 2 * (d.GetX(j + 1) - d.GetX(j));
  }
  if (!(area > 0)) return;
  for (int j = 0; j <= d.GetLastIndex(); ++j)
    d.AddToBinNonNegative(j, weights[static_cast<std::size_t>(j)] * population / area);
}

}  // namespace

// --- Initial state

int AbraAbla::ShapeOrRunsShape(int shape) const { return shape >= 0 && shape <= 3 ? shape : owner_.shapeCode; }

AbraAbla::AbraAbla(CascadeRun& owner, int Z, int N, int L, double low, double high,
                   double crossSection, int shape)
    : SCelement(Z, N, L), owner_(owner) {
  shapeCode = ShapeOrRunsShape(shape);
  const bool fromPrefragmentModel =
      owner.runMode == kRunPrefragments ||
      (owner.runMode == kRunFusion && crossSection == kInitialStateFromPrefragmentModel);
  if (fromPrefragmentModel)
    InitialStateFromPrefragmentModel();
  else if (owner.runMode == kRunFusion && crossSection == kInitialStateFromFusion)
    InitialStateFromFusion();
  else
    GivenInitialState(low, high, crossSection);
  if (initial_ && initialCrossSection > 0)
    initial_->NormalizeArea(initialCrossSection);
  else
    initial_.reset();
}

AbraAbla::~AbraAbla() { FreeDistributions(); }

void AbraAbla::InitialStateFromPrefragmentModel() {
  Fireball* fireball = AbrasionFireball();
  if (!fireball) return;
  const double A = GetAReal();
  geometricCrossSection =
      PrefragmentExcitationEnergyAndWidth(*fireball, A, excitationLow, excitationHigh, true);
  const Compound& target = fireball->Target();
  const int main = target.GetMainIngredient() >= 0 ? target.GetMainIngredient() : 0;
  const Celement& projectile = fireball->Projectile();
  hypergeometricFactor = AbrasionHypergeometricWeight(
      A, GetZAsReal(), projectile.GetAReal(), projectile.GetZAsReal(),
      target.GetIngredientZ(main) + target.GetIngredientN(main), target.GetIngredientZ(main));
  initialCrossSection = geometricCrossSection * hypergeometricFactor;
  if (initialCrossSection <= 0) {
    initialCrossSection = 0;
    excitationLow = excitationHigh = 0;
    return;
  }
  double mean = 0;
  double sigma = 0;
  switch (fireball->Settings().method) {
    case 0:
      mean = PrefragmentExcitationEnergy(*fireball, A, false, true, true, true);
      sigma = fireball->ModelDistribution().GetSigmaFresh();
      break;
    case 1:
      PrefragmentExcitationMoments(*fireball, *this, mean, sigma, -1, true);
      break;
    case 3:
      ExcitationEnergyTemperatureModel(*fireball, *this, mean, sigma, -1, true);
      break;
    default:
      ExcitationEnergyCModel(*fireball, *this, mean, sigma, nullptr, true);
      break;
  }
  if (mean <= 0) {
    initialCrossSection = 0;
    return;
  }
  if (sigma >= 0) {
    excitationLow = std::max(mean - kHalfWidthInSigmas * sigma, 0.0);
    excitationHigh = mean + kHalfWidthInSigmas * sigma;
  }
  const distribution& model = fireball->ModelDistribution();
  initial_ = std::make_unique<distribution2>(model.GetXMin(), model.GetXmax(), PointCount(), "init",
                                             "MeV");
  for (int i = 0; i <= initial_->GetLastIndex(); ++i)
    initial_->SetValue(i, model.ValueAtXClamped(initial_->GetX(i), 4, false, true));
}

void AbraAbla::InitialStateFromFusion() {
  ComputeFusionThroughTarget();
  excitationHigh = std::max(FusionTable().CompoundExcitationEnergy(kFusionEntrance), 0.0);
  excitationLow = std::max(FusionTable().CompoundExcitationEnergy(kFusionExit), 0.0);
  const int n = PointCount();
  initial_ = std::make_unique<distribution2>(excitationLow, excitationHigh, n, "init", "MeV");
  double sum = 0;
  if (const Compound* target = ProductionTargetMaterial()) {
    Compound material(*target);
    const int main = material.FindMainIngredient();
    const Celement targetNucleus(material.GetIngredientZ(main), material.GetIngredientN(main));
    const double thickness = material.GetBeamThicknessMgCm2();
    ReactionNew reaction(GlobalProjectile, targetNucleus, GlobalProjectile.GetEnergy(), false);
    for (int i = 0; i <= n; ++i) {
      // From the exit of the target (i = 0) to its entrance (i = n).
      const double E = EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                            material, thickness * (1 - static_cast<double>(i) / n));
      reaction.SetEnergy(E);
      const double value = std::max(reaction.sigmaFusion[0] * reaction.compoundProbability, 0.0);
      initial_->SetPoint(i, reaction.excitation, value);
      sum += value;
    }
  }
  // A target without thickness gives one excitation energy: spread it over 0.1 MeV, as a
  // given state of equal bounds, so that the distribution keeps its content.
  if (initial_->GetX(n) - initial_->GetX(0) < 0.1) {
    const double start = initial_->GetX(0);
    for (int i = 0; i <= n; ++i) initial_->SetX(i, start + 0.1 * i / n);
  }
  initial_->UpdateRangeFromX();
  initialCrossSection = sum / (n + 1);
  if (initialCrossSection <= 0) {
    for (int i = 0; i <= n; ++i) initial_->SetBinValue(i, 1);
    initialCrossSection = 1;
  }
  initial_->ResetStatistics();
}

void AbraAbla::GivenInitialState(double low, double high, double crossSection) {
  initialCrossSection = crossSection;
  const double upper = std::max(std::max(low, high), 0.0);
  const double lower = std::max(std::min(low, high), 0.0);
  excitationLow = lower;
  excitationHigh = lower == upper ? upper + 0.1 : upper;
  const double sigma = (excitationHigh - excitationLow) / 2.355;
  if (sigma <= 0 || crossSection <= 0) return;
  const double mean = (excitationHigh + excitationLow) / 2;
  distribution shape(0, 1, PointCount());
  switch (shapeCode) {
    case 1:
      shape.SetRectangle(excitationHigh - excitationLow, mean);
      break;
    case 2:
      shape.SetRamp(excitationLow, excitationHigh, false);
      break;
    case 3:
      shape.SetRamp(excitationLow, excitationHigh, true);
      break;
    default:
      SetGaussianOn(shape, mean - std::min(mean - 1e-7, 10 * sigma), mean + 4 * sigma, mean, sigma);
      break;
  }
  initial_ = std::make_unique<distribution2>(shape);
  initial_->SetFirstText("init");
}

void AbraAbla::AddGivenInitialState(double low, double high, double crossSection, int shape) {
  std::unique_ptr<distribution2> first = std::move(initial_);
  const double firstCrossSection = initialCrossSection;
  const double firstLow = excitationLow;
  const double firstHigh = excitationHigh;
  const int firstShape = shapeCode;
  shapeCode = ShapeOrRunsShape(shape);
  GivenInitialState(low, high, crossSection);
  std::unique_ptr<distribution2> added = std::move(initial_);
  shapeCode = firstShape;
  excitationLow = std::min(firstLow, excitationLow);
  excitationHigh = std::max(firstHigh, excitationHigh);

  std::vector<const distribution2*> parts;
  std::vector<double> areas;
  if (first && firstCrossSection > 0) {
    parts.push_back(first.get());
    areas.push_back(firstCrossSection);
  }
  if (added && crossSection > 0) {
    parts.push_back(added.get());
    areas.push_back(crossSection);
  }
  initialCrossSection = 0;
  for (const double area : areas) initialCrossSection += area;
  if (parts.empty()) return;
  initial_ = std::make_unique<distribution2>(*parts.front());
  initial_->SumOf(static_cast<int>(parts.size()), parts.data(), 3, false, true, areas.data());
  initial_->SetFirstText("init");
}

void AbraAbla::FreeDistributions() {
  for (auto& feeding : feeding_) feeding.reset();
  // Channels handed down belong to the daughters; only terminal ones are freed here.
  for (auto& owned : ownedChannel_) owned.reset();
  channel_.fill(nullptr);
  initial_.reset();
  summed_.reset();
  summedBeforeBreakup_.reset();
  residual_.reset();
  breakup_.reset();
  for (auto& copy : ownAxisChannel_) copy.reset();
  for (auto& copy : particleEnergy_) copy.reset();
  if (daughterExcitations_) {
    for (auto& values : daughterExcitations_->mean) values.clear();
    for (auto& values : daughterExcitations_->top) values.clear();
    daughterExcitations_ = nullptr;
  }
}

// --- De-excitation

bool AbraAbla::HasArrays(int channel) const {
  return daughterExcitations_ && !daughterExcitations_->mean[Index(channel)].empty();
}

void AbraAbla::Deexcite() {
  processed = true;
  daughterExcitations_ = &owner_.daughterExcitations;
  // The sums are made only now: a run holds thousands of nodes waiting for their turn.
  summed_ = std::make_unique<distribution2>(0, 1, PointCount(), "sum", "MeV");
  if (IsChannelOn(kChannelBreakup))
    summedBeforeBreakup_ =
        std::make_unique<distribution2>(0, 1, 2 * PointCount(), "sum_init", "MeV");
  double threshold = Threshold(IsChannelOn(kChannelFission));
  if (lowestSeparation < 0 && EvaporationSettings.avoidUnboundCS != 0) {
    double error;
    if (NuclideHalfLife(*this, kHalfLifeDatabaseOrSystematics, nullptr, error) < kUnboundHalfLife)
      threshold = -1;
  }

  SumComponents(threshold);

  // Cut levels: what is kept at all, and the zero fraction of a value.
  double keepLevel = 1e-22;
  double zeroFraction = 1e-30;
  if (owner_.runMode == kRunPrefragments) {
    keepLevel *= 1e5;
    zeroFraction *= 1e10;
    owner_.cutThreshold = 0;
  }
  if (summedCrossSection <= keepLevel) {
    residualCrossSection = summedCrossSection;
    FreeDistributions();
    return;
  }

  bool allBrokenUp = false;
  if (summedBeforeBreakup_) SplitBreakup(keepLevel, zeroFraction, allBrokenUp);
  if (PointCount() > 8 && summed_) {
    meanExcitation = summed_->GetMean();
    sigmaExcitation = summed_->GetSigma();
    temperatureAtMean = NuclearTemperature(*this, meanExcitation, false);
  }
  residual_ = std::make_unique<distribution2>(*summed_);
  residual_->SetFirstText("residual");

  SetUpDaughters(allBrokenUp);
  BranchPointByPoint(threshold);

  double emittedSum = 0;
  if (emittedPerChannel[kChannelBreakup] > 0)
    owner_.emittedPerChannel[kChannelBreakup] += emittedPerChannel[kChannelBreakup];
  for (int channel = 0; channel < kChannelBreakup; ++channel)
    if (HasArrays(channel)) TransferChannel(channel, zeroFraction, emittedSum);

  SettleResidual(threshold);

  // The balance: what neither survives, breaks up nor was lost has evaporated. Rounding in the
  // distributions is taken up by the emitted channels, which are scaled to it.
  const double available =
      std::max(summedCrossSection - brokenCrossSection_ - lostCrossSection, 0.0);
  evaporatedCrossSection = available - residualCrossSection;
  if (evaporatedCrossSection < 0) {
    evaporatedCrossSection = std::min(emittedSum, available);
    residualCrossSection = available - evaporatedCrossSection;
  }
  if (owner_.runMode == kRunFusion && owner_.smallContributionCut && residualCrossSection > 0 &&
      residualCrossSection * 1e5 < owner_.cutThreshold) {
    lostCrossSection += residualCrossSection;
    residualCrossSection = 0;
    ++owner_.residuesCut;
  }

  if (const distribution2* fission = channel_[kChannelFission]) {
    fissionExcitationMean = std::max(fission->GetMean(), 0.0);
    fissionExcitationSigma = std::max(fission->GetSigma(), 0.0);
  }

  const double scale = emittedSum > 0 ? evaporatedCrossSection / emittedSum : 1;
  double largest = 0;
  for (int channel = 0; channel < kChannelBreakup; ++channel) {
    if (!HasArrays(channel) || !channel_[channel]) continue;
    emittedPerChannel[channel] *= scale;
    // The run's sums take what the balance emits, as the node reports it.
    owner_.emittedPerChannel[channel] += emittedPerChannel[channel];
    if (emittedPerChannel[channel] < zeroFraction) continue;
    if (IsParticleChannel(channel)) {
      if (owner_.IsInspected(*this)) {
        ownAxisChannel_[Index(channel)] = std::make_unique<distribution2>(*channel_[channel]);
        KeepParticleEnergies(channel);
      }
      MoveToDaughterAxis(channel);
    }
    channel_[channel]->NormalizeArea(emittedPerChannel[channel]);
    if (IsParticleChannel(channel) && emittedPerChannel[channel] > largest) {
      largest = emittedPerChannel[channel];
      const DeexcitationChannel& particle = kDecayChannels[Index(channel)];
      mainDaughter = Celement(GetZ() - particle.z, GetN() - particle.n).GetName(0);
    }
  }

  if (owner_.IsInspected(*this)) owner_.KeepInspectionCopies(*this);
  FreeDistributions();
}

void AbraAbla::SumComponents(double threshold) {
  std::vector<const distribution2*> components;
  std::vector<double> areas;
  if (initial_ && initialCrossSection > 0) {
    components.push_back(initial_.get());
    areas.push_back(initialCrossSection);
    initialLeftAsResidue = threshold > 0 ? initial_->IntegralBetween(0, threshold, false) : 0;
  }
  double largestFeeding = 0;
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
    distribution2* feeding = feeding_[Index(channel)].get();
    if (!feeding || !IsChannelOn(channel)) continue;
    const double received = feeding->Integral();
    if (received <= 0) continue;
    receivedPerChannel[channel] = received;
    feedingCrossSection += received;
    ++feedingParents;
    feedingLeftAsResidue[channel] =
        threshold > 0 ? feeding->IntegralBetween(0, threshold, false) : 0;
    components.push_back(feeding);
    areas.push_back(received);
    if (received > largestFeeding) {
      largestFeeding = received;
      const DeexcitationChannel& particle = kDecayChannels[Index(channel)];
      mainParent = Celement(GetZ() + particle.z, GetN() + particle.n).GetName(0);
    }
  }
  distribution2& sum = summedBeforeBreakup_ ? *summedBeforeBreakup_ : *summed_;
  sum.SumOf(static_cast<int>(components.size()), components.data(), 3, false, true, areas.data());
  summedCrossSection = components.empty() ? 0 : sum.Integral();
}

void AbraAbla::SplitBreakup(double keepLevel, double zeroFraction, bool& allBrokenUp) {
  distribution2& before = *summedBeforeBreakup_;
  distribution2 survivor(before);
  distribution2 broken(before);
  const double zeroLevel = summedCrossSection * zeroFraction;
  for (int i = 0; i <= before.GetLastIndex(); ++i) {
    const double P = BreakupBranchingRatio(before.GetX(i), kWidthsAsSwitched);
    const double value = before.GetValue(i);
    const double kept = value * (1 - P);
    const double lost = value * P;
    survivor.SetBinValue(i, kept < zeroLevel ? 0 : kept);
    broken.SetBinValue(i, lost < zeroLevel ? 0 : lost);
  }
  survivor.ResetStatistics();
  broken.ResetStatistics();
  const double low = survivor.LowestNonZeroX();
  const double high = survivor.HighestNonZeroX();
  if (high > low && survivor.GetMaxValue() > 0) {
    std::vector<double> grid(static_cast<std::size_t>(summed_->GetLastIndex()) + 1);
    MakeGradedGrid(grid.data(), static_cast<int>(grid.size()), low, 0.9999 * high);
    summed_->SetAllX(grid.data());
    for (int i = 0; i <= summed_->GetLastIndex(); ++i)
      summed_->SetValue(i, survivor.ValueAtXClamped(summed_->GetX(i), 3, false, true));
    summed_->ResetStatistics();
  } else {
    Empty(*summed_);
  }
  double survived = survivor.Integral();
  double brokenUp = broken.Integral();
  const double total = survived + brokenUp > 0 ? survived + brokenUp : 1;
  survived *= summedCrossSection / total;
  brokenUp *= summedCrossSection / total;
  if (survived < keepLevel) {
    allBrokenUp = true;
    brokenUp = summedCrossSection;
    Empty(*summed_);
  } else {
    summed_->NormalizeArea(survived);
  }
  brokenCrossSection_ = brokenUp;
  emittedPerChannel[kChannelBreakup] = brokenUp;
  if (owner_.IsInspected(*this)) {
    breakup_ = std::make_unique<distribution2>(broken);
    breakup_->SetFirstText("Breakup");
  }
}

void AbraAbla::SetUpDaughters(bool allBrokenUp) {
  if (allBrokenUp) return;
  const std::size_t points = static_cast<std::size_t>(summed_->GetLastIndex()) + 1;
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
    if (channel == kChannelBreakup || !IsChannelOn(channel) || particleMass[channel] <= 0) continue;
    const DeexcitationChannel& particle = kDecayChannels[Index(channel)];
    const int daughterZ = GetZ() - particle.z;
    const int daughterN = GetN() - particle.n;
    if (daughterZ < 0 || daughterN < 0 || (daughterZ == 0 && daughterN == 0)) continue;
    auto distribution = std::make_unique<distribution2>(*summed_);
    distribution->SetFirstText(particle.key);
    daughterExcitations_->mean[Index(channel)].assign(points, 0);
    daughterExcitations_->top[Index(channel)].assign(points, 0);
    ++daughterChannels;
    AbraAbla* daughter =
        IsParticleChannel(channel) ? owner_.FindFragment(daughterZ, daughterN, true) : nullptr;
    channel_[Index(channel)] = distribution.get();
    if (daughter) {
      daughter->feeding_[Index(channel)] = std::move(distribution);
    } else {
      terminal_[Index(channel)] = true;
      ownedChannel_[Index(channel)] = std::move(distribution);
    }
  }
}

void AbraAbla::BranchPointByPoint(double threshold) {
  const ChannelSwitchedOff noBreakup(kChannelBreakup);
  const bool gammaOn = IsChannelOn(kChannelGamma);
  for (int i = 0; i <= summed_->GetLastIndex(); ++i) {
    const double x = summed_->GetX(i);
    const double total = ChannelWidths(x, kWidthsAsSwitched);
    if ((total > 0 && !gammaOn) || threshold <= 0) residual_->SetBinValue(i, 0);
    for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
      distribution2* distribution = channel_[Index(channel)];
      if (!distribution) continue;
      const bool emitsParticle = IsParticleChannel(channel) || channel == kChannelFission;
      daughterExcitations_->mean[Index(channel)][static_cast<std::size_t>(i)] =
          emitsParticle ? daughterMeanExcitation[channel] : x;
      daughterExcitations_->top[Index(channel)][static_cast<std::size_t>(i)] =
          emitsParticle ? daughterMaxExcitation[channel] : x;
      distribution->SetBinValue(i,
                                distribution->GetValue(i) * std::max(branchingRatio[channel], 0.0));
    }
  }
  for (distribution2* distribution : channel_)
    if (distribution) distribution->ResetStatistics();
  residual_->ResetStatistics();
  if (gammaOn && channel_[kChannelGamma]) {
    residual_ = std::make_unique<distribution2>(*channel_[kChannelGamma]);
    residual_->SetFirstText("residual");
  }
}

void AbraAbla::TransferChannel(int channel, double zeroLevel, double& emittedSum) {
  distribution2& d = *channel_[Index(channel)];
  std::vector<double>& mean = daughterExcitations_->mean[Index(channel)];
  std::vector<double>& top = daughterExcitations_->top[Index(channel)];
  const int last = d.GetLastIndex();
  if (top[static_cast<std::size_t>(last)] <= 0) {
    // Closed up to the end of the range: nothing is emitted.
    Empty(d);
  } else {
    int opening = -1;
    for (int i = 1; i <= last; ++i) {
      if (top[static_cast<std::size_t>(i)] > 0 && top[static_cast<std::size_t>(i - 1)] <= 0) {
        opening = i;
        break;
      }
    }
    if (opening > 0) {
      // The last closed point moves to just above the channel's threshold, the points below it
      // form a falling tail.
      const std::size_t i = static_cast<std::size_t>(opening);
      const double w = top[i] > 0.001 ? 0.001 : 0;
      const double x = separation[channel] + coulombBarrier[channel] + w;
      const double atOpening = d.GetValue(opening);
      double value = 0.001 * atOpening;
      if (opening < last && atOpening > 0 && d.GetValue(opening + 1) > 0) {
        const double x1 = d.GetX(opening);
        const double x2 = d.GetX(opening + 1);
        const double slope = (std::log(d.GetValue(opening + 1)) - std::log(atOpening)) / (x2 - x1);
        value = std::exp(std::log(atOpening) + slope * (x - x1));
        value = std::clamp(value, 0.001 * atOpening, 1000 * atOpening);
        value = std::min(value, summed_->ValueAtXClamped(x, 3, false, true));
      }
      d.SetPoint(opening - 1, x, value);
      top[i - 1] = w;
      mean[i - 1] = mean[i] > 0.001 ? 0.001 : 0;
      const double fall = std::pow(0.8, 1.0 / std::max(opening - 1, 1));
      for (int j = opening - 2; j >= 0; --j) {
        const std::size_t k = static_cast<std::size_t>(j);
        d.SetPoint(j, d.GetX(j + 1) - 1e-5, d.GetValue(j + 1) * fall);
        top[k] = top[k + 1] - 1e-5;
        mean[k] = mean[k + 1] - 1e-5;
      }
      d.UpdateRangeFromX();
      d.ResetStatistics();
    }
  }

  double emitted = d.Integral();
  bool lost = emitted < zeroLevel;
  if (!lost && owner_.runMode == kRunFusion && owner_.smallContributionCut) {
    if (8 * emitted < owner_.cutThreshold) {
      lost = true;
      ++owner_.channelsCutByOnePercent;
    } else if (25 * emitted < summedCrossSection) {
      lost = true;
      ++owner_.channelsCutByOneIn25;
    }
    if (lost) ++owner_.channelsCut;
  }
  if (lost) {
    lostCrossSection += emitted;
    emitted = 0;
    Empty(d);
    if (IsParticleChannel(channel)) {
      mean.clear();
      top.clear();
      --daughterChannels;
    }
  }
  emittedPerChannel[channel] = emitted;
  emittedSum += emitted;
}

void AbraAbla::SettleResidual(double threshold) {
  distribution2& d = *residual_;
  const int last = d.GetLastIndex();
  if (IsChannelOn(kChannelGamma)) {
    // The gamma branch survives wherever it lies.
    residualCrossSection = d.Integral();
    return;
  }
  if (d.GetX(last) <= threshold) {
    residualCrossSection = summedCrossSection;
    return;
  }
  if (d.GetX(0) >= threshold) {
    residualCrossSection = 0;
    return;
  }
  int above = 0;
  while (above <= last && d.GetX(above) <= threshold) ++above;
  d.SetPoint(above, threshold, d.ValueAtXClamped(threshold, 3, false, true));
  const double fall = std::pow(0.8, 1.0 / (PointCount() - above + 1));
  for (int k = above + 1; k <= last; ++k)
    d.SetPoint(k, threshold + (k - above) * 1e-5, d.GetValue(k - 1) * fall);
  d.UpdateRangeFromX();
  d.ResetStatistics();
  residualCrossSection = d.Integral();
}

// The particle leaves the daughter with the excitation U of an evaporation spectrum below the
// largest excitation D = E - S - B the channel allows (B the Coulomb barrier): its kinetic
// energy is B + D - U, and the spectrum weight (D - U) rho(U) is, in that energy, the
// Weisskopf spectrum (e - B) exp(-(e - B) / T) of a daughter at temperature T: zero at the
// barrier, largest about one temperature above it. Each point of the channel spreads its
// population over that spectrum; the distribution is in mb/MeV of the particle's kinetic energy.
void AbraAbla::KeepParticleEnergies(int channel) {
  const distribution2& own = *channel_[Index(channel)];
  int first;
  int last;
  if (!PopulatedRange(own, first, last)) return;
  const std::vector<double>& top = daughterExcitations_->top[Index(channel)];
  const DeexcitationChannel& particle = kDecayChannels[Index(channel)];
  const GroundStateLevelDensityParameter levelDensityParameter(
      Celement(GetZ() - particle.z, GetN() - particle.n));
  const double barrier = coulombBarrier[channel];
  double largest = 0;
  for (int i = first; i <= last; ++i) largest = std::max(largest, top[static_cast<std::size_t>(i)]);
  if (largest <= 0) return;
  auto spectrum = std::make_unique<distribution2>(own);
  const int n = spectrum->GetLastIndex();
  std::vector<double> grid(static_cast<std::size_t>(n) + 1);
  MakeGradedGrid(grid.data(), n + 1, 0.001, largest);  // kinetic energy above the barrier [MeV]
  for (double& e : grid) e += barrier;
  spectrum->SetAllX(grid.data());
  for (int j = 0; j <= n; ++j) spectrum->SetBinValue(j, 0);
  std::vector<double> weights(grid.size());
  for (int i = first; i <= last; ++i) {
    const double population = own.IntegralAroundPoint(i, false);
    const double D = top[static_cast<std::size_t>(i)];
    // A point at the channel's threshold leaves no room for a spectrum on the grid.
    if (population <= 0 || D <= grid[1] - barrier) continue;
    for (std::size_t j = 0; j < grid.size(); ++j)
      weights[j] = EvaporationSpectrumWeight(levelDensityParameter, D, D - (grid[j] - barrier));
    AddSpread(*spectrum, weights, population);
  }
  spectrum->ResetStatistics();
  if (!(spectrum->Integral() > 0)) return;
  spectrum->NormalizeArea(emittedPerChannel[channel]);
  particleEnergy_[Index(channel)] = std::move(spectrum);
}

void AbraAbla::MoveToDaughterAxis(int channel) {
  distribution2& d = *channel_[Index(channel)];
  const std::vector<double>& mean = daughterExcitations_->mean[Index(channel)];
  const std::vector<double>& top = daughterExcitations_->top[Index(channel)];
  int first;
  int last;
  if (!PopulatedRange(d, first, last)) return;
  const DeexcitationChannel& particle = kDecayChannels[Index(channel)];
  const Celement daughter(GetZ() - particle.z, GetN() - particle.n);
  double lower = std::max(mean[static_cast<std::size_t>(first)], 0.001);
  double upper;
  const bool spectrumMode = EvaporationSettings.evaporationVelocity == 0;
  if (!spectrumMode) {
    upper = mean[static_cast<std::size_t>(last)];
  } else {
    upper = 0.999 * top[static_cast<std::size_t>(last)];
    lower = std::max(std::min(upper - 20 * NuclearTemperature(daughter, upper, false),
                              lower - 20 * NuclearTemperature(daughter, lower, false)),
                     0.001);
  }
  const int n = d.GetLastIndex();
  std::vector<double> grid(static_cast<std::size_t>(n) + 1);
  MakeGradedGrid(grid.data(), n + 1, lower, upper);
  // The daughter mean excitation is flat just above the channel's threshold and crowded on its
  // falling tail: the content is carried interval by interval, which a spline of the inverse
  // mapping would not do without ringing.
  CarryContent(d, mean, grid);
  if (!spectrumMode) return;

  // Each point's population is spread again over the evaporation spectrum (U_max - U) rho(U)
  // of the daughter below the largest excitation that belongs to its mean, by the spectrum's
  // content in each cell of the grid.
  const EvaporationSpectrumCells spectrum(GroundStateLevelDensityParameter(daughter), grid);
  std::vector<double> shares;
  std::vector<double> contents(grid.size() - 1, 0.0);
  for (int i = 0; i <= n; ++i) {
    const double population = d.IntegralAroundPoint(i, false);
    if (population <= 1e-40) continue;
    const double Umax = InterpolateInArrays(mean, top, d.GetX(i));
    const double end = 0.999 * Umax;
    if (end <= lower) continue;
    spectrum.Contents(Umax, end, shares);
    double sum = 0;
    for (double share : shares) sum += share;
    if (!(sum > 0)) continue;
    for (std::size_t j = 0; j < shares.size(); ++j) contents[j] += population * shares[j] / sum;
  }
  distribution2 spread(d);
  SetValuesFromCellContents(spread, contents);
  if (n >= 2 && spread.GetValue(n) == 0 && spread.GetValue(n - 1) > 0 && spread.GetValue(n - 2) > 0)
    spread.SetBinValue(n, 0.001 * spread.GetValue(n - 1));
  spread.ResetStatistics();
  d.Assign(spread);
}
