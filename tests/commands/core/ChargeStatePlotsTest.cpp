// The charge-state curves behind a layer of the line: energy grids, which charge curves are
// shown, the method in use kept, a fragment that does not pass.

#include <gtest/gtest.h>

#include "commands/core/ChargeStatePlots.h"
#include "physics/FormatText.h"
#include "tests/transport/engine/TransportLineSupport.h"

namespace {

TEST(ChargePlotGrid, DefaultCountGivesTheRaisedPointNumbers) {
  struct Row {
    int np;
    int fewest;
    int points;
  };
  for (const Row& row : {Row{64, 256, 257}, Row{64, 128, 129}, Row{512, 128, 513}}) {
    NP = row.np;
    EXPECT_EQ(ChargePlotEnergyGrid(row.fewest).NP + 1, row.points) << row.np << " " << row.fewest;
  }
  NP = 64;
}

TEST(ShownChargeCurves, EndAfterTheLargeOnesOnlyPastTheThirdCharge) {
  struct Row {
    std::vector<double> factors;
    int shown;
  };
  const Row rows[] = {
      {{50, 40, 5}, 3},                  // Z 3: every curve
      {{0.01, 0.05, 0.02, 0.01}, 4},     // never a large one
      {{90, 9, 0.5, 0.05, 0.01}, 3},     // u = 3 ends the list
      {{90, 0.05, 0.01, 0.01, 0.2}, 3},  // u = 1 and 2 cannot end it
  };
  for (const Row& row : rows) EXPECT_EQ(ShownChargeCurves(row.factors), row.shown);
}

class ChargeStatePlotsTest : public ShortLine {};

TEST_F(ChargeStatePlotsTest, MethodInUseIsKeptAndAFailedTransportFallsBackToTheBeamEnergy) {
  Dipole();
  BLOCK_M* thick = Material(50000.0);  // no fragment leaves it
  Drift();
  Finish();
  MechanismOptions.chargeStateFormula = 2;
  Ccalc record = Nucleus(50, 70, 1.0);
  const ChargePlot distributions = BuildChargeDistributionPlot(record, *thick);
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 2);
  EXPECT_FALSE(distributions.transported);
  EXPECT_EQ(distributions.panes[0].curves[0].factor, 0.0);  // no energy curve
  EXPECT_DOUBLE_EQ(distributions.meanEnergy, GlobalProjectile.GetEnergy());
  ASSERT_EQ(distributions.panes[1].curves.size(), 6u);
  EXPECT_EQ(distributions.panes[1].curves[5].legend, "5-Schiwietz");
  // At the beam energy the slow-ion fits are far beyond their range, and Leon's mean of tin
  // behind carbon no longer follows the energy short of the bare ion.
  EXPECT_EQ(distributions.header[2], FormatText("Charge Distribution Method is 2;  beyond their range at %.1f MeV/u: "
                                                "Leon, Shima, Schiwietz",
                                                GlobalProjectile.GetEnergy()));
  EXPECT_EQ(distributions.panes[0].curves[0].values->GetLastIndex() + 1, 257);

  const ChargePlot mean = BuildMeanChargePlot(record, *thick);
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 2);
  ASSERT_EQ(mean.panes[0].curves.size(), 7u);
  EXPECT_EQ(mean.panes[0].curves[1].values->GetLastIndex() + 1, 129);
  // The mean charge never passes Z.
  EXPECT_LE(mean.panes[0].curves[1].values->GetMaxValue(), 50.0 + 1e-9);
}

TEST_F(ChargeStatePlotsTest, LightFragmentDrawsAllItsChargesAndZeroThicknessIsNoted) {
  Dipole();
  BLOCK_M* empty = Material(0.0);
  Finish();
  Ccalc record = Nucleus(3, 4, 1.0);
  const ChargePlot plot = BuildChargeDistributionPlot(record, *empty);
  EXPECT_TRUE(plot.zeroThickness);
  EXPECT_EQ(plot.panes[0].curves.size(), 1u + 3u);  // the energy curve and Z charge curves
}

}  // namespace
