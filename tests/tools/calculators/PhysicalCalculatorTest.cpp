// The physical calculator's conversions and result cells.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "physics/Kinematics.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tests/transport/blocksteps/BlockStepsSupport.h"
#include "transport/BlockMomentum.h"
#include "transport/MatterSteps.h"
#include "transport/RunState.h"
#include "tools/calculators/PhysicalCalculator.h"
#include "tools/calculators/PhysicalCalculatorIds.h"

namespace {

class Calculator : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    LoadEvaluatedMasses();
  }
  void SetIon(int Z, int N, int Q) { calculator.SetIon(Celement(Z, N, Q)); }
  CellTexts Update(int inputMode) {
    CellTexts cells;
    EXPECT_TRUE(calculator.UpdateResults(inputMode, cells));
    return cells;
  }
  PhysicalCalculator calculator;
};

// One unit of the last printed digit of a cell text ("1.5e+7": 1e6; a text without a point:
// one unit of its last digit).
double LastDigitUnit(const std::string& text) {
  const auto exponent = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, exponent);
  const auto point = mantissa.find('.');
  const double decimals = point == std::string::npos ? 0.0 : static_cast<double>(mantissa.size() - point - 1);
  const double power = exponent == std::string::npos ? 0.0 : std::stod(text.substr(exponent + 1));
  return std::pow(10.0, power - decimals);
}

struct Ion {
  const char* name;
  int Z, N;
};
constexpr Ion kIons[] = {{"proton", 1, 0}, {"12C", 6, 6}, {"238U", 92, 146}};
constexpr double kEnergies[] = {1.0, 50.0, 500.0, 5000.0};
// Modes typed as a number (the block mode has no cell).
constexpr int kTypedModes[] = {kInputEnergy,      kInputBrho,          kInputErho,     kInputMomentum,
                               kInputMomentumPerCharge, kInputEnergyPerNucleon, kInputTotalEnergy,
                               kInputVelocity,    kInputBeta,          kInputGamma,    kInputRangeAreal,
                               kInputRangeLength, kInputEnergyBeforeLayer};

// Typing into any input cell the text the calculator wrote there gives back E within the
// printed digits.
TEST_F(Calculator, EveryWrittenCellGivesBackTheEnergy) {
  calculator.LayerMaterial().SetThicknessInUnit(50.0, kMicron);
  for (const Ion& ion : kIons)
    for (int Q : {1, ion.Z})
      for (double E : kEnergies)
        for (int mode : kTypedModes) {
          SCOPED_TRACE(testing::Message() << ion.name << " Q=" << Q << " E=" << E << " mode " << mode);
          SetIon(ion.Z, ion.N, Q);
          calculator.SetEnergy(E);
          // Written from another input mode, so the cell of `mode` is written too.
          const CellTexts cells = Update(mode == kInputEnergy ? kInputBrho : kInputEnergy);
          const std::string text = FindCellText(cells, InputCellOfMode(mode));
          ASSERT_FALSE(text.empty());
          const double value = PhysicalCalculator::CellValue(text);
          ASSERT_TRUE(calculator.ReadInput(mode, value).accepted);
          const double back = calculator.Energy();
          // The change of E that one unit of the last digit makes.
          ASSERT_TRUE(calculator.ReadInput(mode, value + LastDigitUnit(text)).accepted);
          const double step = std::abs(calculator.Energy() - back);
          EXPECT_NEAR(back, E, step + 1e-9 * E);
        }
}

// TKE = M E, E = (gamma - 1) 931.494061, v = beta c, and the rigidities from the momentum:
// Brho [T m] = 3.33564095 p [GeV/c] / Q (within 1e-7: the program's Brho constant 3.107129578
// T m per u is given to ten digits), and Erho = p v / Q.
TEST_F(Calculator, ResultsFollowTheRelativisticRelations) {
  for (const Ion& ion : kIons)
    for (double E : kEnergies) {
      SCOPED_TRACE(testing::Message() << ion.name << " E=" << E);
      SetIon(ion.Z, ion.N, ion.Z);
      calculator.SetEnergy(E);
      Update(kInputEnergy);
      const double M = calculator.IonMass();
      const double p = M * 931.494061 * std::sqrt(std::pow(1 + E / 931.494061, 2) - 1);
      EXPECT_NEAR(calculator.TotalEnergy(), M * E, 1e-12 * M * E);
      EXPECT_NEAR(calculator.Gamma(), 1 + E / 931.494061, 1e-12);
      EXPECT_NEAR(calculator.Velocity(), calculator.Beta() * 29.9792458, 1e-12);
      EXPECT_NEAR(calculator.Momentum(), p, 1e-9 * p);
      EXPECT_NEAR(calculator.Brho(), 3.3356409519815 * p * 1e-3 / ion.Z, 1e-7 * calculator.Brho());
      EXPECT_NEAR(calculator.Erho(), p * calculator.Beta() * 1e6 / ion.Z, 1e-8 * calculator.Erho());
      EXPECT_NEAR(calculator.EnergyPerNucleon(), M / (ion.Z + ion.N) * E, 1e-12 * E);
    }
}

