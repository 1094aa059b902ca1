// The chain scheme: chains from a range and parity, one point per nucleus, names, weights,
// cells, sums, stop requests.

#include "plot/chains/ChainScheme.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/EscapeKeyCheck.h"
#include "plot/chains/PlotChoice.h"

namespace {

// A band of the chart: N within 8 of 1.2 Z, Z 1..120.
int InBand(int Z, int N) { return Z >= 1 && Z <= 120 && std::abs(N - static_cast<int>(1.2 * Z)) <= 8 ? 1 : 0; }

// A stub model with a known value per nucleus [mb]: 1000 Z + N (below the band 1e-60).
double KnownValue(const Celement& nucleus) {
  return InBand(nucleus.GetZ(), nucleus.GetN()) ? 1000.0 * nucleus.GetZ() + nucleus.GetN() : 1e-60;
}

ChainMethod Method(const std::string& name) { return {name, KnownValue, {}, false}; }

ChainPlotRequest Request(int type, int axis, int lower, int upper, int parity = 0) {
  ChainPlotRequest request;
  request.plotType = type;
  request.axis = axis;
  request.lower = lower;
  request.upper = upper;
  request.parity = parity;
  request.methods = {Method("model")};
  request.populated = InBand;
  return request;
}

class ChainSchemeTest : public ::testing::Test {
 protected:
  void TearDown() override { StopRequested = false; }
};

TEST_F(ChainSchemeTest, OddIsotopeChainsAreNamedByTheirZ) {
  const ChainPlot plot = BuildChainPlot(Request(kPlotIsotopes, kAxisA, 20, 30, kParityOdd));
  ASSERT_EQ(plot.curves.size(), 5u);
  const char* names[] = {"Z=21", "Z=23", "Z=25", "Z=27", "Z=29"};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(plot.curves[k].name, names[k]);
  EXPECT_EQ(WithChainRange("238U + Be -> Z=29", 20, 30, kParityOdd), "238U + Be -> Z=20-30 odd");
  EXPECT_EQ(WithChainRange("238U + Be -> A=40", 40, 44, kParityAll), "238U + Be -> A=40-44");
}

TEST_F(ChainSchemeTest, OnePointPerNucleusOverThePopulatedAxisRange) {
  const ChainPlot plot = BuildChainPlot(Request(kPlotIsotopes, kAxisA, 25, 25));
  ASSERT_EQ(plot.curves.size(), 1u);
  const ChainCurve& curve = plot.curves[0];
  // Z 25: N 22..38 in the band, so A 47..63, the range ends one past it.
  EXPECT_EQ(curve.first, 47);
  EXPECT_EQ(curve.last, 64);
  ASSERT_TRUE(curve.values);
  EXPECT_EQ(curve.values->GetLastIndex(), 17);
  // Scaled to its maximum (at A = 63, N = 38); the weight is the maximum.
  EXPECT_DOUBLE_EQ(curve.weight, 25038.0);
  EXPECT_DOUBLE_EQ(curve.values->GetValue(0) * curve.weight, 25022.0);
  // One past the band: below 1e-50 stored as 0.
  EXPECT_EQ(curve.values->GetValue(17), 0.0);
  EXPECT_DOUBLE_EQ(plot.values.smallest, 25022.0);
  EXPECT_DOUBLE_EQ(plot.values.lowX, 47);
  EXPECT_DOUBLE_EQ(plot.values.highX, 63);
}

// Asked so (the reduced cross sections), a chain ends at its last nucleus: no point past it.
TEST_F(ChainSchemeTest, ChainsThatEndAtTheirLastNucleus) {
  ChainPlotRequest request = Request(kPlotIsotopes, kAxisA, 25, 25);
  request.endAtLastNucleus = true;
  const ChainPlot plot = BuildChainPlot(request);
  ASSERT_EQ(plot.curves.size(), 1u);
  const ChainCurve& curve = plot.curves[0];
  EXPECT_EQ(curve.first, 47);
  EXPECT_EQ(curve.last, 63);
  ASSERT_TRUE(curve.values);
  EXPECT_EQ(curve.values->GetLastIndex(), 16);
  EXPECT_DOUBLE_EQ(curve.values->GetValue(16) * curve.weight, 25038.0) << "the last point is the last nucleus";
}

TEST_F(ChainSchemeTest, PointsWithoutANucleusHoldMinus777) {
  // Isospin N - Z = 5 along A: only odd A has a nucleus.
  const ChainPlot plot = BuildChainPlot(Request(kPlotIsospin, kAxisA, 5, 5));
  const ChainCurve& curve = plot.curves[0];
  ASSERT_TRUE(curve.values);
  int missing = 0;
  for (int x = curve.first; x <= curve.last; ++x)
    if (x % 2 == 0) {
      EXPECT_EQ(curve.values->GetValue(x - curve.first), kNoPointValue) << x;
      ++missing;
    }
  EXPECT_GT(missing, 0);
}

TEST_F(ChainSchemeTest, SumsHaveOnePointPerChain) {
  const ChainPlot plot = BuildChainPlot(Request(kPlotSumOverZ, kAxisZ, 40, 50));
  ASSERT_EQ(plot.sums.size(), 1u);
  const distribution& sum = *plot.sums[0];
  EXPECT_EQ(sum.GetLastIndex(), 10);
  EXPECT_DOUBLE_EQ(sum.GetXMin(), 40);
  EXPECT_DOUBLE_EQ(sum.GetXmax(), 50);
  // Z = 40: N 40..56, values 40000 + N.
  double expected = 0;
  for (int N = 40; N <= 56; ++N) expected += 40000.0 + N;
  EXPECT_DOUBLE_EQ(sum.GetValue(0), expected);
  EXPECT_EQ(plot.curves[0].weight, 1.0);
  EXPECT_STREQ(SummaryTitle(kPlotSumOverZ), "sum(CS); Z=const");
  EXPECT_EQ(CurveAxis(kPlotSumOverZ, kAxisZ), kAxisN);
}

TEST_F(ChainSchemeTest, MeanNeutronNumberOverZ) {
  ChainPlotRequest request = Request(kPlotMeanNOverZ, kAxisZ, 30, 30);
  request.methods[0].value = [](const Celement& nucleus) { return nucleus.GetN() == 40 ? 1.0 : 0.0; };
  const ChainPlot plot = BuildChainPlot(request);
  ASSERT_EQ(plot.sums.size(), 1u);
  EXPECT_DOUBLE_EQ(plot.sums[0]->GetValue(0), 40.0 / 30.0);
}

TEST_F(ChainSchemeTest, SeveralMethodsAndAUserCurveWithErrors) {
  ChainPlotRequest request = Request(kPlotIsotopes, kAxisA, 26, 26);
  request.methods = {Method("0 - first"), Method("1 - second"), Method("2 - third"), Method("3 - fourth"),
                     Method("4 - fifth")};
  request.methods.push_back({"User CS file", [](const Celement& n) { return n.GetN() == 30 ? 5.0 : 0.0; },
                             [](const Celement& n) { return n.GetN() == 30 ? 0.5 : 0.0; }, false});
  const ChainPlot plot = BuildChainPlot(request);
  ASSERT_EQ(plot.curves.size(), 6u);
  EXPECT_EQ(plot.curves[5].name, "User CS file");
  EXPECT_EQ(plot.curves[2].name, "2 - third");
  ASSERT_TRUE(plot.curves[5].errors);
  EXPECT_FALSE(plot.curves[0].errors);
  const ChainCurve& user = plot.curves[5];
  EXPECT_DOUBLE_EQ(user.errors->GetValue(56 - user.first), 0.5);
}

TEST_F(ChainSchemeTest, AStopInsideTheStoppableModelStopsOnlyIt) {
  ChainPlotRequest request = Request(kPlotIsotopes, kAxisA, 26, 26);
  int calls = 0;
  request.methods = {{"abrasion-ablation",
                      [&calls](const Celement& n) {
                        if (++calls == 3) StopRequested = true;
                        return KnownValue(n);
                      },
                      {},
                      true},
                     Method("EPAX")};
  const ChainPlot plot = BuildChainPlot(request);
  EXPECT_FALSE(plot.stopped);
  EXPECT_FALSE(StopRequested);
  EXPECT_TRUE(plot.methodStopped[0]);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(plot.curves[0].values->GetValue(2), kNoPointValue);
  EXPECT_GT(plot.curves[1].values->GetValue(10), 0.0);
}

TEST_F(ChainSchemeTest, AStopElsewhereEndsTheScheme) {
  ChainPlotRequest request = Request(kPlotIsotopes, kAxisA, 20, 30);
  request.methods[0].value = [](const Celement& n) {
    StopRequested = true;
    return 1.0;
  };
  const ChainPlot plot = BuildChainPlot(request);
  EXPECT_TRUE(plot.stopped);
  EXPECT_EQ(plot.curves.size(), 1u);
}

TEST_F(ChainSchemeTest, AMapOfTheChartGetsACellForEveryNucleus) {
  // The "NZ chart" preset: isotones 0 to 200 along Z; far more than 10000 nuclei when the band
  // is wide.
  ChainPlotRequest request = Request(kPlotIsotones, kAxisZ, 0, 200);
  request.cellMap = true;
  request.populated = [](int Z, int N) { return Z >= 1 && Z <= 120 && N <= 200 ? 1 : 0; };
  request.methods[0].value = [](const Celement& n) { return n.GetZ() <= 120 ? 1.0 : 0.0; };
  const ChainPlot plot = BuildChainPlot(request);
  EXPECT_EQ(plot.cells.size(), 120u * 201u);
  EXPECT_DOUBLE_EQ(plot.cellX.lowX, 0);
  EXPECT_DOUBLE_EQ(plot.cellX.highX, 200);
  EXPECT_DOUBLE_EQ(plot.cellY.highX, 120);
}

// A method without a value at a nucleus leaves a gap there, never a 0 that a linear axis draws
// as a drop; a value of 0 is a value only for the methods that say so (reduced cross sections):
// it is drawn, makes a cell and widens the axis range.
TEST_F(ChainSchemeTest, AMissingValueIsAGapAndAZeroCountsWhereTheMethodSaysSo) {
  // Z = 25 along A, N 22..38 in the band: no value at A 50, 0 at A 47 (the first nucleus).
  const auto value = [](const Celement& n) {
    if (n.GetAInt() == 50) return kNoPointValue;
    return n.GetAInt() == 47 ? 0.0 : KnownValue(n);
  };
  const struct {
    bool zeroIsValue;
    double lowX;
    std::size_t cells;
  } rows[] = {{false, 48, 15}, {true, 47, 16}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.zeroIsValue);
    ChainPlotRequest request = Request(kPlotIsotopes, kAxisA, 25, 25);
    request.endAtLastNucleus = true;
    request.methods[0].value = value;
    request.methods[0].zeroIsValue = row.zeroIsValue;
    for (bool map : {false, true}) {
      request.cellMap = map;
      const ChainPlot plot = BuildChainPlot(request);
      const ChainCurve& curve = plot.curves[0];
      ASSERT_TRUE(curve.values);
      EXPECT_EQ(curve.values->GetValue(50 - curve.first), kNoPointValue);
      EXPECT_EQ(curve.values->GetValue(47 - curve.first), 0.0);
      EXPECT_DOUBLE_EQ(plot.values.lowX, row.lowX);
      EXPECT_DOUBLE_EQ(plot.values.smallest, 25023.0);  // the smallest positive value
      if (!map) continue;
      EXPECT_EQ(plot.cells.size(), row.cells);
      EXPECT_DOUBLE_EQ(plot.cellY.lowX, row.lowX);
    }
  }
}

TEST_F(ChainSchemeTest, EmptyChainHasNoPoints) {
  const ChainPlot plot = BuildChainPlot(Request(kPlotIsotopes, kAxisA, 150, 150));
  ASSERT_EQ(plot.curves.size(), 1u);
  EXPECT_FALSE(plot.curves[0].values);
  EXPECT_TRUE(plot.values.Empty());
}

}  // namespace
