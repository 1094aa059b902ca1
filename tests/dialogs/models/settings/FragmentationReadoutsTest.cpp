// The read-outs of the projectile-fragmentation settings and the momentum characteristics
// file, for 48Ca at 140 MeV/u on beryllium.

#include "dialogs/models/settings/FragmentationReadouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "models/MomentumWidthModels.h"
#include "models/VelocityConvolutionModel.h"
#include "models/VelocityModels.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshModelsState.h"

namespace {

// Compares the texts of the fragmentation read-outs with a published formula, with direct calls of
// the width and velocity models, and with one another. The fixture sets the beam energy, each test
// picks a fragment and the mechanism options, and the compute functions then read all of this from
// global state. The numbers arrive as rounded text, so they are converted back and compared within
// tolerances, while blank fields are compared as strings.
constexpr double kEnergy = 140.0;  // MeV/u

class FragmentationReadoutsTest : public LineWithTarget {
 protected:
  void SetUp() override {
    // The base fixture goes first, so that the energy set afterwards is the one in force.
    LineWithTarget::SetUp();
    GlobalProjectile.SetEnergy(kEnergy);
  }
  void TearDown() override {
    // The distribution held by the velocity model is released before the base fixture takes the
    // line down.
    ReleaseVelocityModelDistribution();
    LineWithTarget::TearDown();
  }
  static void SetFragment(int Z, int N) {
    SettingFragment.SetFullyStripped(Z, N, Z);
    // The flag is set after the nuclide because IsBeam has to judge the new fragment. It is
    // written in both cases, so changing from 48Ca to another fragment also clears it.
    SettingFragment.SetBeamFlag(SettingFragment.IsBeam() ? 1 : 0);
  }
  // Conversion stops at the first character that is not part of the number, so a trailing asterisk
  // does no harm. A blank text gives 0 and cannot be told from a real zero this way.
  static double Number(const std::string& text) { return std::atof(text.c_str()); }
};

// Empty lines in the middle are kept, but a final line break adds no element, so the tests must
// check for one on the text itself.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct GoldhaberCase {
  const char* name;
  int Z, N;
};
const GoldhaberCase kGoldhaberCases[] = {
    {"light 12C", 6, 6},       {"below half the projectile 20O", 8, 12},
    {"medium 32Mg", 12, 20},   {"heavy 44Ar", 18, 26},
    {"projectile 48Ca", 20, 28},
};

class GoldhaberReadout : public FragmentationReadoutsTest,
                         public testing::WithParamInterface<GoldhaberCase> {};

// Goldhaber, Phys. Lett. B 53 (1974) 306: sigma = sigma0 sqrt(Af (Ap - Af) / (Ap - 1)) with
// sigma0 = 90 MeV/c; the program takes the mass difference from the bare-ion masses, so the
// mass-number formula holds to 1 %. The projectile itself has no width.
TEST_P(GoldhaberReadout, FollowsThePublishedFormulaWithoutTheLorentzFactor) {
  const GoldhaberCase& c = GetParam();
  SetFragment(c.Z, c.N);
  const double Af = c.Z + c.N, Ap = 48;
  const FragmentationReadouts r = ComputeFragmentationReadouts();
  // For 32Mg this is 90 * sqrt(32 * 16 / 47), about 297 MeV/c; for the projectile Af equals Ap and
  // the width is 0.
  const double published = 90.0 * std::sqrt(Af * (Ap - Af) / (Ap - 1));
  // The 0.05 covers the rounding to one decimal, and it is the whole tolerance for the projectile,
  // where the relative part vanishes.
  EXPECT_NEAR(Number(r.widths[0]), published, 0.01 * published + 0.05) << c.name;
  EXPECT_EQ(r.widthInForce, r.widths[0]);
  EXPECT_NEAR(Number(r.widthWithGamma), Number(r.widths[0]) * (1 + kEnergy / 931.494061), 0.1);
  EXPECT_EQ(r.correctedParameter, " ");
}

INSTANTIATE_TEST_SUITE_P(Fragments, GoldhaberReadout, testing::ValuesIn(kGoldhaberCases));

// With the Lorentz factor every model's width is its width without it times gamma, whether the
// model gives it with the factor (convolution) or without (the others).
TEST_F(FragmentationReadoutsTest, EveryWidthModelShowsTheLorentzFactorAlike) {
  SetFragment(16, 24);
  const double gamma = 1 + kEnergy / 931.494061;
  for (int model = 0; model < 4; ++model) {
    MechanismOptions.momentumModel = model;
    const FragmentationReadouts r = ComputeFragmentationReadouts();
    // The model number is also the index into the widths, so the width in force must be the very
    // text shown for that model.
    EXPECT_EQ(r.widthInForce, r.widths[static_cast<std::size_t>(model)]);
    EXPECT_GT(Number(r.widthInForce), 1.0) << model;
    // The width is shown to 0.1, so its error of up to 0.05 grows by gamma, and rounding the
    // product adds about another 0.05.
    EXPECT_NEAR(Number(r.widthWithGamma), Number(r.widthInForce) * gamma, 0.05 * gamma + 0.051) << model;
    EXPECT_EQ(r.widthWithGamma.back(), '*');
  }
  const double convolution = IntrinsicMomentumWidth(SettingFragment, kMomentumConvolution, true, false);
  // The direct call returns the convolution width with the factor included, so it is divided by
  // gamma before it is compared with the width shown without it.
  EXPECT_NEAR(Number(ComputeFragmentationReadouts().widths[3]), convolution / gamma, 0.051);
}

