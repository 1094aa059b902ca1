#include "transport/TargetEnergyStep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "models/MomentumWidthModels.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/AxisConverters.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/MoyalShape.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "transport/EnergyStepServices.h"
#include "transport/FragmentBirths.h"
#include "transport/RunState.h"
#include "transport/SmallTransportServices.h"
#include "transport/TargetComponentSets.h"
#include "transport/TargetKinematicSpread.h"
#include "transport/TransportCrossSections.h"
#include "transport/records/Ccalc.h"

double TargetEnergyWidth = 0.0;

namespace {

constexpr int kMechanismIsol = 8;
constexpr int kMomentumCoordinate = 5;                    // D of the beam vector [%]
constexpr double kSmallestMomentumSide = 1e-4;            // [MeV/c]
constexpr double kSmallestEnergyWidth = 1e-3;             // [MeV/u]
constexpr double kSmallestSecondaryCrossSection = 1e-98;  // [mb]
constexpr double kLargeYieldFactor = 2.0;
constexpr int kChargeRatioOffset = 6;  // a matter block's charge-state column

bool IsFissionLike(int mechanism, bool beam) { return !beam && mechanism >= 2 && mechanism <= 7; }

bool IsBeamScattering(const Ccalc& nucleus) {
  return nucleus.GetBeamFlag() != 0 && MechanismOptions.primaryBeamScattering == 1 &&
         MechanismOptions.reaction != kMechanismIsol;
}

int BeamMomentumShape() { return LineInitialBeam.Shape(kMomentumCoordinate).Get1DShape(); }
double BeamMomentumSpreadPercent() { return LineInitialBeam[kMomentumCoordinate][0]; }

// The target's exit charge state is the one that counts (its charge-ratio column in use).
bool TargetChargeStateCounts(const BLOCK& target) {
  const CalcBlock* map = BlockLine.columnMap;
  const int column = target.GetFirstColumn() + kChargeRatioOffset;
  return map != nullptr && column < map->GetCount() && map->GetColumn(column).state == kColumnInUse;
}

// Step 4: the beam momentum at the target's entrance [MeV/c], and its profile there.
void SetEntranceMomentum(const Ccalc& nucleus, bool isol) {
  double p0;
  if (isol) {
    // Ions extracted from the source at its voltage [kV]: E = V Q / m [keV/u].
    const double E =
        0.001 * GlobalProjectile.GetSourceVoltage() * nucleus.GetQ() / nucleus.GetIonMassAtQ();
    p0 = MomentumFromEnergy(nucleus, E, 0);
  } else {
    p0 = MomentumFromEnergy(GlobalProjectile, GlobalProjectile.GetEnergy(), 0);
  }
  BlockLine.target->GetEntranceMomentum()->SetShape(BeamMomentumShape(), p0,
                                                    0.01 * BeamMomentumSpreadPercent() * p0);
}

// Step 6: the ISOL ions leave the source as they enter the line.
void IsolExit(Ccalc& nucleus) {
  BLOCK_Cible& target = *BlockLine.target;
  distribution energy(0, 1, -1, "MeV/u", "Energy");
  MomentumToEnergyDistribution(nucleus, *target.GetEntranceMomentum(), energy);
  target.GetExitMomentum()->Assign(*target.GetEntranceMomentum());
  nucleus.SetResult(kColumnEnergyAfterTarget, energy.GetMean());
  nucleus.SetResult(kColumnEnergyDeviation, energy.GetSigma());
  for (int plane = 0; plane < 2; ++plane) {
    const distribution& source = *target.GetTargetComponent(plane).distributions[kSourcePosition];
    target.GetComponent(plane).ou_S->Assign(source);
    target.GetComponent(plane).oc_S->Assign(source);
  }
}

// The beam's momentum spread carried to the exit of the target [MeV/c]: a faster projectile
// makes a faster fragment, and a deviation of energy grows on the way out as the ion slows down
// (its stopping power rises), so that behind a thick target the spread exceeds the beam's
// relative spread taken at the exit momentum p (which it is for a target of no thickness): the
// root mean square over the depths of birth that leave the target (the beam's own through the
// whole target) of dp(exit) / dp(entrance), times the beam's spread at the entrance.
double BeamSpreadBehindTarget(const Ccalc& nucleus, double p) {
  const double relative = 0.01 * BeamMomentumSpreadPercent();
  if (!(relative > 0)) return 0.0;
  const Compound& material = BlockLine.target->GetMaterial();
  const double t = BlockLine.target->GetThickness();
  const double E0 = GlobalProjectile.GetEnergy();
  constexpr double kRelativeStep = 1e-3;
  const double h = kRelativeStep * E0;
  const double dp0 = MomentumFromEnergy(GlobalProjectile, E0 + h, 0) -
                     MomentumFromEnergy(GlobalProjectile, E0 - h, 0);
  const bool beam = nucleus.GetBeamFlag() != 0;
  // The nucleus's momentum behind the target when the projectile enters with E and makes it at
  // the depth (the beam: goes through the whole target).
  auto exitMomentum = [&](double E, double depth) {
    const double Ep = SignedEnergyAfterThickness(GlobalProjectile, E, material, beam ? t : depth);
    if (beam) return Ep > 0 ? MomentumFromEnergy(nucleus, Ep, 0) : 0.0;
    const double Ef = FragmentEnergyAtBirth(nucleus, Ep);
    const double Ex = Ef > 0 ? SignedEnergyAfterThickness(nucleus, Ef, material, t - depth) : 0.0;
    return Ex > 0 ? MomentumFromEnergy(nucleus, Ex, 0) : 0.0;
  };
  constexpr int kDepths = 10;
  std::vector<double> depths;
  if (beam) {
    depths.push_back(t);
  } else {
    for (const FragmentBirth& birth : BirthsLeavingTarget(nucleus, kDepths)) depths.push_back(birth.depth);
  }
  double sum = 0;
  int counted = 0;
  for (const double depth : depths) {
    const double below = exitMomentum(E0 - h, depth);
    const double above = exitMomentum(E0 + h, depth);
    if (!(below > 0 && above > below) || !(dp0 > 0)) continue;
    sum += std::pow((above - below) / dp0, 2);
    ++counted;
  }
  const double p0 = MomentumFromEnergy(GlobalProjectile, E0, 0);
  if (counted == 0) return relative * p;
  return relative * p0 * std::sqrt(sum / counted);
}

// Steps 12 and 13: the energy distribution of the reaction and beam momentum spread around 0
// ("Egold"), and the two energy half-widths of that spread. Without the reaction (its spread
// followed from the depths of birth instead, exitSpreads), the beam's spread alone, or nothing
// where that is followed from the depths of birth too (and its width then comes from there).
void ReactionEnergySpread(const Ccalc& nucleus, double Em, const ReactionMomentumSpread& spread,
                          const std::vector<ExitSpread>& exitSpreads, distribution& egold,
                          double& halfLow, double& halfHigh) {
  const bool withReaction = exitSpreads.empty();
  const bool beamFromBirth = !withReaction && BeamSpreadFollowedFromBirth();
  const double p = MomentumFromEnergy(nucleus, Em, 0);
  const double beamSpread = beamFromBirth ? BeamMomentumSpreadAtExit(nucleus, exitSpreads, Em)
                                          : BeamSpreadBehindTarget(nucleus, p);
  halfLow = Em - EnergyFromMomentum(nucleus, p - std::hypot(beamSpread, spread.low), 0);
  halfHigh = EnergyFromMomentum(nucleus, p + std::hypot(beamSpread, spread.high), 0) - Em;

  distribution beamProfile(0, 1, -1, "MeV/c", "Pgold");
  beamProfile.SetShape(BeamMomentumShape(), p, beamFromBirth ? 0.0 : beamSpread);
  distribution pgold(-1, 1, -1, "MeV/c", "Pgold");
  if (withReaction) {
    distribution reaction(0, 1, -1, "MeV/c", "Pgold");
    reaction.SetAsymmetricGaussian(-4 * spread.low, 4 * spread.high, 0, spread.low, spread.high,
                                   false);
    distribution* pair[2] = {&reaction, &beamProfile};
    pgold.Convolve(2, pair, 4, false, 0);
  } else {
    pgold.Assign(beamProfile);
  }
  MomentumToEnergyDistribution(nucleus, pgold, egold);
  egold.Shift(-Em + spread.energyShift);
  egold.WriteDebugLog("from P, MeV/u");
}

// Step 14: the straggling of projectile and fragment and the spread of the thickness
// uncertainty, combined [MeV/u].
double TargetStraggling(const Ccalc& nucleus) {
  const BLOCK_Cible& target = *BlockLine.target;
  const Compound& material = target.GetMaterial();
  const double Eproj = GlobalProjectile.GetEnergy();
  const double t = target.GetThickness();
  const double u = material.GetThicknessErrorMgCm2();
  const double uncertainty = (ThicknessUncertaintySpread(GlobalProjectile, Eproj, material, t, u) +
                              ThicknessUncertaintySpread(nucleus, Eproj, material, t, u)) /
                             2;
  double projectile = 0;
  double fragment;
  const double Ehalf = EnergyAfterThickness(GlobalProjectile, Eproj, material, t / 2);
  if (Ehalf > 0) {
    projectile = EnergyStragglingAfterThickness(GlobalProjectile, Eproj, material, t / 2, -1, -1);
    fragment = EnergyStragglingAfterThickness(nucleus, Ehalf, material, t / 2, -1, -1);
  } else {
    fragment = EnergyStragglingAfterThickness(nucleus, Eproj, material, t, -1, -1);
  }
  return std::sqrt(projectile * projectile + fragment * fragment + uncertainty * uncertainty);
}

// Step 16: the straggling kernel ("strag") of width sA, with the Moyal shape of width
// straggling for "EnerStrag_shape" 1 (centred on its mean: the range tables give the mean
// energy behind the target).
void StragglingKernel(double sA, double straggling, distribution& strag) {
  SetKernelGaussian(strag, sA, 4);
  if (MechanismOptions.energyStragglingShape == 1) {
    distribution gauss(strag);
    distribution moyal(0, 1, -1, "MeV/u", "strag");
    FillMoyalDistribution(moyal, straggling);
    distribution* pair[2] = {&gauss, &moyal};
    strag.Convolve(2, pair, 4, false, 0);
    CentreOnMean(strag);
  }
  strag.WriteDebugLog("straggling in target, MeV/u");
}

// Step 20: the charge-state factor of the target.
void TargetChargeState(Ccalc& nucleus, distribution& F) {
  BLOCK_Cible& target = *BlockLine.target;
  if (!TargetChargeStateCounts(target)) return;
  const double mean = nucleus.GetResult(kColumnEnergyAfterTarget);
  if (UseEnergyForChargeState(mean)) {
    target.SetChargeRatioFactor(WeightByChargeFraction(F, nucleus, target.GetMaterial()));
    double E;
    double sigma;
    PositiveEnergyStatistics(F, E, sigma);
    nucleus.SetResult(kColumnEnergyAfterTarget, E);
    nucleus.SetResult(kColumnEnergyDeviation, sigma);
  } else {
    target.SetChargeRatioFactor(ChargeFractionBehind(nucleus, mean, target.GetMaterial(), true));
  }
}

}  // namespace

