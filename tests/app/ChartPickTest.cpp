// The pick of a nucleus on the chart of nuclides for the dialogs that ask for one, with the mouse
// as the user's arrives (through the main window's platform window): a left click on a coded cell
// chooses it and the dialog comes back on it; a right click cancels and the dialog comes back on
// the nucleus it had. The navigator pages the chart during a pick.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/IsoTable.h"
#include "app/Navigation.h"
#include "app/Scheme.h"
#include "models/NuclideCodeTables.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"

namespace {

// The centre of a coded cell of the chart's view near its middle, of a nucleus other than the
// current one.
QPoint CodedCellBesideTheCurrent(const TIsoTable& chart) {
  const int middleColumn = chart.ColumnsPerPage() / 2, middleRow = chart.RowsPerPage() / 2;
  for (int dc = 1; dc <= middleColumn; ++dc) {
    const QPoint at((middleColumn + dc) * chart.CellWidth() + chart.CellWidth() / 2,
                    middleRow * chart.CellHeight() + chart.CellHeight() / 2);
    const Celement nucleus = chart.NucleusAt({at.x(), at.y()});
    if (GetIsoTableCodeZN(nucleus.GetZ(), nucleus.GetN()) > 0 && !nucleus.IsSameNuclide(CurrentNucleus)) return at;
  }
  ADD_FAILURE() << "no coded cell in the middle row";
  return {};
}

// A main-menu command whose dialog asks for a nucleus and offers the pick on the chart.
struct AskingCommand {
  const char* name;
  int command;
};
PRINT_CASE_AS_NAME(AskingCommand)

class ChartPickFromDialogs : public StartedAppFixture, public testing::WithParamInterface<AskingCommand> {};

// The dialog's chart button, a left click on a coded cell (the dialog comes back on it), the
// chart button again, a right click (it comes back on the same nucleus), then Cancel.
TEST_P(ChartPickFromDialogs, LeftClickChoosesRightClickCancelsTheDialogComesBackEachTime) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  const QWidget& view = *chart.ViewWidget();
  std::vector<Celement> shownOn;  // the current nucleus each time the dialog shows
  Celement picked;
  const auto pickWith = [&](QDialog& dialog, Qt::MouseButton button) {
    shownOn.push_back(CurrentNucleus);
    QTimer::singleShot(0, TestScriptOwner(), [&, button] {
      const QPoint cell = CodedCellBesideTheCurrent(chart);
      if (button == Qt::LeftButton) picked = chart.NucleusAt({cell.x(), cell.y()});
      ClickThroughWindow(view, cell, button);
    });
    QAbstractButton* chartButton = ShownButton(dialog, "Table of\n Nuclides");
    ASSERT_NE(chartButton, nullptr);
    chartButton->click();
  };
  WhenModalShown([&](QDialog& first) {
    WhenModalShown([&](QDialog& second) {
      WhenModalShown([&](QDialog& third) {
        shownOn.push_back(CurrentNucleus);
        third.reject();
      });
      pickWith(second, Qt::RightButton);
    });
    pickWith(first, Qt::LeftButton);
  });
  SendMainWindowCommand(GetParam().command);
  ASSERT_EQ(shownOn.size(), 3u) << "the dialog came back after each pick";
  EXPECT_TRUE(shownOn[1].IsSameNuclide(picked)) << "on the nucleus clicked";
  EXPECT_FALSE(picked.IsSameNuclide(shownOn[0]));
  EXPECT_TRUE(shownOn[2].IsSameNuclide(picked)) << "a cancelled pick changes nothing";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A person's double click on a chart cell: its first press chooses and the dialog comes back,
// its OK under the pointer; its second press, 150 ms after the first, after the pick has
// returned, lands on the OK and does not press it.
TEST_P(ChartPickFromDialogs, TheSecondPressOfADoubleClickThatChosePressesNotTheDialogBack) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  PersonsMouse mouse;
  Celement picked, shownOn;
  QPoint pointer;  // on the screen
  bool shownAfterTheSecondPress = false;
  WhenModalShown([&](QDialog& first) {
    WhenModalShown([&](QDialog& second) {
      shownOn = CurrentNucleus;
      QTimer::singleShot(150, TestScriptOwner(), [&] {  // the person's pause
        QAbstractButton* ok = ShownButton(second, "OK");
        ASSERT_NE(ok, nullptr);
        PutCentreAt(*ok, pointer);
        mouse.Click(*ok, ok->rect().center(), 150);
        shownAfterTheSecondPress = second.isVisible();
        second.reject();
      });
    });
    QTimer::singleShot(0, TestScriptOwner(), [&] {
      const QPoint cell = CodedCellBesideTheCurrent(chart);
      picked = chart.NucleusAt({cell.x(), cell.y()});
      pointer = chart.ViewWidget()->mapToGlobal(cell);
      mouse.Click(*chart.ViewWidget(), cell, 0);
    });
    QAbstractButton* chartButton = ShownButton(first, "Table of\n Nuclides");
    ASSERT_NE(chartButton, nullptr);
    chartButton->click();
  });
  const Cproj projectile = GlobalProjectile;
  SendMainWindowCommand(GetParam().command);
  EXPECT_TRUE(shownOn.IsSameNuclide(picked)) << "the dialog came back on the nucleus chosen";
  EXPECT_TRUE(shownAfterTheSecondPress) << "its OK was not pressed";
  EXPECT_TRUE(GlobalProjectile.IsSameNuclide(projectile));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A person's double click on the dialog's chart button, which stands over a coded cell of the
// chart: its first click starts the pick; its second press, 150 ms later, lands on that cell,
// now under the pointer, and chooses nothing. The user's right click after the double-click interval then cancels, and the
// dialog comes back on the nucleus it had.
TEST_P(ChartPickFromDialogs, TheSecondPressOfADoubleClickOnTheChartButtonChoosesNothing) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  const QWidget& view = *chart.ViewWidget();
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  PersonsMouse mouse;
  const Celement before = CurrentNucleus;
  Celement shownOn;
  WhenModalShown([&](QDialog& first) {
    WhenModalShown([&](QDialog& second) {
      shownOn = CurrentNucleus;
      second.reject();
    });
    const QPoint cell = CodedCellBesideTheCurrent(chart);
    QTimer::singleShot(150, TestScriptOwner(), [&, cell] {  // the person's pause, in the pick
      mouse.Click(view, cell, 150);
      QTimer::singleShot(interval + 100, TestScriptOwner(),
                         [&] { mouse.Click(view, QPoint(5, 5), interval + 100, Qt::RightButton); });
    });
    QAbstractButton* chartButton = ShownButton(first, "Table of\n Nuclides");
    ASSERT_NE(chartButton, nullptr);
    PutCentreAt(*chartButton, view.mapToGlobal(cell));
    mouse.Click(*chartButton, chartButton->rect().center(), 0);
  });
  SendMainWindowCommand(GetParam().command);
  EXPECT_TRUE(shownOn.IsSameNuclide(before)) << "the second press chose nothing, the right click cancelled";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A person's right double click in a pick: its first press cancels and the dialog comes back,
// one of its fields under the pointer; its second press, 150 ms later on that field, opens no
// menu of the field.
TEST_P(ChartPickFromDialogs, TheSecondPressOfARightDoubleClickThatCancelledOpensNoMenu) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  PersonsMouse mouse;
  bool dialogBack = false, menuOpened = false;
  WhenModalShown([&](QDialog& first) {
    WhenModalShown([&](QDialog& second) {
      dialogBack = true;
      QTimer::singleShot(150, TestScriptOwner(), [&] {  // the person's pause
        const QLineEdit* field = nullptr;
        for (const QLineEdit* edit : second.findChildren<QLineEdit*>())
          if (!field && edit->isVisible()) field = edit;
        ASSERT_NE(field, nullptr);
        PutCentreAt(*field, chart.ViewWidget()->mapToGlobal(QPoint(5, 5)));
        // A menu that opens runs on: it is noted and closed.
        QTimer::singleShot(100, TestScriptOwner(), [&] {
          if (QWidget* menu = QApplication::activePopupWidget()) {
            menuOpened = true;
            menu->close();
          }
        });
        mouse.Click(*field, field->rect().center(), 150, Qt::RightButton);
        QTest::qWait(200);
        second.reject();
      });
    });
    QTimer::singleShot(0, TestScriptOwner(), [&] { mouse.Click(*chart.ViewWidget(), QPoint(5, 5), 0, Qt::RightButton); });
    QAbstractButton* chartButton = ShownButton(first, "Table of\n Nuclides");
    ASSERT_NE(chartButton, nullptr);
    chartButton->click();
  });
  SendMainWindowCommand(GetParam().command);
  EXPECT_TRUE(dialogBack);
  EXPECT_FALSE(menuOpened);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, ChartPickFromDialogs,
                         testing::Values(AskingCommand{"SettingFragment", 18847}, AskingCommand{"Projectile", 18842},
                                         AskingCommand{"OneNucleus", 18869},
                                         AskingCommand{"ExcitationEnergy", 19976}),
                         CaseName());

