// The map builder of the property and half-life plots on the evaluated masses: chains and
// their axis intervals, values equal to direct calls of the property function, errors, the
// extrapolation check box, differences with their standard deviation, the all-data-sets mode,
// the decay-mode filter, cells and header lines.

#include "plot/chains/PropertyMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/NuclideCodeTables.h"
#include "physics/reactions/NuclideProperties.h"
#include "plot/chains/AmeProperties.h"
#include "plot/chains/PlotChoice.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// The chart of the tests: Z 20..28 from N = Z - 2 to N = Z + 8 (all in the evaluation), code
// 5 (alpha decay) for even N, 3 for odd N; and for Z = 20 an unbound nuclide at N = 50 (beyond the evaluation).
class PropertyMapTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetNuclideCodeTables();
    for (int Z = 20; Z <= 28; ++Z)
      for (int N = Z - 2; N <= Z + 8; ++N) SetIsoTableCode(Celement(Z, N), N % 2 == 0 ? 5 : 3);
    SetIsoTableCode(Celement(20, 50), kCodeUnbound);
  }
  void TearDown() override {
    ResetNuclideCodeTables();
    EvaluatedMasses::TearDown();
  }

  static PropertyMapRequest Request(int property, int lower, int upper, const AmeDataSetOptions& options = {}) {
    PropertyMapRequest request;
    request.plotType = kPlotIsotopes;
    request.axis = kAxisN;
    request.lower = lower;
    request.upper = upper;
    request.dataSets = AmeDataSets(property, options);
    request.populated = GetIsoTableCodeZN;
    request.countUnbound = true;
    request.decayCode = GetIsoTableCode;
    return request;
  }
};

PropertyMapTexts Texts(const std::string& decayMode, const std::string& iso, const std::string& isoList,
                       const std::string& footnote) {
  PropertyMapTexts texts;
  texts.decayModeName = decayMode;
  texts.isoTitle = iso;
  texts.isoListTitle = isoList;
  texts.footnote = footnote;
  return texts;
}

double Direct(int Z, int N, int property, int code, bool tablesOnly) {
  double error = 0;
  return GetNuclideProperty(Celement(Z, N), property, error, code, tablesOnly);
}

}  // namespace

TEST_F(PropertyMapTest, TwoNeutronSeparationOfTheIsotopesOfZ20To28) {
  const PropertyMapRequest request = Request(kS2n, 20, 28);
  const PropertyMap map = BuildPropertyMap(request);
  ASSERT_EQ(map.curves.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const PropertyMapCurve& curve = map.curves[static_cast<std::size_t>(k)];
    const int Z = 20 + k;
    EXPECT_EQ(curve.name, "Z=" + std::to_string(Z));
    EXPECT_EQ(curve.first, Z - 2);
    // One beyond the last existing nuclide (Z = 20 reaches the unbound N = 50).
    EXPECT_EQ(curve.last, Z == 20 ? 51 : Z + 9);
    ASSERT_TRUE(curve.values);
    ASSERT_TRUE(curve.errors);
    for (int N = curve.first; N <= curve.last; ++N) {
      const double expected = Direct(Z, N, kS2n, 100, true);
      EXPECT_DOUBLE_EQ(curve.values->GetValue(N - curve.first), expected) << Z << " " << N;
      if (expected != -777) {
        EXPECT_GT(curve.errors->GetValue(N - curve.first), 0);
      }
    }
  }
  // Beyond the evaluation there is no value.
  EXPECT_EQ(map.curves[0].values->GetValue(50 - 18), -777);
  EXPECT_EQ(PropertyMapHeader(request, map, {})[1], "Z=20-28");
}

TEST_F(PropertyMapTest, TheCheckBoxFillsMissingNucleiWithTheFormula) {
  const AmeDataSetOptions options{true, 2, ""};
  const PropertyMapRequest request = Request(kMassExcessProperty, 20, 20, options);
  const PropertyMap map = BuildPropertyMap(request);
  const PropertyMapCurve& curve = map.curves[0];
  EXPECT_EQ(PropertyMapHeader(request, map, {})[0], "<Database: AME2020 (database) + LDM2>");
  EXPECT_EQ(AmeMassModelCode(kAmeDatabase, options), 102);
  EXPECT_FALSE(AmeTablesOnly(kAmeDatabase, options));
  // N = 50 lies beyond the evaluation: a value from the formula.
  const double filled = curve.values->GetValue(50 - curve.first);
  EXPECT_NE(filled, -777);
  EXPECT_DOUBLE_EQ(filled, Direct(20, 50, kMassExcessProperty, 102, false));
  EXPECT_EQ(Direct(20, 50, kMassExcessProperty, 100, true), -777);
}

