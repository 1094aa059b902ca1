// The Goodies window's choice of blocks, the cells that do not depend on the trace, and the
// cells of a nucleus that the line does or does not bring to the chosen block.

#include <gtest/gtest.h>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/NumberText.h"
#include "separator/LineOptics.h"
#include "settings/MechanismOptions.h"
#include "tests/documents/startup/ExampleDocumentFolders.h"
#include "tests/support/ParamCases.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/GoodiesCalculator.h"
#include "transport/InstalledServices.h"

namespace {

class Goodies : public CalculatorLine {
 protected:
  // Stripper, dipole, layer M1 (100 mg/cm2), drift, layer M2 (50 mg/cm2), Faraday cup, dipole.
  void SetUp() override {
    CalculatorLine::SetUp();
    Dipole();
    first = Material(100.0);
    Drift()->SetLength(2.5, false);
    second = Material(50.0);
    FaradayCup();
    Dipole();
    Finish();
  }
  BLOCK_M* first = nullptr;
  BLOCK_M* second = nullptr;
};

TEST_F(Goodies, AfterEntriesRunFromTheStripperToTheFaradayCup) {
  const std::vector<std::string> names = GoodiesAfterBlockNames();
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[0], "after " + LineStripper()->GetName());
  EXPECT_EQ(GoodiesAfterBlock(2), first);
  EXPECT_EQ(GoodiesAfterBlock(99), GoodiesAfterBlock(6)) << "past the end: the last block";
  EXPECT_EQ(GoodiesIntoText(first), "into " + first->GetName());
  EXPECT_EQ(GoodiesIntoText(LineStripper()), " ");
}

TEST_F(Goodies, FlightEntriesAreTheLayersNamedByLetterAndNumber) {
  const std::vector<BLOCK*> blocks = GoodiesFlightBlocks();
  // Target, M1, M2 and the Faraday cup; not the stripper.
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0], LineTarget());
  const std::string secondName =
      std::string(1, second->GetLetter()) + std::to_string(second->CountSameTypeUpTo(nullptr));
  EXPECT_EQ(GoodiesFlightSelection(blocks, secondName), 2);
  EXPECT_EQ(GoodiesFlightSelection(blocks, "M99"), 0);
  EXPECT_EQ(GoodiesFlightSelection(blocks, ""), 0);
}

TEST_F(Goodies, FlightLengthOfOneBlockIsZeroAndReversedBlocksAreSwapped) {
  GoodiesCalculator goodies;
  const CellTexts same = goodies.Compute(SettingFragment, 2, 1, 1);
  EXPECT_EQ(FindCellText(same, kGoodiesLength), "0");
  const std::string forward = FindCellText(goodies.Compute(SettingFragment, 2, 1, 2), kGoodiesLength);
  EXPECT_EQ(FindCellText(goodies.Compute(SettingFragment, 2, 2, 1), kGoodiesLength), forward);
  EXPECT_GT(std::stod(forward), 0.0);
}

TEST_F(Goodies, StripperEntryLeavesTheLayerCellsBlank) {
  GoodiesCalculator goodies;
  const CellTexts cells = goodies.Compute(SettingFragment, 0, 0, 1);
  for (int id : {kGoodiesBlockLoss, kGoodiesBlockLossSpread, kGoodiesBlockEnergyStraggling,
                 kGoodiesBlockAngularStraggling, kGoodiesBlockReactionLoss, kGoodiesIntoBlock})
    EXPECT_EQ(FindCellText(cells, id), " ") << id;
  for (const CellText& cell : GoodiesCalculator::Blank()) EXPECT_EQ(cell.text, "    ");
}

