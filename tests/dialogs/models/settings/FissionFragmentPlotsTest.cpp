// The fission-fragment plots of 238U with 132Sn as the setting fragment: the weights, the
// isotope search, and the curves against direct calls of the fission calculator.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogs/models/settings/CoulombFission.h"
#include "dialogs/models/settings/FissionFragmentPlots.h"
#include "distributions/distribution.h"
#include "models/FissionCS.h"
#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "platform/win/EscapeKey.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

TEST(FissionPlotWeight, IsOneUnweightedAndZeroOutsideTheFunction) {
  EXPECT_EQ(FissionPlotWeight(nullptr, 1234), 1);
  distribution d(10, 20, 10);
  for (int i = 0; i <= 10; ++i) d.SetBinValue(i, i == 10 ? 1e-25 : 5);
  struct Case {
    double E, weight;
  };
  const Case cases[] = {{9.9, 0}, {20.1, 0}, {15, 5}, {10, 5}, {20, 0}};  // 1e-25 at 20 counts as 0
  for (const Case& c : cases) EXPECT_NEAR(FissionPlotWeight(&d, c.E), c.weight, 1e-9) << c.E;
}

class FissionExcitationIsotopesTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetNuclideCodeTables(); }
  void Know(int Z, int N) { IsoTable.At(Z, N) = '0' + 1; }
};

TEST_F(FissionExcitationIsotopesTest, GrowsAlternatelyWhileKnown) {
  struct Case {
    std::vector<int> known;
    int wanted;
    std::vector<int> neutrons;
  };
  const Case cases[] = {
      {{}, 0, {82}},                          // only the setting fragment: one curve
      {{81, 83}, 2, {82, 83}},                // the heavier neighbour first
      {{80, 81, 83}, 0, {80, 81, 82, 83}},    // all known ones, stopping at the gaps
      {{79, 80, 81, 83, 84}, 4, {81, 82, 83, 84}},  // up, down, up
      {{78, 79, 80, 81}, 3, {80, 81, 82}},    // the upper side stops at once
  };
  for (const Case& c : cases) {
    ResetNuclideCodeTables();
    for (int N : c.known) Know(50, N);
    EXPECT_EQ(FissionExcitationIsotopes(50, 82, c.wanted), c.neutrons) << c.wanted << " " << c.known.size();
  }
}

// The range flags (logarithmic y, automatic margin, logarithmic x) of the panes: cross sections
// on a logarithmic y axis over a linear one of nucleon numbers or excitation energies.
constexpr std::array<int, 3> kLogYLinearX{1, 1, 0};

class FissionFragmentPlotsTest : public FissionTest {
 protected:
  void SetUp() override {
    FissionTest::SetUp();
    CreateLineHead();
    GlobalProjectile.SetNuclide(92, 146, 92);
    GlobalProjectile.SetEnergy(140);
    SettingFragment.SetFullyStripped(50, 82, 50);
    FissionPlotNormalization = 0;
  }
  void TearDown() override {
    FissionPlotNormalization = 1;
    SettingFragment = keepFragment_;
    ResetNuclideCodeTables();
    FissionTest::TearDown();
  }
  const Creglage keepFragment_ = SettingFragment;
  static double Barrier() { return FissionBarrierOf(GlobalProjectile, 0, -1, -1, false); }
};

