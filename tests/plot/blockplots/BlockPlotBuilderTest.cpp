// The block-distribution plots as data on the short line with a degrader, a dipole and a
// detector: the choice of block and kind by menu id, the panes, the rates behind the curves,
// the yield gate, the fragments of secondary reactions, the marks.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "distributions/distribution.h"
#include "numerics/ScopedValue.h"
#include "plot/blockplots/BlockPlotBuilder.h"
#include "settings/IdentPlotSettings.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/Rates.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"

namespace {

class BlockPlotBuilderTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    degrader_ = Material(50.0);
    dipole_ = Dipole();
    detector_ = Material(200.0);
    Finish();
    ResetIdentPlotSettings();
  }
  void TearDown() override {
    ResetIdentPlotSettings();
    ShortLine::TearDown();
  }

  // Records of three nuclei stored with their transmissions.
  void StoreRecords() {
    for (const auto& [Z, N, sigma] : {std::tuple{16, 18, 2.0}, {17, 19, 1.0}, {15, 17, 0.5}}) {
      Ccalc record = Nucleus(Z, N, sigma);
      ASSERT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
      CalcList.Append(record);
    }
  }

  // Area of curve i of the pane as the window draws it (curve times its peak).
  static double Area(const BlockPlotPane& pane, int i) {
    const auto index = static_cast<std::size_t>(i);
    return pane.curves[index]->Integral() * pane.peaks[index];
  }

  BLOCK_M* degrader_ = nullptr;
  BLOCK_D* dipole_ = nullptr;
  BLOCK_M* detector_ = nullptr;
};

TEST_F(BlockPlotBuilderTest, MenuIdsChooseBlockAndKind) {
  struct Case {
    const char* what;
    int k, n;
    BLOCK* block;
    int kind;
    std::size_t panes;
  };
  const Case cases[] = {
      {"angle of the target plots the stripper", 1, 0, BlockLine.stripper, kPlotAngle, 4},
      {"X space of the target", 2, 0, BlockLine.target, kPlotMatterXSpace, 2},
      {"Y space of the stripper", 3, 1, BlockLine.stripper, kPlotMatterYSpace, 2},
      {"momentum of the target plots the stripper", 4, 0, BlockLine.stripper, kPlotMomentum, 2},
      {"charge states of the target plot the stripper", 8, 0, BlockLine.stripper, kPlotChargeStates, 1},
      {"energy of a degrader", 5, 2, degrader_, kPlotMatterEnergy, 3},
      {"X space of a dipole", 2, 3, dipole_, kPlotXSpace, 3},
      {"block selection of a dipole", 0, 3, dipole_, kPlotBlockSelection, 6},
      {"Brho selection", 11, 3, dipole_, kPlotBrhoSelection, 1},
  };
  for (const Case& c : cases) {
    const auto choice = ChooseBlockPlot(BlockPlotId(c.k, c.n));
    ASSERT_TRUE(choice) << c.what;
    EXPECT_EQ(choice->block, c.block) << c.what;
    EXPECT_EQ(choice->kind, c.kind) << c.what;
    EXPECT_EQ(GetKindSpec(c.kind).panes.size(), c.panes) << c.what;
  }
  EXPECT_EQ(BlockPlotId(1, 0), 36801);
  EXPECT_FALSE(ChooseBlockPlot(BlockPlotId(2, 5))) << "beyond the end of the line";
}

TEST_F(BlockPlotBuilderTest, GasFilledBlockGivesTheThreePaneMomentumView) {
  BLOCK* gas = GasFilled(2.0);
  Finish();
  const auto choice = ChooseBlockPlot(BlockPlotId(4, 5));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->block, gas);
  EXPECT_EQ(choice->kind, kPlotMatterMomentum);
}

TEST_F(BlockPlotBuilderTest, ThreePanesWithoutSlitsHideTheMiddleOne) {
  for (int plane = 0; plane < 2; ++plane) dipole_->GetComponent(plane).slit.SetUse(false);
  StoreRecords();
  const BlockDistributionPlot plot = BuildBlockDistributionPlot({dipole_, kPlotXSpace}, 3);
  ASSERT_EQ(plot.panes.size(), 3u);
  EXPECT_TRUE(plot.panes[0].shown);
  EXPECT_FALSE(plot.panes[1].shown);
  EXPECT_EQ(plot.panes[0].rect.right - plot.panes[0].rect.left, 500);
  EXPECT_EQ(plot.panes[0].rect.bottom, 0);
  EXPECT_EQ(plot.panes[2].rect.left, 500);
  EXPECT_EQ(plot.title, dipole_->GetName() + " => Xspace");
  EXPECT_EQ(plot.panes[1].subtitle, "output before slits");
  EXPECT_EQ(plot.panes[0].yTitle, "Yield (pps/mm)");
}

