// Top-level windows under a real window manager, where stacking, focus and frames exist (the
// offscreen platform has none of them): a new window comes up in front and active with its title
// bar on the screen, also when a modal dialog opens it or has just closed, and stays there after a
// message it gives as it opens; a window that belongs to a dialog stays above it when the dialog
// is raised, but leaves the dialog reachable while maximised, and comes up beside it or off its
// buttons; the manual opened from a modal dialog is in front of it,
// active and usable, and comes back from the task bar; a message taller than the screen, given
// while the start picture shows, is in front, whole on the screen, and Return closes it. The test command runs these tests on a virtual
// display under openbox with ORSO_WINDOW_MANAGER_TESTS=1 set; elsewhere they skip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/HelpWindow.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"
#include "tests/support/WindowClicks.h"

namespace {

constexpr int kWaitMs = 5000;

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ORSO_WINDOW_MANAGER_TESTS") || QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "run by scripts/test.sh on a virtual display under a window manager";
    // A window that fills the screen, as the main window does; the others open over it.
    main_ = std::make_unique<TWindow>(nullptr, "Main");
    main_->Create();
    main_->GetWidget()->setWindowState(Qt::WindowMaximized);
    main_->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_->GetWidget(), kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Framed(*main_->GetWidget()); }, kWaitMs))
        << "no window manager frames the windows";
  }
  void TearDown() override {
    CloseManualWindow();
    while (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
    main_.reset();
  }

  static bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

  // The window is the active one, the topmost at its centre, and its whole frame (title bar
  // included) is on the screen.
  static void ExpectInFront(const QWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(const_cast<QWidget*>(&window), kWaitMs)) << "active";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(window); }, kWaitMs));
    QTest::qWait(200);  // the window manager's last restacking
    const QPoint centre = window.mapToGlobal(window.rect().center());
    EXPECT_EQ(QApplication::topLevelAt(centre), &window) << "in front";
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(window.screen()->availableGeometry().contains(frame))
        << "frame on the screen: " << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
  }

  std::unique_ptr<TWindow> main_;
};

QWidget* ManualWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle() == "ORSO++ Manual") return window;
  return nullptr;
}

// A window as the program's text windows and plots are: placed at a corner of its own.
std::unique_ptr<TWindow> WindowAt(const TRect& rect) {
  auto window = std::make_unique<TWindow>(nullptr, "Opened");
  window->MoveWindow(rect);
  return window;
}

// Runs a modal dialog on the main window; `action` runs in its loop, then the dialog ends.
void RunDialog(TWindow& parent, const std::function<void(TDialog&)>& action) {
  TDialog dialog(&parent, "Dialog");
  QTimer::singleShot(0, [&] {
    action(dialog);
    dialog.Dialog()->reject();
  });
  dialog.Execute();
}

// Runs the check on a dialog of the main window, modal or standing beside the main window.
void OnDialog(TWindow& parent, bool modal, const std::function<void(TDialog&)>& check) {
  if (modal) {
    RunDialog(parent, check);
    return;
  }
  auto* dialog = new TDialog(&parent, "Dialog");  // the main window's: deleted with it
  ASSERT_TRUE(dialog->CreateModeless());
  check(*dialog);
}

// Closes the message box that comes next, once it is up.
void CloseMessageWhenShown(int turns = 100) {
  QTimer::singleShot(50, [turns] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->accept();
    else if (turns > 0)
      CloseMessageWhenShown(turns - 1);
  });
}

// A message of the main window (the discovery page not set up, asked for by the statistics
// window) leaves the window the user was in at the front, whether the main window owns it, as
// the text windows of the main window, or not, as the plots.
class MessageOfTheMainWindowTest : public WindowManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(MessageOfTheMainWindowTest, LeavesTheWindowTheUserWasInInFront) {
  InstallGuiServices();
  auto window = std::make_unique<QWidget>(GetParam() ? main_->GetWidget() : nullptr, Qt::Window);
  window->resize(600, 400);
  ShowTopLevelWindow(*window);
  ExpectInFront(*window);
  CloseMessageWhenShown();
  win::MessageBox(main_->GetHandle(), "No address is set up.", "Discovery", win::MB_OK);
  ExpectInFront(*window);
  UninstallGuiServices();
}

INSTANTIATE_TEST_SUITE_P(OwnedOrNot, MessageOfTheMainWindowTest, testing::Bool());

// A message that a window gives as it opens (the warnings of a plot), before the window manager
// has activated it, leaves that window in front and active, not the main window under it.
TEST_F(WindowManagerTest, MessageOfAWindowJustOpenedLeavesItInFront) {
  InstallGuiServices();
  auto plot = WindowAt(TRect(170, 96, 1195, 672));
  plot->Show(true);
  CloseMessageWhenShown();
  win::MessageBox(plot->GetHandle(), "Check energy", "Attention", win::MB_OK);
  ExpectInFront(*plot->GetWidget());
  UninstallGuiServices();
}