TEST_F(FissionFragmentPlotsTest, SummaryPanesHoldTheCalculatorTables) {
  RecordedPlot plot;
  BuildFissionFragmentCrossSectionsPlot(plot, 0);
  EXPECT_FALSE(plot.busy);
  EXPECT_EQ(plot.title, "Fission fragment cross sections");
  EXPECT_EQ(plot.header[2], "Total fission cross section is normalized to 1 mb");
  EXPECT_TRUE(plot.header[0].empty());
  ASSERT_EQ(plot.panes.size(), 4u);
  const char* subtitles[] = {"CS versus Neutrons (Initial)", "CS versus Neutrons", "CS versus Protons",
                             "CS versus Mass number"};
  const double marks[] = {82, 82, 50, 132};
  for (int p = 0; p < 4; ++p) {
    const RecordedPane& pane = plot.panes[p];
    EXPECT_EQ(pane.subtitle, subtitles[p]);
    ASSERT_EQ(pane.curves.size(), 6u) << p;
    EXPECT_EQ(pane.curves[0].name, "dEx=1   ");
    EXPECT_EQ(pane.curves[5].name, "dEx=70  ");
    EXPECT_EQ(pane.yTitle, "Cross section (mb)");
    ASSERT_TRUE(pane.xMarks);
    EXPECT_DOUBLE_EQ(pane.xMarks->centre, marks[p]);
    EXPECT_EQ(pane.rangeFlags, kLogYLinearX) << p;
  }
  EXPECT_DOUBLE_EQ(plot.panes[2].xMin, 1.5);
  EXPECT_DOUBLE_EQ(plot.panes[2].xMax, 91.5);
  EXPECT_DOUBLE_EQ(plot.panes[3].xMax, 235.5);

  // The 15 MeV step against the calculator itself.
  FissionCS fission(&GlobalProjectile, 3);
  fission.SetExcitationEnergy(Barrier() + 15, true);
  fission.ComputeNeutronDistribution();
  fission.Compute(2, 200);
  const RecordedCurve& charges = plot.panes[2].curves[3];
  const RecordedCurve& masses = plot.panes[3].curves[3];
  double chargeSum = 0;
  for (std::size_t i = 0; i < charges.x.size(); ++i) {
    EXPECT_NEAR(charges.y[i], fission.GetChargeSums()[static_cast<std::size_t>(charges.x[i])], 1e-12);
    chargeSum += charges.y[i];
  }
  EXPECT_NEAR(chargeSum, 2, 0.05) << "two fragments per fission of 1 mb";
  for (std::size_t i = 0; i < masses.x.size(); ++i)
    EXPECT_NEAR(masses.y[i], fission.GetMassSums()[static_cast<std::size_t>(masses.x[i])], 1e-12);
}

TEST_F(FissionFragmentPlotsTest, PartialPanesFollowTheSettingFragment) {
  RecordedPlot plot;
  BuildFissionFragmentCrossSectionsPlot(plot, 1);
  ASSERT_EQ(plot.panes.size(), 4u);
  const char* subtitles[] = {"Ninit = 82", "N = 82", "Z = 50", "A = 132"};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(plot.panes[p].subtitle, subtitles[p]);
    EXPECT_EQ(plot.panes[p].rangeFlags, kLogYLinearX) << p;
  }
  FissionCS fission(&GlobalProjectile, 3);
  fission.SetExcitationEnergy(Barrier() + 70, true);
  fission.ComputeNeutronDistribution();
  fission.Compute(2, 200);
  const RecordedCurve& isotopes = plot.panes[2].curves[5];
  const RecordedCurve& isobars = plot.panes[3].curves[5];
  ASSERT_EQ(isotopes.x.size(), 143u) << "N = 2 .. Np - 2";
  for (std::size_t i = 0; i < isotopes.x.size(); ++i)
    EXPECT_FLOAT_EQ(isotopes.y[i], fission.FissionYield(50, static_cast<int>(isotopes.x[i]), false));
  for (std::size_t i = 0; i < isobars.x.size(); ++i) {
    const int Z = static_cast<int>(isobars.x[i]);
    if (Z > 132) EXPECT_EQ(isobars.y[i], 0) << Z;
    else EXPECT_FLOAT_EQ(isobars.y[i], fission.FissionYield(Z, 132 - Z, false)) << Z;
  }
  // The isotope pane is narrowed to where the 70 MeV curve is positive.
  EXPECT_GT(plot.panes[2].xMin, 1.5);
  EXPECT_LT(plot.panes[2].xMax, 146.5);
  EXPECT_GT(fission.FissionYield(50, 82, false), 0);
}

