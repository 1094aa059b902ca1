// The application's message filter, the close question through the application, resources by
// id, registered messages and the help pages of a documentation folder.

#include "platform/owl/Application.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/owl/HelpPages.h"
#include "platform/owl/Module.h"
#include "platform/owl/RegisteredMessage.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/ScopedLocale.h"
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

// On a desktop with a comma locale, Qt's application object hands the C library that locale; the
// application object puts every way the program prints and reads numbers back on the point.
TEST(ApplicationNumbers, KeepTheDecimalPointOnACommaDesktop) {
  const ScopedLocale desktop(kCommaLocale);
  if (!desktop.IsSet()) GTEST_SKIP() << "the locale " << kCommaLocale << " is not installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  struct QtDefaultBackToC {
    ~QtDefaultBackToC() { QLocale::setDefault(QLocale::c()); }
  } laterTests;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  const TApplication application("test", argc, argv);

  char printed[16];
  std::snprintf(printed, sizeof printed, "%.3f", 1.17);
  EXPECT_STREQ(printed, "1.170");
  EXPECT_EQ(std::strtod("1.000e-09", nullptr), 1e-9);
  double scanned = 0;
  EXPECT_EQ(std::sscanf("0.100", "%lf", &scanned), 1);
  EXPECT_EQ(scanned, 0.1);
  std::ostringstream streamed;
  streamed << 0.5;
  EXPECT_EQ(streamed.str(), "0.5");
  EXPECT_EQ(QLocale().toString(0.5).toStdString(), "0.5");
  EXPECT_EQ(QLocale().toDouble(QStringLiteral("2.5")), 2.5);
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
