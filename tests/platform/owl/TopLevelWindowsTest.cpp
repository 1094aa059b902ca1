// How top-level windows come onto the screen: the place of a new window (its own corner kept,
// else cascaded over its owner, never on another window's corner, never off the screen; a
// window of a dialog beside the dialog, else at its size where it covers the fewest of the
// dialog's buttons), and
// the windows a modal dialog opens, which take input beside it, raised and active; a dialog
// hidden and shown again in its modal run goes on, and leaves no window blocked once it ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/owl/Window.h"
#include "tests/support/WindowClicks.h"

namespace {

// The laptop screen of the tests, with a task bar of 32 pixels at its bottom.
const QRect kAvailable{0, 0, 1366, 736};
const QMargins kFrame{4, 26, 4, 4};  // title bar and borders

struct PlacementCase {
  const char* name;
  std::optional<QPoint> corner;
  std::optional<QRect> ownerFrame;
  std::vector<QPoint> taken;
  QSize client;
  QRect expected;  // the frame
  bool besideOwner = false;
  std::vector<QRect> ownerButtons{};
};

// A case prints by its name (not by its bytes, padding included).
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlaceTopLevelFrameTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceTopLevelFrameTest, FrameLiesOnTheScreen) {
  const PlacementCase& c = GetParam();
  TopLevelPlacement placement{kAvailable, c.client, kFrame, c.corner, c.ownerFrame, c.taken, c.besideOwner, c.ownerButtons};
  const QRect frame = PlaceTopLevelFrame(placement);
  EXPECT_EQ(frame, c.expected);
  EXPECT_TRUE(kAvailable.contains(frame)) << "title bar and borders on the screen";
}