using ChartPickWithTheNavigator = StartedAppFixture;

// A click on the navigator's right zone pages the chart during a pick, which goes on, and the
// keys go on scrolling the chart.
TEST_F(ChartPickWithTheNavigator, NavigatorPagesTheChartDuringAPickAndLeavesTheKeysToIt) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  auto* navigator = dynamic_cast<TNavigation*>(chart.NavigatorWindow);
  ASSERT_NE(navigator, nullptr);
  const TRect right = navigator->Layout().zones[NavigatorLayout::kRight];
  const TScroller& scroller = *chart.GetScroller();
  long columnBefore = 0, columnAfter = 0, topAfter = 0, topAfterKey = 0;
  QTimer::singleShot(0, TestScriptOwner(), [&] {
    columnBefore = scroller.XPos;
    ClickThroughWindow(*navigator->GetWidget(), QPoint((right.left + right.right) / 2, (right.top + right.bottom) / 2));
    columnAfter = scroller.XPos;
    topAfter = scroller.YPos;
    KeyThroughWindow(*chart.ViewWidget(), Qt::Key_Up);
    topAfterKey = scroller.YPos;
    ClickThroughWindow(*chart.ViewWidget(), QPoint(5, 5), Qt::RightButton);
  });
  EXPECT_EQ(Main()->PickOnChart(), kPickCancelled);
  EXPECT_GT(columnAfter, columnBefore);
  EXPECT_EQ(topAfterKey, topAfter - 1);
}