TEST_F(WindowManagerTest, WindowAtTheScreensCornerShowsItsTitleBarOverTheMainWindow) {
  auto report = WindowAt(TRect(0, 0, 700, 500));
  report->Show(true);
  ExpectInFront(*report->GetWidget());
  EXPECT_NE(report->GetWidget()->frameGeometry().topLeft(), main_->GetWidget()->frameGeometry().topLeft());
}

TEST_F(WindowManagerTest, WindowOpenedByAModalDialogIsInFrontOfIt) {
  std::unique_ptr<TWindow> plot;
  RunDialog(*main_, [&](TDialog&) {
    plot = WindowAt(TRect(170, 96, 1195, 672));
    plot->Show(true);
    ExpectInFront(*plot->GetWidget());
  });
  ExpectInFront(*plot->GetWidget());
}

TEST_F(WindowManagerTest, WindowOpenedAfterADialogClosedIsInFront) {
  RunDialog(*main_, [](TDialog&) {});
  auto plot = WindowAt(TRect(170, 96, 1195, 672));
  plot->Show(true);
  ExpectInFront(*plot->GetWidget());
}

// A dialog of the size of the model dialogs, where the window manager put it.
void ResizeDialog(QWidget& box) {
  box.resize(560, 420);
  QTest::qWait(200);
}

// A window of a dialog (a plot the dialog opens), opened over the dialog's middle: in front, and
// still above the dialog after the user raised and activated the dialog, whether the dialog runs
// modally or stands beside the main window.
class OwnedWindowTest : public WindowManagerTest, public testing::WithParamInterface<bool> {
 protected:
  static void ExpectAboveItsDialogWhenTheDialogIsRaised(TDialog& dialog) {
    QWidget& box = *dialog.Dialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, kWaitMs));
    ResizeDialog(box);
    const QRect frame = box.frameGeometry();
    auto* plot = new TWindow(&dialog, "Plot");  // the dialog's: deleted with it
    plot->MoveWindow(TRect(frame.x() + 40, frame.y() + 40, frame.x() + 440, frame.y() + 340));
    plot->Create();
    MakeOwnedWindow(*plot->GetWidget());
    plot->Show(true);
    ExpectInFront(*plot->GetWidget());
    box.raise();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, kWaitMs)) << "the dialog is the active window";
    QTest::qWait(200);  // the window manager's restacking
    const QPoint overlap = plot->GetWidget()->mapToGlobal(plot->GetWidget()->rect().center());
    ASSERT_TRUE(frame.contains(overlap));
    // The window system's stacking (the widgets' guess can miss a restacking of a modal run).
    EXPECT_EQ(QGuiApplication::topLevelAt(overlap), plot->GetWidget()->windowHandle()) << "above its dialog";
  }
};

TEST_P(OwnedWindowTest, StaysAboveItsDialogWhenTheDialogIsRaised) {
  OnDialog(*main_, GetParam(), ExpectAboveItsDialogWhenTheDialogIsRaised);
}

INSTANTIATE_TEST_SUITE_P(ModalOrNot, OwnedWindowTest, testing::Bool());

// A dialog with its buttons at its bottom right, as the calculators have them.
std::vector<TButton*> AddButtons(TDialog& dialog) {
  std::vector<TButton*> buttons;
  for (const char* text : {"Plot", "OK", "Cancel"}) {
    auto* button = new TButton(&dialog, 0, text, false);
    button->Create();
    buttons.push_back(button);
  }
  return buttons;
}

void PlaceButtons(const std::vector<TButton*>& buttons, const QWidget& box) {
  int x = box.width() - 10;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    x -= 90;
    (*it)->GetWidget()->setGeometry(x, box.height() - 40, 80, 28);
    (*it)->GetWidget()->show();
  }
}

// A plot of a dialog opens beside it whole where there is room; where there is none (a dialog
// in the middle of a laptop screen) at its own size, never narrowed (a plot narrowed to the room
// cut its header lines and scale numbers), where it covers none of the dialog's buttons.
class OwnedWindowPlacementTest : public WindowManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(OwnedWindowPlacementTest, BesideItsDialogOrAtItsSizeOffTheDialogsButtons) {
  const bool roomBeside = GetParam();
  RunDialog(*main_, [&](TDialog& dialog) {
    QWidget& box = *dialog.Dialog();
    const std::vector<TButton*> buttons = AddButtons(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, kWaitMs));
    ResizeDialog(box);
    if (roomBeside) box.move(0, 0);
    QTest::qWait(200);
    PlaceButtons(buttons, box);
    auto* plot = new TWindow(&dialog, "Plot");
    const QSize size(roomBeside ? 700 : 1020, roomBeside ? 500 : 576);  // 1020 x 576: a plot window's size
    plot->MoveWindow(TRect(170, 96, 170 + size.width(), 96 + size.height()));
    plot->Create();
    MakeOwnedWindow(*plot->GetWidget());
    PlaceBesideOwner(*plot->GetWidget());
    plot->Show(true);
    ExpectInFront(*plot->GetWidget());
    const QRect frame = plot->GetWidget()->frameGeometry();
    EXPECT_EQ(plot->GetWidget()->size(), size) << "at its own size";
    EXPECT_EQ(frame.intersects(box.frameGeometry()), !roomBeside)
        << "dialog " << box.frameGeometry().x() << ", " << box.frameGeometry().y() << ", "
        << box.frameGeometry().width() << " x " << box.frameGeometry().height();
    for (TButton* button : buttons) {
      const QWidget& b = *button->GetWidget();
      EXPECT_FALSE(frame.intersects(QRect(b.mapToGlobal(QPoint(0, 0)), b.size()))) << button->GetText();
    }
  });
}