TEST_F(FragmentationReadoutsTest, TheBeamIsAskedWithTheBeamFlag) {
  SetFragment(20, 28);
  EXPECT_EQ(FragmentationReactionText().substr(FragmentationReactionText().size() - 6), "[beam]");
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the text.
  EXPECT_EQ(FragmentationReactionText().rfind("48Ca(140.0 MeV/u) + ", 0), 0u);
  const FragmentationReadouts r = ComputeFragmentationReadouts();
  for (const std::string& width : r.widths) EXPECT_EQ(width, "0.0");
  EXPECT_EQ(r.perpendicular, "0.0");
  // Leaving the beam again must remove the mark, which shows that the text follows the present
  // fragment.
  SetFragment(16, 24);
  EXPECT_EQ(FragmentationReactionText().find("[beam]"), std::string::npos);
}

TEST_F(FragmentationReadoutsTest, PrefragmentOptionOffLeavesTheMassBlank) {
  SetFragment(16, 24);
  MechanismOptions.ramiPrefragment = 0;
  const FragmentationReadouts r = ComputeFragmentationReadouts();
  // A switched-off option shows a single space, not an empty text or a zero.
  EXPECT_EQ(r.prefragmentMass, " ");
  MechanismOptions.ramiPrefragment = 1;
  EXPECT_NE(ComputeFragmentationReadouts().prefragmentMass, " ");
}

TEST_F(FragmentationReadoutsTest, CorrectedParameterOnlyWithACorrectionAndNotForFriedman) {
  SetFragment(16, 24);
  MechanismOptions.momentumCorrections = {0, 1};
  const FragmentationReadouts r = ComputeFragmentationReadouts();
  // The same correction number as in the options, 1, applied to the uncorrected sigma0 of 90
  // MeV/c.
  const double expected = MomentumWidthCorrection(1, 90.0, SettingFragment, true);
  EXPECT_NEAR(Number(r.correctedParameter), expected, 0.051);
  // The correction stays selected, so the blank that follows comes from the Friedman model alone.
  MechanismOptions.momentumModel = kMomentumFriedman;
  EXPECT_EQ(ComputeFragmentationReadouts().correctedParameter, " ");
}

TEST_F(FragmentationReadoutsTest, ConvolutionVelocityModelShowsTheConvolutionMeanAndPeak) {
  SetFragment(16, 24);
  MechanismOptions.velocityModel = kVelocityConvolution;
  MechanismOptions.momentumModel = kMomentumConvolution;
  const FragmentationReadouts r = ComputeFragmentationReadouts();
  // The direct call refills VelocityModelResults, from which the expected mean and peak are then
  // read; it has to come before the two texts are formatted.
  FragmentVelocityShiftModel(SettingFragment, kEnergy, -1, 1.0);
  char mean[32], peak[32];
  std::snprintf(mean, sizeof mean, "%.4f", VelocityModelResults.meanRatio);
  std::snprintf(peak, sizeof peak, "%.4f", VelocityModelResults.peakRatio);
  EXPECT_EQ(r.mean, mean);
  EXPECT_EQ(r.peak, peak);
  // Only the first four characters are compared, which for a ratio such as 0.9931 means two
  // decimals.
  EXPECT_EQ(r.convolutionPeak.substr(0, 4), std::string(peak).substr(0, 4));
}

TEST_F(FragmentationReadoutsTest, BorrelReadoutHasASignColumn) {
  SetFragment(16, 24);
  EXPECT_EQ(BorrelReadout().front(), ' ');
}

TEST_F(FragmentationReadoutsTest, MomentumFileHasNineLinesAndKeepsTheConvolutionMethod) {
  SetFragment(16, 24);
  // Set beforehand so that the check after the call shows that writing the convolution lines for
  // Qg, dS and Qg+dS left the chosen method in place.
  MechanismOptions.convolutionMethod = 2;
  const std::string text = MomentumCharacteristicsText();
  EXPECT_EQ(MechanismOptions.convolutionMethod, 2);
  EXPECT_NE(text.back(), '\n');
  const std::vector<std::string> lines = Lines(text);
  // The reaction, an empty line, the column titles and six model combinations; the assertion also
  // guards the indexing below.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], FragmentationReactionText());
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2],
            "Velocity\tMom.width\t vv0_mean\tvv0_peak\tsigma\tsigma_g\tsigmaL_g\tsigmaR_g\tAsymmetry\tSepEnergy");
  const char* starts[] = {"Borrel\tGoldhaber\t ", "DJM\tDJM\t ",     "Rami\tFriedman\t ",
                          "Convol\tQg\t ",        "Convol\tdS\t ", "Convol\tQg+dS\t "};
  // The model lines begin at index 3, after the reaction, the empty line and the titles.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[3 + i].rfind(starts[i], 0), 0u) << lines[3 + i];
}

TEST_F(FragmentationReadoutsTest, BeamFileEndsItsReactionWithBeam) {
  SetFragment(20, 28);
  const std::vector<std::string> lines = Lines(MomentumCharacteristicsText());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].substr(lines[0].size() - 6), "[beam]");
}

TEST_F(FragmentationReadoutsTest, TwoBodyInformation) {
  SetFragment(16, 24);
  // The expected centre-of-mass ratio below is 47.95 / 56.962, about 0.842, close to 1 because the
  // projectile is much heavier than the target.
  const TwoBodyReadouts r = ComputeTwoBodyReadouts();
  EXPECT_EQ(r.angle, "0.0");
  // 48Ca on 9Be: the centre of mass moves at m_p / (m_t + m_p) of the beam velocity.
  EXPECT_NEAR(Number(r.centreOfMass), 47.95 / (9.012 + 47.95), 0.001);
  EXPECT_GT(Number(r.ratio), 0.5);
}

}  // namespace
