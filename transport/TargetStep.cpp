#include "transport/TargetStep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "models/CSfile.h"
#include "models/MomentumWidthModels.h"
#include "physics/ChargeStates.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/PhysicalConstants.h"
#include "physics/matter/AngularStraggling.h"
#include "platform/win/Hook.h"
#include "separator/BlockCible.h"
#include "separator/BlockComponent.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "transport/EnergyWindows.h"
#include "transport/FragmentBirths.h"
#include "transport/MatrixKinem.h"
#include "transport/TargetComponentSets.h"
#include "transport/EnergyStepServices.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetLateralSpread.h"
#include "transport/TargetReactionSpread.h"
#include "transport/TransportDistributionTools.h"
#include "transport/TransportSettings.h"
#include "transport/distrFour.h"
#include "transport/records/Ccalc.h"

SnapshotTitleValues SnapshotTitles;

namespace {

constexpr double kSmallestBeamWidth = 1e-6;
constexpr double kKinematicSpreadFactor = 0.57625;
constexpr double kOnePlane = 0.707106781186547;  // 1/sqrt(2): the cone's spread per plane
constexpr double kSmallestAngularWidth = 0.001;  // [mrad]
// Births sampled over the depths from which the fragment leaves the target: its straggling and
// emission change smoothly with the depth of birth.
constexpr int kBirthSlices = 16;
constexpr int kIsolMechanism = 8;
constexpr int kTwoBodyMechanism = 7;
constexpr int kFusionFissionMechanism = 2;

// Beam coordinates of the line's beam vectors.
enum BeamCoordinate {
  kBeamX = 0,
  kBeamT = 1,
  kBeamY = 2,
  kBeamP = 3,
  kBeamD = BEAM::kMomentumDeviation
};

// The one-dimensional profile of a beam coordinate: its shape, centre (offset) and width.
void SetBeamProfile(distribution& d, int coordinate) {
  d.SetShape(LineInitialBeam.Shape(coordinate).Get1DShape(), LineBeamOffsets[coordinate][0],
             LineInitialBeam[coordinate][0]);
}

// Emission density of the momentum-width model over the angle θ [rad]: the fragment's
// momentum distribution, longitudinal width wl and transverse width wt [MeV/c], seen at the
// fragment's kinetic energy (A Goldhaber-type Gaussian in momentum space written in the angle).
struct MomentumEmissionDensity {
  double K;    // m c^2 T [MeV^2]
  double wl2;  // [MeV^2]
  double wt2;
  double operator()(double theta) const {
    const double c = 1 - std::cos(theta);
    const double s = std::sin(theta);
    return std::sqrt(K) * std::exp(-K * (c * c / wl2 + s * s / wt2));
  }
};

// The births of the fragment with their weights: all equal, or, for a line whose first
// momentum selection takes a part of the fragment's momentum distribution, the share of each
// birth's fragments that it takes (the tail of the distribution comes from other depths than
// its centre, and their angles differ).
struct WeightedBirths {
  std::vector<FragmentBirth> births;
  std::vector<double> weights;
  std::vector<double> energies;  // [MeV/u] of the selected fragments at their birth
  double total = 0;
};

// With onlyTheSpreadLeaves (a fragment that stops from every depth at its momentum of birth),
// the births are weighted by the share of their fragments that leave the target with the fast
// side of the reaction's spread (and that the selection takes, where the line selects): no
// fragment leaves with more than twice the energy of birth Em. None of them leaves: total 0.
WeightedBirths WeighBirths(const Ccalc& nucleus, std::vector<FragmentBirth> births, double Em,
                           bool onlyTheSpreadLeaves) {
  WeightedBirths weighted{std::move(births), {}, {}, 0};
  weighted.weights.assign(weighted.births.size(), 1.0);
  for (const FragmentBirth& birth : weighted.births)
    weighted.energies.push_back(birth.fragmentEnergy);
  weighted.total = static_cast<double>(weighted.births.size());
  if (weighted.births.empty() || !FollowsReactionSpreadFromBirth(nucleus)) return weighted;
  std::optional<EnergyRange> selected = SelectedEnergiesBehindTarget(nucleus, Em);
  if (onlyTheSpreadLeaves && !selected) selected = EnergyRange{0.0, 2 * Em};
  if (!selected) return weighted;
  const double t = BlockLine.target->GetThickness();
  std::vector<TargetSlice> slices;
  for (const FragmentBirth& birth : weighted.births)
    slices.push_back({birth.fragmentEnergy, t - birth.depth, 0.0});
  const ReactionMomentumSpread spread = ComputeReactionMomentumSpread(nucleus, Em);
  const std::vector<SelectedPart> parts = PartsInEnergyRange(nucleus, slices, spread, Em, *selected);
  double total = 0;
  for (const SelectedPart& part : parts) total += part.share;
  // A selection that takes nothing of any birth leaves the angles of all of them.
  if (!(total > 0)) {
    if (onlyTheSpreadLeaves) weighted.total = 0;
    return weighted;
  }
  for (std::size_t k = 0; k < parts.size(); ++k) {
    weighted.weights[k] = parts[k].share;
    if (parts[k].share > 0)
      weighted.energies[k] = EnergyFromMomentum(nucleus, parts[k].birthMomentum, 0);
  }
  weighted.total = total;
  return weighted;
}

// The emission density of the momentum-width model averaged over the births of the fragment,
// each seen at the fragment's kinetic energy when made (its angle does not change as it slows
// down).
struct BirthsEmissionDensity {
  std::vector<MomentumEmissionDensity> births;
  std::vector<double> weights;
  double total = 1;
  double operator()(double theta) const {
    double sum = 0;
    for (std::size_t k = 0; k < births.size(); ++k) sum += weights[k] * births[k](theta);
    return sum / total;
  }
};

BirthsEmissionDensity EmissionOfBirths(const Ccalc& nucleus, const WeightedBirths& births) {
  double intrinsic = 0;
  const double wt = FragmentMomentumWidth(nucleus, false, &intrinsic);
  const double m = nucleus.GetBareIonMass();  // [u]
  BirthsEmissionDensity density;
  for (std::size_t k = 0; k < births.births.size(); ++k) {
    const double wl = intrinsic * GammaFromEnergy(births.births[k].fragmentEnergy);
    const double T = m * births.energies[k];  // kinetic energy [MeV]
    density.births.push_back({m * kAtomicMassUnitMeV * T, wl * wl > 0 ? wl * wl : 1.0,
                              wt * wt > 0 ? wt * wt : 1.0});
  }
  density.weights = births.weights;
  density.total = births.total;
  return density;
}

// The angular straggling [mrad] of each weighted birth: of the projectile from the entrance to
// the depth of birth and of the fragment from its birth to the exit, slowing down as it goes from
// the energy of birth of the fragments the line takes there. Births the line takes none of are
// left out.
std::vector<BirthScattering> ScatteringOfBirths(const Ccalc& nucleus, const WeightedBirths& births) {
  const Compound& material = BlockLine.target->GetMaterial();
  const double t = BlockLine.target->GetThickness();
  const double E0 = GlobalProjectile.GetEnergy();
  std::vector<BirthScattering> scattering;
  for (std::size_t k = 0; k < births.births.size(); ++k) {
    const double depth = births.births[k].depth;
    const double E = births.energies[k];
    if (!(births.weights[k] > 0)) continue;
    scattering.push_back({births.weights[k], depth, E,
                          AngularStraggling(GlobalProjectile, E0, material, depth, -1),
                          AngularStraggling(nucleus, E, material, t - depth, -1)});
  }
  return scattering;
}

// The squared angular straggling [mrad^2] behind the target: of the projectile before the birth
// and of the fragment from its birth to the exit, averaged over the births.
double SquaredStraggling(const std::vector<BirthScattering>& births, double total) {
  double sum = 0;
  for (const BirthScattering& birth : births)
    sum += birth.weight * (birth.projectile * birth.projectile + birth.fragment * birth.fragment);
  return sum / total;
}

// The source positions behind the target in each plane: the beam spot widened by the
// displacements of the births (the beam itself by its own straggling through the whole target,
// both by the beam's divergence over it). emission: the width [mrad] of the reaction's emission
// angles in a plane (0 for the beam); divergence: the widths [mrad] of the beam's angular
// profiles in x and y.
void SpreadSourcePositionsOfBirths(const Ccalc& nucleus, bool beam,
                                   const std::vector<BirthScattering>& births, double emission,
                                   const std::array<double, 2>& divergence) {
  BLOCK_Cible& target = *BlockLine.target;
  const Compound& material = target.GetMaterial();
  const double t = target.GetThickness();
  distribution kernels[2] = {distribution(0, 1, -1, "mm", "lateral"),
                             distribution(0, 1, -1, "mm", "lateral")};
  for (int plane = 0; plane < 2; ++plane) {
    const double spread = divergence[plane];
    std::vector<LateralPart> parts;
    if (beam) {
      const double lateral =
          LateralStraggling(GlobalProjectile, GlobalProjectile.GetEnergy(), material, t, -1);
      const double mmPerMgCm2 = 0.01 / material.GetDensity();
      parts.push_back({1.0, std::hypot(lateral, 1e-3 * spread * t * mmPerMgCm2)});
    } else {
      parts = LateralSpreadOfBirths(births, t, material, spread, emission);
    }
    SetLateralKernel(kernels[plane], parts);
  }
  SpreadSourcePositions(target, kernels, "Target Strag Lateral, mm", "X after target, mm");
}

// Without the fission model no fissioning source is known.
Hook<FissioningSourceProvider> fissioningSourceHook("fissioning source of the fission model");

// The kinematics record filled for the reaction (fissioning null: two-body); its kinematic
// factor or -777.
double FillKinematicsRecord(const Ccalc& nucleus, int mechanism, const FissioningSource& source,
                            double fillEnergy) {
  MatrixKinem& record = TargetKinematicsRecord();
  DifCcross* differential = nullptr;
  const int row = UserCrossSectionList.IndexOf(nucleus, mechanism);
  if (row >= 0) differential = UserCrossSectionList.GetDifCross(row);
  for (int slot = 0; slot <= 3; ++slot) record.Cell(slot).lowestEnergy = 0;

  auto fill = [&](int slot) {
    return record.Fill(nucleus, source.nucleus, differential, fillEnergy, source.excitation, false,
                       slot);
  };
  if (!(fill(kKinemFirstPass) > 0)) return -777;
  if (mechanism != kTwoBodyMechanism && MechanismOptions.fission.excitationSigma > 0) {
    fill(kKinemExcitationUp);
    fill(kKinemExcitationDown);
  }
  const double factor = fill(kKinemNominal);
  if (!(factor > 0)) return -777;
  if (GetDistributionDefaults().debugLog) {
    for (int k = 0; k < 4; ++k) record.WriteMatrixFile(k);
  }
  return factor;
}

// The energy per nucleon of a fusion-fission compound nucleus: the beam's velocity at E shared
// with the target, beta_CN = beta(E) m_projectile / m_CN.
double CompoundNucleusEnergy(double E, const Celement& compound) {
  return EnergyFromBeta(BetaFromEnergy(E) * GlobalProjectile.GetBareIonMass() /
                        compound.GetBareIonMass());
}

// The fragment leaves the target from no depth of birth: nothing passes, and the target says
// that its ions stop in it. Returns the kinematic factor 0.
double StopsInTarget(BLOCK_Cible& target) {
  target.SetUnstoppedFactor(0);
  target.GetComponent(0).angularFactor = 0;
  target.GetComponent(1).angularFactor = 0;
  return 0;
}

}  // namespace

