/*
 * Converts whichever quantity was typed into the master energy E_, then derives the other
 * quantities from it. ReadInput is the way in and UpdateResults the way out, and the ion, both
 * materials and the residual energy must be set before the latter. The range material doubles as
 * working storage: its thickness is overwritten with the range, while its unit bit selects how
 * range cells are shown.
 */
#include "tools/calculators/PhysicalCalculator.h"

#include <cstdio>

#include "physics/ChargeStates.h"
#include "physics/EquilibriumThickness.h"
#include "physics/FormatText.h"
#include "physics/Kinematics.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/CalculatorGlobals.h"
#include "tools/calculators/PhysicalCalculatorIds.h"

namespace {

constexpr int kSilicon = 14;
// The cells hold 20 characters with the terminating null.
constexpr std::size_t kCellCharacters = 19;
constexpr double kLightSpeedCmPerNs = 29.9792458;
// The text that replaces a velocity or beta at or above light speed.
const char* const kRejectedSpeedText = "0.10";

}  // namespace

// The table is indexed by mode, so its order must follow CalculatorInputMode. The 0 for an unknown
// mode matches no cell number, and UpdateResults then leaves no cell out.
int InputCellOfMode(int mode) {
  static constexpr int kCells[kCalculatorInputModes] = {
      kCellEnergy,           kCellBrho,         kCellErho,     kCellMomentum,  kCellMomentumPerCharge,
      kComboAfterBlock,      kCellEnergyPerNucleon, kCellTotalEnergy, kCellVelocity, kCellBeta,
      kCellGamma,            kCellRangeAreal,   kCellRangeLength, kCellEnergyAfterLayer};
  return mode >= 0 && mode < kCalculatorInputModes ? kCells[mode] : 0;
}

// The two holders copy rangeMaterial_, which works because it is declared before them in the
// class; members are initialised in declaration order.
PhysicalCalculator::PhysicalCalculator()
    : rangeMaterial_(std::make_unique<Compound>(CalculatorRangeMaterial())),
      layerMaterial_(std::make_unique<Compound>(kSilicon, 0.0, kMicron)),
      residualHolder_(std::make_unique<Compound>(*rangeMaterial_)),
      stragglingHolder_(std::make_unique<Compound>(*rangeMaterial_)) {}

double PhysicalCalculator::CellValue(const std::string& text) {
  return ReadLeadingNumber(text, kCellCharacters);
}

// The base unit is fixed and only the thousandfold bit comes from the material, so a bit set there
// turns mg/cm2 into g/cm2 here and micron into mm in LengthUnit.
int PhysicalCalculator::ArealUnit() const {
  return kMgCm2AlongBeam | (rangeMaterial_->GetUnit() & kUnitThousandfoldBit);
}

int PhysicalCalculator::LengthUnit() const {
  return kMicronAlongBeam | (rangeMaterial_->GetUnit() & kUnitThousandfoldBit);
}

std::string PhysicalCalculator::ArealUnitName() const {
  return (rangeMaterial_->GetUnit() & kUnitThousandfoldBit) ? "g/cm2" : "mg/cm2";
}

std::string PhysicalCalculator::LengthUnitName() const {
  return (rangeMaterial_->GetUnit() & kUnitThousandfoldBit) ? "mm" : "micron";
}

// A rejected value leaves E_ as it was. The block mode and unknown modes also leave E_ alone but
// count as accepted, so the caller has to set the energy for a block itself.
PhysicalCalculator::InputOutcome PhysicalCalculator::ReadInput(int mode, double value) {
  const double M = IonMass();
  const double Q = ion_.GetQ();
  switch (mode) {
    case kInputEnergy: E_ = value; break;
    case kInputBrho: E_ = EnergyFromBrho(value, M, Q); break;
    // The cell is in MJ/C and the conversion works in J/C; UpdateResults applies the opposite
    // factor 1e-6.
    case kInputErho: E_ = EnergyFromErho(value * 1e6, M, Q); break;
    case kInputMomentum: E_ = EnergyFromMomentum(ion_, value, 0); break;
    case kInputMomentumPerCharge: E_ = EnergyFromRigidity(ion_, value, 0); break;
    // The value times A is the total kinetic energy, and dividing by M gives energy per mass unit.
    // With A = 40 and M = 39.95, 100 AMeV becomes 4000 / 39.95 = 100.125 MeV/u.
    case kInputEnergyPerNucleon: E_ = M > 0 ? value * ion_.GetAReal() / M : 0.0; break;
    case kInputTotalEnergy: E_ = M > 0 ? value / M : 0.0; break;
    case kInputVelocity:
    case kInputBeta: {
      const double beta = mode == kInputVelocity ? value * kInverseLightSpeedNsPerCm : value;
      // Light speed itself times its rounded inverse falls just below 1: compare the typed speed too.
      const bool lightOrFaster = beta >= 1 || (mode == kInputVelocity && value >= kLightSpeedCmPerNs);
      if (lightOrFaster) return {false, kRejectedSpeedText};
      E_ = EnergyFromBeta(beta);
      break;
    }
    case kInputGamma:
      if (value < 1) return {false, "1"};
      E_ = EnergyFromGamma(value);
      break;
    case kInputRangeAreal:
    case kInputRangeLength:
      // The typed range is stored as the material's thickness so that Compound converts it from
      // the shown unit to mg/cm2 along the beam. UpdateResults later replaces it with the range
      // computed from E_.
      rangeMaterial_->SetThicknessInUnit(value, mode == kInputRangeAreal ? ArealUnit() : LengthUnit());
      E_ = EnergyFromRange(ion_, rangeMaterial_->GetBeamThicknessMgCm2(), *rangeMaterial_);
      break;
    case kInputEnergyBeforeLayer:
      // The negative thickness runs the slowing down backwards, from the energy behind the layer
      // to the one in front of it.
      E_ = EnergyAfterThickness(ion_, value, *layerMaterial_, -layerMaterial_->GetBeamThicknessMgCm2());
      break;
    default: break;
  }
  return {};
}