const QSize kClient{692, 470};  // a frame of 700 x 500
const QRect kMainFrame{0, 0, 1366, 736};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTopLevelFrameTest,
    ::testing::Values(
        PlacementCase{"OwnCornerKept", QPoint(200, 100), kMainFrame, {}, kClient, QRect(200, 100, 700, 500)},
        PlacementCase{"CascadedOverItsOwner", std::nullopt, QRect(300, 200, 400, 300), {}, kClient,
                      QRect(330, 230, 700, 500)},
        PlacementCase{"CentredWithoutOwner", std::nullopt, std::nullopt, {}, kClient, QRect(332, 117, 700, 500)},
        // A window placed at the screen's corner, where the maximised main window has its own.
        PlacementCase{"CornerOfTheMainWindowTakenStepsOn", QPoint(0, 0), kMainFrame, {QPoint(0, 0)}, kClient,
                      QRect(30, 30, 700, 500)},
        // Plots opened one after the other at the same place form a cascade.
        PlacementCase{"CascadePastEveryTakenCorner", QPoint(170, 96), kMainFrame,
                      {QPoint(0, 0), QPoint(170, 96), QPoint(200, 126), QPoint(231, 155)}, kClient,
                      QRect(260, 186, 700, 500)},
        PlacementCase{"TitleBarAboveTheScreenComesDown", QPoint(140, -50), kMainFrame, {}, kClient,
                      QRect(140, 0, 700, 500)},
        PlacementCase{"RightAndBottomEdgesComeIn", QPoint(1000, 600), kMainFrame, {}, kClient,
                      QRect(666, 236, 700, 500)},
        PlacementCase{"LargerThanTheScreenShrinks", QPoint(50, 50), kMainFrame, {}, QSize(2000, 1000),
                      kAvailable},
        // A cascade at the screen's corner starts again at the top, a step right.
        PlacementCase{"CascadeAtTheScreensCornerStartsAgainAtTheTop", QPoint(666, 236), kMainFrame,
                      {QPoint(666, 236)}, kClient, QRect(30, 0, 700, 500)},
        // A window of a dialog, which stays above the dialog: beside it, whatever its own corner.
        PlacementCase{"BesideItsOwnerToTheRight", QPoint(170, 96), QRect(100, 100, 400, 300), {}, kClient,
                      QRect(500, 100, 700, 500), true},
        PlacementCase{"BesideItsOwnerToTheLeftWhereTheRightIsNarrow", QPoint(170, 96), QRect(900, 100, 400, 300),
                      {}, kClient, QRect(200, 100, 700, 500), true},
        PlacementCase{"BesideItsOwnerStepsDownFromATakenCorner", QPoint(170, 96), QRect(100, 100, 400, 300),
                      {QPoint(500, 100)}, kClient, QRect(500, 130, 700, 500), true},
        PlacementCase{"BelowAWideOwner", QPoint(170, 96), QRect(100, 0, 1166, 200), {}, kClient,
                      QRect(100, 200, 700, 500), true},
        // A dialog in the middle of a laptop screen, with "Plot" at its top left and OK and Cancel
        // at its bottom right: no room beside it, so the window keeps its size (narrowed, a plot
        // cuts its header and scale) and leaves every button free, covering least of the dialog.
        PlacementCase{"NoRoomBesideACentredOwnerItsButtonsStayFree", QPoint(170, 96), QRect(383, 100, 600, 500), {},
                      kClient, QRect(0, 236, 700, 500), true,
                      {QRect(400, 120, 80, 25), QRect(800, 560, 80, 25), QRect(890, 560, 80, 25)}},
        // An owner that fills the screen: its buttons at its bottom stay in sight.
        PlacementCase{"NoRoomBesideAnOwnerThatFillsTheScreen", QPoint(170, 96), QRect(50, 50, 1266, 636), {},
                      kClient, QRect(666, 0, 700, 500), true, {QRect(1100, 640, 80, 25), QRect(1200, 640, 80, 25)}},
        // Where every place covers a button, it covers the fewest.
        PlacementCase{"NoRoomAndButtonsEverywhereCoversTheFewest", QPoint(170, 96), QRect(50, 50, 1266, 636), {},
                      kClient, QRect(0, 236, 700, 500), true,
                      {QRect(100, 100, 20, 20), QRect(1300, 100, 10, 10), QRect(700, 300, 20, 20),
                       QRect(1300, 600, 10, 10), QRect(1250, 400, 10, 10), QRect(300, 600, 10, 10)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plots opened one after the other at their own corner on a 1366 x 768 screen (openbox's
// frames): each lies on the screen, none on another's corner, however many there are.
TEST(PlaceTopLevelFrame, ACascadeOfPlotsStaysOnTheScreenAndEachHasItsCorner) {
  const QRect screen{0, 0, 1366, 768};
  const QMargins frame{1, 20, 1, 5};
  std::vector<QPoint> taken{QPoint(0, 0)};  // the maximised main window
  for (int plot = 1; plot <= 15; ++plot) {
    SCOPED_TRACE(plot);
    const TopLevelPlacement placement{screen, QSize(1020, 576), frame, QPoint(170, 96), QRect(0, 0, 1366, 768),
                                      taken, false, {}};
    const QRect placed = PlaceTopLevelFrame(placement);
    EXPECT_TRUE(screen.contains(placed));
    EXPECT_EQ(std::count(taken.begin(), taken.end(), placed.topLeft()), 0) << "on another window's corner";
    taken.push_back(placed.topLeft());
  }
}

// A top-level window of the program.
class OpenedWindow final : public TWindow {
 public:
  OpenedWindow() : TWindow(nullptr, "Opened") { MoveWindow(TRect(100, 100, 400, 300)); }
  bool TakesClick() const { return ::TakesClick(*GetWidget()); }
};

// A dialog that runs an action in its loop (as a handler of its own would), then, once it is on
// the screen again, `atEnd` and its end with OK.
class ActionDlg final : public TDialog {
 public:
  ActionDlg() : TDialog(nullptr, "Action") {}
  void Run(const std::function<void()>& action) {
    QTimer::singleShot(0, [this, action] {
      action();
      Finish(100);
    });
  }
  std::function<void()> atEnd;
  bool runningAtEnd = false;  // shown and modal when it ended

 private:
  void Finish(int turns) {
    QTimer::singleShot(0, [this, turns] {
      if (!Dialog()->isVisible() && turns > 0) return Finish(turns - 1);
      runningAtEnd = Dialog()->isVisible() && QApplication::activeModalWidget() == Dialog();
      if (atEnd) atEnd();
      Dialog()->accept();
    });
  }
};

class ShowTopLevelWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    while (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
  }
};

TEST_F(ShowTopLevelWindowTest, NewWindowIsActiveAndOnTheScreen) {
  OpenedWindow window;
  window.Show(true);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), window.GetWidget());
  const QRect available = window.GetWidget()->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(window.GetWidget()->frameGeometry()));
}

