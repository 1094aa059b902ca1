#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/owl/Pictures.h"
#include "plot/pane/PaneButton.h"
#include "plot/pane/PanePictures.h"
#include "plot/pane/PlotPane.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/support/WindowClicks.h"

namespace {

TEST(ColourScaleTest, LogarithmicThresholdsLieJustAbovePowersOfTen) {
  TMyPlot pane(nullptr);
  pane.logFloor = 1;
  pane.logStep = 1;
  pane.BuildColourScale();
  ASSERT_TRUE(pane.scaleTablesReady);
  for (int i = 0; i < kColourLevels; ++i) {
    const double value = pane.colourScale[kValueColours][i].threshold;
    EXPECT_GE(value, std::pow(10.0, i)) << i;
    EXPECT_NEAR(value / std::pow(10.0, i), 1, 1e-4) << i;
    EXPECT_NEAR(pane.colourScale[kAxisGreys][i].threshold, i * (1 + 1e-6), 1e-12);
    EXPECT_EQ(pane.colourScale[kValueColours][i].colour, ScaleColours[i]);
    EXPECT_EQ(pane.colourScale[kAxisGreys][i].colour, ScaleGreys[i]);
  }
}

struct LabelCase {
  const char* name;
  int kind;
  int mcState;
  bool logarithmic;
  double floorOrMinimum, step;
  int level;
  const char* label;
};

const LabelCase kLabelCases[] = {
    {"linearZero", kPaneCellMap, -1, false, 0, 100, 0, "0.0e+00"},
    {"linearHundred", kPaneCellMap, -1, false, 0, 100, 1, "100.0"},
    {"linearTwoHundred", kPaneCellMap, -1, false, 0, 100, 2, "200.0"},
    {"linearHundredth", kPaneCellMap, -1, false, 0.01, 1, 0, "0.010"},
    {"linearBelowTen", kPaneCellMap, -1, false, 0.01, 1, 9, "9.010"},
    {"linearAboveHundredThousand", kPaneCellMap, -1, false, 2e5, 1, 0, "2e+05"},
    {"logCellMap", kPaneCellMap, -1, true, 1, 1, 2, "1e+02"},
    {"logSpectrum", kPaneSpectrum2D, -1, true, 1, 1, 2, "100"},
    // Counts of five digits in full, larger ones short enough for their box.
    {"logSpectrumTenThousand", kPaneSpectrum2D, -1, true, 1, 1, 4, "10000"},
    {"logSpectrumHundredThousand", kPaneSpectrum2D, -1, true, 1, 1, 5, "1e+5"},
    {"logSpectrumBillion", kPaneSpectrum2D, -1, true, 1, 1, 9, "1e+9"},
    {"logLiveRun", kPaneTransmissionMonteCarlo, 0, true, 1, 1, 2, "2"},
    {"logDepositionRun", kPaneEnergyDeposition, 0, true, 1, 1, 2, "1.0e+02"},
    // Levels closer than the short form tells apart take a digit more.
    {"logCellMapCloseLevels", kPaneCellMap, -1, true, 1, 0.1, 1, "1.3e+00"},
    {"logSpectrumCloseHundredThousands", kPaneSpectrum2D, -1, true, 1e5, 0.1, 1, "1.3e+5"},
};

class ColourLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ColourLabelTest, LabelFormat) {
  const LabelCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.kind = c.kind;
  pane.mcState = c.mcState;
  pane.logColourScale = c.logarithmic;
  pane.logFloor = c.floorOrMinimum;
  pane.linMin = c.floorOrMinimum;
  pane.logStep = pane.linStep = c.step;
  pane.BuildColourScale();
  // The live run labels its axis thresholds (integer counts from SetCountLevels).
  if (c.mcState >= 0 && c.kind != kPaneEnergyDeposition)
    pane.colourScale[kAxisColours][c.level].threshold = 2;
  EXPECT_EQ(pane.ColourScaleLabel(c.level), c.label);
}

INSTANTIATE_TEST_SUITE_P(Scale, ColourLabelTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  const char* name;
  int largest;
  std::vector<double> levels;
};

class CountLevelTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountLevelTest, FifteenIntegerLevelsUpToTheLargestCount) {
  const CountCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.kind = kPaneTransmissionMonteCarlo;
  pane.BuildColourScale();
  QImage image = WhiteImage(100, 100);
  TDC dc(image);
  pane.SetCountLevels(dc, c.largest);
  for (int i = 0; i <= 14; ++i) {
    EXPECT_EQ(pane.colourScale[kAxisColours][i].threshold, c.levels[i]) << i;
    EXPECT_EQ(pane.colourScale[kAxisGreys][i].threshold, c.levels[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scale, CountLevelTest,
    ::testing::Values(CountCase{"one", 1, std::vector<double>(15, 1.0)},
                      CountCase{"twoToTheFourteenth", 16384,
                                {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192,
                                 16384}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell-map pane of one cell in the left 900 units of a 600 x 400 window, with its scale buttons.
class ScaleImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPanePictures();
    up_ = PictureById(kPictureThresholdUp);
    down_ = PictureById(kPictureThresholdDown);
    pane_.scaleButtonBitmap = {&up_, &down_};
    pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
    pane_.kind = kPaneCellMap;
    pane_.cells.push_back({5, 0.5, 5, 0.5, 1.0, 0, {}});  // a map without a cell has no scale
    pane_.BuildColourScale();
  }
  // The device pixel of pane logical point (x, y): 900 window units are 540 pixels.
  static QPoint Device(double x, double y) {
    return QPoint(static_cast<int>(x * 540 / 10000.0), static_cast<int>(400 - y * 400 / 10000.0));
  }
  // Middle of the left part of level i's box (clear of its label).
  QPoint BoxProbe(int i, int boxLeft, int h, int b) const {
    const int top = pane_.frameLogical.bottom + (i + 1) * (3 * b + h);
    return Device(boxLeft + 60, top - (h + 2 * b) / 2.0);
  }

  QPixmap up_, down_;
  TMyPlot pane_{nullptr};
};

TEST_F(ScaleImageTest, BoxesShowColoursOrGreys) {
  for (bool colours : {true, false}) {
    pane_.useColours = colours;
    const QImage image = RenderPane(pane_, {600, 400, 20, 2, false});
    const int h = pane_.labelFont.height - 1;
    for (int i : {0, 8, 16}) {
      const QPoint at = BoxProbe(i, 10200, h, 2);
      EXPECT_TRUE(IsColor(image, at.x(), at.y(), colours ? ScaleColours[i] : ScaleGreys[i]))
          << "level " << i << " colours " << colours;
    }
    EXPECT_EQ(pane_.scaleButtonDeviceRect[0].Normalized(), pane_.scaleButtonDeviceRect[0]);
    EXPECT_GT(pane_.scaleButtonDeviceRect[1].Width(), 0);
  }
}

// A level's label reads on its box: black on the light ones (pale blue, aquamarine, yellow),
// white on the dark ones.
TEST_F(ScaleImageTest, LabelsAreBlackOnLightBoxesAndWhiteOnDarkOnes) {
  struct Row {
    int level;
    const char* box;
    QColor ink;
  };
  const Row rows[] = {{0, "dark violet", Qt::white},   {1, "blue", Qt::white},     {2, "pale blue", Qt::black},
                      {4, "aquamarine", Qt::black},    {6, "dark green", Qt::white}, {9, "yellow", Qt::black},
                      {14, "crimson", Qt::white}};
  pane_.useColours = true;
  RecordingDevice device(600, 400);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, 600, 400, TRect(0, 0, 1000, 1000), 0);
    pane_.Draw(dc, 20, 2, false, false);
  }
  // The labels, drawn a character at a time: their texts and inks by baseline.
  struct Label {
    std::string text;
    std::set<QRgb> inks;
  };
  std::map<double, Label> labels;
  const double scaleColumn = Device(10200, 0).x();  // the boxes' left edge [device pixels]
  for (const RecordedCall& call : device.calls)
    if (call.kind == RecordedCall::kText && call.points[0].x() > scaleColumn) {
      Label& label = labels[call.points[0].y()];
      label.text += call.text;
      label.inks.insert(call.pen.color().rgb());
    }
  for (const Row& row : rows) {
    const std::string text = pane_.ColourScaleLabel(row.level);
    const auto label = std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.second.text == text; });
    ASSERT_NE(label, labels.end()) << row.box << " box, label " << text;
    EXPECT_EQ(label->second.inks, std::set<QRgb>{row.ink.rgb()}) << row.box << " box, label " << text;
  }
}

TEST_F(ScaleImageTest, ManyNamedColoursTakeTheReducedFontAndOneBoxEach) {
  pane_.kind = kPaneNamedColourCells;
  for (int i = 0; i < 40; ++i) pane_.palette.push_back({"", TColor(i * 6, 255 - i * 6, 100)});
  pane_.paletteCount = 40;
  EXPECT_EQ(pane_.ShownLevelCount(), 40);
  const QImage image = RenderPane(pane_, {600, 800, 20, 2, false});
  const int fontHeight = static_cast<int>(pane_.labelFont.height * 0.72);
  const int h = fontHeight - 3;
  for (int i : {0, 20, 39}) {
    const int top = pane_.frameLogical.bottom + (i + 1) * (3 + h);
    const QPoint at(static_cast<int>((10010 + 20) * 540 / 10000.0),
                    static_cast<int>(800 - (top - (h + 2) / 2.0) * 800 / 10000.0));
    EXPECT_TRUE(IsColor(image, at.x(), at.y(), pane_.palette[i].colour)) << i;
  }
  EXPECT_EQ(pane_.ColourScaleLabel(4), "5");
}

// A person's double or triple click on a pane's button opens the pane's window once: the button
// sends its command once; a click after the double-click interval is the next one.
TEST(PaneButtonTest, ADoubleOrTripleClickSendsTheCommandOnce) {
  constexpr int kCommand = 12761;
  TWindow owner(nullptr);
  int sent = 0;
  owner.SetCommandHandler(kCommand, [&sent] { ++sent; });
  auto* button = new TPaneButton(&owner, kCommand);  // the owner's child
  ASSERT_TRUE(owner.Create());
  owner.GetWidget()->resize(200, 100);
  button->GetWidget()->setGeometry(10, 10, kPaneButtonSize, kPaneButtonSize);
  owner.GetWidget()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.GetWidget()));
  const QWidget& widget = *button->GetWidget();
  const QPoint centre = widget.rect().center();
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  struct Row {
    const char* name;
    std::vector<int> presses;  // each after the one before [ms]
    int sent;
  };
  const Row rows[] = {
      {"a double click", {0, 150}, 1},
      {"a triple click", {0, 150, 150}, 1},
      {"a double click, then a click of its own", {0, 150, interval + 100}, 2},
  };
  for (const Row& row : rows) {
    sent = 0;
    PersonsMouse mouse;
    for (const int after : row.presses) mouse.Click(widget, centre, after);
    EXPECT_EQ(sent, row.sent) << row.name;
  }
}

TEST(PaneButtonTest, ASinglePaneWithoutButtonIgnoresTheButtonOperations) {
  TMyPlot pane(nullptr);
  pane.PlacePaneButton();
  pane.HidePaneButton();
  pane.DropPaneButtonFocus();
  EXPECT_EQ(pane.paneButton, nullptr);
}

}  // namespace
