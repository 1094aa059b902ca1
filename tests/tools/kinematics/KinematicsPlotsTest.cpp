// The descriptions of the Rutherford and reaction kinematics plots.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "numerics/NoValue.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/tools/kinematics/KinematicsTestSupport.h"
#include "tools/kinematics/KinematicsPlots.h"

namespace {

using KinematicsPlots = KinematicsLine;

// The sizes are compared first because the subtraction is unsigned: with a text shorter than `end`
// it would wrap round and compare() would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Dereferences the calculator's kinematics object, so the calculator must have been set up through
// Open or Reaction before.
KinematicsPlot Rutherford(const KinematicsCalculator& k) {
  return BuildRutherfordPlot(*k.kinematics, k.reactionEnergy, k.beam, k.target, k.fragment,
                             k.residual);
}

TEST_F(KinematicsPlots, MottScatteringOfIdenticalNucleiHasFourTimesThePoints) {
  KinematicsCalculator& k = Reaction(Celement(6, 6, 6, 0), 10, 6, 6, Celement(6, 6, 6, 0),
                                     kKindScattering);
  for (bool mott : {false, true}) {
    SCOPED_TRACE(mott);
    k.mott = mott;
    // The plot is drawn from the kinematics object, so this is rebuilt after the flag changes and
    // before the plot is made.
    k.RebuildKinematics(view);
    const KinematicsPlot plot = Rutherford(k);
    ASSERT_EQ(plot.panes.size(), 3u);
    EXPECT_EQ(plot.panes[0].curves[0]->GetLastIndex(), mott ? 4000 : 1000);
    EXPECT_TRUE(EndsWith(plot.header[2], mott ? "=Yes" : "=No"));
  }
}

// 48Ca on 9Be at 140 MeV/u: the grazing angle is marked, and the orbits inside it end on the
// single point (b_gr, r_gr).
TEST_F(KinematicsPlots, OrbitsInsideTheGrazingDistanceCollapse) {
  KinematicsCalculator& k = Open(0);
  const KinematicsPlot plot = Rutherford(k);
  const PlotPaneDescription& approach = plot.panes[2];
  // Without marks the centres read below would not be the grazing point, so the test stops here.
  ASSERT_TRUE(approach.hasXMarks);
  const double bGrazing = approach.xMarks.centre;
  const double rGrazing = approach.yMarks.centre;
  const distribution2& curve = *approach.curves2[0];
  int collapsed = 0;
  for (int i = 0; i <= curve.GetLastIndex(); ++i) {
    EXPECT_GE(curve.GetX(i), bGrazing);
    // An exact comparison of doubles on purpose: a collapsed orbit carries the very number of the
    // mark, while the others lie above it.
    if (curve.GetX(i) == bGrazing) {
      EXPECT_DOUBLE_EQ(curve.GetValue(i), rGrazing);
      ++collapsed;
    }
  }
  // At least one orbit must have collapsed, or the loop would have checked nothing about the
  // grazing distance.
  EXPECT_GT(collapsed, 0);
  EXPECT_LT(approach.xHigh, 1000);
  EXPECT_NE(plot.header[1].find("~(vertical lines)~"), std::string::npos);
  // The first point of each of these curves must be a number, neither infinite nor NaN.
  for (int c = 0; c < 5; ++c) {
    EXPECT_TRUE(std::isfinite(plot.panes[0].curves[c]->GetValue(0)));
    EXPECT_TRUE(std::isfinite(plot.panes[1].curves[c]->GetValue(0)));
  }
}

TEST_F(KinematicsPlots, UnknownQIsReportedOnceAndTakenAsZero) {
  // Must exist before the plot is built, so that the warning is recorded here.
  win::ScriptedMessageBox messages;
  KinematicsCalculator& k = Open(7);
  ReactionKinematicsRequest request = KinematicsPlotRequest(k);
  request.q = kNoValue;
  // An excitation of 3 MeV is given along with the unknown Q, yet the header below shows all four
  // excitations as 0.0: they are dropped together with Q.
  request.exA = 3;
  const KinematicsPlot plot = BuildReactionKinematicsPlot(request);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "Check Mass Excess of reaction's components\nQ-reaction is taken equal to 0!");
  EXPECT_EQ(messages.Messages()[0].caption, "Attention!");
  EXPECT_EQ(plot.header[2].substr(0, 53), "Q reaction : 0.00 MeV  (Excitations 0.0+0.0=>0.0+0.0)");
  EXPECT_TRUE(plot.panes[1].methodLocked && plot.panes[3].methodLocked);
  EXPECT_FALSE(plot.panes[0].methodLocked || plot.panes[2].methodLocked);
  // Every curve has a name in its pane's legend, the LAB-LAB curve too.
  for (const PlotPaneDescription& pane : plot.panes)
    for (const std::string& name : pane.names) EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << pane.subtitle;
  // Searching backwards from position 0 can match only at the start, so this asks whether the name
  // begins with the text.
  EXPECT_EQ(plot.panes[1].names[0].rfind("Lab angle of ", 0), 0u);
}

