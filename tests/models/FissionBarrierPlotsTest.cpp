// The curves of the fission barrier dialog's plots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "models/FissionBarrierPlots.h"
#include "models/NuclideCodeTables.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshDecayState.h"
#include "tests/support/ParamCases.h"

namespace {

class FissionBarrierPlotsTest : public FreshDecayState {};

TEST_F(FissionBarrierPlotsTest, SpinDependenceCurves) {
  const Celement uranium(92, 146);
  const double sierkL = SierkBarrier(238, 92, 10).limitingL;
  const int cohenL = CohenVanishingL(238, 92);
  const SpinDependencePlot plot = BuildSpinDependencePlot(uranium, 1.5, sierkL, cohenL);
  EXPECT_EQ(plot.Lmax, static_cast<int>(std::max(sierkL, static_cast<double>(cohenL)) + 10.5));
  EXPECT_EQ(plot.sierkBarrier->GetXmax(), plot.Lmax);
  EXPECT_DOUBLE_EQ(plot.sierkBarrier->GetValue(20), FissionBarrierOf(uranium, 20, 1.5, 0, true));
  EXPECT_DOUBLE_EQ(plot.sierkYrast->GetValue(20), SierkBarrier(238, 92, 20).rotationalEnergy);
  EXPECT_EQ(plot.sierkYrast->GetValue(0), -777.0);
  EXPECT_DOUBLE_EQ(plot.cohenBarrier->GetValue(20), FissionBarrierOf(uranium, 20, 1.5, 1, true));
  // Cohen's yrast line is drawn while the model-1 barrier lasts.
  EXPECT_DOUBLE_EQ(plot.cohenYrast->GetValue(plot.firstVanishingL - 1),
                   CohenYrast(238, 92, plot.firstVanishingL - 1));
  EXPECT_EQ(plot.cohenYrast->GetValue(plot.firstVanishingL), -777.0);
  EXPECT_LE(plot.cohenBarrier->GetValue(plot.firstVanishingL), 0.0);
  EXPECT_EQ(plot.title, "238U fission barrier properties");
  EXPECT_EQ(plot.header[1], "Barfac=1.50     Corrections [Odd-Even: \"yes\"  Shell: \"yes\"]");
  EXPECT_EQ(plot.header[2],
            "Fission barriers vanish at L=" + std::to_string(plot.barfitVanishingL) +
                " (BarFit) & at L=" + std::to_string(plot.firstVanishingL) + " (FisRot)");
  // Like FisRot's, Barfit's L is the first at which the drawn barrier is not above 0.
  EXPECT_LE(plot.sierkBarrier->GetValue(plot.barfitVanishingL), 0.0);
  EXPECT_GT(plot.sierkBarrier->GetValue(plot.barfitVanishingL - 1), 0.0);
}

// The upper pane draws each model with the value the dialog shows for it ("0 - Barfit" and
// "1 - FisRot" at L = 0 and at Lx): with the corrections its header names. Dialog figures of
// 200Hg and 208Pb, the shell term on and off, to 0.01 MeV; spinning, the shell term of 200Hg
// (4.03 MeV at rest) falls as the liquid drop's barrier does: 18.92 x 14.55 / 14.89 at L = 10.
struct DrawnBarrierCase {
  const char* name;
  int Z, N, L;
  int shell;
  double barfit;  // [MeV] the dialog's "0 - Barfit" figure
};
PRINT_CASE_AS_NAME(DrawnBarrierCase)

class DrawnBarrier : public FreshDecayStateWithParam<DrawnBarrierCase> {};

TEST_P(DrawnBarrier, IsTheDialogsFigure) {
  const DrawnBarrierCase& c = GetParam();
  MechanismOptions.fissionBarrierShell = c.shell;
  const Celement nucleus(c.Z, c.N);
  const int A = c.Z + c.N;
  const SpinDependencePlot plot =
      BuildSpinDependencePlot(nucleus, 1.0, SierkBarrier(A, c.Z, 10).limitingL, CohenVanishingL(A, c.Z));
  EXPECT_NEAR(plot.sierkBarrier->GetValue(c.L), c.barfit, 0.01);
  EXPECT_DOUBLE_EQ(plot.sierkBarrier->GetValue(c.L), FissionBarrierOf(nucleus, c.L, 1.0, 0, true));
  EXPECT_DOUBLE_EQ(plot.cohenBarrier->GetValue(c.L), FissionBarrierOf(nucleus, c.L, 1.0, 1, true));
  EXPECT_NE(plot.header[1].find(c.shell == 1 ? "Shell: \"yes\"" : "Shell: \"no\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    HgAndPb, DrawnBarrier,
    ::testing::Values(DrawnBarrierCase{"Hg200AtRestWithShells", 80, 120, 0, 1, 18.92},
                      DrawnBarrierCase{"Hg200SpinningWithShells", 80, 120, 10, 1, 18.48},
                      DrawnBarrierCase{"Pb208AtRestWithShells", 82, 126, 0, 1, 24.25},
                      DrawnBarrierCase{"Hg200AtRestWithoutShells", 80, 120, 0, 0, 14.89},
                      DrawnBarrierCase{"Hg200SpinningWithoutShells", 80, 120, 10, 0, 14.55},
                      DrawnBarrierCase{"Pb208AtRestWithoutShells", 82, 126, 0, 0, 13.11}),
    CaseName());

// With the shell term on (4.03 MeV for 200Hg, 11.14 MeV for 208Pb at rest) both drawn barriers
// still go to 0 continuously: the last step down to 0 is no larger than 1.5 times the larger of
// the two steps before it (a term kept whole until the liquid drop's barrier is gone would
// drop the whole term there), and the header's L is the first at which the drawn barrier is 0.
struct VanishingCase {
  const char* name;
  int Z, N;
};
PRINT_CASE_AS_NAME(VanishingCase)

class VanishingBarrier : public FreshDecayStateWithParam<VanishingCase> {};

TEST_P(VanishingBarrier, GoesToZeroContinuouslyWhereTheHeaderSays) {
  const VanishingCase& c = GetParam();
  MechanismOptions.fissionBarrierShell = 1;
  const int A = c.Z + c.N;
  const SpinDependencePlot plot =
      BuildSpinDependencePlot(Celement(c.Z, c.N), 1.0, SierkBarrier(A, c.Z, 10).limitingL, CohenVanishingL(A, c.Z));
  const struct {
    const distribution* curve;
    int vanishingL;
  } drawn[] = {{plot.sierkBarrier.get(), plot.barfitVanishingL}, {plot.cohenBarrier.get(), plot.firstVanishingL}};
  for (const auto& [curve, L] : drawn) {
    SCOPED_TRACE(testing::Message() << "vanishing at L = " << L);
    ASSERT_GE(L, 3);
    ASSERT_LE(L, curve->GetLastIndex());
    const double before[] = {curve->GetValue(L - 3), curve->GetValue(L - 2), curve->GetValue(L - 1)};
    EXPECT_EQ(curve->GetValue(L), 0.0);
    EXPECT_GT(before[2], 0.0);
    EXPECT_LE(before[2], 1.5 * std::max(before[0] - before[1], before[1] - before[2]));
  }
  EXPECT_EQ(plot.header[2], "Fission barriers vanish at L=" + std::to_string(plot.barfitVanishingL) +
                                " (BarFit) & at L=" + std::to_string(plot.firstVanishingL) + " (FisRot)");
}

INSTANTIATE_TEST_SUITE_P(HgAndPb, VanishingBarrier,
                         ::testing::Values(VanishingCase{"Hg200", 80, 120}, VanishingCase{"Pb208", 82, 126}),
                         CaseName());

// Where Sierk's fit gives no barrier model 0 is FisRot's (drawn beside it): Barfit draws no
// point there, never the fit's -1 times the factor. Rutherfordium (Z = 104) is fitted at L = 0
// only.
TEST_F(FissionBarrierPlotsTest, BarfitDrawsNoPointWhereTheFitStops) {
  const Celement rutherfordium(104, 156);
  const SpinDependencePlot plot = BuildSpinDependencePlot(rutherfordium, 1.0, SierkBarrier(260, 104, 10).limitingL,
                                                          CohenVanishingL(260, 104));
  EXPECT_GT(plot.sierkBarrier->GetValue(0), 0.0);
  for (int L = 1; L <= plot.sierkBarrier->GetLastIndex(); ++L) EXPECT_EQ(plot.sierkBarrier->GetValue(L), -777.0) << L;
}

TEST_F(FissionBarrierPlotsTest, NucleiOnTheChartAxes) {
  int Z, N;
  ASSERT_TRUE(NucleusOnChart(kAxisZ, 92, kAxisN, 146, Z, N));
  EXPECT_EQ(Z * 1000 + N, 92146);
  ASSERT_TRUE(NucleusOnChart(kAxisA, 238, kAxisZ, 92, Z, N));
  EXPECT_EQ(Z * 1000 + N, 92146);
  ASSERT_TRUE(NucleusOnChart(kAxisNminusZ, 54, kAxisA, 238, Z, N));
  EXPECT_EQ(Z * 1000 + N, 92146);
  EXPECT_FALSE(NucleusOnChart(kAxisNminusZ, 55, kAxisA, 238, Z, N));  // no whole nucleus
  EXPECT_FALSE(NucleusOnChart(kAxisZ, 92, kAxisZ, 92, Z, N));         // one axis twice
}

// A chart of the uranium isotopes 230 .. 240 only.
const ChartLookup kUraniumChart{[](int Z, int N) { return Z == 92 && N >= 138 && N <= 148; }, {}};

TEST_F(FissionBarrierPlotsTest, ChainCurvesOverTheChartsAxisRange) {
  BarrierChainChoice choice;
  choice.chainKind = kAxisZ;
  choice.axisKind = kAxisN;
  choice.modelA = 1;
  choice.first = choice.last = 92;
  const BarrierChainPlot plot = BuildBarrierChainPlot(choice, 1.0, kUraniumChart);
  ASSERT_EQ(plot.curves.size(), 1u);
  const distribution& curve = *plot.curves[0];
  EXPECT_EQ(curve.GetXMin(), 138.0);
  EXPECT_EQ(curve.GetLastIndex(), 10);
  EXPECT_DOUBLE_EQ(curve.GetValue(8), FissionBarrier(238, 92, 0, 1.0, 1, true));
  EXPECT_EQ(plot.names[0], "Z=92");
  EXPECT_EQ(plot.xTitle, "N");
  EXPECT_EQ(plot.yTitle, " Fission barrier, MeV");
  EXPECT_DOUBLE_EQ(plot.xLow, 137.6);
  EXPECT_EQ(plot.header[1], "Z=92");
  EXPECT_EQ(plot.header[2].rfind("Barfac=1.00", 0), 0u);
}

TEST_F(FissionBarrierPlotsTest, WithoutALookupTheChainsFollowTheNuclideTableAndItsDecayCodes) {
  // 232U to 236U on the chart, 237U decaying otherwise, 238U unbound.
  for (int N = 140; N <= 144; ++N) SetIsoTableCode(Celement(92, N), 3);
  SetIsoTableCode(Celement(92, 145), 5);
  SetIsoTableCode(Celement(92, 146), kCodeUnbound);
  BarrierChainChoice choice;
  choice.modelA = 1;
  choice.first = choice.last = 92;
  choice.decayFilter = 3 + 1;
  choice.decayFilterName = "Beta+ decay";
  const BarrierChainPlot plot = BuildBarrierChainPlot(choice, 1.0);
  EXPECT_EQ(plot.header[1], "Z=92;     decay mode: Beta+ decay") << "the mode's name, not its code";
  const distribution& curve = *plot.curves[0];
  EXPECT_EQ(curve.GetXMin(), 140.0);
  EXPECT_EQ(curve.GetXmax(), 145.0) << "the unbound nucleus is not on the chain";
  EXPECT_DOUBLE_EQ(curve.GetValue(0), FissionBarrier(232, 92, 0, 1.0, 1, true));
  EXPECT_EQ(curve.GetValue(5), -777.0) << "another decay code than the filter's";
  ResetNuclideCodeTables();
}

TEST_F(FissionBarrierPlotsTest, DifferenceOfTwoModelsWithItsSigma) {
  BarrierChainChoice choice;
  choice.difference = true;
  choice.modelA = 1;
  choice.modelB = 2;
  choice.first = choice.last = 92;
  const BarrierChainPlot plot = BuildBarrierChainPlot(choice, 1.0, kUraniumChart);
  double sum = 0;
  for (int N = 138; N <= 148; ++N) {
    const double d =
        FissionBarrier(92 + N, 92, 0, 1.0, 1, true) - FissionBarrier(92 + N, 92, 0, 1.0, 2, true);
    sum += d * d;
  }
  EXPECT_EQ(plot.comparedPoints, 11);
  EXPECT_NEAR(plot.sigma, std::sqrt(sum / 10), 1e-12);
  EXPECT_EQ(plot.yTitle, "d_Fission barrier, MeV");
  EXPECT_EQ(plot.header[0].rfind("Difference between: <1 - \"FisRot\"", 0), 0u);
}

TEST_F(FissionBarrierPlotsTest, AllModelsOnTheFirstChain) {
  BarrierChainChoice choice;
  choice.modelA = 7;
  choice.first = 92;
  choice.last = 94;
  const BarrierChainPlot plot = BuildBarrierChainPlot(choice, 1.0, kUraniumChart);
  ASSERT_EQ(plot.curves.size(), 7u);
  EXPECT_EQ(plot.names[0], "Barfit");
  EXPECT_EQ(plot.names[3], "ETFSI - \"max\"");
  EXPECT_EQ(plot.header[0], "");
  // Without table files the table models draw nothing.
  for (int i = 0; i <= plot.curves[4]->GetLastIndex(); ++i)
    EXPECT_EQ(plot.curves[4]->GetValue(i), -777.0);
}

// Sulphur (Z = 16, A 26 to 49): Sierk's fit does not apply below Z = 19 and gives its marker
// 50 MeV there. Barfit draws none of them, alone, against another model or among all models,
// and the note says why; the frame stays finite and ordered. Calcium (Z = 20) is inside the
// fit: drawn, without a note.
TEST_F(FissionBarrierPlotsTest, BarfitDrawsNoPointBelowZ19) {
  const ChartLookup sulphurAndCalcium{[](int Z, int N) { return (Z == 16 || Z == 20) && N >= 10 && N <= 33; }, {}};
  BarrierChainChoice choice;
  choice.modelA = 0;
  choice.first = choice.last = 16;
  const BarrierChainPlot alone = BuildBarrierChainPlot(choice, 1.0, sulphurAndCalcium);
  ASSERT_EQ(alone.curves.size(), 1u);
  for (int i = 0; i <= alone.curves[0]->GetLastIndex(); ++i) EXPECT_EQ(alone.curves[0]->GetValue(i), -777.0) << i;
  EXPECT_EQ(alone.note,
            "Not drawn: 24 nuclei below Z = 19, outside Sierk's fit (Barfit gives them its marker 50 MeV, not a barrier)");
  EXPECT_LT(alone.yLow, alone.yHigh);

  choice.difference = true;
  choice.modelB = 1;
  const BarrierChainPlot difference = BuildBarrierChainPlot(choice, 1.0, sulphurAndCalcium);
  EXPECT_EQ(difference.comparedPoints, 0);
  EXPECT_EQ(difference.note, alone.note);

  choice.difference = false;
  choice.modelA = 7;  // all models
  const BarrierChainPlot all = BuildBarrierChainPlot(choice, 1.0, sulphurAndCalcium);
  EXPECT_EQ(all.note, alone.note);
  EXPECT_GT(all.curves[1]->GetValue(16 - 10), 0) << "FisRot still draws 32S";

  choice.modelA = 0;
  choice.first = choice.last = 20;
  const BarrierChainPlot calcium = BuildBarrierChainPlot(choice, 1.0, sulphurAndCalcium);
  EXPECT_EQ(calcium.note, "");
  EXPECT_NE(calcium.curves[0]->GetValue(20 - 10), -777.0);
  EXPECT_NE(calcium.curves[0]->GetValue(20 - 10), 50.0);
}

}  // namespace
