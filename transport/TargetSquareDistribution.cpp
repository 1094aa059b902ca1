// The square distribution of the target: fragments made at n + 1 uniformly spaced depths,
// each carried to the exit, give the energy distribution behind the target before any
// spread of the reaction or of the straggling.

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distribution2.h"
#include "models/VelocityConvolutionModel.h"
#include "models/VelocityModels.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/EnergyStepServices.h"
#include "transport/EnergyWindows.h"
#include "transport/FragmentBirths.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SmallTransportServices.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetReactionSpread.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr double kThinnestTarget = 1e-10;  // [mg/cm2]
constexpr double kBeamBandStep = 1e-9;     // relative energy step of the beam's band
constexpr double kSmallestYieldFactor = 1e-99;

bool IsFissionLike(int mechanism, bool beam) { return !beam && mechanism >= 2 && mechanism <= 7; }

// Folds the square distribution with the velocity shift of the convolution model, taken at
// the middle energy (E_proj + mean exit energy) / 2 and expressed as an energy shift from it.
void FoldConvolutionVelocityShift(const Ccalc& nucleus, double middleEnergy, distribution& square) {
  const distribution& momentum = FragmentVelocityShiftModel(nucleus, middleEnergy, -1, 1.0);
  distribution2 shift(momentum);
  for (int i = 0; i <= shift.GetLastIndex(); ++i)
    shift.SetX(i, EnergyFromMomentum(nucleus, shift.GetX(i), 0) - middleEnergy);
  shift.UpdateRangeFromX();
  shift.MakeAscending();
  distribution onGrid(shift.GetXLow(), shift.GetXHigh(), shift.GetLastIndex(), "MeV/u", "shift");
  for (int i = 0; i <= onGrid.GetLastIndex(); ++i)
    onGrid.SetValue(i, shift.ValueAtX(onGrid.GetBinX(i), 2, false, true));
  distribution copy(square);
  distribution* pair[2] = {&copy, &onGrid};
  square.Convolve(2, pair, 4, false, 0);
}

}  // namespace

