// The end of a run: the application's end comes once, while its main window stands; nothing modal
// runs while windows are torn down (a message goes to the standard error with its default answer,
// a dialog ends as cancelled), and a frame going away asks its tool bar's enablers no more.

#include "platform/owl/WindowTeardown.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/owl/Application.h"
#include "platform/owl/ControlBar.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Frame.h"

namespace {

// An application that notes its run's end and whether its main window stood then.
class EndingApplication : public TApplication {
 public:
  EndingApplication(int& argc, char** argv) : TApplication("test", argc, argv) {}
  bool CanClose() override { return true; }

  int ends = 0;
  bool mainWindowStood = false;

 protected:
  void FinishRun() override {
    ++ends;
    mainWindowStood = GetMainWindow() && GetMainWindow()->IsWindowVisible();
  }
};

class RunEnd : public testing::Test {
 protected:
  // The run with the action in its loop; a failure must not hang it (nor end a later test's loop).
  int RunWith(const std::function<void()>& action) {
    app_.SetMainWindow(new TFrameWindow(nullptr, "main"));
    const QObject scope;
    QTimer::singleShot(0, &scope, action);
    QTimer::singleShot(5000, &scope, [] { QApplication::exit(99); });
    return app_.Run();
  }

  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  EndingApplication app_{argc_, argv_};
};

TEST_F(RunEnd, ComesOnceWhenTheMainWindowAgreesToCloseBeforeItCloses) {
  EXPECT_EQ(RunWith([this] {
              app_.GetMainWindow()->CloseWindow();
              app_.EndRun(3);  // a later end of the run gives its exit code, and no second end
            }),
            3);
  EXPECT_EQ(app_.ends, 1);
  EXPECT_TRUE(app_.mainWindowStood);
}

TEST_F(RunEnd, ComesWithARunEndedWithoutItsMainWindowClosing) {
  EXPECT_EQ(RunWith([this] { app_.EndRun(3); }), 3);
  EXPECT_EQ(app_.ends, 1);
  EXPECT_TRUE(app_.mainWindowStood);
}

// A window that asks something while it goes.
class AskingWindow : public TWindow {
 public:
  AskingWindow(TWindow* parent, int& answer, int& dialogResult)
      : TWindow(parent), answer_(answer), dialogResult_(dialogResult) {}
  ~AskingWindow() override {
    answer_ = win::MessageBox(nullptr, "Save the plot?", "Plot", win::MB_YESNO | win::MB_DEFBUTTON2);
    TDialog options(nullptr, "Plot options");
    dialogResult_ = options.Execute();
  }

 private:
  int& answer_;
  int& dialogResult_;
};

TEST_F(RunEnd, NothingModalRunsWhileWindowsAreTornDown) {
  auto* owner = new TWindow(nullptr, "owner");
  int answer = 0, dialogResult = 0;
  new AskingWindow(owner, answer, dialogResult);
  ASSERT_TRUE(owner->Create());
  bool modalShown = false;
  const QObject scope;
  QTimer::singleShot(0, &scope, [&modalShown] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modalShown = true;
      modal->close();
    }
  });
  testing::internal::CaptureStderr();
  delete owner;
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(modalShown);
  EXPECT_EQ(answer, win::IDNO) << "the default answer";
  EXPECT_EQ(dialogResult, win::IDCANCEL);
  EXPECT_NE(told.find("[Plot] Save the plot?"), std::string::npos) << told;
  EXPECT_NE(told.find("[Plot options] not shown"), std::string::npos) << told;
  EXPECT_FALSE(IsTearingDownWindows()) << "the teardown is over";
}

// A client that lets the program wait for input while it goes, as a message of its end did.
class WaitingClient : public TWindow {
 public:
  using TWindow::TWindow;
  ~WaitingClient() override {
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

// Under AddressSanitizer: a frame whose part is gone and still asked its tool bar's enablers
// would read its freed list of decorations.
TEST_F(RunEnd, AFrameGoingAwayNoLongerAsksItsToolBar) {
  auto* frame = new TDecoratedFrame(nullptr, "main", new WaitingClient(nullptr));
  auto* toolBar = new TDockableControlBar(frame, TFont{"Arial", 10, 0, FW_NORMAL}, "Toolbar");
  toolBar->Insert(TButtonGadget{1, 1});
  frame->Insert(*toolBar, TLocation::kTop);
  ASSERT_TRUE(frame->Create());
  frame->Show();
  QApplication::processEvents();
  delete frame;
  SUCCEED();
}

}  // namespace
