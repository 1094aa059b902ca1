// Windows that the user opens from modal dialogs take input: the analysis plots of the
// secondary-reactions dialog leave every window usable once the dialog, which comes back after
// them, has closed; the manual that Help opens from a modal dialog is active and usable above
// it, and F1 brings a minimised manual back. Clicks are given as the window system gives them,
// so that a window blocked by a modal dialog never sees them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/CommandIds.h"
#include "app/NucleusWindowServices.h"
#include "app/ShowCalc.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/HelpWindow.h"
#include "platform/win/MainWindowCommands.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowClicks.h"

namespace {

void ClickButton(QDialog& dialog, const QString& text) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == text) return button->click();
  ADD_FAILURE() << "no button " << text.toStdString();
}

// Runs `action` once the dialog is shown again (its loop goes on after the command that hid it).
void WhenShown(QDialog& dialog, const std::function<void()>& action, int turns = 100) {
  QTimer::singleShot(0, TestScriptOwner(), [&dialog, action, turns] {
    if (dialog.isVisible() || turns == 0)
      action();
    else
      WhenShown(dialog, action, turns - 1);
  });
}

QWidget* ManualWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "ORSO++ Manual") return window;
  return nullptr;
}

class WindowsFromDialogs : public StartedAppFixture {
 protected:
  void TearDown() override {
    CloseManualWindow();
    CloseOpenPlotWindows();
    StartedAppFixture::TearDown();
  }
};

TEST_F(WindowsFromDialogs, AnalysisPlotsOfTheSecondaryReactionsDialogLeaveEveryWindowUsable) {
  bool dialogBackAndModal = false;
  OnNextModal([&](QDialog& dialog) {
    CloseNextModal(true);  // "Choose Fragment": the setting fragment
    ClickButton(dialog, "Secondary Reactions Analysis Plots");
    WhenShown(dialog, [&] {
      dialogBackAndModal = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
      dialog.reject();
    });
  });
  Main()->EvCommand(kCmSecondaryReactions);
  EXPECT_TRUE(dialogBackAndModal) << "the dialog comes back after the plots and runs on";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  ASSERT_EQ(OpenPlotWindowCount(), 2) << "the fragments output and their parent nuclei";
  TGraph* plot = NewestPlotWindow();
  EXPECT_TRUE(TakesClick(*plot->GetWidget(), QPoint(plot->GetWidget()->width() / 2, 5)));
  QWidget* main = frame_->MainWindow();
  EXPECT_TRUE(TakesClick(*main, QPoint(main->width() / 2, main->height() - 3))) << "on the status bar";
  plot->GetWidget()->close();
  EXPECT_FALSE(plot->IsWindowVisible()) << "the plot closes";
}

TEST_F(WindowsFromDialogs, HelpOfAModalDialogShowsTheManualUsableAboveItAndF1BringsItBack) {
  const std::string base = GetDocumentationBase();
  SetDocumentationBase((fs::path(ORSO_BIN_DIR).parent_path() / "doc").string() + "/");
  QWidget* manual = nullptr;
  bool active = false, usable = false;
  OnNextModal([&](QDialog& preferences) {
    ClickButton(preferences, "Help");
    manual = ManualWindow();
    if (manual) {
      active = QTest::qWaitForWindowActive(manual, 1000);
      usable = TakesClick(*manual, QPoint(manual->width() / 2, manual->height() / 2));
    }
    preferences.reject();
  });
  Main()->EvCommand(kCmPreferences);
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(active);
  EXPECT_TRUE(usable) << "the manual takes input while the dialog runs";

  manual->showMinimized();
  MSG f1{WM_KEYDOWN, VK_F1, 0};  // F1 in the main window
  EXPECT_TRUE(app_->ProcessAppMsg(f1));
  EXPECT_FALSE(manual->isMinimized());
  EXPECT_TRUE(QTest::qWaitForWindowActive(manual, 1000));
  SetDocumentationBase(base);
}

// What the statistics window asks of the main window leaves the statistics window in front:
// the refresh that Quit of its Transm.Analysis posts, and the discovery page of its Discovery
// button (here answered by a message that no address is set up).
struct AskedOfTheMainWindow {
  const char* name;
  std::function<void()> ask;
};

class StatisticsWindowAsks : public WindowsFromDialogs, public testing::WithParamInterface<AskedOfTheMainWindow> {};

TEST_P(StatisticsWindowAsks, AndStaysTheActiveWindow) {
  auto* statistics = new TShowCalc(Main(), SettingFragment, kShowCalcFull);
  statistics->SetDeleteOnClose(true);
  statistics->Create();
  statistics->Show();
  QWidget* window = statistics->GetWidget()->window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
  GetParam().ask();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), window);
  statistics->CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StatisticsWindowAsks,
    testing::Values(AskedOfTheMainWindow{"RefreshAfterTransmAnalysis", [] { SendMainWindowCommand(kCmRefreshSetupView); }},
                    AskedOfTheMainWindow{"Discovery",
                                         [] { GetNucleusWindowServices().SendMainWindowCommand(CM_DISCOVERY_DOCUMENT); }}),
    [](const testing::TestParamInfo<AskedOfTheMainWindow>& info) { return std::string(info.param.name); });

}  // namespace
