// One gesture, one effect, over the chart of nuclides. A person's double click on a button that
// closes a dialog (Ok, Cancel, Quit), or on a menu item, standing over a coded cell of the chart:
// its first click does what a click does; its second press, 150 ms later, arrives when the chart
// has come under the pointer and opens no information window of that cell (the chart's own
// double click does). This test runs on the scaled screens too.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "platform/owl/Menu.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"

namespace {

std::set<QWidget*> ShownWindows() {
  std::set<QWidget*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) shown.insert(widget);
  return shown;
}

// A window shown now that was not before.
QWidget* NewWindow(const std::set<QWidget*>& before) {
  for (QWidget* widget : ShownWindows())
    if (!before.contains(widget)) return widget;
  return nullptr;
}

class GestureOverTheChart : public StartedAppFixture {
 protected:
  void SetUp() override {
    StartedAppFixture::SetUp();
    ShowFrame();
    // The cell at the middle of the chart's view is a coded one for the test.
    const QWidget& view = View();
    const QPoint middle = view.rect().center();
    cell_ = Main()->GetIsoTable()->NucleusAt({middle.x(), middle.y()});
    codeBefore_ = GetIsoTableCode(cell_);
    SetIsoTableCode(cell_, 2);
    pointer_ = view.mapToGlobal(middle);
  }
  void TearDown() override {
    SetIsoTableCode(cell_, codeBefore_);
    StartedAppFixture::TearDown();
  }

  QWidget& View() const { return *Main()->GetIsoTable()->ViewWidget(); }

  // The second press of the person's double click, 150 ms after the first, on the chart at the
  // pointer; true once given.
  void SecondPressOnTheChart() {
    QTimer::singleShot(150, TestScriptOwner(), [this] {
      mouse_.Click(View(), View().mapFromGlobal(pointer_), 150);
      secondPressGiven_ = true;
    });
  }
  // Waits for the second press, then for the windows it might open.
  void WaitForTheSecondPress() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return secondPressGiven_; }));
    QTest::qWait(50);
  }
  // The first click of the double click on the control, brought under the pointer.
  void FirstClickOn(const QWidget& control) {
    PutCentreAt(control, pointer_);
    mouse_.Click(control, control.rect().center(), 0);
  }

  Celement cell_;
  int codeBefore_ = 0;
  QPoint pointer_;  // on the screen, over the coded cell
  PersonsMouse mouse_;
  bool secondPressGiven_ = false;
};

// The chart itself: its double click opens the cell's information window (the test's cell is
// a coded one, under the pointer).
TEST_F(GestureOverTheChart, ADoubleClickOnTheChartOpensTheCellsWindow) {
  const std::set<QWidget*> before = ShownWindows();
  mouse_.Click(View(), View().mapFromGlobal(pointer_), 0);
  SecondPressOnTheChart();
  WaitForTheSecondPress();
  const QWidget* opened = NewWindow(before);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened->windowTitle().indexOf(QString::fromStdString(cell_.GetName(7)).trimmed()), -1)
      << opened->windowTitle().toStdString();
  opened->window()->close();
}

// A dialog of a main-window command and the button that closes it.
struct ClosingButton {
  const char* name;
  int command;
  const char* button;
  bool modal;
};
PRINT_CASE_AS_NAME(ClosingButton)

class ClosingButtonOverTheChart : public GestureOverTheChart, public testing::WithParamInterface<ClosingButton> {};

TEST_P(ClosingButtonOverTheChart, ItsDoubleClickClosesTheDialogAndOpensNoCellWindow) {
  const std::set<QWidget*> before = ShownWindows();
  bool clicked = false;
  const auto doubleClick = [&](QWidget& dialog) {
    QAbstractButton* button = nullptr;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
      if (b->isVisible() && b->text() == GetParam().button) button = b;
    ASSERT_NE(button, nullptr) << dialog.windowTitle().toStdString();
    FirstClickOn(*button);
    clicked = true;
    SecondPressOnTheChart();
  };
  if (GetParam().modal) {
    WhenModalShown([&](QDialog& dialog) { doubleClick(dialog); });
    SendMainWindowCommand(GetParam().command);
  } else {
    SendMainWindowCommand(GetParam().command);
    QWidget* dialog = NewWindow(before);
    ASSERT_NE(dialog, nullptr);
    doubleClick(*dialog);
  }
  ASSERT_TRUE(clicked);
  WaitForTheSecondPress();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the first click closed the dialog";
  const QWidget* opened = NewWindow(before);
  EXPECT_EQ(opened, nullptr) << opened->windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ClosingButtonOverTheChart,
    testing::Values(ClosingButton{"SettingFragmentOk", kCmSettingFragment, "Ok", true},
                    ClosingButton{"SettingFragmentCancel", kCmSettingFragment, "Cancel", true},
                    ClosingButton{"TargetOk", kCmTargetDialog, "OK", true},
                    ClosingButton{"TargetCancel", kCmTargetDialog, "Cancel", true},
                    ClosingButton{"AreaCornerCancel", kCmAreaOfNuclei, "Cancel", true},
                    ClosingButton{"CommentsQuit", kCmComments, "Quit", true},
                    ClosingButton{"GoodiesQuit", kCmGoodies, "Quit", false}),
    CaseName());

// A menu item that stands over the chart (here "Clear all rate calculations" of the
// Calculations menu): the item's double click chooses it once and opens no cell window.
TEST_F(GestureOverTheChart, AMenuItemsDoubleClickChoosesItAndOpensNoCellWindow) {
  QAction* item = frame_->GetMenu().FindItem(kCmClearAllRates);
  ASSERT_NE(item, nullptr);
  auto* menu = qobject_cast<QMenu*>(item->parent());
  ASSERT_NE(menu, nullptr);
  int chosen = 0;
  QObject::connect(item, &QAction::triggered, menu, [&chosen] { ++chosen; });
  const std::set<QWidget*> before = ShownWindows();
  menu->popup(pointer_ - menu->actionGeometry(item).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  PutCentreAt(*menu, pointer_ - menu->actionGeometry(item).center() + menu->rect().center());
  mouse_.Click(*menu, menu->actionGeometry(item).center(), 0);
  SecondPressOnTheChart();
  WaitForTheSecondPress();
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(menu->isVisible());
  const QWidget* opened = NewWindow(before);
  EXPECT_EQ(opened, nullptr) << opened->windowTitle().toStdString();
}

}  // namespace
