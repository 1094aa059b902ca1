// The velocity comparison against direct calls of the velocity models: the curves of the row
// and of the energies, the offsets that keep curves apart, the right pane's span and the
// elastic two-body partner.

#include "plot/chains/VelocityCurves.h"

#include <gtest/gtest.h>

#include "models/FragmentVelocityRatio.h"
#include "models/VelocityConvolutionModel.h"
#include "physics/Compound.h"
#include "physics/reactions/ReactionProducts.h"
#include "plot/chains/PlotChoice.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

class VelocityCurvesTest : public EvaluatedMasses {
 protected:
  void TearDown() override {
    MechanismOptions = {};
    ReleaseVelocityModelDistribution();
    EvaluatedMasses::TearDown();
  }
  VelocityInputs Inputs(double energy) {
    VelocityInputs in;
    in.projectile = Celement(36, 50);  // 86Kr
    in.energy = energy;
    in.targetNucleus = Celement(4, 5);
    in.target = &beryllium_;
    in.beamAngle_deg = 0;
    in.centreOfMassRatio = 0.9;
    return in;
  }
  Compound beryllium_{4, 100, kMgCm2};
};

}  // namespace

TEST_F(VelocityCurvesTest, RowCurvesFollowTheModels) {
  const VelocityInputs in = Inputs(100);
  const VelocityRow row{kPlotIsotopes, 30, 2, 34, 40};  // zinc, N 34..40
  const VelocityPlot plot = BuildVelocityPlot(in, row, Celement(30, 38), 8);
  const Celement zinc(30, 36);
  const int j = 2;
  EXPECT_DOUBLE_EQ(plot.left[0]->GetValue(j), FragmentVelocityRatio(in.projectile, zinc, 100, 1, false, &beryllium_, false));
  EXPECT_DOUBLE_EQ(plot.left[6]->GetValue(j), FragmentVelocityRatio(in.projectile, zinc, 100, 5, false, &beryllium_, false));
  EXPECT_DOUBLE_EQ(plot.left[7]->GetValue(j), FragmentVelocityRatioForTarget(in.projectile, zinc, 100, false) + 0.0003);
  FragmentVelocityShiftModel(zinc, 100, -1, 1.0);
  EXPECT_DOUBLE_EQ(plot.left[4]->GetValue(j), VelocityModelResults.peakRatio);
  EXPECT_DOUBLE_EQ(plot.left[5]->GetValue(j), VelocityModelResults.meanRatio);
  // Curve 7 lies 0.04 to the left of the others.
  EXPECT_NEAR(plot.left[0]->GetBinX(0) - plot.left[7]->GetBinX(0), 0.04, 1e-12);
  EXPECT_EQ(plot.leftNames[7], "velocity being used in calculations of the code");
  EXPECT_EQ(plot.rightNames[7], "velocity of the center-of-mass");
  EXPECT_EQ(plot.header[0], "LEFT PLOT =>  86Kr + " + Celement(4, 5).GetName(0) + " -> Z=30");
}

TEST_F(VelocityCurvesTest, EnergyCurvesSpanFiveToFifteenAtLeast) {
  const VelocityInputs in = Inputs(10);
  const VelocityPlot plot = BuildVelocityPlot(in, {kPlotIsotopes, 30, 2, 36, 37}, Celement(30, 38), 8);
  EXPECT_DOUBLE_EQ(plot.right[0]->GetBinX(0), 5);
  EXPECT_DOUBLE_EQ(plot.right[0]->GetBinX(8), 15);
  EXPECT_DOUBLE_EQ(plot.right[7]->GetValue(3), 0.9);  // the centre-of-mass ratio
  // The two-body curve carries 0.0001 on the right pane.
  const Celement fragment(30, 38);
  const TwoBodyPair pair = TwoBodyPartners(in, fragment);
  const double E = plot.right[3]->GetBinX(4);
  EXPECT_DOUBLE_EQ(plot.right[3]->GetValue(4),
                   ReactionVelocityRatio(E, in.projectile, in.targetNucleus, pair.fragment, pair.partner, 0) + 0.0001);
}

TEST_F(VelocityCurvesTest, APartnerOffTheChartMakesTheReactionElastic) {
  const VelocityInputs in = Inputs(100);
  struct Case {
    Celement fragment;
    bool elastic;
  };
  const Case cases[] = {{Celement(30, 38), false}, {Celement(40, 50), true}, {Celement(36, 60), true}};
  for (const Case& c : cases) {
    const TwoBodyPair pair = TwoBodyPartners(in, c.fragment);
    EXPECT_EQ(pair.fragment.GetZ() == 36 && pair.partner.GetZ() == 4, c.elastic) << c.fragment.GetZ();
  }
}
