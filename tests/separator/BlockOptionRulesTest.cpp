// Which general settings apply to a block: quadrupoles drawn before and after it, the field
// share k; and the limits of k.
#include <gtest/gtest.h>

#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockOptic.h"
#include "separator/BlockOptionRules.h"
#include "tests/separator/LineTestSupport.h"

namespace {

using BlockOptionRulesTest = FreshLine;

struct CellsCase {
  const char* name;
  int type;
  int seMethod;   // -1: as made
  int driftMode;  // drifts only
  BlockOptionCells expected;
};

const CellsCase kCases[] = {
    {"Dipole", kBlockDipole, 0, 0, {true, true, false, false}},
    {"WienFilter", kBlockWien, 0, 0, {true, true, true, true}},
    {"ElectrostaticDipole", kBlockElecDipole, 0, 0, {true, true, false, false}},
    {"GasFilled", kBlockGasFilled, 0, 0, {true, true, false, false}},
    {"CompensatingDipoleAlwaysComputed", kBlockCompDipole, -1, 0, {false, false, false, false}},
    {"RFSeparator", kBlockRFSeparator, 0, 0, {false, true, true, false}},
    {"BeamLineDrift", kBlockDrift, -1, kDriftBeamLine, {false, true, false, false}},
    {"StandardDrift", kBlockDrift, -1, kDriftStandard, {false, false, false, false}},
    {"DipoleEBlock", kBlockDipole, 1, 0, {false, false, false, false}},
    {"WienFilterEBlock", kBlockWien, 1, 0, {false, false, false, false}},
    {"Material", kBlockMaterial, -1, 0, {false, false, false, false}},
    {"Solenoid", kBlockSolenoid, 0, 0, {false, false, false, false}},
};

TEST_F(BlockOptionRulesTest, CellsByTypeAndMode) {
  for (const CellsCase& c : kCases) {
    BLOCK* block = CreateBlock(c.type, c.name, nullptr);
    if (auto* drift = dynamic_cast<BLOCK_Drift*>(block)) drift->SetMode(c.driftMode);
    if (c.seMethod >= 0) static_cast<BLOCK_Optic*>(block)->SetSEMethod(c.seMethod);
    const BlockOptionCells cells = BlockOptionCellsOf(*block);
    EXPECT_EQ(cells.beginning, c.expected.beginning) << c.name;
    EXPECT_EQ(cells.end, c.expected.end) << c.name;
    EXPECT_EQ(cells.coefficientShown, c.expected.coefficientShown) << c.name;
    EXPECT_EQ(cells.coefficientEditable, c.expected.coefficientEditable) << c.name;
  }
}

TEST(BlockOptionRules, FilterCoefficientStaysWithinATenthAndOne) {
  EXPECT_EQ(LimitFilterCoefficient(0.05), 0.1);
  EXPECT_EQ(LimitFilterCoefficient(1.7), 1.0);
  EXPECT_EQ(LimitFilterCoefficient(0.35), 0.35);
}

}  // namespace