TEST_F(BlockPlotBuilderTest, CurvesCarryTheRatesAtTheBlockTimesTheirFactors) {
  StoreRecords();
  const BlockDistributionPlot plot = BuildBlockDistributionPlot({degrader_, kPlotMatterMomentum}, 3);
  EXPECT_EQ(plot.gate, nullptr);
  for (int i = 0; i < 3; ++i) {
    const Ccalc& record = *CalcList.At(i);
    const double rate = RateUpToBlock(degrader_, i, false);
    const int c = degrader_->GetFirstColumn();
    EXPECT_NEAR(Area(plot.panes[0], i), rate, 1e-6 * rate) << "input: factor 1";
    EXPECT_NEAR(Area(plot.panes[2], i), rate * record.GetResult(c), 1e-6 * rate) << "output: transmission";
  }
  EXPECT_GE(plot.panes[0].xLow, 0.0) << "momentum ranges start at 0 at the lowest";
}

TEST_F(BlockPlotBuilderTest, YieldGateBehindTheBlockGivesEveryCurveTheRateAtTheGate) {
  StoreRecords();
  IdentPlotSettings.useCondition = 1;
  IdentPlotSettings.conditionBlock = "A2";  // degrader 0, dipole 1, detector 2
  const BlockDistributionPlot plot = BuildBlockDistributionPlot({dipole_, kPlotXSpace}, 3);
  ASSERT_EQ(plot.gate, detector_);
  EXPECT_EQ(YieldGateBlock, detector_);
  for (int i = 0; i < 3; ++i) {
    const double rate = RateUpToBlock(detector_, i, false);
    for (const BlockPlotPane& pane : plot.panes) EXPECT_NEAR(Area(pane, i), rate, 1e-6 * rate) << pane.subtitle;
  }
}

TEST_F(BlockPlotBuilderTest, SecondaryFragmentHasNoCurveBeforeItsProductionTarget) {
  degrader_->SetProductionTarget(true);
  Finish();
  StoreRecords();
  CalcList.At(1)->SetReactionMechanism(9);
  const BlockDistributionPlot plot = BuildBlockDistributionPlot({BlockLine.stripper, kPlotMomentum}, 3);
  for (const BlockPlotPane& pane : plot.panes) {
    EXPECT_EQ(pane.peaks[1], kNoCurve);
    EXPECT_NE(pane.peaks[0], kNoCurve);
  }
}

TEST_F(BlockPlotBuilderTest, SlitAndBrhoWindowMarks) {
  StoreRecords();
  s_slit_one& slit = dipole_->GetComponentX().slit;
  slit.SetUse(true);
  slit.SetInterval(-10, 30, false, 0);
  const BlockDistributionPlot space = BuildBlockDistributionPlot({dipole_, kPlotXSpace}, 3);
  EXPECT_DOUBLE_EQ(space.panes[1].markCentre, 10);
  EXPECT_DOUBLE_EQ(space.panes[1].markHalfWidth, 20);
  EXPECT_LE(space.panes[1].xLow, -12);
  EXPECT_GE(space.panes[1].xHigh, 36);

  dipole_->SetDispersion(0, true, 10.0);  // mm per %
  const BlockDistributionPlot selection = BuildBlockDistributionPlot({dipole_, kPlotBlockSelection}, 3);
  const double perMillimetre = dipole_->BrhoPerDispersion(0, true);
  const double halfWidth = std::fabs(perMillimetre * 20);
  ASSERT_LT(halfWidth, 5.0);
  EXPECT_NEAR(selection.panes[4].markCentre, dipole_->GetBrho() + perMillimetre * 10, 1e-9);
  EXPECT_NEAR(selection.panes[4].markHalfWidth, halfWidth, 1e-9);

  dipole_->SetDispersion(0, true, 0.01);  // a window wider than 5 Tm
  const BlockDistributionPlot wide = BuildBlockDistributionPlot({dipole_, kPlotBlockSelection}, 3);
  EXPECT_EQ(wide.panes[4].markHalfWidth, 0.0);
}

}  // namespace