// 42S16+ at 59.755 MeV/u (41.9722877 u: the evaluated atomic mass 41.981065 u less 16
// electrons): Erho = p v / Q = 304.0573 MV, worked out apart from the program; the cell shows six
// digits.
TEST_F(Calculator, ErhoCellOfSulphur42IsMomentumTimesVelocityOverCharge) {
  SetIon(16, 26, 16);
  calculator.SetEnergy(59.755);
  const CellTexts cells = Update(kInputEnergy);
  EXPECT_NEAR(calculator.IonMass(), 41.9722877, 2e-6);
  EXPECT_EQ(FindCellText(cells, kCellErho), "304.057");
}

TEST_F(Calculator, ChargeChangesEnergyForBrhoInputAndBrhoForEnergyInput) {
  SetIon(6, 6, 6);
  ASSERT_TRUE(calculator.ReadInput(kInputBrho, 2.0).accepted);
  const CellTexts fullyStripped = Update(kInputBrho);
  EXPECT_TRUE(FindCellText(fullyStripped, kCellBrho).empty());
  const double energyAtQ6 = calculator.Energy();
  SetIon(6, 6, 5);
  ASSERT_TRUE(calculator.ReadInput(kInputBrho, 2.0).accepted);
  Update(kInputBrho);
  EXPECT_LT(calculator.Energy(), energyAtQ6);

  calculator.SetEnergy(100.0);
  const std::string brhoAtQ5 = FindCellText(Update(kInputEnergy), kCellBrho);
  SetIon(6, 6, 6);
  const std::string brhoAtQ6 = FindCellText(Update(kInputEnergy), kCellBrho);
  EXPECT_LT(std::stod(brhoAtQ6), std::stod(brhoAtQ5));
}

TEST_F(Calculator, SpeedsAtOrAboveLightAndGammaBelowOneAreRewritten) {
  SetIon(6, 6, 6);
  calculator.SetEnergy(100.0);
  struct Case {
    int mode;
    double value;
    const char* rewrite;
  };
  const Case cases[] = {{kInputVelocity, 29.9792458, "0.10"}, {kInputVelocity, 40.0, "0.10"},
                        {kInputBeta, 1.0, "0.10"},            {kInputGamma, 0.5, "1"}};
  for (const Case& c : cases) {
    const PhysicalCalculator::InputOutcome outcome = calculator.ReadInput(c.mode, c.value);
    EXPECT_FALSE(outcome.accepted) << c.mode;
    EXPECT_EQ(outcome.rewrite, c.rewrite) << c.mode;
    EXPECT_EQ(calculator.Energy(), 100.0) << "a rejected value leaves E";
  }
  // The rewritten text is read like typed input.
  EXPECT_TRUE(calculator.ReadInput(kInputVelocity, PhysicalCalculator::CellValue("0.10")).accepted);
}

TEST_F(Calculator, GammaOneIsRaisedToTheFloorWithoutCells) {
  SetIon(6, 6, 6);
  ASSERT_TRUE(calculator.ReadInput(kInputGamma, 1.0).accepted);
  EXPECT_EQ(calculator.Energy(), 0.0);
  CellTexts cells;
  EXPECT_FALSE(calculator.UpdateResults(kInputGamma, cells));
  EXPECT_EQ(calculator.Energy(), kCalculatorEnergyFloor);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].id, kGroupEquilibrium);
}

TEST_F(Calculator, LayerOfNoThicknessLosesNothing) {
  SetIon(18, 22, 18);
  calculator.SetEnergy(80.0);
  const CellTexts cells = Update(kInputEnergy);
  EXPECT_EQ(calculator.EnergyAfterLayer(), 80.0);
  EXPECT_EQ(FindCellText(cells, kCellEnergyLoss), "0");
  EXPECT_EQ(FindCellText(cells, kCellEnergyAfterLayer), "80");
}