void InstallFissioningSourceProvider(FissioningSourceProvider provider) {
  fissioningSourceHook.Install(std::move(provider));
}

FissioningSource FissioningSourceFor(int mechanism, const Ccalc& nucleus, double energy) {
  const FissioningSourceProvider& provider = fissioningSourceHook.Get();
  return provider ? provider(mechanism, nucleus, energy) : FissioningSource{};
}

double CutBeamSpotAtTargetSlits() {
  for (int c : {kBeamX, kBeamT, kBeamY, kBeamP, kBeamD}) {
    LineInitialBeam[c][0] = std::max(LineInitialBeam[c][0], kSmallestBeamWidth);
  }
  BLOCK_Cible& target = *BlockLine.target;
  for (int plane = 0; plane < 2; ++plane) {
    distribution& spot = TargetSource(plane, kSourcePosition);
    SetBeamProfile(spot, plane == 0 ? kBeamX : kBeamY);
    BLOCK_Component& component = target.GetComponent(plane);
    const s_slit_one& slit = component.slit;
    if (slit.GetUse()) {
      const double share = spot.FractionBetween(slit.GetLeft(), slit.GetRight(), false, false);
      component.spaceFactor = share;
      if (share < 1) {
        distribution window(0.0, 1.0, spot.GetLastIndex());
        window.SetSoftRectangle(slit.GetRight() - slit.GetLeft(), slit.GetCentre(),
                                GetDistributionDefaults().cutEdgeEffect);
        for (int i = 0; i <= window.GetLastIndex(); ++i) {
          window.SetValue(i, window.GetValue(i) * spot.ValueAtX(window.GetBinX(i), 1));
        }
        spot.Assign(window);
      }
    }
    spot.WriteDebugLog("X after target slits, mm");
  }
  return 1.0;
}

