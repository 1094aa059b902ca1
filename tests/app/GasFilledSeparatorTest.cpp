// A gas-filled separator put into the example line: with its gas on, the ions lose energy in the
// gas and everything behind it sees the slower ions; with its gas off it is a plain dipole.

#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "physics/Kinematics.h"
#include "separator/BlockFactory.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "tests/app/ExampleDocumentFixture.h"

namespace {

using GasFilledSeparator = ExampleDocumentApp;

// The setting fragment's mean energy behind the block in the last calculation [MeV/u].
double EnergyBehind(const Ccalc& record, BLOCK& block) {
  return EnergyFromMomentum(record, block.GetExitMomentum()->GetMean(), 0);
}

// 12 m of helium at 760 Torr and 20 C, an ideal gas: 101325 Pa x 4.002602 g/mol / (8.314462
// J/(mol K) x 293.15 K) = 0.16639 mg/cm3, times 1200 cm = 199.7 mg/cm2 (0.1 mg/cm2 tolerance).
// 42S at some 62 MeV/u loses about 13 MeV/u there.
TEST_F(GasFilledSeparator, GasSlowsTheIonsOnlyWhenItIsOn) {
  BLOCK* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b && !wedge; b = b->GetNext())
    if (dynamic_cast<BLOCK_Wedge*>(b)) wedge = b;
  ASSERT_NE(wedge, nullptr);
  auto* gfs = dynamic_cast<BLOCK_GFS*>(CreateBlock(kBlockGasFilled, nullptr, wedge->GetPrev()));
  ASSERT_NE(gfs, nullptr);
  gfs->AutoCalculate = 0;
  gfs->Length = 12;
  EXPECT_NEAR(gfs->UpdateGasThickness(), 199.7, 0.1);

  double behindWedge[2] = {0, 0};
  for (const int gas : {1, 0}) {
    gfs->SetGasMode(gas);
    SendMainWindowCommand(kCmTuneSettingFragment);
    CalcList.Clear();
    const Ccalc* record = CalculateSettingFragment();
    ASSERT_NE(record, nullptr) << "gas " << gas;
    behindWedge[gas] = EnergyBehind(*record, *wedge);
    if (gas == 1) {
      EXPECT_LT(EnergyBehind(*record, *gfs), EnergyBehind(*record, *gfs->GetPrev()) - 10);
    }
  }
  EXPECT_LT(behindWedge[1], behindWedge[0] - 10) << "with gas " << behindWedge[1] << ", without " << behindWedge[0];
}

}  // namespace
