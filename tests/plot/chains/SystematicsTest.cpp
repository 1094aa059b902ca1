// The systematics quantities on the evaluated masses: the binding-energy drops along the tin
// isotopes against direct calls, and the header lines.

#include "plot/chains/Systematics.h"

#include <gtest/gtest.h>

#include "models/NuclideCodeTables.h"
#include "physics/reactions/NuclideProperties.h"
#include "plot/chains/PlotChoice.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// Checks the binding-energy drops along the tin isotopes and the header lines of the systematics
// plots. The fixture fills the shared code table with Z = 50, and a helper wraps one quantity as
// the single data set of a map request. The first test finds the most bound isotope from the mass
// routine, extends the chain past it and compares the built curve with direct calls. The second
// needs only the request, since the header is made from its chain range, parity and flags. The
// code table is cleared before and after each test.
class SystematicsTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetNuclideCodeTables();
    for (int N = 52; N <= 84; ++N) SetIsoTableCode(Celement(50, N), 3);
  }
  void TearDown() override {
    ResetNuclideCodeTables();
    EvaluatedMasses::TearDown();
  }
  static PropertyMapRequest TinIsotopes(int quantity) {
    PropertyMapRequest request;
    request.plotType = kPlotIsotopes;
    request.axis = 2;  // N
    request.lower = request.upper = 50;
    request.dataSets = {SystematicsDataSet(quantity, false, false)};
    request.populated = GetIsoTableCodeZN;
    request.skipEndPoint = true;
    return request;
  }
};

}  // namespace

TEST_F(SystematicsTest, BindingDropOfTheTinIsotopesFallsToZero) {
  // The most bound tin isotope (largest total binding energy), from the mass routine itself.
  int mostBound = -1;
  double largest = -1e50;
  for (int N = 0; N < 500; ++N) {
    double error = 0;
    const double binding = GetNuclideProperty(Celement(50, N), kBindingEnergy, error, 0, false);
    // The -777 mark must be left out explicitly, because it is larger than the starting value and
    // would pass for a binding energy.
    if (binding != -777 && binding > largest) {
      largest = binding;
      mostBound = N;
    }
  }
  // The chain from SetUp ends at N = 84, before the maximum. The next line continues it without a
  // gap and adds three isotopes past the maximum, which both quantities need for their checks.
  ASSERT_GT(mostBound, 84);
  for (int N = 85; N <= mostBound + 3; ++N) SetIsoTableCode(Celement(50, N), 3);
  const PropertyMap map = BuildPropertyMap(TinIsotopes(kBindingDrop));
  ASSERT_EQ(map.curves.size(), 1u);
  const PropertyMapCurve& tin = map.curves[0];
  EXPECT_EQ(tin.first, 52);
  ASSERT_TRUE(tin.errors);
  for (int N = tin.first; N < tin.last; ++N) {
    double error = 0;
    const double value = tin.values->GetValue(N - tin.first);
    EXPECT_DOUBLE_EQ(value, BindingDeficit(Celement(50, N), error, 0)) << N;
    EXPECT_GE(value, 0);
  }
  ASSERT_GT(tin.last, mostBound);
  // The drop is measured from the largest binding energy, so it is exactly zero at the most bound
  // isotope and positive or zero elsewhere.
  EXPECT_EQ(tin.values->GetValue(mostBound - tin.first), 0);
  EXPECT_EQ(map.values.lowest, 0);

  // dBEsn beyond the most bound isotope has no value.
  const PropertyMap lessNeutron = BuildPropertyMap(TinIsotopes(kBindingDropLessNeutron));
  const PropertyMapCurve& curve = lessNeutron.curves[0];
  // At N = mostBound + 1 the formula max(BE) - BE(Z,N-1) would still give 0, yet no value is
  // expected: the cut goes by N itself, not by N - 1.
  for (int N = mostBound + 1; N < curve.last; ++N) EXPECT_EQ(curve.values->GetValue(N - curve.first), -777) << N;
  EXPECT_NE(curve.values->GetValue(70 - curve.first), -777);
}

TEST_F(SystematicsTest, HeaderLinesNameTheFormulaOrTheCorrections) {
  PropertyMapRequest request = TinIsotopes(kBindingDrop);
  EXPECT_EQ(SystematicsHeader(kBindingDrop, request, false, false)[2], "dBE(Z,N) = max(BE(Z,*))   - BE(Z,N)");
  EXPECT_EQ(SystematicsHeader(kBindingDrop, request, false, false)[1], " Z=50");
  // What the two flags do depends on the quantity: here they bring the note on particle-bound
  // nuclei, while for kQg below they are the neutron and proton corrections, in that order.
  EXPECT_EQ(SystematicsHeader(kBindingDropLessNeutron, request, true, true)[2],
            "dBEsn(Z,N) = max(BE(Z,*)) - BE(Z,N-1)   (only particle bound)");
  request.upper = 54;
  // Parity 2 appears as "even" after the chain range.
  request.parity = 2;
  const auto q = SystematicsHeader(kQg, request, true, false);
  EXPECT_EQ(q[2], "Odd-even corrections :  neutrons - Yes; protons - No");
  EXPECT_NE(q[1].find(" -> Z=50-54 even"), std::string::npos);
  EXPECT_EQ(q[0], "Database: AME2020 (database) + LDM2");
}
