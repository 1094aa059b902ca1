// Texts shown whole on a laptop's screen (1366 x 768) at every scale: CTest runs these tests at
// scale 1 (test_app) and at 1.5 and 2 (test_app_scaled). The Beam, Monte Carlo and excitation-
// energy dialogs scroll, if at all, up and down, never sideways; the file dialogs fit the screen;
// the status bar shows the pick's
// message and every tool-bar hint whole, and a hint only while the pointer moves over its button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Frame.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "platform/owl/ControlBar.h"
#include "platform/owl/DialogBody.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/Menu.h"
#include "platform/owl/StatusBar.h"
#include "platform/win/FileChoice.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/app/WindowLayoutChecks.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"

namespace {

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += "\n  " + fault;
  return text;
}

const WindowCase* CaseOf(const std::string& className) {
  for (const WindowCase& c : WindowCases())
    if (className == c.className) return &c;
  return nullptr;
}

// A dialog as the user finds it, and what the user does in it before looking.
struct WideDialog {
  const char* name;
  const char* className;
  void (*use)(QWidget& dialog);  // null: nothing
};
PRINT_CASE_AS_NAME(WideDialog)

// Each row of the beam's emittance shown in 2D, with the shapes and links that come with it.
void CheckEveryShape2D(QWidget& dialog) {
  auto* area = dialog.findChild<QScrollArea*>();
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (!box->text().isEmpty() || !box->isEnabled() || box->isChecked()) continue;
    if (area) area->ensureWidgetVisible(box);
    ASSERT_TRUE(ClickThroughWindow(*box));
    EXPECT_TRUE(box->isChecked());
  }
  QApplication::processEvents();
}

const WideDialog kWideDialogs[] = {
    {"Beam", "TBeamDlg", nullptr},
    {"BeamWithShapes2D", "TBeamDlg", CheckEveryShape2D},
    {"MonteCarlo", "TCN_MC_Dlg", nullptr},
    {"ExcitationEnergy", "TApfExDlg", nullptr},
};

class DialogOnTheLaptopScreen : public ExampleAppFixture, public testing::WithParamInterface<WideDialog> {};

TEST_P(DialogOnTheLaptopScreen, ScrollsNoControlSidewaysAndShowsEveryTextWhole) {
  const WindowCase* row = CaseOf(GetParam().className);
  ASSERT_NE(row, nullptr);
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = row->open(context);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Create());
  QWidget& dialog = *window->GetWidget();
  dialog.show();
  QApplication::processEvents();
  if (GetParam().use) GetParam().use(dialog);
  SaveWindowPicture(dialog, GetParam().name);

  EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
  const QLayout* body = DialogBodyLayout(dialog);
  ASSERT_NE(body, nullptr);
  for (const QScrollArea* area : dialog.findChildren<QScrollArea*>()) {
    if (!area->widget() || area->widget()->layout() != body) continue;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
        << "the controls take " << area->widget()->width() << " pixels of width, the screen leaves "
        << area->viewport()->width();
  }
  EXPECT_EQ(Lines(TextFitFaults(dialog)), "");
  EXPECT_EQ(Lines(OverlapFaults(dialog)), "");
}

INSTANTIATE_TEST_SUITE_P(WideDialogs, DialogOnTheLaptopScreen, testing::ValuesIn(kWideDialogs), CaseName());

// Qt's file dialogs, as File > Open, File > Save As and a choice of folder show them, fit the
// screen: their lowest row (the file types, Cancel) is in reach.
TEST(FileDialogOnTheLaptopScreen, FitsTheScreen) {
  InstallQtFileDialogs();
  for (const win::FileChoiceKind kind : {win::FileChoiceKind::Open, win::FileChoiceKind::Save, win::FileChoiceKind::Folder}) {
    QSize shown, room;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = dialog->size();
      room = RoomForWindow(*dialog);
      dialog->reject();
    });
    win::FileDialogData data;
    data.filter = "Set-up documents (*.zad)|*.zad|";
    data.initialFolder = QDir::tempPath().toStdString();
    if (kind == win::FileChoiceKind::Open) win::ChooseFileToOpen(nullptr, data);
    if (kind == win::FileChoiceKind::Save) win::ChooseFileToSave(nullptr, data);
    if (kind == win::FileChoiceKind::Folder) win::ChooseFolder(nullptr, data);
    ASSERT_FALSE(shown.isEmpty()) << "the dialog showed";
    EXPECT_LE(shown.width(), room.width());
    EXPECT_LE(shown.height(), room.height());
  }
  win::SetFileChoiceHandler({});
}

constexpr const char* kPickMessage = "Click left button of mouse to Choose a nucleus, right button to Cancel";

