// Cross sections against the systematics quantities on the evaluated masses: each point is
// (quantity, cross section) of the direct calls, unknown quantities leave the point out, the
// curve is scaled to its maximum and a stop ends the plot.

#include "plot/chains/SystematicsScatter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "models/NuclideCodeTables.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/reactions/NuclideProperties.h"
#include "plot/chains/PlotChoice.h"
#include "plot/chains/Systematics.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tests/support/ScriptedEscape.h"

namespace {

// A smooth stand-in of a cross-section model [mb].
double CrossSection(const Celement& nucleus) { return 1e-3 * nucleus.GetN() * nucleus.GetN(); }

class SystematicsScatterTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetNuclideCodeTables();
    for (int N = 60; N <= 90; ++N) SetIsoTableCode(Celement(50, N), 3);
  }
  void TearDown() override {
    StopRequested = false;
    ResetNuclideCodeTables();
    EvaluatedMasses::TearDown();
  }
  static ChainPlotRequest TinIsotopes() {
    ChainPlotRequest request;
    request.plotType = kPlotIsotopes;
    request.axis = kAxisN;
    request.lower = request.upper = 50;
    request.populated = GetIsoTableCodeZN;
    ChainMethod method;
    method.name = "model";
    method.value = CrossSection;
    method.error = [](const Celement& n) { return 0.1 * CrossSection(n); };
    request.methods = {method};
    return request;
  }
};

}  // namespace

TEST_F(SystematicsScatterTest, PointsAreTheQuantityAndTheCrossSectionOfEachNucleus) {
  const SystematicsScatter plot = BuildSystematicsScatter(TinIsotopes(), kBindingDropLessNeutron, false, false);
  ASSERT_FALSE(plot.stopped);
  ASSERT_EQ(plot.curves.size(), 1u);
  const ScatterCurve& tin = plot.curves[0];
  EXPECT_EQ(tin.name, "Z=50");
  ASSERT_TRUE(tin.errors);
  double largest = 0;
  int known = 0;
  for (int i = 0; i <= tin.values->GetLastIndex(); ++i) {
    const Celement nucleus(50, 60 + i);
    double error = 0;
    const double q = BindingDeficit(nucleus, error, 1);
    if (q == kNoPointValue) continue;
    ++known;
    EXPECT_NEAR(tin.values->GetX(i), q, 1e-12) << i;
    EXPECT_NEAR(tin.values->GetValue(i) * tin.weight, CrossSection(nucleus), 1e-12) << i;
    EXPECT_NEAR(tin.errors->GetValue(i), 0.1 * CrossSection(nucleus), 1e-12) << i;
    largest = std::max(largest, CrossSection(nucleus));
  }
  EXPECT_GT(known, 5);
  EXPECT_DOUBLE_EQ(tin.weight, largest);
  EXPECT_DOUBLE_EQ(plot.crossSections.largest, largest);
}

TEST_F(SystematicsScatterTest, AnUnknownQuantityLeavesThePointOut) {
  for (int N = 91; N <= 140; ++N) SetIsoTableCode(Celement(50, N), 3);  // beyond the most bound isotope
  const SystematicsScatter plot = BuildSystematicsScatter(TinIsotopes(), kBindingDropLessNeutron, false, false);
  const ScatterCurve& tin = plot.curves[0];
  int unknown = 0;
  for (int i = 0; i <= tin.values->GetLastIndex(); ++i) {
    double error = 0;
    if (BindingDeficit(Celement(50, 60 + i), error, 1) != kNoPointValue) continue;
    ++unknown;
    EXPECT_EQ(tin.values->GetX(i), kNoPointValue) << i;
    EXPECT_EQ(tin.values->GetValue(i), kNoPointValue) << i;
  }
  EXPECT_GT(unknown, 0);
}

// A model's "no cross section" (1e-99 mb, 0) is not drawn on the logarithmic axis: such a nucleus
// keeps its place (its quantity) without a value, and is no point of the axis range.
TEST_F(SystematicsScatterTest, ANucleusWithoutACrossSectionIsNoPoint) {
  ChainPlotRequest request = TinIsotopes();
  const auto none = [](const Celement& n) { return n.GetN() >= 80 ? 1e-99 : n.GetN() == 70 ? 0.0 : -1.0; };
  request.methods[0].value = [none](const Celement& n) { return none(n) >= 0 ? none(n) : CrossSection(n); };
  const SystematicsScatter plot = BuildSystematicsScatter(request, kBindingDropLessNeutron, false, false);
  const ScatterCurve& tin = plot.curves[0];
  int without = 0;
  for (int i = 0; i <= tin.values->GetLastIndex(); ++i) {
    const Celement nucleus(50, 60 + i);
    if (none(nucleus) < 0) continue;
    ++without;
    double error = 0;
    EXPECT_EQ(tin.values->GetX(i), BindingDeficit(nucleus, error, 1)) << i;
    EXPECT_EQ(tin.values->GetValue(i), kNoPointValue) << i;
  }
  EXPECT_EQ(without, 13) << "N = 70, and 80 to 91 (one past the chain's last nucleus)";
  EXPECT_GT(plot.crossSections.smallest, 1e-50);
}

TEST_F(SystematicsScatterTest, AStopEndsThePlot) {
  ChainPlotRequest request = TinIsotopes();
  request.methods[0].value = [](const Celement& n) {
    StopRequested = n.GetN() == 70;
    return CrossSection(n);
  };
  EXPECT_TRUE(BuildSystematicsScatter(request, kQg, false, false).stopped);
}

// Esc is polled before each curve (chain and method): pressed at any of them, it ends the plot.
TEST_F(SystematicsScatterTest, EscBeforeAnyCurveEndsThePlot) {
  ChainPlotRequest request = TinIsotopes();
  request.methods.push_back(request.methods[0]);  // two curves of the chain
  for (int escAtPoll : {1, 2, 3}) {
    SCOPED_TRACE(escAtPoll);
    StopRequested = false;
    const ScriptedEscape esc({escAtPoll});
    const SystematicsScatter plot = BuildSystematicsScatter(request, kBindingDropLessNeutron, false, false);
    EXPECT_EQ(plot.stopped, escAtPoll <= 2);
    EXPECT_EQ(plot.curves.size(), escAtPoll <= 2 ? static_cast<std::size_t>(escAtPoll - 1) : 2u);
    EXPECT_EQ(esc.Polls(), std::min(escAtPoll, 2));
  }
}
