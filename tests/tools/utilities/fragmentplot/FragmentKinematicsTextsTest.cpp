// Title, headers and axis marks of the fragment-kinematics plot.

#include <gtest/gtest.h>

#include <numbers>

#include "models/ProductDeexcitation.h"
#include "models/ReactionModelObjects.h"
#include "physics/reactions/ReactionKinematics.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tools/utilities/fragmentplot/FragmentKinematicsTexts.h"

namespace {

// The final nucleus named in the titles comes from a deexcitation, which needs the model objects
// on top of the evaluated masses; they are released in the opposite order.
class FragmentKinematicsTexts : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    CreateReactionModelObjects();
  }
  void TearDown() override {
    ReleaseReactionModelObjects();
    EvaluatedMasses::TearDown();
  }
};

TEST_F(FragmentKinematicsTexts, TitleNamesTheExcitedOrTheExpectedFinalFragment) {
  const Celement U238(92, 146), Be9(4, 5), Zr103(40, 63), Te135(52, 83);
  ReactionCinematique r(10, U238, 0, Be9, 0, Zr103, 30, Te135, 0, true);
  // This has to run before the description is made: it provides final nucleus 0, which the second
  // title names. The ASSERT below protects the later dereference.
  DeexciteReactionProduct(r, nullptr, 0);
  ASSERT_NE(r.GetFinalNucleus(0), nullptr);
  MonteCarloFissionOptions settings;
  // 0 plots the excited primary fragment, marked by the asterisk in the title; 1 plots the
  // expected final nucleus and adds the acceptance to the third header.
  settings.detectionEffects = 0;
  FragmentPlotDescription d = DescribeFragmentPlot(r, settings, 10, true, 2);
  EXPECT_EQ(d.title, Zr103.GetName(10) + "* fragment kinematics ");
  // Comparing find with 0 demands that the header begins with the reaction; more text may follow.
  EXPECT_EQ(d.headers[0].find(U238.GetName(10) + " => " + Zr103.GetName(10) + "* + " + Te135.GetName(10)), 0u)
      << d.headers[0];
  // The beam's excitation stands before the arrow, those of fragment and residue behind it.
  EXPECT_NE(d.headers[1].find("(Excitations 0.0=>30.0+0.0)"), std::string::npos) << d.headers[1];
  EXPECT_EQ(d.headers[2], "Angular Distribution (CM): Isotropic");

  settings.detectionEffects = 1;
  d = DescribeFragmentPlot(r, settings, 10, true, 2);
  EXPECT_EQ(d.title, r.GetFinalNucleus(0)->GetName(10) + "  fragment kinematics (expected final)");
  EXPECT_NE(d.headers[2].find("Rectangle Ang.Acceptance (mrad): H = 3000.0(0.5); V = 3000.0(0.5)"),
            std::string::npos);
}

// The acceptance of the expected final fragment follows the angular distribution: after three
// blanks behind the isotropic text, after four behind the user's file of a two-body reaction.
TEST_F(FragmentKinematicsTexts, AcceptanceFollowsTheAngularDistributionText) {
  const Celement U238(92, 146), Be9(4, 5), Zr103(40, 63), Te135(52, 83);
  ReactionCinematique r(10, U238, 0, Be9, 0, Zr103, 30, Te135, 0, true);
  DeexciteReactionProduct(r, nullptr, 0);
  MonteCarloFissionOptions settings;
  settings.detectionEffects = 1;
  // The text starts with a blank of its own, which counts towards the three and four blanks: two
  // or three more stand in the expected strings below.
  const std::string acceptance = " Rectangle Ang.Acceptance (mrad): H = 3000.0(0.5); V = 3000.0(0.5)";
  // Whole strings are compared because a search for the acceptance alone would not notice a wrong
  // number of blanks.
  EXPECT_EQ(DescribeFragmentPlot(r, settings, 10, true, 2).headers[2],
            "Angular Distribution (CM): Isotropic;  " + acceptance);
  EXPECT_EQ(DescribeFragmentPlot(r, settings, 10, true, 0, "dsigma.dat").headers[2],
            "User Ang.Distrib.(CM): \"dsigma.dat\";   " + acceptance);
}

TEST_F(FragmentKinematicsTexts, LaboratoryAngleAxesGetTheirMarks) {
  struct Case {
    int mode;
    const char* x;
    const char* y;
  };
  // The three modes cover axes in mrad, in MeV/u and in degrees.
  const Case cases[] = {{2, "Ax [Lab-mrad]", "Ay [Lab-mrad]"}, {6, "E [Lab-MeV/u]", "A [Lab-mrad]"},
                        {10, "A [CMS-deg]", "phi [deg]"}};
  const ReactionCinematique r(10, Celement(92, 146), 0, Celement(4, 5), 0, Celement(40, 63), 0, Celement(52, 83), 0,
                              true);
  for (const Case& c : cases) {
    MonteCarloFissionOptions settings;
    settings.plotMode = c.mode;
    const FragmentPlotDescription d = DescribeFragmentPlot(r, settings, 10, true, 2);
    EXPECT_EQ(d.xTitle, c.x);
    EXPECT_EQ(d.yTitle, c.y);
  }
  double halfWidth = 0, centre = 0;
  ASSERT_TRUE(FragmentAxisMarks("Ay [Lab-mrad]", halfWidth, centre));
  // 500 pi mrad is pi/2, so the marks around centre 0 lie at -pi/2 and +pi/2, about 1570.8 mrad to
  // either side.
  EXPECT_DOUBLE_EQ(halfWidth, 500 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(centre, 0);
  ASSERT_TRUE(FragmentAxisMarks("A [Lab-mrad]", halfWidth, centre));
  // Marks at 500 pi and 1000 pi mean a centre of 750 pi and a half width of 250 pi. The marks are
  // not symmetric about 0 here, unlike those of the Ay axis.
  EXPECT_DOUBLE_EQ(centre - halfWidth, 500 * std::numbers::pi) << "lines at pi/2 and pi";
  EXPECT_DOUBLE_EQ(centre + halfWidth, 1000 * std::numbers::pi);
  // An axis in degrees gets no marks, and the false return tells the caller not to use the two
  // values, which still hold those of the axis before.
  EXPECT_FALSE(FragmentAxisMarks("A [CMS-deg]", halfWidth, centre));
}

}  // namespace