TEST_F(KinematicsPlots, NeutronBeamHeaderHasNoPlaceNorGrazingAngle) {
  KinematicsCalculator& k = Open(7);
  // Clears what opening the calculator wrote, so the view holds only the output of the change of
  // beam.
  view = {};
  k.SetBeamParticle(kBeamNeutron, view);
  const KinematicsPlot plot = BuildReactionKinematicsPlot(KinematicsPlotRequest(k));
  EXPECT_EQ(plot.header[1], "Neutron Energy at the reaction place:  10.00 MeV ");
  EXPECT_EQ(plot.header[0].find("Reaction at the"), std::string::npos);
}

// The differential cross-section converter's plot of the calculator's reaction names the beam by
// its kind: only a heavy ion has energies per nucleon, a reaction place and a grazing angle.
TEST_F(KinematicsPlots, ConverterHeadersFollowTheBeamKind) {
  struct Case {
    int particle;
    const char* energyLine;  // the start of header 1
    bool placeAndGrazing;
  };
  for (const Case& c : {Case{kBeamHeavyIon, "Projectile Energy at the reaction place:  140.00 MeV/u", true},
                        Case{kBeamNeutron, "Neutron Energy at the reaction place:  10.00 MeV ", false},
                        Case{kBeamGamma, "Gamma Energy at the reaction place:  10.00 MeV ", false}}) {
    SCOPED_TRACE(c.energyLine);
    KinematicsCalculator& k = Open(7);
    view = {};
    k.SetBeamParticle(c.particle, view);
    // The energy is per nucleon for the heavy ion, 140 MeV/u, and the whole 10 MeV for a neutron
    // or gamma.
    const double E = c.particle == kBeamHeavyIon ? 140 : 10;
    const KinematicsPlot plot = BuildReactionKinematicsPlot(ConverterKinematicsRequest(*k.kinematics, E, &k.material));
    // Only the start is compared, because the grazing angle may follow in the same line; the next
    // check looks for it.
    EXPECT_EQ(plot.header[1].substr(0, std::string(c.energyLine).size()), c.energyLine);
    EXPECT_EQ(plot.header[1].find("Grazing angle") != std::string::npos, c.placeAndGrazing);
    EXPECT_EQ(plot.header[0].find(";  Reaction at the \"entrance\" of the target") != std::string::npos,
              c.placeAndGrazing);
  }
}

// Alphas on 197Au at the exit of a thick target: forward energies stay, backward ones lose
// energy; alphas reach 180 degrees, so the angle range is 180.
TEST_F(KinematicsPlots, EnergiesAtTheDetectorsAndTheFullAngleRange) {
  KinematicsCalculator& k = AlphasAtTheExitOfThickGold();
  ReactionKinematicsRequest request = KinematicsPlotRequest(k);
  const KinematicsPlot after = BuildReactionKinematicsPlot(request);
  // Only the option differs between the two requests, so a difference between the plots comes from
  // the way to the detectors.
  request.option = 1;
  const KinematicsPlot atDetectors = BuildReactionKinematicsPlot(request);
  EXPECT_DOUBLE_EQ(after.panes[0].yHigh, 180);
  const distribution& e0 = *after.panes[2].curves[0];
  const distribution& e1 = *atDetectors.panes[2].curves[0];
  const distribution& angle = *after.panes[0].curves[0];
  // Every 50th point is enough. The same index is the same point of the reaction in all three
  // curves, so the angle from the first pane tells whether the energies belong to a forward or a
  // backward alpha.
  for (int i = 0; i <= e0.GetLastIndex(); i += 50) {
    // Angles from 89 to 91 degrees are left out: there the alpha runs almost along the target's
    // surface, and neither rule is tested.
    if (angle.GetValue(i) < 89) {
      EXPECT_DOUBLE_EQ(e1.GetValue(i), e0.GetValue(i));
    }
    if (angle.GetValue(i) > 91) {
      // A backward alpha has to cross the target again from its exit side, and loses energy on the
      // way.
      EXPECT_LT(e1.GetValue(i), e0.GetValue(i));
    }
  }
  EXPECT_TRUE(EndsWith(atDetectors.header[2], "\"before entrance of detectors\""));
}

TEST_F(KinematicsPlots, ZeroMarksCollapseOntoZero) {
  KinematicsCalculator& k = Open(7);
  ReactionKinematicsRequest request = KinematicsPlotRequest(k);
  // All five marks are emptied in one statement; one left out would keep the value it got from the
  // calculator.
  request.cm = request.lab = request.labC = request.labD = request.energyMarks = {};
  // The loop runs over a member of a temporary plot. Binding the range to that member keeps the
  // whole plot alive until the loop ends.
  for (const PlotPaneDescription& pane : BuildReactionKinematicsPlot(request).panes) {
    EXPECT_EQ(pane.xMarks.halfWidth, 0);
    EXPECT_EQ(pane.xMarks.centre, 0);
    EXPECT_EQ(pane.yMarks.halfWidth, 0);
  }
}

}  // namespace
