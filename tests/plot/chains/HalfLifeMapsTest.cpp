// The half-life data sets on the evaluated masses and the built nuclide database: values equal
// to direct calls of the half-life functions, the compilation curves, stable nuclei with their
// abundance, the fission-barrier header line and the facility map's defaults.

#include "plot/chains/HalfLifeMaps.h"

#include <gtest/gtest.h>

#include "models/DecaySystematics.h"
#include "models/NuclideCodeTables.h"
#include "models/NuclideHalfLife.h"
#include "plot/chains/PlotChoice.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// The chart of the tests: Z 82..92 from N = 110 to 140.
class HalfLifeMapsTest : public EvaluatedMasses {
 protected:
  // The masses are set up first, then the code table. That table is shared by the tests, so it is
  // cleared before it is filled; entries left by another test would otherwise add nuclei and
  // lengthen the chains.
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetNuclideCodeTables();
    for (int Z = 82; Z <= 92; ++Z)
      for (int N = 110; N <= 140; ++N) SetIsoTableCode(Celement(Z, N), 5);
  }
  // Undoes the set-up in reverse order. The options are reset as well, because the barrier test
  // changes fissionBarrierMode and the global would carry that into later tests.
  void TearDown() override {
    ResetNuclideCodeTables();
    MechanismOptions = {};
    EvaluatedMasses::TearDown();
  }
  // Builds a request with one chain for each Z from lower to upper and N along the axis. The
  // choice of data set (first, second or allDataSets) is left to the test, which must set it when
  // the default does not fit.
  static PropertyMapRequest Isotopes(int lower, int upper, std::vector<MapDataSet> sets) {
    PropertyMapRequest request;
    request.plotType = kPlotIsotopes;
    request.axis = 2;  // N
    request.lower = lower;
    request.upper = upper;
    request.dataSets = std::move(sets);
    request.populated = HalfLifeNuclei(false);
    return request;
  }
};

}  // namespace

// Z = 84 to 92 makes nine chains, one curve each. Every point is compared with a direct call,
// including those where the model has no value.
TEST_F(HalfLifeMapsTest, AlphaModelFourOverTheIsotopesOfZ84To92) {
  PropertyMapRequest request = Isotopes(84, 92, AlphaHalfLifeDataSets());
  // A zero-based index into dataSets. The same 4 is the model argument of the direct call below,
  // and the last check ties it to the name that starts with "4 - ", so a reordered list is
  // noticed.
  request.first = 4;
  const PropertyMap map = BuildPropertyMap(request);
  ASSERT_EQ(map.curves.size(), 9u);
  int known = 0;
  for (const PropertyMapCurve& curve : map.curves)
    for (int N = curve.first; N <= curve.last; ++N) {
      // Point 0 of a curve belongs to N = curve.first, so N has to be shifted before it can serve
      // as an index.
      const double value = curve.values->GetValue(N - curve.first);
      EXPECT_DOUBLE_EQ(value, AlphaDecayHalfLife(Celement(curve.chain, N), 4)) << curve.chain << " " << N;
      known += value > 0;
    }
  // Guards against an empty success: if both sides returned "no value" everywhere, the comparisons
  // above would still pass.
  EXPECT_GT(known, 50);
  EXPECT_GT(map.values.lowestPositive, 0);
  EXPECT_EQ(request.dataSets[4].name, "4 - Experimental half-lives");
}