double BuildTargetSquareDistribution(Ccalc& nucleus, double& energy, distribution& square,
                                     std::vector<TargetSlice>* slices) {
  BLOCK_Cible& target = *BlockLine.target;
  const Compound& material = target.GetMaterial();
  const int mechanism = MechanismOptions.reaction;
  const bool beam = nucleus.GetBeamFlag() != 0;
  const double Eproj = GlobalProjectile.GetEnergy();
  const double t = std::max(target.GetThickness(), kThinnestTarget);
  const int n = square.GetLastIndex();

  double lowest;
  double highest;
  double mean;
  double middle;
  FragmentEnergyWindowInTarget(nucleus, lowest, highest, mean, middle, false);
  // A fragment whose reaction spread is followed from its depth of birth may leave with the
  // fast side of that spread even where it stops at its momentum of birth from every depth: the
  // spread decides in the energy step.
  const bool spreadDecides = slices != nullptr && FollowsReactionSpreadFromBirth(nucleus);
  if (!(highest > 0) && !spreadDecides) {
    target.SetUnstoppedFactor(0.0);
    return 0.0;
  }

  // Working storage, made before the slice loop.
  std::vector<double> exitEnergy(static_cast<std::size_t>(n) + 1);
  distribution2 carre(0, 1, n, "MeV/u", "carre");
  distribution survival(0, 1, n);
  distribution leaving(0, 1, n);
  const double atoms = material.GetAtomsPerMillibarn();
  const double EoutProjectile = SignedEnergyAfterThickness(GlobalProjectile, Eproj, material, t);
  MaterialReactionCrossSection projectileSigma(GlobalProjectile, material, Eproj);
  MaterialReactionCrossSection fragmentSigma(nucleus, material, Eproj);

  int counted = 0;
  int born = 0;              // slices where the projectile still makes the fragment
  double bornSurvival = 0;  // the sum of their survivals
  if (slices != nullptr) slices->clear();
  for (int i = 0; i <= n; ++i) {
    carre.SetBinValue(i, 1.0);
    const double depthShare = static_cast<double>(i) / n;  // share of t the fragment crosses
    double Ex;
    double weight = 0;
    if (beam) {
      Ex = EoutProjectile * (1 + (i - n / 2.0) * kBeamBandStep);
      if (Ex > 0) {
        const double sp = projectileSigma.At((Eproj + Ex) / 2);
        weight = std::exp(-atoms * sp);
      }
    } else {
      const double d = t - i * (t / n);  // depth of the reaction
      const double Ep = SignedEnergyAfterThickness(GlobalProjectile, Eproj, material, d);
      const double Ef = FragmentEnergyAtBirth(nucleus, Ep);
      Ex = SignedEnergyAfterThickness(nucleus, Ef, material, t - d);
      if (Ef > 0) {
        const double sp = projectileSigma.At((Eproj + Ep) / 2);
        const double sf = fragmentSigma.At((Ef + std::max(Ex, 0.0)) / 2);
        weight = std::exp(-atoms * (1 - depthShare) * sp) * std::exp(-atoms * depthShare * sf);
        ++born;
        bornSurvival += weight;
      }
      if (slices != nullptr) slices->push_back({Ef, t - d, Ex});
    }
    exitEnergy[static_cast<std::size_t>(i)] = Ex;
    const bool leaves = Ex > 0;
    survival.SetBinValue(i, leaves ? weight : 0.0);
    leaving.SetBinValue(i, leaves ? 1.0 : 0.0);
    if (leaves) ++counted;
  }
  // Only the fast side of the spread leaves: the survival is the mean of every slice where the
  // fragment is made, and the spread is taken at its energy of birth at the entrance, near which
  // those that leave are made.
  const bool onlyTheSpreadLeaves = counted == 0 && spreadDecides && born > 0;
  if (counted == 0 && !onlyTheSpreadLeaves) {
    target.SetUnstoppedFactor(0.0);
    return 0.0;
  }

  target.SetUnreactedFactor(onlyTheSpreadLeaves ? bornSurvival / born
                                                : survival.Integral() / leaving.Integral());

  // Fragments made anywhere in a layer too thin to part their exit energies: the band of the
  // beam, so that the change of variable has a range.
  std::sort(exitEnergy.begin(), exitEnergy.end());
  if (!(exitEnergy.back() - exitEnergy.front() > std::fabs(exitEnergy.back()) * kBeamBandStep)) {
    const double centre = exitEnergy.back();
    for (int i = 0; i <= n; ++i)
      exitEnergy[static_cast<std::size_t>(i)] = centre * (1 + (i - n / 2.0) * kBeamBandStep);
  }
  carre.TransformVariable(exitEnergy.data(), 1, nullptr, false);
  square.Assign(carre);
  square.NormalizeArea(1.0);
  square.WriteDebugLog("carre - E-target");
  if (beam) {
    square.SetBinValue(0, 0.0);
    square.SetBinValue(n, 0.0);
  }
  square.ResetStatistics();

  double sigma;
  if (onlyTheSpreadLeaves) {
    energy = FragmentEnergyAtBirth(nucleus, Eproj);
  } else {
    PositiveEnergyStatistics(square, energy, sigma);
  }
  if (MechanismOptions.velocityModel == kVelocityConvolution && mechanism == 0 && !beam) {
    energy = (Eproj + energy) / 2;
    FoldConvolutionVelocityShift(nucleus, energy, square);
  }

  Base_SR* table = ActiveSecondaryReactionTable();
  if (SecondaryReactionsOn != 0 && !beam && (mechanism == 0 || IsFissionLike(mechanism, beam)) &&
      table != nullptr && GetSecondaryReactionMechanism(table) == mechanism) {
    SetTargetYieldFactor(target,
                         std::max(table->CorrectionFactor(nucleus, false), kSmallestYieldFactor));
  }

  const double kinematicFactor = static_cast<double>(counted) / (n + 1);
  // Where only the spread leaves, the energy step sets the share that leaves.
  target.SetUnstoppedFactor(onlyTheSpreadLeaves ? 1.0 : kinematicFactor);
  return kinematicFactor;
}
