// The momentum-distribution plot of the convolution model for 48Ca at 140 MeV/u on beryllium.

#include "models/ConvolutionPlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "models/VelocityConvolutionModel.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshModelsState.h"

namespace {

class ConvolutionPlotsTest : public LineWithTarget {
 protected:
  void SetUp() override {
    LineWithTarget::SetUp();
    GlobalProjectile.SetEnergy(140);
    SettingFragment.SetFullyStripped(16, 24, 16);
  }
  void TearDown() override {
    ReleaseVelocityModelDistribution();
    LineWithTarget::TearDown();
  }
  static double P0() { return MomentumFromEnergy(SettingFragment, 140, 0.0); }
};

TEST_F(ConvolutionPlotsTest, BothCurvesHaveTheSameArea) {
  const MomentumDistributionsPlot plot = BuildMomentumDistributionsPlot(1, 0, P0());
  const double area1 = plot.weights[0] * plot.convolution->Integral();
  const double area2 = plot.weights[1] * plot.gaussian->Integral();
  EXPECT_NEAR(area1, area2, 1e-9 * area1);
  EXPECT_DOUBLE_EQ(std::max(plot.weights[0], plot.weights[1]), 100);
  EXPECT_LE(plot.xLow, std::min(plot.convolution->GetXLow(), plot.gaussian->GetXLow()));
  EXPECT_GE(plot.xHigh, std::max(plot.convolution->GetXHigh(), plot.gaussian->GetXHigh()));
  EXPECT_EQ(plot.yTitle, "Yileds [%]");
  EXPECT_DOUBLE_EQ(plot.marks[0], P0() - 0.1);
  EXPECT_EQ(plot.header[2],
            "Momentum width: \"Convolution\" & \"[0] Goldhaber\"; Sigma0=90.0; Correction: Coulomb energy=No; "
            "Projectile mass=No");
}

// The Gaussian curve of the Goldhaber model has the published width (Goldhaber, Phys. Lett. B 53
// (1974) 306: 90 MeV/c sqrt(Af (Ap - Af) / (Ap - 1))) times gamma at its half maximum; 3 % for
// the masses the program takes and the grid's interpolation.
TEST_F(ConvolutionPlotsTest, GaussianCurveHasTheGoldhaberWidth) {
  const MomentumDistributionsPlot plot = BuildMomentumDistributionsPlot(1, 0, P0());
  const double published = 90 * std::sqrt(40.0 * 8 / 47) * GammaFromEnergy(140);
  EXPECT_NEAR(plot.gaussian->GaussSigma(), published, 0.03 * published);
  EXPECT_EQ(plot.names[1].rfind("Gaussian    : S0(FWHM)=", 0), 0u);
  EXPECT_EQ(plot.names[0].rfind("Convolution: S0(FWHM)=", 0), 0u);
}

// Sulphur 36S to 42S listed in the nuclide table, nothing of chlorine.
int ListedSulphur(int Z, int N) { return Z == 16 && N >= 20 && N <= 26 ? 1 : 0; }

TEST_F(ConvolutionPlotsTest, AnalysisCurvesRunOverTheListedNuclidesOfEachLine) {
  ConvolutionAnalysisChoice choice;
  choice.constantAxis = 0;  // Z
  choice.variableAxis = 2;  // N
  choice.first = 16;
  choice.last = 17;
  choice.quantity = 3;
  int calls = 0;
  const ConvolutionAnalysisPlot plot = BuildConvolutionAnalysisPlot(choice, ListedSulphur, [&calls](int) {
    ++calls;
    return true;
  });
  ASSERT_EQ(plot.curves.size(), 1u);  // chlorine adds no curve
  EXPECT_EQ(plot.names[0], "Z=16");
  const distribution& d = *plot.curves[0];
  EXPECT_EQ(d.GetLastIndex(), 7);  // N = 20 .. 27: the point after the last listed one too
  EXPECT_EQ(calls, 8);
  EXPECT_DOUBLE_EQ(plot.xLow, 19.9);
  EXPECT_DOUBLE_EQ(plot.xHigh, 26.1);  // N = 27 does not widen the range
  for (int i = 0; i <= 7; ++i) EXPECT_GT(d.GetValue(i), 0.0) << i;
  EXPECT_EQ(plot.xTitle, "N");
  EXPECT_EQ(plot.yTitle, "sigma*g");
  EXPECT_EQ(plot.title, "Convolution Model: #1 [dSurface];  Parameter: \"sigma*g\"");
  EXPECT_EQ(plot.header[0].substr(plot.header[0].size() - 11), " -> Z=16-17");
}

// Mass number 40 from 40Ca to 40Si listed in the nuclide table.
int ListedMass40(int Z, int N) { return Z + N == 40 && Z >= 14 && Z <= 20 ? 1 : 0; }

// Along A = 40 only even values of N-Z name a nuclide: every other point is a gap (-777, which the
// pane leaves out), not a point at 0. A shift of the convolution that puts the tail on the high
// side makes the asymmetry negative: it is kept so, and the y range reaches it.
TEST_F(ConvolutionPlotsTest, AnalysisCurvesKeepTheirGapsAndNegativeValues) {
  MechanismOptions.convolutionMethod = 0;  // "Qg": the fragment's own separation energy
  MechanismOptions.convolutionShift[0] = -20;
  ConvolutionAnalysisChoice choice;
  choice.constantAxis = 1;  // A
  choice.variableAxis = 3;  // N-Z
  choice.first = choice.last = 40;
  choice.quantity = 7;  // asymmetry [%]
  const ConvolutionAnalysisPlot plot = BuildConvolutionAnalysisPlot(choice, ListedMass40, {});
  ASSERT_EQ(plot.curves.size(), 1u);
  const distribution& d = *plot.curves[0];
  ASSERT_EQ(d.GetLastIndex(), 13);  // N-Z = 0 (40Ca) .. 12 (40Si) and the point after
  double lowest = 0;
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    const int NminusZ = static_cast<int>(std::lround(d.GetBinX(i)));
    if (NminusZ % 2 != 0) {
      EXPECT_EQ(d.GetValue(i), -777) << "N-Z = " << NminusZ;
      continue;
    }
    const int Z = (40 - NminusZ) / 2;
    FragmentVelocityShiftModel(Celement(Z, 40 - Z), 140, -1, 1.0);
    EXPECT_DOUBLE_EQ(d.GetValue(i), ConvolutionQuantity(7)) << "N-Z = " << NminusZ;
    lowest = std::min(lowest, d.GetValue(i));
  }
  EXPECT_LT(lowest, -50);
  EXPECT_DOUBLE_EQ(plot.yLow, lowest - 0.1);
}

