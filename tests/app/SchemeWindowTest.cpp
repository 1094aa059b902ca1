// The scheme window's walk of the line: the fit within the margins, the colours behind a
// Faraday cup, skipped blocks and the hover's choice among overlapping blocks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/Scheme.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "documents/setup/SetupDocument.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/PostedMessages.h"
#include "separator/BlockDrift.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockTypes.h"
#include "separator/SlitOne.h"
#include "settings/SchemeOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/WindowClicks.h"

namespace {

class SchemeWindowWalk : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetSchemeOptions();
    ResetSchemeState();
    SetupDocument.schemeAngle = 270.0;
  }
  void TearDown() override {
    ResetSchemeState();
    ResetSchemeOptions();
    SetupDocument.schemeAngle = 0.0;
    FreshLine::TearDown();
  }

  BLOCK_Drift* AddDrift(BLOCK* after, double metres) {
    auto* drift = new BLOCK_Drift(nullptr, after);
    drift->SetLength(metres, true);
    return drift;
  }

  QImage DrawLine(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    TDC dc(image);
    WalkSchemeLine(&dc, nullptr, SchemeState.x0, SchemeState.y0);
    return image;
  }

  static TRect RectOf(const BLOCK* block) { return SchemeState.marks[block].rect; }
};

TEST_F(SchemeWindowWalk, TenMetreDriftFitsWithinTheMarginsAsABandPointingUp) {
  static_cast<BLOCK_Compound*>(LineTarget())->SetThickness(100.0);
  static_cast<BLOCK_Compound*>(LineStripper())->SetThickness(10.0);
  BLOCK_Drift* drift = AddDrift(LineStripper(), 10.0);
  FitSchemeToClient(232, 139);
  EXPECT_EQ(SchemeState.fitWalks, 10);
  EXPECT_GT(SchemeState.scale, 0.01);
  EXPECT_LT(SchemeState.scale, 5.9942);
  DrawLine(232, 139);
  const int margin = SchemeOptions.margin;
  for (BLOCK* block : {LineTarget(), LineStripper(), static_cast<BLOCK*>(drift)}) {
    const TRect r = RectOf(block);
    EXPECT_GE(r.left, margin - 1);
    EXPECT_LE(r.right, 232 - margin + 1);
    EXPECT_GE(r.top, margin - 1);
    EXPECT_LE(r.bottom, 139 - margin + 1);
  }
  const TRect band = RectOf(drift);
  EXPECT_GT(band.Height(), 4 * band.Width()) << "a thin band along the beam";
  EXPECT_LT(band.top, RectOf(LineTarget()).top) << "pointing up the screen";
}

TEST_F(SchemeWindowWalk, BlocksBehindAFaradayCupTakeTheDisableColour) {
  auto* cup = new BLOCK_FC("FC", LineStripper());
  BLOCK_Drift* drift = AddDrift(cup, 2.0);
  drift->SetMode(kDriftMagneticMultipole);
  FitSchemeToClient(232, 139);
  const QImage image = DrawLine(232, 139);
  const TRect r = RectOf(drift);
  const QColor centre = image.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(TColor(centre.red(), centre.green(), centre.blue()), TColor(SchemeOptions.colours[kSchemeDisabled]));
}

TEST_F(SchemeWindowWalk, ZeroThicknessMaterialIsSkippedAndKeepsItsOldRectangle) {
  auto* material = new BLOCK_M(kBlockMaterial, "M", 6, LineStripper());
  material->SetThickness(0.0);
  AddDrift(material, 1.0);
  FitSchemeToClient(232, 139);
  SchemeState.marks[material].rect = TRect(5, 6, 7, 8);
  DrawLine(232, 139);
  EXPECT_EQ(RectOf(material), TRect(5, 6, 7, 8));
}

TEST_F(SchemeWindowWalk, OverlappingBlocksHighlightOnlyTheFirstInLineOrder) {
  BLOCK_Drift* first = AddDrift(LineStripper(), 1.0);
  BLOCK_Drift* second = AddDrift(first, 1.0);
  SchemeState.marks[first].rect = TRect(10, 10, 30, 30);
  SchemeState.marks[second].rect = TRect(10, 10, 30, 30);
  EXPECT_EQ(SchemeBlockAt(TPoint{20, 20}), first);
  EXPECT_EQ(SchemeBlockAt(TPoint{11, 11}), nullptr) << "small figures are hit near their centre";
}

