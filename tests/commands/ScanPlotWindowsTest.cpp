// The windows of the scans with several panes: each pane has its own part of the window, so that
// no axis, axis title or curve of one pane is drawn over another's; the optimum-target windows,
// on the screen before the scan.

#include "commands/ScanPlotWindows.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/core/BrhoScan.h"
#include "commands/core/GasPressureScan.h"
#include "commands/core/OptimumTargetScan.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/TopLevelWindows.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/pane/CurveStyles.h"
#include "plot/pane/WindowSpace.h"
#include "plot/window/PlotWindow.h"
#include "tests/platform/owl/RecordingDevice.h"

namespace {

constexpr int kPoints = 11;

ScanCurve Curve(const char* name, const char* legend, double value) {
  ScanCurve c{name, legend, distribution(1.0, 100.0, kPoints - 1), 1.0};
  for (int i = 0; i < kPoints; ++i) c.values.SetValue(i, value * (1.0 + 0.01 * i));
  return c;
}

// Frames are stored with top = 1000 above bottom = 0.
bool Overlap(const TRect& a, const TRect& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
}

void ExpectPanesApart(const TGraph& window) {
  for (std::size_t i = 0; i < window.panes.size(); ++i) {
    for (std::size_t j = i + 1; j < window.panes.size(); ++j) {
      EXPECT_FALSE(Overlap(window.panes[i]->frameRect, window.panes[j]->frameRect))
          << window.GetCaption() << ": panes " << i << " and " << j;
    }
  }
}

std::vector<std::string> CurveNames(const TMyPlot& pane) {
  std::vector<std::string> names;
  for (const PaneCurve& c : pane.curves) names.push_back(c.name);
  return names;
}

class ScanPlotWindowsTest : public testing::Test {
 protected:
  void TearDown() override { CloseOpenPlotWindows(); }
};

TEST_F(ScanPlotWindowsTest, OptimumTargetTransmissionRigidityAndEnergyHaveAPaneEach) {
  OptimumTargetScan scan;
  scan.points = kPoints;
  scan.rangeEnd = 100.0;
  scan.optimum = 40.0;
  for (std::size_t k = 0; k < scan.rates.size(); ++k) scan.rates[k] = Curve("Reglage", "42S", 1e3);
  scan.transmission = {Curve("XAngle", "X-Angular", 60), Curve("YAngle", "Y-Angular", 70),
                       Curve("XSpace", "X-Space", 80),   Curve("YSpace", "Y-Space", 90),
                       Curve("Dead", "'Dead' target", 95), Curve("React", "Reactions", 85)};
  scan.rigidity = {Curve("Brho1", "First Brho", 1.0), Curve("Brho2", "Last Brho", 0.9)};
  scan.energy = {Curve("Energy", "Energy after stripper", 1.0), Curve("dE", "d_energy", 0.1)};
  scan.header = {"summary 1", "summary 2", "optimum"};

  ShowOptimumTargetScan(OpenOptimumTargetWindows(scan), scan);
  TGraph* window = FindPlotWindow("Transmission for optimal target plot");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->panes.size(), 3u);
  ExpectPanesApart(*window);
  const TMyPlot& percent = *window->panes[0];
  EXPECT_EQ(percent.yTitle, "%");
  EXPECT_EQ(CurveNames(percent), (std::vector<std::string>{"X-Angular", "Y-Angular", "X-Space", "Y-Space",
                                                           "'Dead' target", "Reactions"}));
  EXPECT_EQ(window->panes[1]->yTitle, "Brho, Tm");
  EXPECT_EQ(CurveNames(*window->panes[1]), (std::vector<std::string>{"First Brho", "Last Brho"}));
  EXPECT_EQ(window->panes[2]->yTitle, "Energy after stripper, MeV/u");
  EXPECT_EQ(CurveNames(*window->panes[2]), (std::vector<std::string>{"Energy after stripper", "d_energy"}));
  // The transmissions take the upper half across the window.
  EXPECT_EQ(percent.frameRect, TRect(0, 1000, 1000, 500));
}

// The windows stand on the screen, titled, before the scan runs; the rate window in a batch run
// in the upper-left corner at half the screen's width and height. The finished scan goes into
// those the user has not closed meanwhile.
TEST_F(ScanPlotWindowsTest, OptimumTargetWindowsOpenBeforeTheScanAndTakeItsCurvesAfter) {
  OptimumTargetScan scan;
  scan.rangeEnd = 100.0;
  scan.title = "Optimal target plot";
  for (std::size_t k = 0; k < scan.rates.size(); ++k) scan.rates[k] = Curve("Reglage", "42S", 1e3);
  scan.rigidity = {Curve("Brho1", "First Brho", 1.0), Curve("Brho2", "Last Brho", 0.9)};
  scan.energy = {Curve("Energy", "Energy after stripper", 1.0), Curve("dE", "d_energy", 0.1)};
  const OptimumTargetWindows interactive = OpenOptimumTargetWindows(scan);
  ASSERT_TRUE(interactive.rates && interactive.transmission);
  EXPECT_EQ(interactive.rates.window->GetCaption(), "Optimal target plot");
  EXPECT_TRUE(interactive.rates.window->panes.empty()) << "no curves before the scan";
  interactive.transmission.window->CloseWindow();
  ShowOptimumTargetScan(interactive, scan);
  EXPECT_EQ(interactive.rates.window->panes.size(), 1u);
  EXPECT_TRUE(interactive.transmission.window->panes.empty()) << "a window the user closed stays closed";

  scan.transmissionHidden = true;
  const OptimumTargetWindows batch = OpenOptimumTargetWindows(scan, true);
  const QRect frame = batch.rates.window->GetWidget()->frameGeometry();
  const QRect screen = batch.rates.window->GetWidget()->screen()->geometry();
  EXPECT_LE(frame.left(), kCascadeStep);
  EXPECT_LE(frame.top(), kCascadeStep);
  EXPECT_NEAR(batch.rates.window->GetWidget()->width(), screen.width() / 2, 2);
  EXPECT_NEAR(batch.rates.window->GetWidget()->height(), screen.height() / 2, 2);
}