double EmissionHalfRange(const std::function<double(double)>& density) {
  // Coarse scan in mrad steps of `step` up to `limit`; -1 when the density is 0 throughout.
  auto scan = [&](double step, double limit) {
    double maximum = 0;
    for (double x = step; x <= limit + step / 2; x += step) {
      const double f = density(x / 1000);
      maximum = std::max(maximum, f);
      if (f < 0.002 * maximum) return x;
    }
    return maximum > 0 ? 4000.0 : -1.0;
  };
  double h = scan(10, 4000);
  if (h < 0) h = scan(1, 400);
  return h < 0 ? 0.1 : h;
}

double ComputeReactionAngles(const Ccalc& nucleus) {
  const int mechanism = MechanismOptions.reaction;
  const bool beam = nucleus.GetBeamFlag() != 0 || mechanism == kIsolMechanism;
  const bool kinematicPath = mechanism >= 2 && mechanism <= 7 && !beam;
  BLOCK_Cible& target = *BlockLine.target;

  double E = GlobalProjectile.GetEnergy();
  double eHigh = E;
  bool onlyTheSpreadLeaves = false;
  if (mechanism != kIsolMechanism) {
    double low;
    double mean;
    double mid;
    FragmentEnergyWindowInTarget(nucleus, low, eHigh, mean, mid, false);
    // A fragment that stops from every depth at its momentum of birth may still leave with the
    // fast side of the reaction's spread, made near the entrance at about its energy of birth
    // there (as the target's energy step takes it).
    onlyTheSpreadLeaves = !(mean > 0) && FollowsReactionSpreadFromBirth(nucleus);
    if (!(mean > 0) && !onlyTheSpreadLeaves) return StopsInTarget(target);
    E = onlyTheSpreadLeaves ? FragmentEnergyAtBirth(nucleus, E) : mean;
  }
  WeightedBirths births;
  if (mechanism != kIsolMechanism && !beam) {
    births = onlyTheSpreadLeaves
                 ? WeighBirths(nucleus, BirthsInTarget(nucleus, kBirthSlices), E, true)
                 : WeighBirths(nucleus, BirthsLeavingTarget(nucleus, kBirthSlices), E, false);
    if (births.births.empty() || !(births.total > 0)) return StopsInTarget(target);
  }

  distribution reactionAngles(-1.0, 1.0, NP, "mrad", "angle after reaction");
  distribution* R = &reactionAngles;
  double kinematicFactor = 1.0;
  double kinematicSpread = 0;
  if (kinematicPath) {
    FissioningSource source;
    double fillEnergy = E;
    if (mechanism != kTwoBodyMechanism) {
      if (!fissioningSourceHook.Get()) return -778;
      source = fissioningSourceHook(mechanism, nucleus, E);
      if (source.nucleus == nullptr) return -778;
      if (!source.upToDate) return -779;
      if (source.fillEnergy > 0) {
        fillEnergy = source.fillEnergy;
      } else if (mechanism == kFusionFissionMechanism) {
        fillEnergy = CompoundNucleusEnergy(E, *source.nucleus);
      }
    }
    kinematicFactor = FillKinematicsRecord(nucleus, mechanism, source, fillEnergy);
    if (!(kinematicFactor > 0)) return kinematicFactor;
    MatrixKinem& record = TargetKinematicsRecord();
    record.ProjectAngles(kKinemIntensity2, 0, false, true, false);
    R = record.ProjectAngles(kKinemIntensity1, 0, true, true, false);
    double atMean = record.MaxLabAngle(E);
    if (!(atMean > 0)) atMean = record.GetMaxAngle();
    kinematicSpread = kKinematicSpreadFactor * std::fabs(atMean - record.MaxLabAngle(eHigh));
  } else if (!beam) {
    const BirthsEmissionDensity f = EmissionOfBirths(nucleus, births);
    const double h = EmissionHalfRange(f);
    reactionAngles.SetRange(-h, h);
    for (int i = 0; i <= reactionAngles.GetLastIndex(); ++i) {
      reactionAngles.SetValue(i, f(reactionAngles.GetBinX(i) / 1000));
    }
    reactionAngles.WriteDebugLog("angle after reaction, mrad");
  }
  kinematicSpread *= kOnePlane;

  const std::vector<BirthScattering> scattering =
      beam ? std::vector<BirthScattering>{} : ScatteringOfBirths(nucleus, births);
  double straggling2 = 0;
  if (mechanism != kIsolMechanism) {
    straggling2 = beam ? std::pow(AngularStraggling(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                                    target.GetMaterial(), target.GetThickness(), -1),
                                  2)
                       : SquaredStraggling(scattering, births.total);
  }
  const double s = std::max(std::sqrt(straggling2 + kinematicSpread * kinematicSpread),
                            kSmallestAngularWidth);

  distribution straggling(0.0, 1.0, NP);
  distribution divergence(0.0, 1.0, NP);
  // The profiles' widths [mrad] as set: the convolution moves a profile's range and back.
  std::array<double, 2> divergenceWidths{};
  straggling.SetGaussianCentred(-3 * s, 3 * s, 0.0, s);
  for (int plane = 0; plane < 2; ++plane) {
    const int coordinate = plane == 0 ? kBeamT : kBeamP;
    SetBeamProfile(divergence, coordinate);
    divergenceWidths[plane] = divergence.GetSigma();
    distribution* pair[2] = {&straggling, &divergence};
    TargetSource(plane, kSourceAngle).Convolve(2, pair, 2, false, 0);
  }

  if (kinematicPath) {
    MatrixKinem& record = TargetKinematicsRecord();
    for (int plane = 0; plane < 2; ++plane) {
      const double centre = LineBeamOffsets[plane == 0 ? kBeamT : kBeamP][0];
      record.GetBeamProfile(plane)->Assign(TargetSource(plane, kSourceAngle));
      record.GetBeamProfile(plane)->Shift(-centre);
      record.GetProjectedAngles(plane)->Shift(centre);
    }
  }

  static constexpr const char* kConvolutionLabels[2] = {"A1x result convolution, mrad",
                                                        "A1y result convolution, mrad"};
  for (int plane = 0; plane < 2; ++plane) {
    distribution& source = TargetSource(plane, kSourceAngle);
    distribution& accepted = *target.GetComponent(plane).o_A;
    if (beam) {
      accepted.Assign(source);
    } else {
      distribution* pair[2] = {&source, R};
      accepted.Convolve(2, pair, 2, false, 0);
    }
    accepted.WriteDebugLog(kConvolutionLabels[plane]);
    source.Assign(accepted);
  }

  for (int plane = 0; plane < 2; ++plane) TargetSource(plane, kGateA).SetRectangle(0.001, 0.0);
  distribution& angleX = TargetSource(0, kSourceAngle);
  if (std::fabs(angleX.GetBinWidth()) > 1e10) angleX.SetGaussianCentred(-1000, 1000, 0.0, 300);
  // ISOL ions leave the source where they enter the line (the energy step takes the spot).
  if (mechanism != kIsolMechanism)
    SpreadSourcePositionsOfBirths(nucleus, beam, scattering, beam ? 0.0 : R->GetSigmaFresh(),
                                  divergenceWidths);
  return kinematicFactor;
}

