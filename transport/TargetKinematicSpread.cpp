/*
 * Works out how far the reaction kinematics, excitation energy and target thickness smear a
 * fragment's energy, and folds that into the target's energy distribution. The functions share one
 * target kinematics record and change it in place, so their order matters. Preparation fills the
 * kinematic part, the excitation step adds the shift and the ramp, and the fold reads all three.
 * The stripper step then moves the record's energies and widens the spread distribution that the
 * fold left there.
 */
#include "transport/TargetKinematicSpread.h"

#include <cmath>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "models/FragmentVelocityRatio.h"
#include "models/VelocityModels.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/MatrixKinem.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kTwoBodyMechanism = 7;
// A stripper thinner than this share of the range only shifts the record's energies.
constexpr double kThinStripperShareOfRange = 0.01;

double LowerExtent(const MatrixKinemCell& cell) { return cell.fillEnergy - cell.lowestEnergy; }
double UpperExtent(const MatrixKinemCell& cell) { return cell.highestEnergy - cell.fillEnergy; }

}  // namespace

// Defined here, where distribution is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
KinematicEnergySpread::KinematicEnergySpread() = default;
KinematicEnergySpread::~KinematicEnergySpread() = default;

bool PrepareKinematicEnergySpread(const Ccalc& nucleus, KinematicEnergySpread& spread) {
  MatrixKinem& record = TargetKinematicsRecord();
  // On either failure the function returns before touching spread, so its kinematic pointer keeps
  // its former value.
  if (record.BuildEnergyDistribution(kKinemBothBranches, false, false, false) < 0) return false;
  const distribution* energy = record.GetEnergyDistribution();
  if (energy == nullptr) return false;
  spread.kinematic = std::make_unique<distribution>(*energy);
  // Centred on the fill energy, the copy adds width and asymmetry to a fold but not the energy
  // itself.
  spread.kinematic->Shift(-record.GetFillEnergy());

  // A fragment made at the entrance.
  const double Eproj = GlobalProjectile.GetEnergy();
  const double Ev = EnergyAtVelocityRatio(
      Eproj, FragmentVelocityRatioForTarget(GlobalProjectile, nucleus, Eproj, false));
  spread.kinematicWidth =
      std::fabs(record.EnergyExtent(Ev, 2) - (energy->GetXHigh() - energy->GetXLow())) / 2;
  if (GetDistributionDefaults().debugLog) record.WriteEnergyFile();
  return true;
}

void ExcitationEnergySpread(const Ccalc& nucleus, KinematicEnergySpread& spread) {
  MatrixKinem& record = TargetKinematicsRecord();
  const MatrixKinemCell& first = record.Cell(kKinemFirstPass);
  double upper = 0;
  double lower = 0;
  int variants = 0;
  if (MechanismOptions.reaction != kTwoBodyMechanism) {
    for (int slot : {kKinemExcitationUp, kKinemExcitationDown}) {
      const MatrixKinemCell& cell = record.Cell(slot);
      // A variant without a positive lowest energy is left out of the mean; with none left, spread
      // and shift stay 0.
      if (!(cell.lowestEnergy > 0)) continue;
      upper += std::fabs(first.highestEnergy - cell.highestEnergy);
      lower += std::fabs(first.lowestEnergy - cell.lowestEnergy);
      ++variants;
    }
  }
  if (variants > 0) {
    upper /= variants;
    lower /= variants;
  }
  // With upper limits 3 apart and lower limits 1 apart, the spread is 2 and the shift is 2.
  spread.excitationSpread = (upper + lower) / 2;
  spread.excitationShift = upper - lower;

  // Cell 2: cell 1 behind half the target.
  const BLOCK_Cible& target = *BlockLine.target;
  const double half = target.GetThickness() / 2;
  MatrixKinemCell& behindHalf = record.Cell(kKinemMonteCarlo);
  behindHalf = first;
  behindHalf.lowestEnergy =
      EnergyAfterThickness(nucleus, first.lowestEnergy, target.GetMaterial(), half);
  behindHalf.fillEnergy =
      EnergyAfterThickness(nucleus, first.fillEnergy, target.GetMaterial(), half);
  behindHalf.highestEnergy =
      EnergyAfterThickness(nucleus, first.highestEnergy, target.GetMaterial(), half);

  const MatrixKinemCell& nominal = record.Cell(kKinemNominal);
  const double growthLow = LowerExtent(behindHalf) - LowerExtent(nominal);
  const double growthHigh = UpperExtent(behindHalf) - UpperExtent(nominal);
  spread.ramp.reset();
  // Growth on both sides is required, which also keeps r finite and above 0.
  if (growthLow > 0 && growthHigh > 0) {
    // The line has height 1 at 0 and equal areas on either side of it. For growths 2 and 1, r = 2,
    // q = 0.2 and h = 1.4, each side having area 1.2. Beyond r of about 2.41 q turns negative,
    // below about 0.41 h does, and the clamp to 0 gives up the equal areas.
    const double r = growthLow / growthHigh;
    const double q = (2 + 1 / r - r) / (r + 1 / r);
    const double h = (1 - q) / r + 1;
    spread.ramp = std::make_unique<distribution>(0, 1, -1, "MeV/u", "carre2");
    spread.ramp->SetLine(-growthLow, std::max(q, 0.0), growthHigh, std::max(h, 0.0));
    spread.ramp->WriteDebugLog("carre2-fission, MeV/u");
  }
}