TEST_F(Calculator, LayerSlowsTheIonAndModeThirteenGoesBack) {
  SetIon(18, 22, 18);
  calculator.LayerMaterial().SetThicknessInUnit(200.0, kMgCm2);
  calculator.SetEnergy(80.0);
  Update(kInputEnergy);
  const double after = calculator.EnergyAfterLayer();
  EXPECT_NEAR(after, EnergyAfterThickness(calculator.Ion(), 80.0, calculator.LayerMaterial(), 200.0), 1e-12);
  EXPECT_NEAR(calculator.EnergyLoss(), calculator.IonMass() * (80.0 - after), 1e-9);
  ASSERT_TRUE(calculator.ReadInput(kInputEnergyBeforeLayer, after).accepted);
  EXPECT_NEAR(calculator.Energy(), 80.0, 1e-3);
}

TEST_F(Calculator, ThousandfoldDimensionTurnsRangeCellsIntoGramsAndMillimetres) {
  SetIon(6, 6, 6);
  calculator.SetEnergy(200.0);
  const CellTexts micro = Update(kInputEnergy);
  EXPECT_EQ(FindCellText(micro, kLabelRangeAreal), "mg/cm2");
  EXPECT_EQ(FindCellText(micro, kLabelResidualLength), "micron");
  const double rangeMg = std::stod(FindCellText(micro, kCellRangeAreal));

  calculator.RangeMaterial().SetUnit(kGCm2);
  const CellTexts large = Update(kInputEnergy);
  EXPECT_EQ(FindCellText(large, kLabelRangeAreal), "g/cm2");
  EXPECT_EQ(FindCellText(large, kLabelResidualAreal), "g/cm2");
  EXPECT_EQ(FindCellText(large, kLabelRangeLength), "mm");
  EXPECT_EQ(FindCellText(large, kLabelResidualLength), "mm");
  EXPECT_NEAR(std::stod(FindCellText(large, kCellRangeAreal)), rangeMg / 1000, 1e-5 * rangeMg / 1000);
}

// A range typed in modes 11 and 12 runs along the tilted path through the range material.
TEST_F(Calculator, TypedRangeIsAlongTheTiltedBeamPath) {
  SetIon(6, 6, 6);
  ASSERT_TRUE(calculator.ReadInput(kInputRangeAreal, 500.0).accepted);
  const double upright = calculator.Energy();
  calculator.RangeMaterial().SetAngle(60.0);
  ASSERT_TRUE(calculator.ReadInput(kInputRangeAreal, 500.0).accepted);
  EXPECT_NEAR(calculator.Energy(), upright, 1e-12);
  EXPECT_NEAR(calculator.RangeMaterial().GetThicknessInUnit(kMgCm2), 250.0, 1e-9);
  EXPECT_NEAR(upright, EnergyFromRange(calculator.Ion(), 500.0, calculator.RangeMaterial()), 1e-12);
}

TEST_F(Calculator, ResidualEnergyGivesTheThicknessLeavingIt) {
  SetIon(6, 6, 6);
  calculator.SetEnergy(100.0);
  calculator.SetResidualEnergy(40.0);
  const CellTexts cells = Update(kInputEnergy);
  const Compound& si = calculator.RangeMaterial();
  const double t = RangeFromEnergy(calculator.Ion(), 100.0, si) - RangeFromEnergy(calculator.Ion(), 40.0, si);
  EXPECT_NEAR(std::stod(FindCellText(cells, kCellResidualThicknessAreal)), t, 1e-4 * t);
  EXPECT_NEAR(EnergyAfterThickness(calculator.Ion(), 100.0, si, t), 40.0, 1e-4 * 40.0);  // range tables
}

// A layer of silicon that takes 40 % of the energy of 40Ar at 80 MeV/u. The straggling
// functions follow the slowing down through the layer from the energy they are given: the
// calculator gives them the entrance energy (from the middle energy the ion was slowed down
// twice, and the angles came out 60 % and the lateral spread 45 % too wide).
class ThickLayer : public Calculator {
 protected:
  void SetUp() override {
    Calculator::SetUp();
    MechanismOptions.angularStragglingMethod = 0;  // the reduced-thickness formula
    SetIon(18, 22, 18);
    const Compound& si = calculator.LayerMaterial();
    thickness = RangeFromEnergy(calculator.Ion(), kEntrance, si) - RangeFromEnergy(calculator.Ion(), kExit, si);
    calculator.LayerMaterial().SetThicknessInUnit(thickness, kMgCm2);
    calculator.SetEnergy(kEntrance);
  }
  static constexpr double kEntrance = 80.0, kExit = 48.0;  // [MeV/u]
  double thickness = 0;  // [mg/cm2]
};

