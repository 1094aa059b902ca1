// 1D-Plot > "Range distributions" of the main window on the shipped example.

#include <gtest/gtest.h>

#include <QDialog>
#include <string>

#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Kinematics.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "plot/dialogs/MaterialChoiceDlgs.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kCmRangeDistributions = 18888;

using RangePlotOfTheExample = ExampleDocumentApp;

// 42S calculated on the example, then its wedge sloped at 3 mrad (no editor: the result stays)
// and made as thick as the range of 42S arriving there, so that about half of them stop. The
// plot of the wedge, chosen in its materials dialog, labels 42S with the share the wedge stops
// in the transport (1 minus its unstopped factor, as the transmission statistics show it), and
// its depth axis reaches the deepest ions, which stop beyond the thickness on the beam axis
// where the slope is thicker. Taken against the thickness on the axis, the label said 49.7 %
// where the wedge stopped 51.0 %, and at 10 range-straggling widths less 37.4 % where it stopped
// 22.1 %.
TEST_F(RangePlotOfTheExample, LabelIsTheShareTheSlopedWedgeStops) {
  const Ccalc* fragment = CalculateSettingFragment();
  ASSERT_NE(fragment, nullptr);
  BLOCK_Wedge* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b != nullptr && wedge == nullptr; b = b->GetNext())
    wedge = dynamic_cast<BLOCK_Wedge*>(b);
  ASSERT_NE(wedge, nullptr);
  const double E = EnergyFromMomentum(*fragment, PrevActiveBlock(wedge)->GetExitMomentum()->GetMean(), 0);
  const double range = RangeFromEnergy(*fragment, E, wedge->GetMaterial());  // [mg/cm2]
  const double straggling = RangeStraggling(*fragment, E, wedge->GetMaterial());
  wedge->SetShapeKind(kWedgeSlope);
  wedge->SetSlopeAngle(3.0);
  const ScopedValue<int> remembered(TInputNumberDlg::rememberedIndex, 0);  // the wedge, the first
  for (const double widths : {0.0, -10.0}) {
    SCOPED_TRACE(widths);
    wedge->SetThicknessInUnit(range + widths * straggling, kMgCm2AlongBeam);
    std::string title;
    OnNextModal([&title](QDialog& dialog) {
      title = dialog.windowTitle().toStdString();
      dialog.accept();
    });
    SendMainWindowCommand(kCmRangeDistributions);
    EXPECT_EQ(title, "Materials");
    TGraph* graph = NewestPlotWindow();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->panes.size(), 1u);
    const TMyPlot& pane = *graph->panes[0];
    ASSERT_EQ(pane.curves.size(), 1u);
    const double stopped = 1 - wedge->GetUnstoppedFactor();
    ASSERT_GT(stopped, 0.1);
    EXPECT_EQ(pane.curves[0].name, FormatText("%s: %.1f%%", fragment->GetName(10).c_str(), 100 * stopped));
    EXPECT_GE(pane.xMax, 0.9999 * pane.curves[0].curve->GetXHigh()) << "the deepest ions are in the pane";
    if (widths == 0) {
      EXPECT_GT(pane.xMax, wedge->GetBeamPathThickness());
    }
    CloseOpenPlotWindows();
  }
  EXPECT_TRUE(box_->Messages().empty()) << box_->Messages()[0].text;
}

}  // namespace