TEST_F(FissionFragmentPlotsTest, IntermediateStagesOfTheSettingFragment) {
  RecordedPlot plot;
  BuildFissionFragmentExcitationFunctionsPlot(plot, 1, 0);
  EXPECT_EQ(plot.title, "Fission fragment excitation functions");
  ASSERT_EQ(plot.panes.size(), 1u);
  const RecordedPane& pane = plot.panes[0];
  ASSERT_EQ(pane.curves.size(), 4u);
  EXPECT_EQ(pane.curves[1].name, "$132$Sn - initial");
  EXPECT_EQ(pane.drawing, (std::array<int, 4>{1, 1, 2, 1}));
  EXPECT_EQ(pane.rangeFlags, kLogYLinearX);
  const double Bf = Barrier();
  EXPECT_DOUBLE_EQ(pane.xMax, Bf + 111);
  for (const RecordedCurve& curve : pane.curves) {
    ASSERT_EQ(curve.x.size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
      EXPECT_DOUBLE_EQ(curve.x[k], Bf + kExcitationFunctionSteps[k]);
      if (&curve != &pane.curves[0] && k > 0) {
        EXPECT_TRUE(curve.y[k] == 0 || curve.y[k] >= curve.y[0]) << curve.name << " " << k;
      }
    }
  }
  // The final yield at 30 MeV above the barrier from the calculator itself.
  FissionCS fission(&GlobalProjectile, 3);
  fission.SetExcitationEnergy(Bf + 30, true);
  fission.SetFinePostScission(true);
  fission.ComputeNeutronDistribution();
  fission.Compute(50, 54);
  EXPECT_FLOAT_EQ(pane.curves[0].y[7], fission.FissionYield(50, 82, false));
  EXPECT_GT(pane.curves[0].y[7], 0);
}

// Esc stops the plots before the next excitation energy, or during one (in the evaporation after
// scission): that energy and the later ones are not drawn (no curve of the cross-section plot, gaps
// of the excitation functions), no later energy is started, and the last header line says where
// the plot stopped.
TEST_F(FissionFragmentPlotsTest, EscStopsThePlotsAndTheHeaderSaysWhere) {
  struct Row {
    const char* plot;
    int escAtPercent;  // Esc at the first poll once the gauge shows this
    std::size_t energiesDrawn;
    const char* stopText;
  };
  const Row rows[] = {
      {"summary", 0, 0, "Stopped at dEx = 1 MeV (0% done)"},
      {"partial", 16, 1, "Stopped at dEx = 3 MeV (16% done)"},
      {"excitation functions", 16, 2, "Stopped at dEx = 6 MeV (16% done)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.plot);
    RecordedPlot plot;
    int shown = 0;
    bool pressed = false;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] {
      shown = std::max(shown, plot.progress);
      if (pressed || plot.progress < row.escAtPercent) return false;
      return pressed = true;
    });
    ResetPlotAbort();
    {
      const CalculationRun run;  // as the plot's window runs it
      if (row.plot == std::string("excitation functions"))
        BuildFissionFragmentExcitationFunctionsPlot(plot, 1, 0);
      else
        BuildFissionFragmentCrossSectionsPlot(plot, row.plot == std::string("partial") ? 1 : 0);
    }
    win::SetEscapeKeyPoller(previous);
    ResetPlotAbort();
    EXPECT_EQ(shown, row.escAtPercent) << "no later energy started";
    EXPECT_NE(plot.header[2].find(row.stopText), std::string::npos) << plot.header[2];
    for (const RecordedPane& pane : plot.panes) {
      if (row.plot != std::string("excitation functions")) {
        EXPECT_EQ(pane.curves.size(), row.energiesDrawn);
        continue;
      }
      for (const RecordedCurve& curve : pane.curves)
        for (std::size_t k = 0; k < curve.y.size(); ++k)
          EXPECT_EQ(curve.y[k] == -777, k >= row.energiesDrawn) << curve.name << " " << k;
    }
  }
}

TEST_F(FissionFragmentPlotsTest, OneCurvePerKnownIsotope) {
  for (int N : {80, 81, 82, 83}) IsoTable.At(50, N) = '0' + 1;
  RecordedPlot plot;
  BuildFissionFragmentExcitationFunctionsPlot(plot, 0, 0);
  ASSERT_EQ(plot.panes.size(), 1u);
  const RecordedPane& pane = plot.panes[0];
  ASSERT_EQ(pane.curves.size(), 4u);
  EXPECT_EQ(pane.curves[0].name, "$130$Sn");
  EXPECT_EQ(pane.curves[3].name, "$133$Sn");
  EXPECT_EQ(pane.drawing, (std::array<int, 4>{0, 1, 2, 0}));
  EXPECT_EQ(pane.rangeFlags, (std::array<int, 3>{0, 1, 0})) << "linear y with only the final results";
}

}  // namespace
