// The four panes of a user angular distribution: nothing without an integral, an isotropic file
// on its isotropic reference in every pane, the backward branch only where the fragment's lab
// angle turns back, and the grazing-angle marks only for a charged projectile.

#include "dialogs/nuclides/DifferentialCrossSectionPlot.h"

#include "models/DifCcross.h"
#include "physics/reactions/ReactionProducts.h"
#include "plot/recording/RecordedPlot.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class DifferentialPlotTest : public FreshPhysicsState {
 protected:
  DifCcross Isotropic() {
    DifCcross record;
    EXPECT_EQ(record.ReadFile(folder_.WriteFile("iso.txt", "0 2.0\n60 2.0\n120 2.0\n180 2.0\n").string()), 4);
    return record;
  }
  // A on B -> C + D at 50 MeV/u, every nucleus in its ground state.
  static ReactionCinematiqueDistribution Reaction(Celement beam, Celement target, Celement fragment, Celement residue) {
    return ReactionCinematiqueDistribution(50.0, beam, target, fragment, residue, 0, 0, 0, 0, false);
  }
  TemporaryFolder folder_;
};

TEST_F(DifferentialPlotTest, RecordWithoutIntegralDrawsNothing) {
  DifCcross empty;
  RecordedPlot plot;
  EXPECT_FALSE(BuildDifferentialCrossSectionPlot(
      plot, empty, Reaction(Celement(6, 6), Celement(6, 6), Celement(6, 7), Celement(6, 5))));
  EXPECT_TRUE(plot.panes.empty());
}

TEST_F(DifferentialPlotTest, IsotropicFileLiesOnTheIsotropicCurveInEveryPane) {
  DifCcross record = Isotropic();
  RecordedPlot plot;
  ASSERT_TRUE(BuildDifferentialCrossSectionPlot(
      plot, record, Reaction(Celement(6, 6), Celement(6, 6), Celement(6, 7), Celement(6, 5))));
  ASSERT_EQ(plot.panes.size(), 4u);
  for (const RecordedPane& pane : plot.panes) {
    ASSERT_GE(pane.curves.size(), 2u);
    EXPECT_EQ(pane.curves[0].name, "User data from file  ");
    EXPECT_EQ(pane.curves[1].name, "Isotropic  ");
    const auto& user = pane.curves[0];
    const auto& iso = pane.curves[1];
    // Compare at the isotropic curve's abscissae (the grids differ in the centre-of-mass panes).
    for (std::size_t i = 0; i < iso.x.size(); i += 50) {
      const auto j = static_cast<std::size_t>(std::lower_bound(user.x.begin(), user.x.end(), iso.x[i]) - user.x.begin());
      if (j >= user.x.size() || std::abs(user.x[j] - iso.x[i]) > 1e-9) continue;
      EXPECT_NEAR(user.y[j], iso.y[i], 1e-3 * std::max(1.0, iso.y[i])) << pane.subtitle << " at " << iso.x[i];
    }
  }
  // 2 mb/sr over the sphere.
  EXPECT_NE(plot.header[1].find("Integrated Cross Section: 25.13 mb"), std::string::npos) << plot.header[1];
}

TEST_F(DifferentialPlotTest, BackwardCurvesOnlyWhereTheLabAngleTurnsBack) {
  struct Case {
    Celement beam, target, fragment, residue;
    std::size_t labCurves;
  };
  // 12C(12C,13C)11C: the fragment stays forward; p(208Pb,208Pb)p seen from the light product:
  // a proton on lead, the proton as the fragment, reaches every lab angle.
  for (const Case& c : {Case{Celement(6, 6), Celement(6, 6), Celement(6, 7), Celement(6, 5), 4},
                        Case{Celement(1, 0), Celement(82, 126), Celement(1, 0), Celement(82, 126), 2}}) {
    DifCcross record = Isotropic();
    const ReactionCinematiqueDistribution k = Reaction(c.beam, c.target, c.fragment, c.residue);
    RecordedPlot plot;
    ASSERT_TRUE(BuildDifferentialCrossSectionPlot(plot, record, k));
    EXPECT_EQ(k.GetMaxLabAngle(0) < 179.8, c.labCurves == 4) << k.GetMaxLabAngle(0);
    EXPECT_EQ(plot.panes[2].curves.size(), c.labCurves);
    EXPECT_EQ(plot.panes[3].curves.size(), c.labCurves);
  }
}

TEST_F(DifferentialPlotTest, NeutralProjectileHasNoGrazingAngle) {
  DifCcross record = Isotropic();
  RecordedPlot plot;
  ASSERT_TRUE(BuildDifferentialCrossSectionPlot(
      plot, record, Reaction(Celement(0, 1), Celement(6, 6), Celement(6, 6), Celement(0, 1))));
  EXPECT_EQ(plot.header[1].find("Grazing"), std::string::npos);
  for (const RecordedPane& pane : plot.panes) EXPECT_FALSE(pane.xMarks);
  DifCcross charged = Isotropic();
  RecordedPlot withMarks;
  ASSERT_TRUE(BuildDifferentialCrossSectionPlot(
      withMarks, charged, Reaction(Celement(6, 6), Celement(6, 6), Celement(6, 7), Celement(6, 5))));
  EXPECT_NE(withMarks.header[1].find("Grazing angle in CMS"), std::string::npos);
  EXPECT_TRUE(withMarks.panes[0].xMarks);
}

}  // namespace