// The search closes the windows it opened by their handles; one the user closed meanwhile, or
// never opened (the hidden transmission window), is left alone, also when a later window took
// the freed one's memory.
TEST_F(ScanPlotWindowsTest, OptimumTargetWindowsCloseByTheirHandles) {
  OptimumTargetScan scan;
  scan.rangeEnd = 100.0;
  scan.crossSection = Curve("CS", "Cross section", 10.0);
  scan.withCrossSection = true;
  scan.transmissionHidden = true;
  const OptimumTargetWindows hidden = OpenOptimumTargetWindows(scan);
  EXPECT_FALSE(hidden.transmission);
  ASSERT_TRUE(hidden.crossSection);
  ASSERT_TRUE(hidden.rates);
  hidden.rates.window->CloseWindow();
  scan.transmissionHidden = false;
  const OptimumTargetWindows shown = OpenOptimumTargetWindows(scan);  // frees the closed one
  ClosePlotWindow(hidden.rates);
  ClosePlotWindow(hidden.transmission);
  ClosePlotWindow(hidden.crossSection);
  EXPECT_FALSE(hidden.crossSection.window->IsWindowVisible());
  EXPECT_EQ(OpenPlotWindowCount(), 3);
  ClosePlotWindow(shown.transmission);
  EXPECT_FALSE(shown.transmission.window->IsWindowVisible());
  EXPECT_TRUE(shown.rates.window->IsWindowVisible());
}

// A handle kept after its window was closed and freed closes nothing, not even a new window at
// the freed one's address.
TEST_F(ScanPlotWindowsTest, AFreedWindowsHandleClosesNoNewWindow) {
  OptimumTargetScan scan;
  scan.rangeEnd = 100.0;
  scan.transmissionHidden = true;
  const PlotWindowHandle first = OpenOptimumTargetWindows(scan).rates;
  first.window->CloseWindow();
  for (int opened = 0; opened < 8; ++opened) {
    const PlotWindowHandle next = OpenOptimumTargetWindows(scan).rates;
    ClosePlotWindow(first);
    EXPECT_TRUE(next.window->IsWindowVisible()) << "window " << opened;
    next.window->CloseWindow();
  }
}

TEST_F(ScanPlotWindowsTest, GasPressurePanesTwoByTwo) {
  GasPressureScanParametersRecord p;
  GasPressureScan scan;
  scan.pressure = {0.1, 1.0, 10.0};
  for (std::vector<double>& values : scan.values) values = {1.0, 2.0, 3.0};
  scan.smallest = {1.0, 1.0, 1.0, 1.0};
  scan.largest = {3.0, 3.0, 3.0, 3.0};
  scan.header = {"summary", "dp/p", "methods"};

  TGraph& window = OpenGasPressureWindow(scan, p);
  ASSERT_EQ(window.panes.size(), 4u);
  ExpectPanesApart(window);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(window.panes[k]->yTitle, p.yTitles[k]);
}

// A Brho scan over 1 to 5 Tm stopped after its first rigidity, its second, or run to its end:
// every rigidity calculated has its point drawn, the first and the last one of the scan inside
// the frame, not under its edges.
TEST_F(ScanPlotWindowsTest, EveryCalculatedRigidityOfABrhoScanIsDrawn) {
  constexpr int kRigidities = 33;
  for (const int calculated : {1, 2, kRigidities}) {
    SCOPED_TRACE(testing::Message() << calculated << " rigidities calculated");
    BrhoScan scan;
    scan.points = kRigidities;
    scan.aborted = calculated < kRigidities;
    scan.header = {"line", "fragment", "stopped"};
    for (BrhoScanCurve& curve : scan.curves) {
      curve.values = distribution2(1.0, 5.0, kRigidities - 1, "Tm");
      for (int i = 0; i < kRigidities; ++i)
        curve.values.SetBinValue(i, i < calculated ? 100.0 * std::exp(-0.5 * (i - 16) * (i - 16) / 25.0)
                                                   : kScanPointNotCalculated);
    }
    scan.curves[2].factor = 0;  // no background asked for
    scan.smallest = scan.curves[0].values.GetValue(0);
    scan.largest = scan.curves[0].values.GetValue(std::min(calculated, 17) - 1);
    const PlotWindowHandle window = OpenBrhoScanWindow();
    ShowBrhoScan(window, scan, 1.0, 5.0);
    TMyPlot& pane = *window.window->panes[0];
    EXPECT_LT(pane.scale.ShownXLow(), 1.0);
    EXPECT_GT(pane.scale.ShownXHigh(), 5.0);
    RecordingDevice device(800, 600);
    {
      TDC dc(device);
      SetWindowSpaceMapping(dc, 800, 600, TRect(0, 0, 1000, 1000), 0);
      pane.Draw(dc, 20, 2, false, false);
    }
    for (int curve = 0; curve < 2; ++curve) {
      int symbols = 0;
      for (const RecordedCall& call : device.calls)
        symbols += call.kind == RecordedCall::kRect &&
                   call.brush.color() == QColor(CurveColour(curve).Red(), CurveColour(curve).Green(),
                                                CurveColour(curve).Blue());
      EXPECT_EQ(symbols, calculated) << scan.curves[static_cast<std::size_t>(curve)].legend;
    }
    window.window->CloseWindow();
  }
}

}  // namespace
