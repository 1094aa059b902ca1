// The charge-state curves behind a layer of the line: energy grids, which charge curves are
// shown, the method in use kept, a fragment that does not pass.

#include <gtest/gtest.h>

#include "commands/core/ChargeStatePlots.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "tests/support/ScriptedEscape.h"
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

// Esc polled before every energy (257 of the distributions, 129 of the mean charge) and before
// every method of the comparison: the points not calculated are gaps, the methods not
// calculated are hidden, the last header line says where the energies stopped and the
// comparison's subtitle where it stopped.
TEST_F(ChargeStatePlotsTest, EscLeavesTheRestAsGapsAndTheHeaderSaysWhere) {
  struct Row {
    const char* how;
    bool mean;          // the mean-charge plot, else the charge distributions
    int escAtPoll;
    int energiesDone;   // points with a value on every energy curve
    int methodsDone;    // methods of the comparison drawn (distributions only)
    const char* told;   // in the last header line, or in the comparison's subtitle
  };
  const Row rows[] = {
      {"before the first energy", false, 1, 0, 0, "(0% done)"},
      {"at the 101st energy", false, 101, 100, 0, "(38% done)"},
      {"at the second method", false, 259, 257, 1, "MeV/u: stopped at method 1-Leon"},
      {"at the 65th energy of the mean charge", true, 65, 64, 0, "(49% done)"},
  };
  Dipole();
  BLOCK_M* layer = Material(100.0);
  Drift();
  Finish();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    StopRequested = false;
    Ccalc record = Nucleus(50, 70, 1.0);
    ChargePlot plot;
    {
      const ScriptedEscape esc({row.escAtPoll});
      plot = row.mean ? BuildMeanChargePlot(record, *layer) : BuildChargeDistributionPlot(record, *layer);
    }
    const std::string told = row.methodsDone > 0 ? plot.panes[1].subtitle : plot.header[2];
    EXPECT_NE(told.find(row.told), std::string::npos) << told;
    if (!row.mean && row.methodsDone == 0) {
      EXPECT_NE(plot.panes[1].subtitle.find(": not compared (stopped)"), std::string::npos) << plot.panes[1].subtitle;
    }
    const std::vector<ChargePlotCurve>& curves = plot.panes[0].curves;
    for (std::size_t c = 1; c < curves.size(); ++c) {  // 0: the fragment's energy distribution
      const distribution& d = *curves[c].values;
      for (int k = 0; k <= d.GetLastIndex(); ++k)
        ASSERT_EQ(d.GetValue(k) == -777, k >= row.energiesDone) << curves[c].legend << " " << k;
    }
    if (row.mean) continue;
    const std::vector<ChargePlotCurve>& methods = plot.panes[1].curves;
    ASSERT_EQ(methods.size(), 6u);
    for (int m = 0; m < 6; ++m) EXPECT_EQ(methods[m].factor > 0, m < row.methodsDone) << methods[m].legend;
    EXPECT_LT(plot.panes[1].xLow, plot.panes[1].xHigh);
  }
  StopRequested = false;
}

}  // namespace