TEST_F(ShowTopLevelWindowTest, WindowOpenedByAModalDialogTakesInputBesideIt) {
  OpenedWindow before;
  before.Show(true);
  ActionDlg dialog;
  OpenedWindow opened;
  bool openedTakesClick = false, beforeTakesClick = true;
  dialog.Run([&] {
    opened.Show(true);
    openedTakesClick = opened.TakesClick();
    beforeTakesClick = before.TakesClick();
  });
  EXPECT_EQ(dialog.Execute(), win::IDOK);
  EXPECT_TRUE(openedTakesClick) << "the window the dialog opened takes input";
  EXPECT_FALSE(beforeTakesClick) << "a window opened before the dialog stays blocked while it runs";
  EXPECT_TRUE(before.TakesClick()) << "and takes input again once the dialog has ended";
  EXPECT_TRUE(opened.TakesClick());
}

TEST_F(ShowTopLevelWindowTest, WindowOpenedWhileItsDialogIsHiddenStaysUsableWhenTheDialogComesBack) {
  ActionDlg dialog;
  OpenedWindow opened;
  dialog.Run([&] { dialog.RunHidden([&] { opened.Show(true); }); });
  bool takesClickWhileBack = false;
  dialog.atEnd = [&] { takesClickWhileBack = opened.TakesClick(); };
  EXPECT_EQ(dialog.Execute(), win::IDOK);
  EXPECT_TRUE(dialog.runningAtEnd);
  EXPECT_TRUE(takesClickWhileBack);
}

// A dialog the user moved, hidden while a command of it runs, comes back where the user left it
// (not placed anew over its parent).
TEST_F(ShowTopLevelWindowTest, DialogHiddenForACommandComesBackWhereItWas) {
  OpenedWindow parentWindow;
  parentWindow.Show(true);
  ActionDlg dialog;
  QPoint before, after;
  dialog.Run([&] {
    dialog.Dialog()->windowHandle()->setPosition(420, 310);  // as the window manager moves it
    QApplication::processEvents();
    before = dialog.Dialog()->pos();
    dialog.RunHidden([] {});
  });
  dialog.atEnd = [&] { after = dialog.Dialog()->pos(); };
  EXPECT_EQ(dialog.Execute(), win::IDOK);
  EXPECT_EQ(after, before);
}

TEST_F(ShowTopLevelWindowTest, DialogHiddenAndShownAgainGoesOnAndLeavesNoWindowBlocked) {
  OpenedWindow other;
  other.Show(true);
  ActionDlg dialog;
  dialog.Run([&] {
    dialog.Show(false);
    dialog.Show(true);
  });
  EXPECT_EQ(dialog.Execute(), win::IDOK);
  EXPECT_TRUE(dialog.runningAtEnd) << "the dialog ran until the user closed it";
  EXPECT_FALSE(dialog.Dialog()->isVisible());
  EXPECT_TRUE(other.TakesClick()) << "no window stays blocked after the dialog";
}

TEST_F(ShowTopLevelWindowTest, MinimisedWindowComesBack) {
  OpenedWindow window;
  window.Show(true);
  window.GetWidget()->showMinimized();
  ShowTopLevelWindow(*window.GetWidget());
  EXPECT_FALSE(window.GetWidget()->isMinimized());
  EXPECT_TRUE(window.GetWidget()->isVisible());
}

TEST_F(ShowTopLevelWindowTest, SecondShowKeepsThePlaceTheUserGave) {
  OpenedWindow window;
  window.Show(true);
  window.GetWidget()->move(420, 240);
  const QPoint moved = window.GetWidget()->pos();
  window.Show(false);
  window.Show(true);
  EXPECT_EQ(window.GetWidget()->pos(), moved);
}

}  // namespace