TEST_F(PropertyMapTest, DifferenceOfTheDatabaseAndTheLiquidDropFormula) {
  PropertyMapRequest request = Request(kSn, 20, 22);
  request.second = kAmeFirstFormula;
  const PropertyMap map = BuildPropertyMap(request);
  double sum = 0;
  int n = 0;
  for (const PropertyMapCurve& curve : map.curves) {
    EXPECT_FALSE(curve.errors);
    for (int N = curve.first; N <= curve.last; ++N) {
      const double a = Direct(curve.chain, N, kSn, 100, true);
      const double b = Direct(curve.chain, N, kSn, 100000, false);
      const double point = curve.values->GetValue(N - curve.first);
      if (a == -777 || b == -777) {
        EXPECT_EQ(point, -777);
        continue;
      }
      EXPECT_NEAR(point, a - b, 1e-9);
      sum += (a - b) * (a - b);
      ++n;
    }
  }
  ASSERT_GT(n, 10);
  EXPECT_EQ(map.differences, n);
  EXPECT_NEAR(map.Sigma(), std::sqrt(sum / (n - 1)), 1e-9);
  const auto header = PropertyMapHeader(request, map, {});
  EXPECT_EQ(header[0], "<Database: AME2020 (database)>  and  <Calculation: 2: Liquid drop model (regular)>");
  char expected[80];
  std::snprintf(expected, sizeof expected, "sigma=%.3f     Npoints=%d", map.Sigma(), n);
  EXPECT_EQ(header[2], expected);
  // A footnote takes the place of the statistics.
  EXPECT_EQ(PropertyMapHeader(request, map, Texts("", "", "", AmePropertyOf(kDn).footnote))[2],
            AmePropertyOf(kDn).footnote);
}

TEST_F(PropertyMapTest, AllDataSetsOnOneChainWithErrorsOnTheTables) {
  PropertyMapRequest request = Request(kS2n, 24, 24);
  request.allDataSets = true;
  const PropertyMap map = BuildPropertyMap(request);
  ASSERT_EQ(map.curves.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(map.curves[i].chain, 24);
    EXPECT_EQ(map.curves[i].name, request.dataSets[i].name);
    EXPECT_EQ(static_cast<bool>(map.curves[i].errors), i < 2) << i;
    // Curves of the same chain start a little apart.
    EXPECT_NEAR(map.curves[i].values->GetBinX(0), 22 + 1e-5 * static_cast<double>(i), 1e-12);
  }
  EXPECT_DOUBLE_EQ(map.curves[4].values->GetValue(2), Direct(24, 24, kS2n, 100002, false));
  EXPECT_EQ(PropertyMapHeader(request, map, {})[0], "<All methods>");
}

TEST_F(PropertyMapTest, TheAlphaDecayFilterKeepsCode5) {
  PropertyMapRequest request = Request(kSn, 22, 23);
  request.decayFilter = 6;  // "Alpha decay"
  const PropertyMap map = BuildPropertyMap(request);
  for (const PropertyMapCurve& curve : map.curves)
    for (int N = curve.first; N < curve.last; ++N) {
      const double value = curve.values->GetValue(N - curve.first);
      EXPECT_EQ(value != -777, N % 2 == 0) << N;
    }
  EXPECT_EQ(PropertyMapHeader(request, map, Texts("Alpha decay", "", "", ""))[1], "Z=22-23;     decay mode: Alpha decay");
}

TEST(PropertyMapCells, AWideMapKeepsEveryCell) {
  // The whole chart 0..200 of a synthetic property: more cells than any fixed array held.
  PropertyMapRequest request;
  request.plotType = kPlotIsotones;
  request.axis = kAxisZ;
  request.lower = 0;
  request.upper = 200;
  request.cellMap = true;
  request.populated = [](int Z, int N) { return Z >= 1 && Z <= 150 && N <= 200 ? 1 : 0; };
  request.dataSets = {{"set", [](const Celement& nucleus, double& error) {
                         error = 0;
                         return nucleus.GetZ() > 150 ? -777 : nucleus.GetZ() - 0.5 * nucleus.GetN();
                       }}};
  const PropertyMap map = BuildPropertyMap(request);
  ASSERT_EQ(map.cells.size(), 201u * 150u);
  const ChainCell& last = map.cells.back();
  EXPECT_EQ(last.x, 200);
  EXPECT_EQ(last.y, 150);
  EXPECT_DOUBLE_EQ(last.value, 50);
  EXPECT_EQ(map.values.lowest, 1 - 100);
  EXPECT_EQ(map.cellX.highAxis, 200);
  EXPECT_EQ(map.cellY.lowAxis, 1);
  const auto header = PropertyMapHeader(request, map, Texts("", "a.iso", "a.isolist", ""));
  EXPECT_EQ(header[1], "N=0-200");
  EXPECT_EQ(header[2], "The color scale board is based on \"a.iso\" & \"a.isolist\" files");
}