bool ChargeStateFactorAfterBlock(BLOCK* block, const Creglage& nucleus, int stage) {
  auto* matter = dynamic_cast<BLOCK_Compound*>(block);
  if (matter == nullptr) return false;
  matter->SetChargeRatioFactor(1.0);
  if (!(matter->GetThickness() > 0) || MechanismOptions.chargeStateOption != 1) return false;

  // The charge state counts only when an optical block follows before any other matter.
  bool applies = false;
  for (const BLOCK* b = NextActiveBlock(block); b != nullptr; b = NextActiveBlock(b)) {
    if (b->IsOpticKind()) {
      applies = true;
      break;
    }
    const auto* other = dynamic_cast<const BLOCK_Compound*>(b);
    if (b->IsMatter() && other != nullptr && other->GetThickness() > 0) break;
  }
  if (!applies) return false;

  // Without a momentum distribution at the exit there is no energy to take the charge states
  // at: the block still counts as one that sets the charge, with the factor 1.
  const distribution& exitMomentum = *matter->GetExitMomentum();
  if (!(exitMomentum.SumValues() > 0)) return true;
  const double E = EnergyFromMomentum(nucleus, exitMomentum.GetMean(), 0);
  if (!(E > 0)) return true;
  stage = std::clamp(stage, 0, std::max(MechanismOptions.GetSectionCount() - 1, 0));
  ChargeStateDistribution(nucleus, E, matter->GetMaterial(), true);
  const int electrons = nucleus.GetZ() - nucleus.GetStageCharge(stage);
  double fraction =
      electrons >= 0 && electrons < kChargeFractionCount ? ChargeStateFractions[electrons] : 0.0;
  if (fraction < ChargeSuppression.fragmentIndividual) fraction = 0;
  matter->SetChargeRatioFactor(fraction);
  return true;
}