INSTANTIATE_TEST_SUITE_P(RoomOrNot, OwnedWindowPlacementTest, testing::Bool());

// A plot of a dialog, maximised (as it opens, or by the user), leaves its dialog reachable: the
// dialog activated (a click on it, the task switcher) comes up over the plot, and the plot
// activated comes up over the dialog; back in its own size the plot stays above its dialog
// again when the dialog is raised. Whether the dialog runs modally or stands beside the main
// window.
class MaximisedOwnedWindowTest : public WindowManagerTest, public testing::WithParamInterface<bool> {
 protected:
  static void ExpectTopAt(const QWidget& window, const QWidget& expected, const char* what) {
    QTest::qWait(300);  // the window manager's restacking
    const QPoint centre = window.mapToGlobal(window.rect().center());
    EXPECT_EQ(QGuiApplication::topLevelAt(centre), expected.windowHandle()) << what;
  }
  static void Activate(QWidget& window) {
    window.raise();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWaitMs));
  }
  static void ExpectDialogReachable(TDialog& dialog) {
    QWidget& box = *dialog.Dialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, kWaitMs));
    ResizeDialog(box);
    auto* plot = new TWindow(&dialog, "Plot");  // the dialog's: deleted with it
    plot->Create();
    QWidget& window = *plot->GetWidget();
    MakeOwnedWindow(window);
    window.setWindowState(Qt::WindowMaximized);  // opened maximised, as the calculators' maps
    plot->Show(true);
    ExpectInFront(window);
    Activate(box);
    ExpectTopAt(box, box, "the dialog over its maximised plot");
    Activate(window);
    ExpectTopAt(box, window, "the plot over its dialog");
    window.showNormal();
    window.setGeometry(box.geometry().adjusted(40, 40, -40, -40));
    QTest::qWait(300);
    Activate(box);
    ExpectTopAt(box, window, "in its own size the plot above its dialog");
    window.showMaximized();  // by the user
    QTest::qWait(300);
    Activate(box);
    ExpectTopAt(box, box, "the dialog over the plot the user maximised");
  }
};

TEST_P(MaximisedOwnedWindowTest, LeavesItsDialogReachable) { OnDialog(*main_, GetParam(), ExpectDialogReachable); }

INSTANTIATE_TEST_SUITE_P(ModalOrNot, MaximisedOwnedWindowTest, testing::Bool());

TEST_F(WindowManagerTest, ManualOfAModalDialogIsInFrontUsableAndComesBackFromTheTaskBar) {
  const std::filesystem::path page = std::filesystem::temp_directory_path() / "orso-wm-test-page.md";
  std::ofstream(page) << "# Page\n\n## Section\n\nText.\n";
  QWidget* manual = nullptr;
  RunDialog(*main_, [&](TDialog&) {
    ShowManualPage(page.string(), "section");
    manual = ManualWindow();
    ASSERT_NE(manual, nullptr);
    ExpectInFront(*manual);
    EXPECT_TRUE(TakesClick(*manual)) << "usable while the dialog runs";
  });
  ASSERT_NE(manual, nullptr);
  manual->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return manual->isMinimized(); }, kWaitMs));
  ShowManualPage(page.string(), "section");  // F1 in the main window
  EXPECT_FALSE(manual->isMinimized());
  ExpectInFront(*manual);
  std::filesystem::remove(page);
}

// A message during the start (an option file's lists of lines not read): the start picture,
// which stays on top of every window, no longer covers the box, the box with its frame stands on
// the screen however long its lists, and Return, which goes to the active window, closes it.
TEST_F(WindowManagerTest, MessageDuringTheStartIsInFrontWholeAndClosesOnReturn) {
  InstallGuiServices();
  QWidget picture(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  picture.setFixedSize(440, 250);
  picture.move(picture.screen()->availableGeometry().center() - QPoint(220, 125));
  picture.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture, kWaitMs));
  std::string text = "These lines of the file were not read:\n";
  for (int line = 1; line <= 60; ++line) text += "\nline " + std::to_string(line) + ": \"NPsimpel\" names no setting.";
  bool closedByReturn = false;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ExpectInFront(*box);
    if (QWidget* keys = QApplication::focusWidget()) QTest::keyClick(keys, Qt::Key_Return);
    closedByReturn = !box->isVisible();
    if (box->isVisible()) box->reject();
  });
  win::MessageBox(nullptr, text, "FragSepDefault.lopt", win::MB_OK | win::MB_ICONWARNING);
  EXPECT_TRUE(closedByReturn);
  UninstallGuiServices();
}

}  // namespace