TEST_F(HalfLifeMapsTest, CompilationsOnOneChainGiveFourCurvesWithoutErrors) {
  PropertyMapRequest request = Isotopes(82, 82, HalfLifeDataSets(true, false));
  // In this mode the curves run over the data sets instead of the chains, so the single chain Z =
  // 82 gives four curves, named after their sets.
  request.allDataSets = true;
  // With the same limit the one-source test below gets errors on its first curve; the compilations
  // have none even there.
  request.errorCurveLimit = 1;
  const PropertyMap map = BuildPropertyMap(request);
  ASSERT_EQ(map.curves.size(), 4u);
  const char* names[] = {"Experiment", "Min(Beta,Alpha,Proton)", "Compilation", "Experiment+Notes"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(map.curves[i].name, names[i]);
    EXPECT_FALSE(map.curves[i].errors);
  }
  // 208Pb is stable: 1e20 s, with its abundance in the cell.
  const PropertyMapCurve& experiment = map.curves[0];
  EXPECT_EQ(experiment.values->GetValue(126 - experiment.first), 1e20);
  double abundance = 0;
  std::string note;
  HalfLifeCellInfo(Celement(82, 126), true, abundance, note);
  EXPECT_NEAR(abundance, 52.4, 0.5);  // natural abundance of 208Pb [%]
  // The variable still holds about 52.4 from 208Pb, so -777 shows that the call itself writes the
  // "no value" mark and does not leave the argument as it was.
  HalfLifeCellInfo(Celement(82, 110), true, abundance, note);
  EXPECT_EQ(abundance, -777);
}

// The limit counts curves: with two chains and a limit of 1, Z = 84 gets an error curve and Z = 85
// does not.
TEST_F(HalfLifeMapsTest, OneSourceCarriesErrorsOnTheFirstCurveOnly) {
  PropertyMapRequest request = Isotopes(84, 85, HalfLifeDataSets(false, false));
  request.errorCurveLimit = 1;
  const PropertyMap map = BuildPropertyMap(request);
  ASSERT_EQ(map.curves.size(), 2u);
  EXPECT_TRUE(map.curves[0].errors);
  EXPECT_FALSE(map.curves[1].errors);
  double error = 0;
  const Celement po210(84, 126);
  EXPECT_DOUBLE_EQ(map.curves[0].values->GetValue(126 - map.curves[0].first),
                   EstimatedHalfLife(po210, 0, true, error));
  // A nucleus the chart does not list has no value without the unbound isotopes.
  EXPECT_EQ(request.dataSets[0].value(Celement(84, 150), error), -777);
}

TEST_F(HalfLifeMapsTest, TheBarrierFormulaNamesTheBarrierModel) {
  // The header takes the model's name from this global option, so it has to be set before the
  // header is built.
  MechanismOptions.fissionBarrierMode = 2;
  PropertyMapRequest request = Isotopes(92, 92, FissionHalfLifeDataSets());
  request.first = 1;
  request.second = kFissionFormulaWithBarrier;
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // "begins with"; the rest of the line is left open.
  EXPECT_EQ(FissionBarrierHeader(request).rfind("Fission Barrier model : 2 - LDM", 0), 0u);
  request.second = 0;
  EXPECT_EQ(FissionBarrierHeader(request), "");
  // With all data sets drawn the header line returns, although neither first nor second selects
  // the formula with the barrier.
  request.second = -1;
  request.allDataSets = true;
  EXPECT_NE(FissionBarrierHeader(request), "");
}

TEST_F(HalfLifeMapsTest, FacilityMapDefaults) {
  PropertyMapRequest request;
  // The request starts without data sets. The defaults must supply the list as well as a valid
  // index into it, since the name check below reads dataSets at first.
  SetFacilityMapDefaults(request);
  EXPECT_EQ(request.plotType, kPlotIsotones);
  EXPECT_EQ(request.axis, 0);
  EXPECT_EQ(request.upper, 130);
  EXPECT_TRUE(request.cellMap);
  EXPECT_EQ(request.dataSets[static_cast<std::size_t>(request.first)].name, "Compilation");
  const auto header = FacilityMapHeader(2.5, 10);
  EXPECT_EQ(header[0], "using QAMT rates(v.1.07) based on ");
  EXPECT_EQ(header[1], "EPAX 3.1 for Projectile Fragmentation and the ORSO$++$ 3EER model for in-flight fission");
  EXPECT_EQ(header[2],
            "for \"new\" isotopes    ==>    Number of days to run: 2.5;     Minimum number of events: 10");
}