ReactionMomentumSpread ComputeReactionMomentumSpread(const Ccalc& nucleus, double Em) {
  const int mechanism = MechanismOptions.reaction;
  const bool beam = nucleus.GetBeamFlag() != 0;
  const bool scattering = IsBeamScattering(nucleus);
  const bool fissionLike = IsFissionLike(mechanism, beam);
  const bool convolutionModel = MechanismOptions.momentumModel == kMomentumConvolution;
  const double width = IntrinsicMomentumWidthBySettings(nucleus, false) * GammaFromEnergy(Em);
  double asymmetry = 0;
  ReactionMomentumSpread spread;
  if (mechanism == 0 && !beam && !convolutionModel) {
    asymmetry = 0.01 * MechanismOptions.momentumAsymmetry;
    const double v = AsymmetryVelocityShift(nucleus, Em, width);
    spread.energyShift = EnergyFromBeta((1 + v) * BetaFromEnergy(Em)) - Em;
  }
  spread.low = (1 + asymmetry) * width;
  spread.high = (1 - asymmetry) * width;

  // Fragments made in a second step inside the target (secondary reactions) lose a few more
  // nucleons and spread as such.
  const BLOCK_Cible& target = *BlockLine.target;
  const double sigma = nucleus.GetResult(kColumnCrossSectionTarget);
  if (SecondaryReactionsOn != 0 && ((sigma > 0 && sigma < kSmallestSecondaryCrossSection) || beam ||
                                    GetTargetYieldFactor(target) > kLargeYieldFactor)) {
    const double A = nucleus.GetAInt();
    if (mechanism == 0) {
      const double extra = GoldhaberWidth(A + 2, A);
      spread.low = std::hypot(spread.low, extra);
      spread.high = std::hypot(spread.high, extra);
    } else if (fissionLike) {
      spread.low = spread.high = GoldhaberWidth(A + 10, A);
    }
  }
  if ((convolutionModel && mechanism == 0) || (beam && !scattering)) spread.low = spread.high = 0;
  spread.low = std::max(spread.low, kSmallestMomentumSide);
  spread.high = std::max(spread.high, kSmallestMomentumSide);
  return spread;
}