void FoldKinematicEnergySpread(const KinematicEnergySpread& spread, distribution& egold,
                               distribution& strag, distribution& square, distribution& F) {
  MatrixKinem& record = TargetKinematicsRecord();
  const double fillEnergy = record.GetFillEnergy();
  distribution P(0, 1, -1, "MeV/u", "Energy");
  distribution* parts[3] = {&egold, &strag, spread.ramp.get()};
  // Without a ramp the third pointer is null, so the count must stay at 2.
  P.Convolve(spread.ramp ? 3 : 2, parts, 4, false, 0);
  distribution& folded = *record.GetSpreadDistribution();
  distribution* withSquare[2] = {&P, &square};
  folded.Convolve(2, withSquare, 4, false, 0);
  distribution* pair[2] = {spread.kinematic.get(), &folded};
  F.ConvolveTwo(pair, 4, false, false);
  // Only a positive excess moves the record: a mean of 102, a fill energy of 100 and a shift of
  // 0.5 give 1.5.
  const double excess = F.GetMean() - record.GetFillEnergy() - spread.excitationShift;
  if (excess > 0 && MechanismOptions.reaction != kTwoBodyMechanism) {
    record.ShiftEnergy(excess);
    record.ShiftEnergyMatrices(excess);
  }
  // Centred only after F is built, so F keeps any offset of the fold while the record keeps a
  // spread of mean 0.
  folded.Shift(-folded.GetMean());
  record.KeepEnergyComposition(*spread.kinematic, fillEnergy, folded, F);
}

void SlowKinematicsThroughStripper(const Ccalc& nucleus, double Ein, distribution& strag) {
  MatrixKinem& record = TargetKinematicsRecord();
  if (record.GetPointCount() < 1) return;  // never filled
  const BLOCK_Stripper& stripper = *BlockLine.stripper;
  const Compound& layer = stripper.GetMaterial();
  const double ts = stripper.GetThickness();
  if (kThinStripperShareOfRange * RangeFromEnergy(nucleus, Ein, layer) <= ts) {
    record.SlowDownInStripper(nucleus, Ein);
  } else {
    // Exit minus entrance energy, so a loss is negative and lowers the record's energies.
    const double loss = SignedEnergyAfterThickness(nucleus, Ein, layer, ts) - Ein;
    record.ShiftEnergy(loss);
    record.ShiftEnergyMatrices(loss);
  }
  distribution& spread = *record.GetSpreadDistribution();
  distribution* pair[2] = {&spread, &strag};
  // The result replaces the record's spread, so a repeated call would add the straggling again.
  spread.Convolve(2, pair, 4, false, 0);
}