// A layer of thickness 0 has no energy loss: its cells say so, never with the marker -777.
TEST_F(Goodies, ALayerWithoutThicknessShowsNoEnergyLoss) {
  first->SetThicknessInUnit(0, kMgCm2);
  GoodiesCalculator goodies;
  const CellTexts cells = goodies.Compute(SettingFragment, 2, 1, 2);
  for (int id : {kGoodiesBlockLoss, kGoodiesBlockLossSpread}) EXPECT_EQ(FindCellText(cells, id), "---") << id;
  for (const CellText& cell : cells) EXPECT_EQ(cell.text.find("-777"), std::string::npos) << cell.id;
}

// The time of flight is the nucleus's own: 44Ar (135 MeV/u behind the target) through a
// dipole that accepts +-1 % of the momentum, then a start layer M1 of carbon, 10 m of drift and a
// stop layer M2. Tuned, it is the drift over the velocity behind M1 that the window shows
// (within 0.5 %); a thicker M1 slows it, so it takes longer; mistuned, the dipole loses it and
// the window says so instead of a time.
class GoodiesFlight : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    InstallTransportServices();
    dipole_ = Dipole();
    OPTICAL_MATRIX& m = dipole_->OwnMatrix();
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i)
      for (int j = 0; j < OPTICAL_MATRIX::kSize; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    m[0][5] = 20.0;  // [mm/%]
    dipole_->GetComponentX().slit.SetInterval(-20.0, 20.0, false, 0);
    dipole_->GetComponentX().slit.SetUse(true);
    start_ = Material(100.0);
    Drift()->SetLength(10.0, false);
    Material(50.0);
    FaradayCup();
    Finish();
    SetIsoTableCode(argon_, 3);
  }
  // Time of flight, its note and the velocity behind M1 (after entry 2) with the dipole at
  // brho [T m] (0: tuned on 44Ar at 135 MeV/u).
  CellTexts Flight(double brho) {
    dipole_->SetBrho(brho > 0 ? brho : BrhoFromMomentum(MomentumFromEnergy(argon_, 135.0, 0), 18));
    RecomputeLineOptics();
    return GoodiesCalculator().Compute(argon_, 2, 1, 2);
  }
  static double Number(const CellTexts& cells, int id) { return std::stod(FindCellText(cells, id)); }

  Creglage argon_{18, 26};
  BLOCK_D* dipole_ = nullptr;
  BLOCK_M* start_ = nullptr;
};

TEST_F(GoodiesFlight, IsTheDriftOverTheVelocityBehindTheStartLayer) {
  const CellTexts cells = Flight(0.0);
  const double expected = 100 * Number(cells, kGoodiesLength) / Number(cells, kGoodiesVelocity);  // [ns]
  EXPECT_NEAR(Number(cells, kGoodiesTimeOfFlight), expected, 0.005 * expected);
  EXPECT_GT(Number(cells, kGoodiesTimeSpread), 0.0);
  EXPECT_EQ(FindCellText(cells, kGoodiesFlightNote), " ");
}

TEST_F(GoodiesFlight, AThickerStartLayerSlowsTheNucleus) {
  const double thin = Number(Flight(0.0), kGoodiesTimeOfFlight);
  start_->SetThicknessInUnit(1000.0, kMgCm2);
  const CellTexts thick = Flight(0.0);
  EXPECT_GT(Number(thick, kGoodiesTimeOfFlight), 1.01 * thin);
  const double expected = 100 * Number(thick, kGoodiesLength) / Number(thick, kGoodiesVelocity);
  EXPECT_NEAR(Number(thick, kGoodiesTimeOfFlight), expected, 0.005 * expected);
}

TEST_F(GoodiesFlight, ANucleusLostOnTheWayHasNoTime) {
  const CellTexts cells = Flight(6.0);  // 32 GeV/c: far above the nucleus's momentum
  EXPECT_EQ(FindCellText(cells, kGoodiesTimeOfFlight), "---");
  EXPECT_EQ(FindCellText(cells, kGoodiesTimeSpread), "---");
  EXPECT_EQ(FindCellText(cells, kGoodiesFlightNote), "Not transmitted: 44Ar is lost at " + dipole_->GetName());
  EXPECT_NE(FindCellText(cells, kGoodiesLength), "---") << "the length is the line's";
}

