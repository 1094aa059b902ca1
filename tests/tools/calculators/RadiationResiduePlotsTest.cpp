// What the radiation-residue calculator shows: the curve selection of the residue plot, the
// nuclide filter, the final chart, and the fixed columns of the results table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/CalculatorSettings.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationResiduePlots.h"
#include "tools/calculators/RadiationResidues.h"

namespace {

// The tests set up results and compare the plot data, table lines and header texts built from
// them. MakeCurves fills chart_, chain_ and calculation_ by hand, with no integration, so the
// maximum of each curve is known exactly; it has to run before Weights, which dereferences chain_.
// FinalAmountsTest runs the real Calculate instead and reads the global RadiationModelChain.
// Settings and models are global, hence the reset before each test and the release after it.
class RadiationResiduePlotsTest : public testing::Test {
 protected:
  void SetUp() override { ResetCalculatorSettings(); }
  void TearDown() override {
    ReleaseRadiationState();
  }
  // A chain model of the chart's nuclides with one residue curve each, whose maximum is given.
  void MakeCurves(const std::vector<double>& maxima) {
    std::vector<int> codes;
    for (std::size_t k = 0; k < maxima.size(); ++k) {
      // Entry k becomes Z = 10, N = 10 + k, so maxima[1] belongs to mass number 21 and is named
      // $21$Ne.
      const int N = 10 + static_cast<int>(k);
      chart_.Add(10, N, kBetaMinus, 5);
      codes.push_back(RadiationMakeCode(10, N));
    }
    chain_ = std::make_unique<Radiation>(codes, chart_);
    calculation_.populatedCodes = codes;
    // The code list ends with a 0 that populatedCount leaves out.
    calculation_.populatedCodes.push_back(0);
    calculation_.populatedCount = static_cast<int>(codes.size());
    for (std::size_t k = 0; k < maxima.size(); ++k) {
      distribution2& curve = calculation_.residues.emplace_back(0.0, 10.0, 4, nullptr, "curve");
      // The maximum sits at point 2 and half of it at point 3, which makes half the maximum the
      // smallest positive value of a curve: 20 gives 10.
      curve.SetValue(2, maxima[k]);
      curve.SetValue(3, maxima[k] / 2);
    }
  }
  // The plot is built anew on each call, so a setting changed between two calls takes effect. The
  // weights come in the order of the curves.
  std::vector<double> Weights() { return BuildResiduePlot(calculation_, *chain_, {}).weights; }

