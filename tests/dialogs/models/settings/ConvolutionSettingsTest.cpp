// The convolution model settings: comparison models, cell ranges and the rows of the three
// ways of taking the separation energy, for 48Ca at 140 MeV/u on beryllium.

#include "dialogs/models/settings/ConvolutionSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "models/MomentumWidthModels.h"
#include "models/VelocityConvolutionModel.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshModelsState.h"

namespace {

// Calls the functions that fill the convolution settings dialog and compares the texts they return
// with values computed directly from the physics functions. The inputs are global: the fixture
// sets the projectile energy and the setting fragment 40S, and each test sets the mechanism
// options it needs before asking for a group or row. The texts are rounded, so they are turned
// back into numbers and compared within the rounding.
class ConvolutionSettingsTest : public LineWithTarget {
 protected:
  void SetUp() override {
    LineWithTarget::SetUp();
    GlobalProjectile.SetEnergy(140);
    SettingFragment.SetFullyStripped(16, 24, 16);
  }
  void TearDown() override {
    // The distribution kept by the velocity model is dropped here, so that the next test does not
    // start from it.
    ReleaseVelocityModelDistribution();
    LineWithTarget::TearDown();
  }
};

TEST_F(ConvolutionSettingsTest, ConvolutionModelsCompareWithMorrissey) {
  struct Row {
    int velocity, width, comparedVelocity, comparedWidth;
  };
  // Only the first row changes: velocity model 3 is compared with 5 and width model 3 with 1. The
  // other models are returned as they are.
  const Row rows[] = {{3, 3, 5, 1}, {1, 0, 1, 0}, {2, 2, 2, 2}, {0, 1, 0, 1}};
  for (const Row& r : rows) {
    MechanismOptions.velocityModel = r.velocity;
    MechanismOptions.momentumModel = r.width;
    EXPECT_EQ(ComparisonVelocityModel(), r.comparedVelocity);
    EXPECT_EQ(ComparisonWidthModel(), r.comparedWidth);
  }
}

TEST_F(ConvolutionSettingsTest, CellRanges) {
  struct Row {
    const char* name;
    std::array<double, 3> coefficients, shifts;
    double sigma, g;
    bool valid;
  };
  // Each failing row spoils a single cell, so a wrong answer points to one limit. The NaN row
  // matters because every ordered comparison with NaN is false: a check that only rejects values
  // below or above the limits would let it through.
  const Row rows[] = {
      {"defaults", {3.344, 3, 2.936}, {0.1581, 0.1487, 0.1526}, 91.5, 0.95, true},
      {"coefficient 0", {0, 3, 2.936}, {0.1, 0.1, 0.1}, 91.5, 0.95, false},
      {"coefficient above 100", {3, 100.5, 3}, {0.1, 0.1, 0.1}, 91.5, 0.95, false},
      {"shift -1 is the floor", {3, 3, 3}, {-1, 0.1, 0.1}, 91.5, 0.95, true},
      {"shift below -1", {3, 3, 3}, {0.1, 0.1, -1.5}, 91.5, 0.95, false},
      {"width below 0.1", {3, 3, 3}, {0.1, 0.1, 0.1}, 0.09, 0.95, false},
      {"g 0", {3, 3, 3}, {0.1, 0.1, 0.1}, 91.5, 0, false},
      {"not a number", {3, 3, std::nan("")}, {0.1, 0.1, 0.1}, 91.5, 0.95, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ConvolutionCellsValid(r.coefficients, r.shifts, r.sigma, r.g), r.valid) << r.name;
}

// A width correction changes the parameter shown but not the comparison width, which is
// asked without the corrections.
TEST_F(ConvolutionSettingsTest, CorrectedParameterShownButWidthUncorrected) {
  MechanismOptions.momentumCorrections = {1, 0};
  const ConvolutionGaussianGroup g = ComputeConvolutionGaussianGroup(1, kMomentumGoldhaber);
  const double corrected = MomentumWidthCorrection(0, 90.0, SettingFragment, true);
  // The text has one decimal, which can be off by 0.05; the tolerance adds a little for the
  // floating-point comparison.
  EXPECT_NEAR(std::atof(g.correctedParameter.c_str()), corrected, 0.051);
  // The two false arguments ask for the width without corrections, although one is switched on in
  // the options. The expected text is this width times gamma at 140 MeV/u.
  const double plain = IntrinsicMomentumWidth(SettingFragment, kMomentumGoldhaber, false, false);
  EXPECT_NEAR(std::atof(g.widthWithGamma.c_str()), plain * GammaFromEnergy(140), 0.051);
  EXPECT_EQ(g.widthModelName, "[0] Goldhaber");
  const ConvolutionGaussianGroup friedman = ComputeConvolutionGaussianGroup(1, kMomentumFriedman);
  // A single blank, not an empty text or 0, stands where this model has no parameter to show.
  EXPECT_EQ(friedman.correctedParameter, " ");
  EXPECT_NE(friedman.widthWithGamma, "0");
}

TEST_F(ConvolutionSettingsTest, ModeRowKeepsTheMethodAndGivesTheMomentumAtTheMean) {
  // The method is set to 1 while row 0 is asked for, so a row that left its own method in the
  // global options would be noticed.
  MechanismOptions.convolutionMethod = 1;
  const double P0 = SettingFragmentMomentum();
  const ConvolutionModeRow row = ComputeConvolutionModeRow(0, P0);
  EXPECT_EQ(MechanismOptions.convolutionMethod, 1);
  // The mean is read back with three decimals, an error of up to 0.0005 that is multiplied by P0,
  // and the momentum is rounded to a whole number, which adds up to 0.5.
  EXPECT_NEAR(std::atof(row.momentumAtMean.c_str()), std::atof(row.mean.c_str()) * P0, 0.0005 * P0 + 0.5);
  EXPECT_GT(std::atof(row.separationEnergy.c_str()), 0.0);
}

}  // namespace
