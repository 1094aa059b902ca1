// The plot of angular straggling and Rutherford scattering in a compound: curves per element,
// the shares, the failures that open no window, the warnings after the plot.

#include "plot/matter/RutherfordStraggling.h"

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/RutherfordDistribution.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/RutherfordCurves.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// CH2 with gold: three elements.
Compound ThreeElements(double thickness) {
  Compound layer(6, thickness, kMgCm2AlongBeam);
  layer.SetIngredientUsed(1, true, true);
  layer.SetIngredientZ(1, 1, true);
  layer.SetIngredientAtoms(1, 2, true);
  layer.SetIngredientUsed(2, true, true);
  layer.SetIngredientZ(2, 79, true);
  layer.SetIngredientAtoms(2, 1, true);
  return layer;
}

class RutherfordStragglingTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    CreateRangeTableStore();
    GlobalProjectile = Cproj(18, 22, 18, 20, 1, 0);  // 40Ar at 20 MeV/u
    SetLineTargetLookup([this] { return &target_; });
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    SetLineTargetLookup({});
    ReleaseRangeTableStore();
    EvaluatedMasses::TearDown();
  }
  Compound target_ = ThreeElements(10);
};

}  // namespace

TEST_F(RutherfordStragglingTest, ThreeElementsGiveAProbabilityCurveForEachScatteringElementAndThreeEnergyCurves) {
  win::ScriptedMessageBox messages;
  TGraph* window = PlotRutherfordStraggling(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->paneCount, 4);
  // The Rutherford probability of hydrogen is 0 at every angle of the curves: its curve, which
  // the logarithmic axes cannot show, is left out, and the panes say so.
  for (int p = 0; p < 3; ++p) {
    const TMyPlot& pane = *window->panes[static_cast<std::size_t>(p)];
    ASSERT_EQ(pane.curves.size(), 4u) << p;
    EXPECT_EQ(pane.curves[3].name, "Final total");
    EXPECT_NE(pane.subtitle.find(": no Rutherford scattering in H"), std::string::npos) << pane.subtitle;
  }
  EXPECT_EQ(window->panes[0]->curves[1].name, "scattering in Au");
  EXPECT_EQ(window->panes[3]->curves.size(), 3u);
  EXPECT_EQ(window->panes[3]->subtitle, "Energy after Scattering");
  EXPECT_TRUE(window->GetWidget()->isMaximized());
  EXPECT_FALSE(window->busy) << "the gauge went with the calculation";

  const RuthDistr scattering(GlobalProjectile, 20, target_, 10, 90, 2);
  std::vector<int> progress;
  const RutherfordPlot plot =
      BuildRutherfordPlot(scattering, [&progress](int percent) { progress.push_back(percent); });
  EXPECT_EQ(progress, (std::vector<int>{50, 100})) << "the probability curves, then the energy curves";
  const double Is = scattering.GetGaussianArea(), Ir = scattering.GetTailTotal();
  EXPECT_NEAR(plot.rutherfordShare, Ir / (Is + Ir), 1e-12);
  EXPECT_NEAR(plot.stragglingShare + plot.rutherfordShare, 1, 1e-12);
  EXPECT_EQ(*window->GetHeaderText(2), plot.header[1]);
  EXPECT_NE(plot.header[0].find("   [2] Au : "), std::string::npos);
  // Warnings only for a share of 0 or above one half.
  const bool ordinary = plot.rutherfordShare > 0 && plot.rutherfordShare <= 0.5;
  EXPECT_EQ(messages.Messages().empty(), ordinary);
}

// 48Ca at 140 MeV/u through 1800 mg/cm2 of beryllium: the grazing angles leave no Rutherford
// scattering. The energy pane says so instead of showing one point at 0 deg, the probability
// panes instead of naming a curve of 0 that their log axes cannot show, and the zoomed pane's log
// axis stays above 0 where the straggling core has fallen to 0.
TEST_F(RutherfordStragglingTest, WithoutRutherfordScatteringTheEnergyPaneSaysWhyItIsEmpty) {
  GlobalProjectile = Cproj(20, 28, 20, 140, 1, 0);
  target_ = Compound(4, 1800, kMgCm2AlongBeam);
  win::ScriptedMessageBox messages;
  TGraph* window = PlotRutherfordStraggling(nullptr);
  ASSERT_NE(window, nullptr);
  const TMyPlot& energy = *window->panes[3];
  EXPECT_TRUE(energy.curves.empty());
  EXPECT_EQ(energy.subtitle, "Energy after Scattering: no Rutherford scattering");
  const TMyPlot& probabilities = *window->panes[0];
  ASSERT_EQ(probabilities.curves.size(), 2u);
  EXPECT_EQ(probabilities.curves[0].name, "Angular Straggling in Compound");
  EXPECT_EQ(probabilities.subtitle, "P: log-log: no Rutherford scattering in Be");
  const TMyPlot& zoom = *window->panes[2];
  EXPECT_GT(zoom.yMin, 0.0);
  EXPECT_LT(zoom.yMin, zoom.yMax);
}

TEST_F(RutherfordStragglingTest, AZeroThicknessTargetOpensNoWindow) {
  target_ = ThreeElements(0);
  win::ScriptedMessageBox messages;
  EXPECT_EQ(PlotRutherfordStraggling(nullptr), nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Zero thickness target!");
  EXPECT_EQ(messages.Messages()[0].caption, "Check settings!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST(RutherfordStatusTexts, FailuresThatEndTheCommand) {
  EXPECT_EQ(RutherfordStatusText(kRuthIonStops), "The target is too thick!");
  EXPECT_EQ(RutherfordStatusText(kRuthNoTail), "");
}