// The range is written in mg/cm2 and the former unit is put back afterwards, because its
// thousandfold bit decides the units and labels of the range cells.
void PhysicalCalculator::SetRangeThicknessFromEnergy() {
  const int unit = rangeMaterial_->GetUnit();
  rangeMaterial_->SetThicknessInUnit(RangeFromEnergy(ion_, E_, *rangeMaterial_), kMgCm2AlongBeam);
  rangeMaterial_->SetUnit(unit);
}

bool PhysicalCalculator::UpdateResults(int inputMode, CellTexts& cells) {
  cells.push_back({kGroupEquilibrium, FormatText("Equilibrium values for material \"%s\"",
                                                 layerMaterial_->GetName(0).c_str())});
  // The comparison is strict, so after E_ has been raised to the floor a second call goes through
  // and fills the cells.
  if (E_ < kCalculatorEnergyFloor) {
    E_ = kCalculatorEnergyFloor;
    return false;
  }
  cells.push_back({kCellMethodEnergyLoss, FormatText("%1d", MechanismOptions.energyLossMethod)});
  cells.push_back({kCellMethodChargeStates, FormatText("%1d", MechanismOptions.chargeStateFormula)});
  cells.push_back({kCellMethodEnergyStraggling, FormatText("%1d", MechanismOptions.energyStragglingModel)});
  cells.push_back({kCellMethodAngularStraggling, FormatText("%1d", MechanismOptions.angularStragglingMethod)});

  const double M = IonMass();
  const int Q = ion_.GetQ();
  brho_ = BrhoFromEnergy(E_, M, Q);
  erho_ = ErhoFromEnergy(E_, M, Q);
  // E_ is per mass unit, so multiplying by M gives the kinetic energy of the whole ion: 100 MeV/u
  // at M = 39.95 is 3995 MeV.
  totalEnergy_ = M * E_;
  beta_ = BetaFromEnergy(E_);
  gamma_ = GammaFromEnergy(E_);
  velocity_ = beta_ * kLightSpeedCmPerNs;

  // This has to come before the residual thickness and the range cells, since both read the range
  // material's thickness.
  SetRangeThicknessFromEnergy();

  const double layer = layerMaterial_->GetBeamThicknessMgCm2();
  energyAfterLayer_ = EnergyAfterThickness(ion_, E_, *layerMaterial_, layer);
  energyLoss_ = M * (E_ - energyAfterLayer_);

  momentum_ = MomentumFromEnergy(ion_, E_, 0);
  momentumPerCharge_ = RigidityFromEnergy(ion_, E_, 0);
  // Inverse of the conversion in ReadInput; the test keeps a nucleus without nucleons from
  // dividing by zero.
  energyPerNucleon_ = ion_.GetAInt() > 0 ? M / ion_.GetAReal() * E_ : 0.0;
  cells.push_back({kCellIonMass, ShownNumber("%.4f", M)});

  // Rigidity behind the layer if the ion left it with all electrons gone: the charge is Z, but the
  // mass stays that of charge Q.
  const double brhoFullyStripped = BrhoFromEnergy(energyAfterLayer_, M, ion_.GetZ());

  // The thickness of the range material that leaves the residual energy.
  residualHolder_->Assign(*rangeMaterial_);
  // The ion must lose the part of its range that exceeds the range at the residual energy. A range
  // of 500 mg/cm2 and a residual range of 120 give a thickness of 380.
  const double residualRange = RangeFromEnergy(ion_, residualEnergy_, *rangeMaterial_);
  residualHolder_->SetThicknessInUnit(rangeMaterial_->GetBeamThicknessMgCm2() - residualRange, kMgCm2AlongBeam);

  // Stragglings in the layer, with the methods of the settings (-1). Each function follows the
  // ion's slowing down through the layer from the energy it is given: the entrance energy.
  const double energyStraggling = EnergyStragglingAfterThickness(ion_, E_, *layerMaterial_, layer, -1, -1);
  const double angularStraggling = AngularStraggling(ion_, E_, *layerMaterial_, layer, -1);
  const double lateralSpread = LateralStraggling(ion_, E_, *layerMaterial_, layer, -1) * 1000;

  // The range straggling is stored as a thickness of the same material, so that Compound can
  // express it in both the areal and the length unit.
  stragglingHolder_->Assign(*rangeMaterial_);
  stragglingHolder_->SetThicknessInUnit(RangeStraggling(ion_, E_, *rangeMaterial_), kMgCm2AlongBeam);

  const int areal = ArealUnit();
  const int length = LengthUnit();
  cells.push_back({kCellRangeStragglingAreal, ShownNumber("%.5g", stragglingHolder_->GetThicknessInUnit(areal))});
  cells.push_back({kCellRangeStragglingLength, ShownNumber("%.5g", stragglingHolder_->GetThicknessInUnit(length))});
  cells.push_back({kCellResidualThicknessAreal, ShownNumber("%.5g", residualHolder_->GetThicknessInUnit(areal))});
  cells.push_back({kCellResidualThicknessLength, ShownNumber("%.5g", residualHolder_->GetThicknessInUnit(length))});
  cells.push_back({kCellEnergyLoss, ShownNumber("%.5g", energyLoss_)});
  cells.push_back({kCellEnergyStraggling, ShownNumber("%.5g", energyStraggling)});
  cells.push_back({kCellAngularStraggling, ShownNumber("%.5g", angularStraggling)});
  cells.push_back({kCellLateralSpread, ShownNumber("%.5g", lateralSpread)});
  cells.push_back({kCellBrhoFullyStripped, ShownNumber("%.4f", brhoFullyStripped)});

  // Filled by the call below through its reference argument, so the width is valid only after it.
  double chargeWidth = 0.0;
  const double meanCharge = ChargeStateMeanAndWidth(ion_, E_, *layerMaterial_, chargeWidth, true);
  cells.push_back({kCellMeanCharge, ShownNumber("%.2f", meanCharge)});
  cells.push_back({kCellChargeWidth, ShownNumber("%.2f", chargeWidth)});

  // These are the quantities that can also be typed in. They are gathered first so that the active
  // input cell can be skipped, which keeps the user's own text from being overwritten by a rounded
  // one.
  const CellText inputs[] = {
      {kCellEnergyPerNucleon, ShownNumber("%.4f", energyPerNucleon_)},
      {kCellBrho, ShownNumber("%.5f", brho_)},
      {kCellErho, ShownNumber("%.6g", erho_ * 1e-6)},
      {kCellTotalEnergy, ShownNumber("%.6g", totalEnergy_)},
      {kCellVelocity, ShownNumber("%.6g", velocity_)},
      {kCellBeta, ShownNumber("%.7f", beta_)},
      {kCellGamma, ShownNumber("%.6f", gamma_)},
      {kCellRangeAreal, ShownNumber("%.6g", rangeMaterial_->GetThicknessInUnit(areal))},
      {kCellRangeLength, ShownNumber("%.6g", rangeMaterial_->GetThicknessInUnit(length))},
      {kCellEnergyAfterLayer, ShownNumber("%.6g", energyAfterLayer_)},
      {kCellMomentum, ShownNumber("%.6g", momentum_)},
      {kCellMomentumPerCharge, ShownNumber("%.6f", momentumPerCharge_)},
      {kCellEnergy, ShownNumber("%.6g", E_)},
  };
  const int inputCell = InputCellOfMode(inputMode);
  for (const CellText& cell : inputs)
    if (cell.id != inputCell) cells.push_back(cell);

  cells.push_back({kLabelRangeAreal, ArealUnitName()});
  cells.push_back({kLabelResidualAreal, ArealUnitName()});
  cells.push_back({kLabelRangeLength, LengthUnitName()});
  cells.push_back({kLabelResidualLength, LengthUnitName()});

  // The method comes from the settings; a result of zero or less is shown as asterisks instead of
  // a number.
  const double equilibrium =
      EquilibriumThickness(MechanismOptions.equilibriumThicknessMethod, ion_, E_, *layerMaterial_);
  cells.push_back({kCellEquilibriumThickness, equilibrium > 0 ? ShownNumber("%.5g", equilibrium) : "***"});
  return true;
}

// Works at the present E_ and returns only the name and the two range cells. The residual and
// straggling cells follow with the next UpdateResults, which assigns both holders anew.
CellTexts PhysicalCalculator::RangeMaterialChanged() {
  residualHolder_->Assign(*rangeMaterial_);
  SetRangeThicknessFromEnergy();
  return {{kTextRangeMaterial, rangeMaterial_->GetName(0)},
          {kCellRangeAreal, ShownNumber("%.4g", rangeMaterial_->GetThicknessInUnit(ArealUnit()))},
          {kCellRangeLength, ShownNumber("%.4g", rangeMaterial_->GetThicknessInUnit(LengthUnit()))}};
}