// The main window on the laptop's screen, its status bar at the bottom.
class StatusBarOnTheLaptopScreen : public StartedAppFixture {
 protected:
  QStatusBar& Bar() const { return *app_->GetStatusBar()->Bar(); }
  QToolBar& ToolBar() const { return *dynamic_cast<TFrame&>(*frame_).GetToolBar()->Bar(); }
  std::string Shown() const { return app_->GetStatusBar()->GetShownText(); }
  // Whether a label of the bar shows the text (Faults tells whether whole).
  bool ShowsLabel(const QString& text) const {
    for (const QLabel* label : Bar().findChildren<QLabel*>())
      if (label->isVisible() && label->text() == text) return true;
    return false;
  }
  // What of the bar's texts the user cannot read: a text cut, or hidden under another.
  std::string Faults() const { return Lines(TextFitFaults(Bar())) + Lines(OverlapFaults(Bar())); }
};

// The pick's message tells both buttons: the whole of it shows, above the gadgets when it does
// not fit beside them, and they show whole too, the charge-state box on its own gadget.
TEST_F(StatusBarOnTheLaptopScreen, ThePickTellsWhatEachButtonDoes) {
  ShowFrame();
  TIsoTable& chart = *Main()->GetIsoTable();
  std::string shown, faults;
  bool labelled = false;
  QTimer::singleShot(0, TestScriptOwner(), [&] {
    for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();  // the window laid out anew for the message
    shown = Shown();
    labelled = ShowsLabel(kPickMessage);
    faults = Faults();
    SaveWindowPicture(*frame_->MainWindow(), "PickMessage");
    ClickThroughWindow(*chart.ViewWidget(), QPoint(5, 5), Qt::RightButton);
  });
  EXPECT_EQ(Main()->PickOnChart(), kPickCancelled);
  EXPECT_EQ(shown, kPickMessage);
  EXPECT_TRUE(labelled);
  EXPECT_EQ(faults, "");
  const TRect box = app_->GetChargeStateBox()->GetWindowRect();
  EXPECT_EQ(box.left, app_->GetStatusBar()->GadgetWithId(3)->GetBounds().left + 3);
}

// Every tool-bar button the bar shows tells its hint whole while the pointer moves over it, and
// the hint goes when the pointer leaves.
TEST_F(StatusBarOnTheLaptopScreen, EachToolBarButtonShowsItsWholeHintWhileThePointerIsOnIt) {
  ShowFrame();
  app_->ShowStatusMessage("Ready");
  const QWidget& chart = *Main()->GetIsoTable()->ViewWidget();
  MoveThroughWindow(chart, chart.rect().center());
  int buttons = 0;
  for (QAction* action : ToolBar().actions()) {
    QWidget* button = ToolBar().widgetForAction(action);
    if (!button || !button->isVisible() || action->statusTip().isEmpty()) continue;
    ++buttons;
    MoveThroughWindow(*button, button->rect().center());
    EXPECT_EQ(Shown(), action->statusTip().toStdString());
    EXPECT_TRUE(ShowsLabel(action->statusTip())) << action->statusTip().toStdString();
    EXPECT_EQ(Faults(), "") << action->statusTip().toStdString();
    MoveThroughWindow(chart, chart.rect().center());
    EXPECT_EQ(Shown(), "Ready") << action->statusTip().toStdString();
  }
  EXPECT_GT(buttons, 10);
}

// A menu item chosen where the menu lies over a tool-bar button leaves the pointer resting on
// the button: the status bar does not take the button's hint for the item chosen. The pointer's
// next move over the button shows the hint.
TEST_F(StatusBarOnTheLaptopScreen, AMenuClosedOverAButtonLeavesTheButtonsHintUntilThePointerMoves) {
  // The offscreen platform tells the window under a resting pointer where it lies unscaled.
  if (qApp->devicePixelRatio() != 1.0) GTEST_SKIP() << "the resting pointer's window is found at scale 1 only";
  ShowFrame();
  app_->ShowStatusMessage("Ready");
  QToolBar& toolBar = ToolBar();
  QAction* action = toolBar.actions().front();
  QWidget& button = *toolBar.widgetForAction(action);
  ASSERT_FALSE(action->statusTip().isEmpty());
  bool chosen = false;
  QMenu menu(frame_->MainWindow());
  QAction* item = menu.addAction("Item over the button", [&chosen] { chosen = true; });
  menu.popup(button.mapToGlobal(button.rect().center()) - QPoint(4, 4));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  const QPoint onItem = menu.actionGeometry(item).topLeft() + QPoint(4, 4);
  QCursor::setPos(menu.mapToGlobal(onItem));
  MoveThroughWindow(menu, onItem);
  ClickThroughWindow(menu, onItem);
  QApplication::processEvents();
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(button.underMouse()) << "the pointer rests on the button";
  EXPECT_EQ(Shown(), "Ready");
  MoveThroughWindow(button, button.rect().center() + QPoint(1, 1));
  EXPECT_EQ(Shown(), action->statusTip().toStdString());
}

}  // namespace

