// The picture window: the picture files of the kinds, the opening zoom, zooming by clicks and
// its limits, the zoomed drawing scrolled by keys, wheel and scroll bar, and the printed picture.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <cmath>

#include "app/ShowBitWin.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/Messages.h"
#include "platform/owl/PictureWindows.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/platform/owl/OffscreenImage.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"

namespace {

class PictureWindow : public testing::Test {
 protected:
  // A red picture with a blue top-left pixel, as a BMP file.
  std::string Picture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixelColor(0, 0, Qt::blue);
    const auto path = folder_ / "picture.bmp";
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), "BMP"));
    return path.string();
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox box_;
};

TEST_F(PictureWindow, APictureSmallerThanTheScreenOpensAtZoomOneALargerOneAtTheFitFactor) {
  const TSize screen{1024, 768};
  EXPECT_DOUBLE_EQ(FitZoom({400, 300}, screen), 1.0);
  EXPECT_DOUBLE_EQ(FitZoom({3736, 1276}, screen), std::min((1024.0 - 90) / 3736, (768.0 - 130) / 1276));
  EXPECT_DOUBLE_EQ(FitZoom({1000, 3190}, screen), (768.0 - 130) / 3190);

  auto* small = new TShowBitWin(nullptr, "Small", Picture(40, 30));
  ASSERT_TRUE(small->HasPicture());
  EXPECT_DOUBLE_EQ(small->GetZoom(), 1.0);
  delete small;
  const TSize s = TScrollWindow::ScreenSize();
  auto* large = new TShowBitWin(nullptr, "Large", Picture(2 * s.cx, s.cy));
  EXPECT_DOUBLE_EQ(large->GetZoom(), FitZoom({2 * s.cx, s.cy}, s));
  delete large;
}

TEST_F(PictureWindow, ThreeLeftClicksZoomEightTimesAndTheScrollRangeFollows) {
  auto* window = new TShowBitWin(nullptr, "Picture", Picture(40, 30));
  window->Open();
  const double first = window->GetZoom();
  for (int click = 0; click < 3; ++click) window->EvLButtonDown(MK_LBUTTON, {5, 5});
  EXPECT_DOUBLE_EQ(window->GetZoom(), 8 * first);
  EXPECT_EQ(window->GetScroller()->XRange, static_cast<long>(40 * 8 * first));
  EXPECT_EQ(window->GetScroller()->YRange, static_cast<long>(30 * 8 * first));
  window->EvRButtonDown();
  EXPECT_DOUBLE_EQ(window->GetZoom(), 4 * first);
  EXPECT_TRUE(window->ChooseMenuItem(kCmZoomOut));
  EXPECT_DOUBLE_EQ(window->GetZoom(), 2 * first);
  window->CloseWindow();
  QApplication::processEvents();  // deleted with its window
}

TEST_F(PictureWindow, TheZoomStaysBetweenOnePixelAndTheLargestBuffer) {
  EXPECT_DOUBLE_EQ(ClampZoom(1e-6, {400, 100}), 1.0 / 100);
  EXPECT_DOUBLE_EQ(ClampZoom(1e6, {400, 100}), 32767.0 / 400);
  EXPECT_DOUBLE_EQ(ClampZoom(2, {400, 100}), 2);
  auto* window = new TShowBitWin(nullptr, "Picture", Picture(40, 30));
  for (int click = 0; click < 40; ++click) window->CmZoomIn();
  EXPECT_LE(window->GetZoom() * 40, kLargestScaledSide);
  for (int click = 0; click < 80; ++click) window->CmZoomOut();
  EXPECT_GE(window->GetZoom() * 30, 1.0);
  delete window;
}

TEST_F(PictureWindow, AFileThatCannotBeOpenedIsToldAndGivesNoPicture) {
  const std::string missing = (folder_ / "missing.bmp").string();
  TShowBitWin window(nullptr, "Picture", missing);
  EXPECT_FALSE(window.HasPicture());
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(box_.Messages()[0].text, "Could Not Open BMP-file");
  EXPECT_EQ(box_.Messages()[0].caption, missing);

  const auto notBmp = folder_.WriteFile("text.bmp", "no picture");
  TShowBitWin other(nullptr, "Picture", notBmp.string());
  EXPECT_FALSE(other.HasPicture());
  EXPECT_EQ(box_.Messages().size(), 1u) << "a file that opens but is no BMP shows no window and no message";
}

TEST_F(PictureWindow, TheDialogsOpenTheDeflectorSchemeThroughTheInstalledOpener) {
  SetFileNameText(kSlotInstallationFolder, folder_.Path().string() + "/");
  FillFileNameTable();
  SetPictureWindowOpener(OpenShowBitWin);
  OpenPictureWindow(nullptr, "Electrostatic dipole (deflector) scheme", kPictureKindDeflectorScheme);
  SetPictureWindowOpener(nullptr);
  EXPECT_TRUE(box_.Messages().empty()) << "the program's own drawing of the deflector";
  QWidget* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == "Electrostatic dipole (deflector) scheme") window = top;
  ASSERT_NE(window, nullptr) << "the picture window is open";
  window->close();
  FreeFileNameTable();
  SetFileNameText(kSlotInstallationFolder, "");
}

