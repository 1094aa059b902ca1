// The physical calculator's "After" entries and the run of blocks behind the last optical
// element.

#include <gtest/gtest.h>

#include "physics/NumberText.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/CalculatorBlockList.h"
#include "tools/calculators/CalculatorCells.h"

namespace {

class BlockRun : public CalculatorLine {
 protected:
  const Celement ion{18, 22, 18};
};

TEST_F(BlockRun, LineEndingWithAnOpticalBlockHasNoRun) {
  Material(100.0);
  Dipole();
  Finish();
  CalculatorBlockRun run;
  EXPECT_EQ(run.FirstBlock(), nullptr);
  EXPECT_EQ(run.RowCount(), 0);
  EXPECT_TRUE(run.ListItems().empty());
  run.ComputeRows(ion, 100.0);
}

// Degrader, empty layer, a layer that stops the ion, one more layer, Faraday cup.
TEST_F(BlockRun, EnergyIsHandedThroughTheLayersUntilTheIonStops) {
  Dipole();
  BLOCK_M* degrader = Material(300.0);
  Material(0.0);
  BLOCK_M* stopper = Material(1e5);
  Material(50.0);
  FaradayCup();
  Finish();
  CalculatorBlockRun run;
  ASSERT_EQ(run.FirstBlock(), degrader);
  ASSERT_EQ(run.ListItems().size(), 5u);
  EXPECT_EQ(run.ListItems().front().name, degrader->GetName());
  run.ComputeRows(ion, 100.0);

  const double M = ion.GetIonMassAtQ();
  const double afterDegrader = EnergyAfterOwnThickness(ion, 100.0, degrader->GetMaterial());
  EXPECT_EQ(run.Row(0).texts[0], TrimmedNumber("%.5g", afterDegrader));
  EXPECT_EQ(run.Row(0).texts[1], TrimmedNumber("%.5g", afterDegrader * M));
  EXPECT_EQ(run.Row(0).texts[2], TrimmedNumber("%.5g", M * (100.0 - afterDegrader)));
  // The empty layer shows nothing and passes the energy on.
  for (int column = 1; column <= 5; ++column) EXPECT_EQ(run.ItemText(1, column), "");
  // The stopping layer: 0, 0, the whole energy lost, a charge.
  EXPECT_EQ(run.Row(2).texts[0], "0");
  EXPECT_EQ(run.Row(2).texts[1], "0");
  EXPECT_EQ(run.Row(2).texts[2], TrimmedNumber("%.5g", M * afterDegrader));
  EXPECT_NE(run.Row(2).texts[3], " ");
  EXPECT_EQ(run.ItemText(2, 1), stopper->GetMaterial().GetName(1));
  // Every later layer: 0, 0, 0 and no charge.
  for (int row : {3, 4}) {
    EXPECT_EQ(run.Row(row).texts[0], "0");
    EXPECT_EQ(run.Row(row).texts[2], "0");
    EXPECT_EQ(run.Row(row).texts[3], " ");
  }
  // The Faraday cup shows its formula alone.
  EXPECT_EQ(run.ItemText(4, 1), run.Row(4).material->GetName(0));
}

// The columns keep the digits of their formats: a fully stripped ion's charge reads "6.00".
TEST_F(BlockRun, ChargeKeepsItsTwoDecimals) {
  Dipole();
  Material(100.0);
  FaradayCup();
  Finish();
  CalculatorBlockRun run;
  run.ComputeRows(Celement{6, 6, 6}, 500.0);
  EXPECT_EQ(run.Row(0).texts[3], "6.00");
}

TEST_F(BlockRun, AfterEntriesEndWithTheLastOpticalBlock) {
  Dipole();
  Material(100.0);
  Dipole();
  Material(100.0);
  FaradayCup();
  Finish();
  const std::vector<std::string> names = CalculatorAfterBlockNames();
  // Stripper, dipole, layer (an optical block follows), dipole.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], LineStripper()->GetName());
  EXPECT_EQ(ActiveBlockAfterStripper(3)->GetName(), names[3]);
}

}  // namespace