namespace {

TEST_F(BlockPlotBuilderTest, DebugViewsShowTheSnapshotAgainstTheChosenAbscissa) {
  StoreRecords();
  YieldGateBlock = detector_;
  constexpr int kXAbscissa = 2;
  const BlockDistributionPlot plot = BuildDebugDistributionPlot({dipole_, kPlotDebug}, kXAbscissa, 3);
  EXPECT_EQ(YieldGateBlock, nullptr) << "debug views have no yield gate";
  EXPECT_EQ(plot.title, dipole_->GetName() + " => Debug");
  ASSERT_EQ(plot.panes.size(), 6u);
  EXPECT_EQ(plot.panes[2].subtitle, "intensity") << "the abscissa's own pane";
  EXPECT_EQ(plot.panes[2].yTitle, "Yield (a.u.)");
  EXPECT_EQ(plot.panes[0].subtitle, "momentum");
  EXPECT_EQ(plot.panes[0].yTitle, "P (MeV/c)");
  for (const BlockPlotPane& pane : plot.panes) EXPECT_EQ(pane.xTitle, "X (mm)");
  for (int i = 0; i < 3; ++i) {
    const distribution& intensity = *plot.panes[2].curves[static_cast<std::size_t>(i)];
    EXPECT_GT(intensity.GetMaxValue(), 0.0) << "the transport reached the block, record " << i;
    const BlockPlotPane& momentum = plot.panes[0];
    EXPECT_GT(momentum.curves[static_cast<std::size_t>(i)]->GetMaxValue(), 0.0) << "momenta are positive";
  }
  for (const BlockPlotPane& pane : plot.panes) {
    for (const auto& curve : pane.curves) {
      EXPECT_LT(pane.xLow, curve->GetXLow()) << pane.subtitle << ": 5 % to spare";
      EXPECT_GT(pane.xHigh, curve->GetXHigh()) << pane.subtitle;
      EXPECT_LE(pane.yLow, curve->GetMinValue()) << pane.subtitle;
      EXPECT_GE(pane.yHigh, curve->GetMaxValue()) << pane.subtitle;
    }
  }
  EXPECT_NE(DebugHeaderText().find("sig(X)="), std::string::npos);
}

TEST_F(BlockPlotBuilderTest, DeltaDebugViewAndSecondaryFragments) {
  degrader_->SetProductionTarget(true);
  Finish();
  StoreRecords();
  CalcList.At(1)->SetReactionMechanism(9);
  const BlockDistributionPlot plot = BuildDebugDistributionPlot({BlockLine.stripper, kPlotDebugDelta}, 0, 3);
  ASSERT_EQ(plot.panes.size(), 6u);
  const char* titles[] = {"-dP (MeV/c)", "+dP (MeV/c)", "-dX (mm)", "+dX (mm)", "-dY (mm)", "+dY (mm)"};
  for (std::size_t j = 0; j < 6; ++j) {
    EXPECT_EQ(plot.panes[j].yTitle, titles[j]);
    EXPECT_EQ(plot.panes[j].xTitle, "P (MeV/c)");
    EXPECT_EQ(plot.panes[j].peaks[1], kNoCurve) << "made behind the stripper";
    EXPECT_NE(plot.panes[j].peaks[0], kNoCurve);
  }
}

// A two-body product (48K from 48Ca on 9Be) next to a fragment of projectile fragmentation,
// which has no reaction kinematics.
TEST_F(BlockPlotBuilderTest, FissionDebugViewShowsTheEnergyCompositionOfTheKinematics) {
  {
    const ScopedValue<int> twoBody(MechanismOptions.reaction, 7);
    Ccalc product = Nucleus(19, 29, 1.0);
    ASSERT_GT(TransportNucleus(product, nullptr, nullptr, true, false), 0.0);
    CalcList.Append(product);
  }
  Ccalc fragment = Nucleus(16, 18, 2.0);
  ASSERT_GT(TransportNucleus(fragment, nullptr, nullptr, true, false), 0.0);
  CalcList.Append(fragment);

  const BlockDistributionPlot plot = BuildFissionDebugPlot({dipole_, kPlotDebugFission}, 2);
  EXPECT_EQ(plot.title, dipole_->GetName() + " => DebugFission");
  ASSERT_EQ(plot.panes.size(), 6u);
  const char* subtitles[] = {"DF-energy", "MK-real", "MK-base", "MK-acquired", "AdisX", "AdisY"};
  for (std::size_t j = 0; j < 6; ++j) {
    EXPECT_EQ(plot.panes[j].subtitle, subtitles[j]);
    EXPECT_EQ(plot.panes[j].xTitle, j < 4 ? "Energy (MeV/u)" : "Angle (mrad)");
    EXPECT_EQ(plot.panes[j].yTitle, " ");
    EXPECT_NE(plot.panes[j].peaks[0], kNoCurve) << subtitles[j] << ": the two-body product has every curve";
    EXPECT_EQ(plot.panes[j].peaks[1] == kNoCurve, j > 0) << subtitles[j] << ": the fragment only its snapshot";
  }
  // The product's energy distribution is its base folded with the spread acquired in the
  // target: the variances add.
  const auto sigma = [&](std::size_t pane) { return plot.panes[pane].curves[0]->GetSigma(); };
  EXPECT_GT(sigma(3), 0.0);
  EXPECT_NEAR(sigma(1) * sigma(1) - sigma(2) * sigma(2), sigma(3) * sigma(3), 0.2 * sigma(3) * sigma(3));
  EXPECT_NEAR(plot.panes[3].curves[0]->GetMean(), 0.0, 0.05 * sigma(3)) << "the acquired spread is centred";
  EXPECT_NEAR(Area(plot.panes[1], 0), RateUpToBlock(dipole_, 0, false), 1e-6 * RateUpToBlock(dipole_, 0, false));
  for (std::size_t j = 1; j < 3; ++j) {
    EXPECT_EQ(plot.panes[j].xLow, plot.panes[0].xLow) << "panes 0 to 2 share their energy scale";
    EXPECT_EQ(plot.panes[j].xHigh, plot.panes[0].xHigh);
  }
}

}  // namespace