// By hand: the reduced-thickness formula for a whole layer of t mg/cm2 at energy e,
//   theta(e) = sqrt(s) tau^0.55 Zt Zp / (16.26 e M) / sqrt(2), s = Zp^(2/3) + Zt^(2/3),
//   tau = 41500 t / (At s),
// averaged over the depth as the ion slows down: theta^2 = (theta(e) e)^2 <1/e^2>, with <1/e^2>
// taken over 2000 sub-layers of equal thickness at each one's middle energy. To 2 % (the
// program integrates over a few slices of equal energy ratio).
TEST_F(ThickLayer, AngularStragglingIsTheFormulaAveragedFromTheEntrance) {
  const Celement& ion = calculator.Ion();
  const Compound& si = calculator.LayerMaterial();
  constexpr int kSubLayers = 2000;
  double inverseSquares = 0;
  for (int i = 0; i < kSubLayers; ++i) {
    const double e = EnergyAfterThickness(ion, kEntrance, si, (i + 0.5) * thickness / kSubLayers);
    inverseSquares += 1.0 / (e * e) / kSubLayers;
  }
  const double Zp = 18, Zt = 14, At = si.GetIngredientWeight(0), M = ion.GetBareIonMass();
  const double s = std::pow(Zp, 2.0 / 3.0) + std::pow(Zt, 2.0 / 3.0);
  const double tau = 41500 * thickness / (At * s);
  const double byHand = std::sqrt(s) * std::pow(tau, 0.55) * Zt * Zp / (16.26 * M) / std::sqrt(2.0) *
                        std::sqrt(inverseSquares);
  const double shown = std::stod(FindCellText(Update(kInputEnergy), kCellAngularStraggling));
  EXPECT_NEAR(shown, byHand, 0.02 * byHand);
}

TEST_F(ThickLayer, LateralSpreadFollowsTheLayerFromTheEntrance) {
  const double fromEntrance =
      1000 * LateralStraggling(calculator.Ion(), kEntrance, calculator.LayerMaterial(), thickness, -1);
  const double shown = std::stod(FindCellText(Update(kInputEnergy), kCellLateralSpread));
  EXPECT_NEAR(shown, fromEntrance, 1e-4 * fromEntrance);
}

// The transport folds the same angular straggling into the angles behind a matter block of the
// same layer: a Gaussian of that sigma cut at +-2 sigma on its grid (variance 0.774 sigma^2 for
// the continuous shape), whose variance the angles gain. To 3 %: the folding on the angle grids
// adds 2 % (the sigma the transport takes is the calculator's to its five digits).
TEST_F(ThickLayer, AngularStragglingIsTheTransportsForTheSameLayer) {
  const double shown = std::stod(FindCellText(Update(kInputEnergy), kCellAngularStraggling));
  auto* layer = new BLOCK_M(kBlockMaterial, nullptr, 14, LineStripper());
  layer->SetThicknessInUnit(thickness, kMgCm2);
  Finish();
  TransportAlive = true;
  Ccalc fragment = Nucleus(18, 22, 1.0);
  fragment.SetResult(kColumnEnergyAfterTarget, kEntrance);
  FillGaussianSpectrum(fragment, kEntrance, 0.02, 0.002);
  BuildBlockMomentumDistribution(layer, fragment, kEntranceMomentum);
  distribution& angles = *BlockLine.target->GetTargetComponent(0).distributions[kSourceAngle];
  angles.SetGaussian(-20, 20, 0, 2);
  const double before = std::pow(angles.GetSigmaFresh(), 2);
  ASSERT_EQ(SlowDownInMatterBlock(layer, fragment), 1.0);
  AddAngularStragglingInMatter(layer, fragment);
  const double added = std::pow(angles.GetSigmaFresh(), 2) - before;
  distribution kernel(-2 * shown, 2 * shown, -1);
  kernel.SetGaussian(-2 * shown, 2 * shown, 0.0, shown);
  const double cut = std::pow(kernel.GetSigmaFresh() / shown, 2);
  ASSERT_NEAR(cut, 0.774, 0.05);
  EXPECT_NEAR(std::sqrt(added / cut), shown, 0.03 * shown);
}

TEST_F(Calculator, NoEquilibriumThicknessShowsStars) {
  SetIon(6, 6, 6);
  calculator.LayerMaterial().SetThicknessInUnit(10.0, kMgCm2);
  calculator.SetEnergy(10.0);
  MechanismOptions.equilibriumThicknessMethod = 0;  // the code has no value below 30 MeV/u
  EXPECT_EQ(FindCellText(Update(kInputEnergy), kCellEquilibriumThickness), "***");
}

}  // namespace
