// The Goodies window's choice of blocks and the cells that do not depend on the trace.

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/GoodiesCalculator.h"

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

}  // namespace
