// The fission-fragment property curves of a 238U model handed to a plot window.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "models/FissionCS.h"
#include "platform/owl/Gauge.h"
#include "plot/chains/FissionFragmentProperties.h"
#include "plot/crosssections/FissionFragmentPlot.h"
#include "plot/crosssections/PlotCrossSections.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "models/AbrasionAblation.h"
#include "physics/NuclideAxes.h"
#include "plot/chains/PlotChoice.h"
#include "settings/MechanismOptions.h"
#include "tests/models/CascadeTestSupport.h"
#include "tests/models/fission/FissionTestSupport.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

class FissionFragmentWindowTest : public FissionTest {
 protected:
  void SetUp() override {
    FissionTest::SetUp();
    const Celement uranium(92, 146);
    model_ = std::make_unique<FissionCS>(&uranium, 3);
    model_->SetPostScissionEvaporation(false);
    model_->SetCrossSection(1000, false);
    model_->SetExcitationEnergy(14, true);
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    model_.reset();
    FissionTest::TearDown();
  }
  TMyPlot& Open(int type, int axis, int lower, int upper, bool map, int item) {
    ChainPlotRequest request;
    request.plotType = type;
    request.axis = axis;
    request.lower = lower;
    request.upper = upper;
    request.cellMap = map;
    FissionCS* model = model_.get();
    request.populated = [model](int Z, int N) { return model->FissionYield(Z, N, false) > 0 ? 1 : 0; };
    FragmentPointSetup setup;
    setup.item = item;
    setup.bothFragments = false;
    setup.projectileZ = 92;
    setup.projectileA = 238;
    setup.beamEnergy = 500;
    plot_ = BuildFissionFragmentPlot(request, {{model, 14}}, setup);
    request.unit = FragmentItemOf(item).unit;
    TGraph& window = OpenPlotWindow(ChainPlotKind(request), {});
    ShowFissionFragmentPlot(window, plot_, request, item, {"line 0", "line 1", "line 2"}, 46, 72);
    return *window.panes[0];
  }
  std::unique_ptr<FissionCS> model_;
  ChainPlot plot_;
};

TEST_F(FissionFragmentWindowTest, KineticEnergyOfTinIsotopesIsOneLinearCurveInMeV) {
  const TMyPlot& pane = Open(kPlotIsotopes, kAxisN, 50, 50, false, kItemKineticEnergy);
  ASSERT_EQ(pane.curves.size(), 1u);
  EXPECT_EQ(pane.curves[0].name, "Z=50");
  EXPECT_FALSE(pane.yLog);
  EXPECT_EQ(pane.yTitle, "TKE (MeV)");
}

// Without the post-scission evaporation no tin fragment emits a neutron: the chain has no value
// above 0 and draws no curve; the pane says so over the chain's nuclei (N 71 to one past the
// last), not over an axis from 1000 down to -1000.
TEST_F(FissionFragmentWindowTest, ChainsSpanTheirNucleiByFourTenthsOnBothSides) {
  const TMyPlot& pane = Open(kPlotIsotopes, kAxisN, 50, 50, false, kItemNeutronsToFinal);
  const auto [first, last] = ChainCurveSpan(plot_);
  EXPECT_DOUBLE_EQ(pane.xMin, first - 0.4);
  EXPECT_DOUBLE_EQ(pane.xMax, last + 0.4);
  EXPECT_LT(first, last);
  EXPECT_EQ(pane.subtitle, kNoNucleusHasAValue);
}

TEST_F(FissionFragmentWindowTest, AMapOfEmissionFromExcitedFragmentsSaysExcitedOnBothAxes) {
  const TMyPlot& pane = Open(kPlotIsotopes, kAxisN, 30, 60, true, kItemChargeFromExcited);
  EXPECT_GT(pane.cells.size(), 100u);
  EXPECT_EQ(pane.xTitle, "Protons (Z)   -- excited --");
  EXPECT_EQ(pane.yTitle, "Neutrons (N)   -- excited --");
  // Emitted charges vary by a few times, not by decades: linear colours, cells of one size.
  EXPECT_FALSE(pane.logColourScale);
  EXPECT_FALSE(pane.sizedCells);
}

// The chain averages are linear, within 0.1 of their values (not below 0), over the chain
// values: their x title is the quantity held constant, whatever axis the chains ran along.
TEST_F(FissionFragmentWindowTest, ChainAveragesRunOverTheChainValuesOnALinearScale) {
  const TMyPlot& pane = Open(kPlotSumOverZ, kAxisN, 36, 44, false, kItemExcitation);
  ASSERT_EQ(pane.curves.size(), 1u);
  EXPECT_EQ(pane.curves[0].name, "<TXE>");
  EXPECT_FALSE(pane.yLog);
  ASSERT_FALSE(plot_.sumValues.Empty());
  EXPECT_DOUBLE_EQ(pane.yMin, std::max(plot_.sumValues.smallest - 0.1, 0.0));
  EXPECT_DOUBLE_EQ(pane.yMax, (plot_.sumValues.largest + 0.1) * 1.05);  // with the curves' margin
  EXPECT_EQ(pane.xTitle, "Protons (Z)");
  EXPECT_EQ(pane.yTitle, "<TXE> (MeV)");
}

// The command sets the lowest Z that the cascades' question offers to 130 and leaves it so.
class FissionFragmentCommandTest : public PrefragmentTest {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetCSPlotMemory();
    MechanismOptions = {};
    AbrasionRange = {};
    PrefragmentTest::TearDown();
  }
};

TEST_F(FissionFragmentCommandTest, TheCommandLeavesTheLastZValueAsItSetIt) {
  MechanismOptions.reaction = kMechanismFusionFission;
  ResetCSPlotMemory();
  CSPlotMemory.plotType = kPlotIsotopes;
  CSPlotMemory.axis = kAxisN;
  CSPlotMemory.lower = CSPlotMemory.upper = 20;
  AbrasionRange.LastZValue = 17;
  ConfirmNextModal();
  PlotFissionFragmentProperties(nullptr);
  EXPECT_EQ(AbrasionRange.LastZValue, 130);
}

// The window stands on the screen under the item's title before the chains are computed, and
// its own gauge moves with the chains: at the third of three chains it stood at two thirds.
TEST_F(FissionFragmentCommandTest, TheWindowShowsItsGaugeWhileTheChainsAreComputed) {
  MechanismOptions.reaction = kMechanismFusionFission;
  ResetCSPlotMemory();
  CSPlotMemory.plotType = kPlotIsotopes;
  CSPlotMemory.axis = kAxisN;
  CSPlotMemory.lower = 20;
  CSPlotMemory.upper = 22;
  ConfirmNextModal();
  TGraph* window = PlotFissionFragmentProperties(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleCopy, FragmentItemOf(FissionFragmentPlotMemory.item).title);
  ASSERT_NE(window->gauge, nullptr);
  EXPECT_EQ(window->gauge->GetValue(), 100 * 2 / 3) << "the gauge ran over the chains";
  EXPECT_FALSE(window->busy);
  SavePicturesOfOpenWindows();
}

}  // namespace