TEST_F(ConvolutionPlotsTest, AnalysisCellMapHoldsOneCellPerListedNuclide) {
  ConvolutionAnalysisChoice choice;
  choice.dimension = 2;
  choice.first = choice.last = 16;
  const ConvolutionAnalysisPlot plot = BuildConvolutionAnalysisPlot(choice, ListedSulphur, {});
  EXPECT_TRUE(plot.curves.empty());
  ASSERT_EQ(plot.cells.size(), 7u);
  EXPECT_DOUBLE_EQ(plot.xLow, 15.6);
  EXPECT_DOUBLE_EQ(plot.yLow, 20);
  EXPECT_DOUBLE_EQ(plot.yHigh, 26.2);
  EXPECT_EQ(plot.xTitle, "Protons (Z)");
  EXPECT_DOUBLE_EQ(plot.projectileX, 20);
  EXPECT_DOUBLE_EQ(plot.projectileY, 28);
}

TEST_F(ConvolutionPlotsTest, AnalysisStopsWhenAsked) {
  ConvolutionAnalysisChoice choice;
  choice.first = choice.last = 16;
  const ConvolutionAnalysisPlot plot = BuildConvolutionAnalysisPlot(choice, ListedSulphur, [](int) { return false; });
  EXPECT_TRUE(plot.stopped);
  EXPECT_TRUE(plot.curves.empty());
}

TEST_F(ConvolutionPlotsTest, AsymmetryOfMissingHalfWidthsAndUnknownQuantitiesAreMissing) {
  VelocityModelResults.sigmaLow = 0;
  VelocityModelResults.sigmaHigh = 0;
  EXPECT_DOUBLE_EQ(ConvolutionQuantity(7), -777);
  EXPECT_DOUBLE_EQ(ConvolutionQuantity(10), -777);
  VelocityModelResults.sigmaLow = 3;
  VelocityModelResults.sigmaHigh = 1;
  EXPECT_NEAR(ConvolutionQuantity(7), 50, 1e-12);
  EXPECT_STREQ(ConvolutionQuantityName(7), "Asymmetry");
  EXPECT_STREQ(ConvolutionQuantityUnit(7), "%");
}

TEST(ConvolutionAsymmetryTest, MissingUnlessBothHalfWidthsArePositive) {
  EXPECT_DOUBLE_EQ(ConvolutionAsymmetry(0, 0), -777);
  EXPECT_DOUBLE_EQ(ConvolutionAsymmetry(-1, 0.5), -777);
  EXPECT_DOUBLE_EQ(ConvolutionAsymmetry(1, 1), 0);
  EXPECT_NEAR(ConvolutionAsymmetry(3, 1), 50, 1e-12);
}

TEST(GoldhaberWidthFactorTest, RemovedMassIsAtLeastOne) {
  EXPECT_DOUBLE_EQ(GoldhaberWidthFactor(48, 48), std::sqrt(48.0 / 47.0));
  EXPECT_DOUBLE_EQ(GoldhaberWidthFactor(48, 40), std::sqrt(40.0 * 8 / 47.0));
  EXPECT_DOUBLE_EQ(GoldhaberWidthFactor(1, 1), 1.0);
}

}  // namespace
