// The window of the isomeric gamma spectrum: every line's peak is drawn at its energy, with a
// height inside the pane's ranges, above the reference background.

#include "commands/IsomerGammaWindows.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/core/IsomerGammaLines.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

class IsomerGammaWindowTest : public testing::Test {
 protected:
  void TearDown() override { CloseOpenPlotWindows(); }
};

// The lines of the example after All nuclei: 26F, 38Cl and 44S, with rates of their own.
std::vector<IsomerGammaLine> ExampleLines() {
  struct Row {
    const char* name;
    int A, Z;
    double energy, rate;
  };
  std::vector<IsomerGammaLine> lines;
  for (const Row& r : {Row{"26F", 26, 9, 643.0, 8.0}, Row{"38Cl", 38, 17, 671.0, 40.0},
                       Row{"44S", 44, 16, 1365.0, 3.0}}) {
    IsomerGammaLine l;
    l.nucleus = l.legendName = r.name;
    l.A = r.A, l.Z = r.Z;
    l.energy = r.energy;
    l.product = 0.01;
    l.fragmentRate = r.rate / l.product;
    lines.push_back(l);
  }
  return lines;
}

TEST_F(IsomerGammaWindowTest, EachPeakIsDrawnAtItsEnergyInsideTheRanges) {
  const std::vector<IsomerGammaLine> lines = ExampleLines();
  TGraph& window = OpenIsomerGammaWindow(
      "Isomeric Gamma Spectrum (after F4)",
      [&](const PlotProgress& progress) { return BuildIsomerGammaSpectrum(lines, 1e4, 2.0, 20.0, progress); },
      [](const IsomerGammaSpectrum&) { return std::array<std::string, 3>{"a", "b", "c"}; });
  ASSERT_EQ(window.panes.size(), 1u);
  const TMyPlot& pane = *window.panes[0];
  ASSERT_EQ(pane.curves.size(), lines.size() + 1);
  const PlotScale& scale = pane.scale;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PaneCurve& peak = pane.curves[i];
    const double energy = lines[i].energy;
    EXPECT_NEAR(peak.curve->GetXAtMax(), energy, 1e-9) << peak.name;
    EXPECT_GT(energy, scale.ShownXLow());
    EXPECT_LT(energy, scale.ShownXHigh());
    const double height = peak.weight * peak.curve->GetMaxValue();
    EXPECT_NEAR(height, GammaPeakHeight(lines[i]), 1e-9 * height) << peak.name;
    EXPECT_GT(height, scale.Y1()) << peak.name;
    EXPECT_LE(height, scale.Y2()) << peak.name;
  }
  EXPECT_EQ(pane.curves.back().name, "  reference");
}

// On the screen: the columns of the peaks hold the curves' pixels well above the ink of a column
// of the flat reference alone.
TEST_F(IsomerGammaWindowTest, ThePeaksRiseInThePicture) {
  const std::vector<IsomerGammaLine> lines = ExampleLines();
  TGraph& window = OpenIsomerGammaWindow(
      "Isomeric Gamma Spectrum (after F4)",
      [&](const PlotProgress& progress) { return BuildIsomerGammaSpectrum(lines, 1e4, 2.0, 20.0, progress); },
      [](const IsomerGammaSpectrum&) { return std::array<std::string, 3>{"a", "b", "c"}; });
  QWidget* widget = window.GetWidget();
  widget->resize(1000, 700);
  const QImage image = widget->grab().toImage();
  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES")) image.save(QString(folder) + "/isomer-gamma.png");
  const TMyPlot& pane = *window.panes[0];
  const TRect frame = pane.plotAreaDevice;  // where the grab drew the frame
  ASSERT_GT(frame.Width(), 100);
  const auto column = [&](double energy) {
    return frame.left + static_cast<int>(pane.scale.FractionX(energy) * frame.Width());
  };
  // The highest row of a curve's pixel inside the frame: dark or coloured, not the light grey of
  // the grid.
  const auto isInk = [](QRgb p) {
    const int high = std::max({qRed(p), qGreen(p), qBlue(p)}), low = std::min({qRed(p), qGreen(p), qBlue(p)});
    return qGray(p) < 128 || high - low > 80;
  };
  const auto highestInk = [&](int x) {
    for (int y = frame.top + 2; y < frame.bottom - 2; ++y)
      if (isInk(image.pixel(x, y))) return y;
    return frame.bottom;
  };
  const int referenceInk = highestInk(column(2500));
  for (const IsomerGammaLine& line : lines) {
    int highest = frame.bottom;
    for (int dx = -2; dx <= 2; ++dx) highest = std::min(highest, highestInk(column(line.energy) + dx));
    EXPECT_LT(highest, referenceInk - 5) << line.nucleus << " at " << line.energy << " keV";
  }
}

}  // namespace