  ScriptedChart chart_;
  std::unique_ptr<Radiation> chain_;
  RadiationResidueCalculation calculation_;
};

// With 5 curves a limit of 20 leaves all of them drawn. With a limit of 2 the second largest
// maximum is 20, and as two curves share it both stay: 30, 20 and 20 make three drawn curves. A
// curve that is not drawn has the weight -777.
TEST_F(RadiationResiduePlotsTest, CurvesWithTheLargestMaximaAreDrawnTiesIncluded) {
  MakeCurves({5, 30, 1, 20, 20});
  RadiationSettings.distributionPlots = 20;
  EXPECT_EQ(Weights(), (std::vector<double>{1, 1, 1, 1, 1}));
  RadiationSettings.distributionPlots = 2;
  EXPECT_EQ(Weights(), (std::vector<double>{-777, 1, -777, 1, 1}));
  const ResiduePlot plot = BuildResiduePlot(calculation_, *chain_, {});
  EXPECT_EQ(plot.drawn, 3);
  EXPECT_DOUBLE_EQ(plot.yLow, 0.9 * 10);  // the smallest positive value of the drawn curves
  EXPECT_DOUBLE_EQ(plot.yHigh, 1.1 * 30);
  EXPECT_EQ(plot.names[1], "$21$Ne");
}

// Filtered curves keep their places in weights, marked -777, so the indices still match those of
// the residues.
TEST_F(RadiationResiduePlotsTest, FilterLeavingNoCurveDrawsNothing) {
  MakeCurves({5, 30});
  RadiationSettings.isotopesToPlot = 2;  // only stable ones: none here
  const ResiduePlot plot = BuildResiduePlot(calculation_, *chain_, {});
  EXPECT_EQ(plot.drawn, 0);
  EXPECT_EQ(plot.weights, (std::vector<double>{-777, -777}));
}

// A chain that ends in a stable nuclide, after a completed calculation.
class FinalAmountsTest : public RadiationResiduePlotsTest {
 protected:
  // The chain is mass 42, each decay taking Z up and N down by one: 20/22, 21/21, 22/20. The base
  // SetUp comes first because it resets the settings changed here, and RadiationModelAll must be
  // in place before Calculate runs.
  void SetUp() override {
    RadiationResiduePlotsTest::SetUp();
    chart_.Add(20, 22, kBetaMinus, 1e-3);
    chart_.Add(21, 21, kBetaMinus, 120);
    chart_.Add(22, 20, kStable);
    RadiationModelAll = std::make_unique<Radiation>(chart_);
    RadiationImplantSource source;
    source.Z = 20;
    source.N = 22;
    RadiationSettings.irradiationTime = 10;
    RadiationSettings.decayTime = 10;
    ASSERT_GT(calculation_.Calculate(source), 0);
  }
  const Radiation& Chain() { return *RadiationModelChain; }
};

TEST_F(FinalAmountsTest, OnlyStableShowsTheLastMemberEverywhere) {
  RadiationSettings.isotopesToPlot = 2;
  const ResiduePlot residues = BuildResiduePlot(calculation_, Chain(), {});
  ASSERT_EQ(residues.drawn, 1);
  // Every name is compared, so a wrong curve drawn and the right one left out both fail.
  for (std::size_t k = 0; k < residues.names.size(); ++k)
    EXPECT_EQ(residues.weights[k] == 1, residues.names[k] == "$42$Ti") << residues.names[k];
  const FinalChartPlot chart = BuildFinalChartPlot(Chain(), {});
  ASSERT_EQ(chart.cells.size(), 1u);
  // The chart has N on x and Z on y: Z = 22, N = 20 lies at (20, 22).
  EXPECT_EQ(chart.cells[0].x, 20);
  EXPECT_EQ(chart.cells[0].y, 22);
  const std::vector<std::string> lines = RadiationResultLines("caption", Chain(), {"h0", "", "h2"});
  // One caption, two headers (the empty one gives no line), four lines before the rows, one row
  // and one closing line. The row is therefore at index 1 + 2 + 4 = 7.
  ASSERT_EQ(lines.size(), 1u + 2 + 4 + 1 + 1);
  EXPECT_EQ(lines[1], "! h0");
  EXPECT_EQ(lines[2], "! h2");
  EXPECT_EQ(lines[7].substr(0, 25), "|  42Ti |   22  |   20  |");
  EXPECT_EQ(lines[7].substr(lines[7].size() - 14), "    stable   |");
}

TEST_F(FinalAmountsTest, HalfLifeIsComputedBackAndTheNameColumnIsEightWide) {
  RadiationSettings.isotopesToPlot = 1;
  RadiationModelChain->amounts[0] = 5;  // the parent (1e-3 s) has decayed: give it atoms
  const std::vector<std::string> lines = RadiationResultLines("c", Chain(), {});
  // Without headers the first row moves up to index 1 + 4 = 5, and two nuclides pass this filter,
  // in rows 5 and 6.
  ASSERT_EQ(lines.size(), 1u + 4 + 2 + 1);
  EXPECT_EQ(lines[5], "|  42Ca |   20  |   22  |   5.000e+00   |  1.000e-03  |");
  for (int row : {5, 6}) EXPECT_EQ(lines[static_cast<std::size_t>(row)][8], '|') << lines[static_cast<std::size_t>(row)];
  // ln 2 / 1e19 is about 6.9e-20 s, short enough for the table to print words in place of a
  // half-life.
  RadiationModelChain->GetNuclide(0).lambda = 1e19;
  const std::string unbound = RadiationResultLines("c", Chain(), {})[5];
  EXPECT_EQ(unbound.substr(unbound.size() - 14), "doesn't exist|");
}

TEST_F(FinalAmountsTest, ChartAxesFollowPlot2D) {
  RadiationSettings.plot2D = 2;
  const FinalChartPlot chart = BuildFinalChartPlot(Chain(), {});
  EXPECT_EQ(chart.axisKind, 4);
  EXPECT_EQ(chart.xTitle, "Line (N-2Z)");
  // All nuclides here have N = 42 - Z, so N - 2Z = 42 - 3Z with Z on the y axis; Z = 20 gives -18.
  for (const FinalChartCell& cell : chart.cells) EXPECT_EQ(cell.x, 42 - 3 * cell.y);
}

TEST_F(FinalAmountsTest, HeadersNameTheImplantationAndTheSettings) {
  RadiationImplantDescription implant;
  implant.nucleusName = "$42$Ca";
  const RadiationHeaders header = RadiationPlotHeaders(calculation_, Chain(), implant);
  EXPECT_EQ(header[0], "Initial isotope:  $42$Ca");
  EXPECT_EQ(header[1],
            "Irradiation Time (IT) = 1.00e+01 sec;   Decay Time (DT) = 1.00e+01 sec;  Irr.Rate = 1.00e+10 pps;   "
            "Plot All isotopes");
  EXPECT_EQ(header[2],
            "Model=\"ODE\", N~Implant~=100, N~Resid~=100, Abs.Err=1.0e-11, Rel.Err=1.0e-03, Threshold=1.0e-10, "
            "T~1/2~$bounds$ =1.0e-06,1.0e+20");
  // The list file name and its count come from the description passed in: the calculation itself
  // implanted a single nucleus.
  implant.mode = kImplantListFile;
  implant.listPath = "a.radlist";
  implant.listRows = 3;
  EXPECT_EQ(RadiationPlotHeaders(calculation_, Chain(), implant)[0],
            "Implanted isotopes file : \"a.radlist\"   (3 different isotopes)");
}

TEST_F(FinalAmountsTest, ActivityPlotMarksTheImplantationRate) {
  const ActivityPlot plot = BuildActivityPlot(calculation_, Chain(), {});
  EXPECT_DOUBLE_EQ(plot.irradiationRate, 1e10);
  EXPECT_DOUBLE_EQ(plot.irradiationTime, 10);
  EXPECT_DOUBLE_EQ(plot.xHigh, 20);
  EXPECT_GT(plot.yHigh, plot.yLow);
  // The axis ends 10 % above the largest activity, so dividing by 1.1 gives that maximum back.
  EXPECT_NEAR(plot.yHigh / 1.1, calculation_.activity->GetMaxValue(), 1e-9 * plot.yHigh);
}

}  // namespace
