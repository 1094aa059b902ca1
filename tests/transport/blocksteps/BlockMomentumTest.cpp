// The momentum distribution of a block from the fragment's points, and the remapping of point
// values.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "physics/Kinematics.h"
#include "tests/transport/blocksteps/BlockStepsSupport.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/BlockMomentum.h"
#include "transport/RunState.h"

namespace {

class BlockMomentum : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    layer_ = Material(10.0);
    Finish();
    TransportAlive = true;
  }
  BLOCK_M* layer_ = nullptr;
  Ccalc nucleus_ = Nucleus(20, 28, 1.0);
};

TEST_F(BlockMomentum, SpectrumAboveZeroIsOnlySmearedAndConverted) {
  distrFour& set = FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.5);
  const distrFour before(set);
  BuildBlockMomentumDistribution(layer_, nucleus_, kExitMomentum);

  EXPECT_TRUE(TransportAlive);
  EXPECT_EQ(layer_->GetUnstoppedFactor(), 1.0);
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    for (int c = 0; c < set.GetCount(); ++c) {
      ASSERT_EQ(set.Component(c).GetValue(j), before.Component(c).GetValue(j)) << c << " " << j;
    }
  }
  // The momentum distribution lies at the momentum of 100 MeV/u, its width the spectrum's
  // (sigma 1 MeV/u) smeared by the points' widths (0.5 MeV/u): sqrt(1.25) MeV/u, within 10 %.
  const distribution& p = *layer_->GetExitMomentum();
  const double p100 = MomentumFromEnergy(nucleus_, 100.0, 0);
  const double dpdE = MomentumFromEnergy(nucleus_, 101.0, 0) - p100;
  EXPECT_NEAR(p.GetMean(), p100, 0.05 * dpdE);
  EXPECT_NEAR(p.GetSigma(), std::sqrt(1.25) * dpdE, 0.1 * std::sqrt(1.25) * dpdE);
}

// A point's energy behind a layer is that of the mean energy loss; its widths, the lower twice
// the upper as the straggling leaves them, spread its ions about that mean. The momentum
// distribution's mean is the points' whether its grid resolves the widths (upper 0.3 MeV/u, the
// grid's step 0.09 MeV/u) or not (0.03 MeV/u). (Peaked at the points, the asymmetric Gaussians
// moved the mean by sqrt(2 / pi) (u - l), 0.24 MeV/u, where the grid resolved them and not at
// all where it did not: behind the example's wedge sloped at 2 mrad, whose thickness spread
// widens the points, the momenta of 42S came out 5 MeV/c low, behind the flat one right.)
TEST_F(BlockMomentum, UnequalWidthsKeepTheMeanOfThePoints) {
  const double dpdE = MomentumFromEnergy(nucleus_, 101.0, 0) - MomentumFromEnergy(nucleus_, 100.0, 0);
  for (const double upper : {0.3, 0.03}) {
    distrFour& set = FillFragmentSet(nucleus_, [upper](int j, int n) {
      const double E = 97.0 + 6.0 * j / n;
      return SetPoint{E, 2 * upper, upper, std::exp(-(E - 100) * (E - 100) / 2)};
    });
    double weight = 0;
    double moment = 0;
    for (int j = 0; j <= set.GetLastIndex(); ++j) {
      weight += set.Component(kFourIntensity).GetValue(j);
      moment += set.Component(kFourIntensity).GetValue(j) * set.Component(kFourMomentum).GetX(j);
    }
    BuildBlockMomentumDistribution(layer_, nucleus_, kExitMomentum);
    EXPECT_NEAR(layer_->GetExitMomentum()->GetMean(), moment / weight, 0.02 * dpdE)
        << "upper width " << upper << " MeV/u";
  }
}

TEST_F(BlockMomentum, MatterBlockKeepsTheShareAboveZeroEnergy) {
  // Points from -3 to 5 MeV/u, each 0.5 MeV/u wide on both sides.
  distrFour& set = FillFragmentSet(nucleus_, [](int j, int n) {
    return SetPoint{-3.0 + 8.0 * j / n, 0.5, 0.5, 1.0};
  });
  BuildBlockMomentumDistribution(layer_, nucleus_, kExitMomentum);

  EXPECT_TRUE(TransportAlive);
  // A flat spectrum from -3 to 5 smeared by 0.5: about 5/8 of it above zero.
  EXPECT_NEAR(layer_->GetUnstoppedFactor(), 5.0 / 8.0, 0.03);
  set.SelectComponent(kFourEnergy, false);
  int moved = 0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double E = set.Component(kFourEnergy).GetValue(j);
    const double I = set.Component(kFourIntensity).GetValue(j);
    // Points entirely below zero (E + 3 x 0.5 <= 0) lose their intensity; no other point
    // stays below zero.
    if (E < 0) {
      EXPECT_EQ(I, 0.0) << j;
    }
    if (E > 0 && E < 1e-5 && I > 0) ++moved;
  }
  // The points straddling zero (-1.5 < E <= 0) move to about 1e-6 MeV/u with part of their
  // intensity.
  EXPECT_GT(moved, 0);
  EXPECT_GT(layer_->GetExitMomentum()->GetMaxValue(), 0.0);
  EXPECT_GE(layer_->GetExitMomentum()->GetXLow(), 0.0);
}