int TakeDistributionSnapshot(BLOCK* block, distrFour* snapshot) {
  if (snapshot == nullptr || snapshot->GetOwnerBlock() != block) return 1;
  *snapshot = TargetComponentSet(SnapshotTitles.fromSecondSet ? kSecondTargetSet : kFirstTargetSet);
  snapshot->SetOwnerBlock(block);
  const BLOCK_Component& x = block->GetComponent(0);
  const BLOCK_Component& y = block->GetComponent(1);
  SnapshotTitles.sigmaX = x.spread[0];
  SnapshotTitles.sigmaY = y.spread[0];
  // The r.m.s. widths of the angular distributions [mrad], as those of the images in X and Y.
  const auto angularWidth = [](const BLOCK_Component& plane) {
    return plane.o_A ? plane.o_A->GetSigmaFresh() : 0.0;
  };
  SnapshotTitles.sigmaAngleX = angularWidth(x);
  SnapshotTitles.sigmaAngleY = angularWidth(y);
  SnapshotTitles.dispersionX = (x.meanValues.first + x.meanValues.second) / 2;
  SnapshotTitles.dispersionY = (y.meanValues.first + y.meanValues.second) / 2;
  SnapshotTitles.momentum[0] = block->MeanValues().first;
  SnapshotTitles.momentum[1] = block->MeanValues().second;
  return -777;
}