TEST_F(Goodies, MaterialsAreKeptForTheNextWindow) {
  {
    GoodiesCalculator goodies;
    goodies.RangeMaterial().SetThicknessInUnit(7.0, kMgCm2);
    goodies.LossMaterial().SetThicknessInUnit(3.0, kMgCm2);
    goodies.KeepMaterials();
  }
  GoodiesCalculator again;
  EXPECT_DOUBLE_EQ(again.RangeMaterial().GetThicknessInUnit(kMgCm2), 7.0);
  EXPECT_DOUBLE_EQ(again.LossMaterial().GetThicknessInUnit(kMgCm2), 3.0);
}

// The example's 42S by every production mechanism, shown after the stripper: a nucleus the line
// brings there shows its own energy, range and loss in the two user materials (the loss at
// most its kinetic energy); one the target already loses (abrasion-fission of 48Ca makes no
// 42S that leaves it) shows "---" in every cell that needs its energy, never a range of 0 or a
// negative loss, and the flight note says where it is lost.
struct GoodiesMechanismCase {
  const char* name;
  int mechanism;
  bool reachesTheStripper;
};

PRINT_CASE_AS_NAME(GoodiesMechanismCase)

class GoodiesOfTheExample : public ExampleDocumentFolders,
                            public testing::WithParamInterface<GoodiesMechanismCase> {};

TEST_P(GoodiesOfTheExample, ShowsTheFragmentsOwnFiguresOrNone) {
  const GoodiesMechanismCase& c = GetParam();
  MechanismOptions.reaction = c.mechanism;
  LineChangedAsTheMainWindowSeesIt();
  const CellTexts cells = GoodiesCalculator().Compute(SettingFragment, 0, 0, 1);
  for (const CellText& cell : cells) EXPECT_EQ(cell.text.find("-777"), std::string::npos) << cell.id;
  const std::string energy = FindCellText(cells, kGoodiesEnergy);
  const int energyCells[] = {kGoodiesRangeMg, kGoodiesRangeMicron, kGoodiesLoss};
  if (!c.reachesTheStripper) {
    for (int id : {kGoodiesEnergy, kGoodiesEnergySpread, kGoodiesBrho, kGoodiesVelocity, kGoodiesBeta,
                   kGoodiesSurvival, kGoodiesRangeMg, kGoodiesRangeMicron, kGoodiesLoss})
      EXPECT_EQ(FindCellText(cells, id), kNoValueText) << id;
    EXPECT_EQ(FindCellText(cells, kGoodiesFlightNote), "Not transmitted: 42S is lost at " + LineTarget()->GetName());
    return;
  }
  ASSERT_NE(energy, kNoValueText);
  for (int id : energyCells) EXPECT_GT(std::stod(FindCellText(cells, id)), 0.0) << id;
  const double kinetic = SettingFragment.GetBareIonMass() * std::stod(energy);
  EXPECT_LE(std::stod(FindCellText(cells, kGoodiesLoss)), kinetic * 1.0001);
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, GoodiesOfTheExample,
    testing::Values(GoodiesMechanismCase{"Fragmentation", 0, true}, GoodiesMechanismCase{"FusionResidue", 1, true},
                    GoodiesMechanismCase{"FusionFission", 2, true}, GoodiesMechanismCase{"CoulombFission", 3, true},
                    GoodiesMechanismCase{"AbrasionFissionLow", 4, false},
                    GoodiesMechanismCase{"AbrasionFissionMiddle", 5, false},
                    GoodiesMechanismCase{"AbrasionFissionHigh", 6, false}, GoodiesMechanismCase{"TwoBody", 7, true},
                    GoodiesMechanismCase{"Isol", 8, true}),
    CaseName());

}  // namespace