TEST_F(SchemeWindowWalk, RightClickOnAHighlightedBlockOpensItsAcceptancesAndRetunesAfterOkWithNewSlits) {
  BLOCK_Drift* drift = AddDrift(LineStripper(), 1.0);
  SchemeState.marks[drift].rect = TRect(10, 10, 30, 30);
  std::vector<const BLOCK*> opened;
  int answer = win::IDCANCEL;
  double halfWidthMm = 0;  // of the horizontal slit the dialog sets; 0: it changes nothing
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, [&](const BlockDialogRequest& r) {
    opened.push_back(r.block);
    if (halfWidthMm > 0) r.block->GetSlits().xSlit->SetInterval(-halfWidthMm, halfWidthMm, false, 0);
    return answer;
  });
  CommandRecorder commands;
  TScheme scheme(nullptr);
  scheme.EvRButtonDown(0, TPoint{20, 20});
  EXPECT_TRUE(opened.empty()) << "a block not highlighted is not edited";

  scheme.EvMouseMove(0, TPoint{20, 20});
  scheme.EvRButtonDown(0, TPoint{20, 20});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], drift);
  FlushPostedMessages();
  EXPECT_TRUE(commands.Ids().empty()) << "Cancel changes nothing";

  answer = win::IDOK;
  scheme.EvMouseMove(0, TPoint{21, 20});  // after a dialog the block lights at the next move
  scheme.EvRButtonDown(0, TPoint{20, 20});
  FlushPostedMessages();
  EXPECT_TRUE(commands.Ids().empty()) << "OK without a change keeps the results";

  halfWidthMm = 5;
  scheme.EvMouseMove(0, TPoint{20, 20});
  scheme.EvRButtonDown(0, TPoint{20, 20});
  FlushPostedMessages();
  EXPECT_EQ(commands.Ids(), std::vector<int>{kCmResetFragment});
  ClearBlockDialogRegistry();
}

// The mouse as it arrives through the window: a move onto a block highlights it, a left click
// opens its editor and a right click its acceptances and slits; no highlight stays after
// either, nor after the mouse has left the window.
TEST_F(SchemeWindowWalk, MovesAndClicksThroughTheWindowHighlightAndOpenTheBlock) {
  static_cast<BLOCK_Compound*>(LineTarget())->SetThickness(100.0);
  BLOCK_Drift* drift = AddDrift(LineStripper(), 10.0);
  std::vector<std::string> opened;
  const auto record = [&](const char* what) {
    return [&opened, what](const BlockDialogRequest&) {
      opened.emplace_back(what);
      return win::IDCANCEL;
    };
  };
  RegisterBlockDialog(kBlockDrift, record("editor"));
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, record("slits"));
  TScheme scheme(nullptr);
  scheme.MoveWindow(TRect(0, 0, 232, 139));
  scheme.Show(true);
  QApplication::processEvents();
  QWidget& window = *scheme.GetWidget();
  window.grab();  // painted: the figures have their places
  const TRect r = RectOf(drift);
  const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  const auto lit = [drift] { return SchemeState.marks[drift].highlighted; };

  MoveThroughWindow(window, {3, 3});
  EXPECT_FALSE(lit());
  MoveThroughWindow(window, centre);
  EXPECT_TRUE(lit());
  ClickThroughWindow(window, centre);
  EXPECT_EQ(opened, std::vector<std::string>{"editor"});
  EXPECT_FALSE(lit()) << "after the editor";
  MoveThroughWindow(window, centre + QPoint(0, 1));  // along the thin band
  EXPECT_TRUE(lit()) << "the next move lights it again";
  ClickThroughWindow(window, centre + QPoint(0, 1), Qt::RightButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"editor", "slits"}));
  EXPECT_FALSE(lit()) << "after the slits dialog";
  MoveThroughWindow(window, centre);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(PlatformWindow(window), &leave);
  EXPECT_FALSE(lit()) << "the mouse gone from the window";
  ClearBlockDialogRegistry();
}

// A thin figure lights wherever its drawing covers a pixel across it: its outline covers the
// column on its right edge too, one more than its rectangle holds.
TEST_F(SchemeWindowWalk, AThinFigureLightsOverEveryPixelOfItsDrawing) {
  BLOCK_Drift* drift = AddDrift(LineStripper(), 10.0);
  TScheme scheme(nullptr);
  scheme.MoveWindow(TRect(0, 0, 232, 139));
  scheme.Show(true);
  QApplication::processEvents();
  QWidget& window = *scheme.GetWidget();
  const auto picture = [&](bool lit) {
    SchemeState.marks[drift].highlighted = lit;
    return window.grab().toImage();
  };
  const QImage plain = picture(false), lit = picture(true);
  SchemeState.marks[drift].highlighted = false;
  const TRect r = RectOf(drift);
  const int row = (r.top + r.bottom) / 2;  // across the band pointing up
  std::vector<int> drawn;
  for (int x = 0; x < plain.width(); ++x)
    if (plain.pixel(x, row) != lit.pixel(x, row)) drawn.push_back(x);
  ASSERT_FALSE(drawn.empty());
  const auto moveTo = [&](int x) {
    MoveThroughWindow(window, {x, row});
    return SchemeState.marks[drift].highlighted;
  };
  for (const int x : drawn) EXPECT_TRUE(moveTo(x)) << "column " << x;
  EXPECT_FALSE(moveTo(drawn.back() + 3)) << "beside the drawing";
  EXPECT_FALSE(moveTo(drawn.front() - 3)) << "beside the drawing";
}

}  // namespace