// A drawing of four quadrants, blue and red above, green and yellow below, 200 x 150: it opens
// at zoom 1 on the laptop's screen at every scale.
constexpr const char* kQuadrants =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="150">)"
    R"(<rect x="0" y="0" width="100" height="75" fill="#0000ff"/><rect x="100" y="0" width="100" height="75" fill="#ff0000"/>)"
    R"(<rect x="0" y="75" width="100" height="75" fill="#00ff00"/><rect x="100" y="75" width="100" height="75" fill="#ffff00"/>)"
    R"(</svg>)";

// Where the drawing's middle shows in the window: the first column of the top row that is no
// longer blue, and the first row of the left column that is no longer blue [logical pixels].
QPoint ShownMiddle(QWidget& client) {
  const QImage shown = client.grab().toImage();
  QPoint middle(-1, -1);
  for (int x = 0; x < shown.width() && middle.x() < 0; ++x)
    if (shown.pixelColor(x, 2) != QColor(Qt::blue)) middle.setX(x);
  for (int y = 0; y < shown.height() && middle.y() < 0; ++y)
    if (shown.pixelColor(2, y) != QColor(Qt::blue)) middle.setY(y);
  const double ratio = shown.devicePixelRatio();
  return {static_cast<int>(std::lround(middle.x() / ratio)), static_cast<int>(std::lround(middle.y() / ratio))};
}

// A scrolling input as the user gives it to the window.
struct ScrollInput {
  const char* name;
  void (*give)(QAbstractScrollArea& window);
};
PRINT_CASE_AS_NAME(ScrollInput)

const ScrollInput kScrollInputs[] = {
    {"RightArrowKey", [](QAbstractScrollArea& w) { KeyThroughWindow(*w.viewport(), Qt::Key_Right); }},
    {"DownArrowKey", [](QAbstractScrollArea& w) { KeyThroughWindow(*w.viewport(), Qt::Key_Down); }},
    {"WheelNotchDown", [](QAbstractScrollArea& w) { WheelThroughWindow(*w.viewport(), w.viewport()->rect().center()); }},
    {"HorizontalBarArrow",
     [](QAbstractScrollArea& w) {
       const QScrollBar& bar = *w.horizontalScrollBar();
       ClickThroughWindow(bar, QPoint(bar.width() - bar.height() / 2, bar.height() / 2));
     }},
};

class ZoomedDrawing : public PictureWindow, public testing::WithParamInterface<ScrollInput> {};

// Zoomed in by a click, the drawing is larger than the window; what scrolls the bars moves the
// drawing by as much.
TEST_P(ZoomedDrawing, MovesWithTheScrollBars) {
  auto* window = new TShowBitWin(nullptr, "Picture", folder_.WriteFile("quadrants.svg", kQuadrants).string());
  window->Open();
  auto& area = static_cast<QAbstractScrollArea&>(*window->GetWidget());
  QWidget& client = *window->ClientWidget();
  ClickThroughWindow(client, QPoint(5, 5));
  ASSERT_DOUBLE_EQ(window->GetZoom(), 2.0);
  const QPoint middle = ShownMiddle(client);
  ASSERT_EQ(middle, QPoint(200, 150)) << "the middle of the drawing zoomed twice";

  GetParam().give(area);
  QApplication::processEvents();
  const TScroller& scroller = *window->GetScroller();
  EXPECT_GT(scroller.XPos + scroller.YPos, 0) << "the bars moved";
  EXPECT_EQ(area.horizontalScrollBar()->value(), scroller.XPos);
  EXPECT_EQ(area.verticalScrollBar()->value(), scroller.YPos);
  EXPECT_EQ(ShownMiddle(client), middle - QPoint(static_cast<int>(scroller.XPos), static_cast<int>(scroller.YPos)))
      << "the drawing moved with them";
  window->CloseWindow();
  QApplication::processEvents();  // deleted with its window
}

INSTANTIATE_TEST_SUITE_P(Inputs, ZoomedDrawing, testing::ValuesIn(kScrollInputs), CaseName());

TEST_F(PictureWindow, PrintingFillsThePrintedAreaWhateverTheZoom) {
  auto* window = new TShowBitWin(nullptr, "Picture", Picture(40, 30));
  window->Open();
  window->CmZoomIn();
  window->CmZoomIn();
  QImage page = WhiteImage(400, 300);
  {
    TDC dc(page);
    TWindowPrintout printout("Picture", *window);
    printout.SetPrintParams(&dc, {400, 300});
    TRect printable(0, 0, 400, 300);
    PrintAreaMode = 0;
    printout.PrintPage(1, printable, 0);
  }
  const TRect area = TWindowPrintout::PrintArea(TRect(0, 0, 400, 300), 0);
  EXPECT_TRUE(IsColor(page, area.left + 1, area.top + 1, TColor(0, 0, 255))) << "the picture's first pixel";
  EXPECT_TRUE(IsColor(page, area.right - 2, area.bottom - 2, TColor(255, 0, 0))) << "its last";
  EXPECT_TRUE(IsColor(page, area.right + 2, area.bottom + 2, TColor(255, 255, 255)));
  delete window;
}

TEST(PictureFiles, EachKindHasItsSlot) {
  const int kindSlots[][2] = {{0, 19}, {1, 20}, {2, 21}, {3, 22}, {4, 21}, {5, 26}, {6, 27},
                          {7, 28}, {8, 29}, {14, 25}, {15, 24}, {16, 23}, {99, 21}};
  for (const auto& [kind, slot] : kindSlots) EXPECT_EQ(PictureFileSlot(kind), slot) << "kind " << kind;
}

}  // namespace