// Points that already stand for the ions leaving a layer (near the end of their range, at 0.2
// MeV/u with widths of 0.5 MeV/u) lose nothing: the block's factor and the points' intensities
// stay, and their Gaussians' parts below zero energy are laid over the part above, mirrored at
// zero. The momentum distribution's mean is that of the folded Gaussian (within 2 %), not that
// of the Gaussian cut at zero, 6.6 % higher.
TEST_F(BlockMomentum, LeavingIonsLoseNothingBelowZeroEnergy) {
  const double mu = 0.2;
  const double sigma = 0.5;  // [MeV/u]
  distrFour& set = FillFragmentSet(nucleus_, [=](int j, int n) {
    return SetPoint{mu - 0.01 + 0.02 * j / n, sigma, sigma, 1.0};
  });
  const distrFour before(set);
  layer_->SetUnstoppedFactor(0.7);
  BuildBlockMomentumDistribution(layer_, nucleus_, kLeavingMomentum);
  EXPECT_TRUE(TransportAlive);
  EXPECT_EQ(layer_->GetUnstoppedFactor(), 0.7);
  for (int j = 0; j <= set.GetLastIndex(); ++j)
    ASSERT_EQ(set.Component(kFourIntensity).GetValue(j), before.Component(kFourIntensity).GetValue(j)) << j;
  const distribution& p = *layer_->GetExitMomentum();
  EXPECT_GE(p.GetXLow(), 0.0);
  double folded = 0, cut = 0, all = 0, above = 0;
  for (double x = mu - 4 * sigma; x <= mu + 4 * sigma; x += sigma / 1000) {
    const double w = std::exp(-(x - mu) * (x - mu) / (2 * sigma * sigma));
    const double momentum = MomentumFromEnergy(nucleus_, std::fabs(x), 0);
    folded += w * momentum;
    all += w;
    if (x > 0) {
      cut += w * momentum;
      above += w;
    }
  }
  folded /= all;
  cut /= above;
  ASSERT_GT(cut, 1.05 * folded);
  EXPECT_NEAR(p.GetMean() / folded, 1.0, 0.02) << "cut at zero: " << cut / folded;
}

TEST_F(BlockMomentum, SpectrumBelowZeroStopsTheFragment) {
  FillFragmentSet(nucleus_, [](int j, int n) { return SetPoint{-5.0 + 2.0 * j / n, 0.1, 0.1, 1.0}; });
  BuildBlockMomentumDistribution(layer_, nucleus_, kExitMomentum);
  EXPECT_FALSE(TransportAlive);
  EXPECT_EQ(layer_->GetUnstoppedFactor(), 0.0);
}

TEST_F(BlockMomentum, ClearsTheDistributionWhenTheFragmentIsGone) {
  FillGaussianSpectrum(nucleus_, 100.0, 1.0, 0.5);
  BuildBlockMomentumDistribution(layer_, nucleus_, kEntranceMomentum);
  ASSERT_GT(layer_->GetEntranceMomentum()->GetMaxValue(), 0.0);
  TransportAlive = false;
  BuildBlockMomentumDistribution(layer_, nucleus_, kEntranceMomentum);
  EXPECT_EQ(layer_->GetEntranceMomentum()->GetMaxValue(), 0.0);
}

// --- RemapAbscissae ---

class Remap : public testing::Test {
 protected:
  static constexpr int kN = 20;
  // Intensity peaked at point 12 over abscissae 0..20.
  Remap() : intensity_(0.0, kN, kN) {
    for (int j = 0; j <= kN; ++j) {
      intensity_.SetX(j, j);
      intensity_.SetBinValue(j, std::exp(-(j - 12.0) * (j - 12.0) / 18.0));
    }
  }
  distribution2 intensity_;
  std::vector<double> out_ = std::vector<double>(kN + 1);
};

TEST_F(Remap, MonotonicValuesComeBackUnchanged) {
  struct Row {
    const char* name;
    double slope;
    int direction;
  };
  for (const Row& row : {Row{"rising", 2.0, 1}, Row{"falling", -0.5, -1}}) {
    std::vector<double> in(kN + 1);
    for (int j = 0; j <= kN; ++j) in[j] = 10 + row.slope * j + 0.01 * j * j * (row.slope > 0);
    EXPECT_EQ(RemapAbscissae(intensity_, in.data(), out_.data(), false), row.direction) << row.name;
    EXPECT_EQ(out_, in) << row.name;
  }
}

TEST_F(Remap, NearlyConstantLineGetsTheSmallestRelativeSlope) {
  // 100 + 1e-4 x: relative slope 1e-6, raised to exactly 1e-4 of the intercept.
  std::vector<double> in(kN + 1);
  for (int j = 0; j <= kN; ++j) in[j] = 100 + 1e-4 * j;
  RemapAbscissae(intensity_, in.data(), out_.data(), true);
  for (int j = 1; j <= kN; ++j) EXPECT_NEAR(out_[j] - out_[j - 1], 0.01, 1e-9) << j;
  EXPECT_DOUBLE_EQ(out_[12], in[12]);  // the point of largest intensity keeps its value
}

TEST_F(Remap, ValuesThatTurnBackBecomeMonotonic) {
  // A parabola turning at point 6, below the intensity's maximum at 12.
  std::vector<double> in(kN + 1);
  for (int j = 0; j <= kN; ++j) in[j] = (j - 6.0) * (j - 6.0);
  EXPECT_EQ(RemapAbscissae(intensity_, in.data(), out_.data(), false), 0);
  EXPECT_NE(distribution2::DirectionOfX(out_.data(), kN + 1), 0);
  EXPECT_NEAR(out_[12], in[12], 1e-9);
}

}  // namespace