// A wheel turn over a window of the main window that has nothing to scroll does nothing during
// a pick: the pick goes on (its right click then cancels it and the asking dialog comes back),
// and the chart stays where it was. The navigator and the scheme lie just above the chart,
// where a turn meant for it lands.
using ChartPickInTheMainWindow = StartedAppFixture;

TEST_F(ChartPickInTheMainWindow, WheelOverAWindowThatScrollsNothingLeavesThePickGoing) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  QWidget* scheme = nullptr;
  for (TWindow* child : Main()->Children())
    if (dynamic_cast<TScheme*>(child)) scheme = child->GetWidget();
  struct Row {
    const char* name;
    QWidget* under;
  };
  const Row rows[] = {
      {"navigator", chart.NavigatorWindow ? chart.NavigatorWindow->GetWidget() : nullptr},
      {"scheme", scheme},
      {"tool bar", frame_->GetWidget()->findChild<QToolBar*>()},
      {"status bar", frame_->StatusBar()},
  };
  const TScroller& scroller = *chart.GetScroller();
  for (const Row& row : rows) {
    ASSERT_NE(row.under, nullptr) << row.name;
    ASSERT_TRUE(row.under->isVisible()) << row.name;
    long column = -1, top = -1;
    QTimer::singleShot(0, TestScriptOwner(), [&] {
      column = scroller.XPos;
      top = scroller.YPos;
      WheelThroughWindow(*row.under, row.under->rect().center());
      WheelThroughWindow(*row.under, row.under->rect().center(), 1);
      ClickThroughWindow(*chart.ViewWidget(), QPoint(5, 5), Qt::RightButton);
    });
    EXPECT_EQ(Main()->PickOnChart(), kPickCancelled) << row.name;
    EXPECT_EQ(scroller.XPos, column) << row.name;
    EXPECT_EQ(scroller.YPos, top) << row.name;
  }
}

}  // namespace