double ComputeTargetEnergyStep(Ccalc& nucleus, bool recomputeCrossSections) {
  BLOCK_Cible& target = *BlockLine.target;
  const int mechanism = MechanismOptions.reaction;
  nucleus.SetQFromDouble(nucleus.GetStageCharge(0));
  const bool isol = mechanism == kMechanismIsol;
  const bool beam = nucleus.GetBeamFlag() != 0;
  const bool fissionLike = IsFissionLike(mechanism, beam);

  // Projectile fragmentation in a stripper needs the stripper's cross section too. A record
  // that already carries its cross sections (as the transport's callers set them) keeps them.
  if (mechanism == 0 && MechanismOptions.crossSectionModel != 0 &&
      BlockLine.stripper->GetThickness() > 0)
    recomputeCrossSections = true;
  if (recomputeCrossSections && !(nucleus.GetResult(kColumnCrossSectionTarget) > 0))
    CopyOrCalcCrossSections(nucleus);

  target.SetChargeRatioFactor(1.0);
  BlockLine.stripper->SetChargeRatioFactor(1.0);
  SetEntranceMomentum(nucleus, isol);
  if (isol) {
    IsolExit(nucleus);
    return 1.0;
  }
  // The scattered beam goes on like any beam, with the reaction's momentum spread: the stripper
  // step reads its exit distributions next.

  distribution square(0, 1, -1, "MeV/u", "Energy");
  double Em = 0;
  std::vector<TargetSlice> slices;
  BuildTargetSquareDistribution(nucleus, Em, square, &slices);
  if (target.Transmission() == 0) return 0.0;
  square.WriteDebugLog("X1 carre square, MeV/u");

  KinematicEnergySpread kinematic;
  if (fissionLike && !PrepareKinematicEnergySpread(nucleus, kinematic)) {
    // Without the record's energies nothing can be said of what leaves: the nucleus ends here
    // (the transport reads the target's factors, not this result).
    target.SetUnstoppedFactor(0.0);
    return 0.0;
  }

  const ReactionMomentumSpread spread = ComputeReactionMomentumSpread(nucleus, Em);
  // A fragment of the projectile or a fusion residue has its reaction spread followed from its
  // depth of birth; the others keep it in "Egold".
  const std::vector<ExitSpread> exitSpreads =
      FollowsReactionSpreadFromBirth(nucleus) ? ReactionSpreadAtExit(nucleus, slices, spread, Em)
                                              : std::vector<ExitSpread>{};
  const bool byDepth = !exitSpreads.empty();
  distribution egold(-1, 1, -1, "MeV/u", "Egold");
  double halfLow;
  double halfHigh;
  ReactionEnergySpread(nucleus, Em, spread, exitSpreads, egold, halfLow, halfHigh);
  const double straggling = TargetStraggling(nucleus);
  if (fissionLike) ExcitationEnergySpread(nucleus, kinematic);

  double sA = std::hypot(kinematic.kinematicWidth, kinematic.excitationSpread);
  if (MechanismOptions.energyStragglingShape == 0) sA = std::hypot(sA, straggling);
  TargetEnergyWidth = std::max(std::hypot((halfLow + halfHigh) / 2, sA), kSmallestEnergyWidth);
  distribution strag(0, 1, -1, "MeV/u", "strag");
  StragglingKernel(sA, straggling, strag);

  distribution F(0, 1, -1, "MeV/u", "Energy");
  if (fissionLike) {
    FoldKinematicEnergySpread(kinematic, egold, strag, square, F);
  } else if (byDepth) {
    distribution spreadSquare(0, 1, -1, "MeV/u", "Energy");
    SpreadSquareByDepth(nucleus, square, exitSpreads, SelectedEnergiesBehindTarget(nucleus, Em),
                        spreadSquare);
    spreadSquare.WriteDebugLog("carre spread by depth, MeV/u");
    distribution* parts[3] = {&spreadSquare, &strag, &egold};
    F.Convolve(3, parts, 4, false, 0);
  } else {
    distribution* parts[3] = {&square, &strag, &egold};
    F.Convolve(3, parts, 4, false, 0);
  }
  F.WriteDebugLog("TargetE, MeV/u with negative");
  F.ResetStatistics();

  if (!(F.GetXHigh() > 0)) {
    // Not even the fast side of the reaction's spread leaves the target.
    target.SetUnstoppedFactor(0.0);
    return 0.0;
  }
  if (F.GetXLow() < 0) {
    if (fissionLike) {
      F.ChangeRange(1e-5, F.GetXHigh(), 2, false);
    } else {
      target.SetUnstoppedFactor(ShareAboveZero(F));
    }
  }
  double mean;
  double sigma;
  PositiveEnergyStatistics(F, mean, sigma);
  nucleus.SetResult(kColumnEnergyAfterTarget, mean);
  nucleus.SetResult(kColumnEnergyDeviation, sigma);
  TargetChargeState(nucleus, F);

  EnergyToMomentumDistribution(nucleus, F, *target.GetExitMomentum(),
                               MechanismOptions.momentumModel == kMomentumConvolution);
  return 1.0;
}
