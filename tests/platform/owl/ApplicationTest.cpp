// The application's message filter, the close question through the application, resources by
// id, registered messages and the help pages of a documentation folder.

#include "platform/owl/Application.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/owl/HelpPages.h"
#include "platform/owl/Module.h"
#include "platform/owl/RegisteredMessage.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Records the messages it sees; consumes commands when asked to and refuses to close.
class RecordingApplication : public TApplication {
 public:
  RecordingApplication(int& argc, char** argv) : TApplication("test", argc, argv) {}
  bool ProcessAppMsg(MSG& msg) override {
    seen.push_back(msg.message);
    if (msg.message == WM_KEYDOWN) keys.push_back(static_cast<int>(msg.wParam));
    return msg.message == WM_COMMAND && consumeCommands;
  }
  bool CanClose() override {
    ++closeQuestions;
    return mayClose;
  }
  std::vector<unsigned> seen;
  std::vector<int> keys;
  bool consumeCommands = false;
  bool mayClose = false;
  int closeQuestions = 0;
};

class ApplicationFilter : public testing::Test {
 protected:
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  RecordingApplication app_{argc_, argv_};
};

// Whatever language the desktop has, the application's numbers keep the decimal point.
TEST(ApplicationNumbers, KeepTheDecimalPointOnAGermanDesktop) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  int argc = 1;
  char name[5] = "test";
  char* argv[2] = {name, nullptr};
  const TApplication app("test", argc, argv);
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 140.0);
  EXPECT_EQ(std::string(text), "140.00");
}

TEST_F(ApplicationFilter, UserCommandsPassTheFilterFirst) {
  TWindow window;
  int handled = 0;
  window.SetCommandHandler(7, [&handled] { ++handled; });
  DispatchUserCommand(window, 7);
  EXPECT_EQ(handled, 1);
  app_.consumeCommands = true;
  DispatchUserCommand(window, 7);
  EXPECT_EQ(handled, 1) << "a consumed command does not reach the window";
  EXPECT_EQ(GetApplicationObject(), &app_);
}

TEST_F(ApplicationFilter, KeysReachTheFilterWithTheirCodesAndHeldState) {
  app_.SetMainWindow(new TFrameWindow(nullptr, "main"));
  ASSERT_TRUE(app_.GetMainWindow()->Create());
  QWidget* widget = app_.GetMainWindow()->GetWidget();
  QTest::keyPress(widget, Qt::Key_F1);
  EXPECT_TRUE(TApplication::IsKeyDown(VK_F1));
  QTest::keyRelease(widget, Qt::Key_F1);
  EXPECT_FALSE(TApplication::IsKeyDown(VK_F1));
  QTest::keyClick(widget, Qt::Key_Escape);
  QTest::keyClick(widget, Qt::Key_A);
  EXPECT_EQ(app_.keys, (std::vector<int>{VK_F1, VK_ESCAPE, 0}));
}

TEST_F(ApplicationFilter, ClosingTheMainWindowAsksTheApplication) {
  app_.SetMainWindow(new TFrameWindow(nullptr, "main"));
  ASSERT_TRUE(app_.GetMainWindow()->Create());
  app_.GetMainWindow()->Show();
  EXPECT_FALSE(app_.GetMainWindow()->MainWindow()->close());
  EXPECT_EQ(app_.closeQuestions, 1);
  app_.mayClose = true;
  EXPECT_TRUE(app_.GetMainWindow()->MainWindow()->close());
}

TEST_F(ApplicationFilter, TerminationSignalClosesTheMainWindowAsTheUserWould) {
  app_.SetMainWindow(new TFrameWindow(nullptr, "main"));
  app_.mayClose = true;
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  QTimer::singleShot(5000, [] { QApplication::exit(99); });  // a failure must not hang the run
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_EQ(app_.closeQuestions, 1);
}

TEST_F(ApplicationFilter, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen) {
  app_.SetMainWindow(new TFrameWindow(nullptr, "main"));
  app_.mayClose = true;
  TWindow plot(nullptr, "Plot");
  QTimer::singleShot(0, [&] {
    plot.Show(true);
    app_.GetMainWindow()->MainWindow()->close();
  });
  const QObject fallback;  // a failure must not hang the run (nor end a later test's loop)
  QTimer::singleShot(5000, &fallback, [] { QApplication::exit(99); });
  EXPECT_EQ(app_.Run(), 0);
  EXPECT_TRUE(plot.IsWindowVisible()) << "the other window was still open";
}

TEST(Resources, IconsAndCursorsById) {
  TModule::RegisterCursor(91001, [] { return QCursor(Qt::CrossCursor); });
  EXPECT_EQ(TModule::LoadCursor(91001).shape(), Qt::CrossCursor);
  EXPECT_EQ(TModule::LoadCursor(91002).shape(), Qt::ArrowCursor) << "unknown ids give the arrow";
  EXPECT_TRUE(TModule::LoadIcon(91003).isNull());
}

TEST(RegisteredMessages, OneObjectPerNameDeliversTheValue) {
  TRegisteredMessage& message = RegisterWindowMessage("MRUFILEMESSAGE");
  EXPECT_EQ(&message, &RegisterWindowMessage("MRUFILEMESSAGE"));
  EXPECT_NE(&message, &RegisterWindowMessage("OTHER"));
  int received = -1;
  QObject receiver;
  QObject::connect(&message, &TRegisteredMessage::Received, &receiver, [&received](int v) { received = v; });
  message.Send(3);
  EXPECT_EQ(received, 3);
}

TEST(HelpPages, MissingManualInADocumentationFolderIsTold) {
  TemporaryFolder folder;
  SetDocumentationBase(folder.Path().string() + "/");
  win::ScriptedMessageBox box;
  EXPECT_FALSE(OpenHelpPage("orso++.pdf#nameddest=14210"));
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "The manual is not installed:\n" + folder.Path().string() + "/orso++.pdf");
  SetDocumentationBase({});
}

}  // namespace
