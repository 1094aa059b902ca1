// The application's event dispatch: an exception escaping a handler does not end the program.
// It is reported after the event, in plain words and with the offer to save the set-up under a
// new name, and the program goes on handling events. (These tests need the application's own
// Qt application object, which the other GUI tests, sharing a plain one, do not have.)

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>
#include <string>

#include "platform/owl/Application.h"
#include "platform/owl/EscapedErrors.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Window.h"
#include "platform/win/ScriptedMessageBox.h"

namespace {

constexpr int kFailingCommand = 7;
constexpr int kWorkingCommand = 8;

class EventDispatch : public testing::Test {
 protected:
  static void SetUpTestSuite() { application_ = new TApplication("test", argc_, argv_); }
  static void TearDownTestSuite() {
    delete application_;
    application_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(window_.Create());
    window_.SetCommandHandler(kFailingCommand, [] { throw std::runtime_error("no stopping power for Z=0"); });
    window_.SetCommandHandler(kWorkingCommand, [this] { ++handled_; });
  }
  void TearDown() override { SetRescueSaveAction({}); }

  // A command as a menu sends it: handled when the event loop next runs.
  void Post(int id) { window_.PostMessage(WM_COMMAND, static_cast<std::uintptr_t>(id)); }
  // Runs the loop until what the events posted in their turn (the report) is done too.
  static void RunPendingEvents() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  }

  TWindow window_;
  win::ScriptedMessageBox box_;
  int handled_ = 0;

 private:
  static inline int argc_ = 1;
  static inline char name_[5] = "test";
  static inline char* argv_[2] = {name_, nullptr};
  static inline TApplication* application_ = nullptr;
};

TEST_F(EventDispatch, AnEscapedErrorIsToldAfterTheEventAndTheSetupCanBeSavedUnderANewName) {
  int saves = 0;
  SetRescueSaveAction([&saves] { ++saves; });
  box_.Answer(win::IDYES);
  Post(kFailingCommand);
  RunPendingEvents();
  ASSERT_EQ(box_.Messages().size(), 1u);
  const win::MessageRequest& report = box_.Messages()[0];
  EXPECT_EQ(report.caption, "Error");
  EXPECT_EQ(report.text,
            "The last action was stopped by an error:\n\nno stopping power for Z=0\n\n"
            "ORSO++ keeps running, but the set-up may be left half changed.\n\n"
            "Save the set-up under a new name now (the file it came from stays as it was)?");
  EXPECT_EQ(report.style & 0xF, win::MB_YESNO);
  EXPECT_EQ(saves, 1);

  Post(kWorkingCommand);
  RunPendingEvents();
  EXPECT_EQ(handled_, 1) << "the program goes on";
}

TEST_F(EventDispatch, WithoutASaveActionTheReportOnlyTells) {
  box_.Answer(win::IDOK);
  Post(kFailingCommand);
  RunPendingEvents();
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(box_.Messages()[0].style & 0xF, win::MB_OK);
  EXPECT_EQ(box_.Messages()[0].text.find("Save"), std::string::npos);
}

TEST_F(EventDispatch, ErrorsOfOneTurnOfTheLoopGiveOneReport) {
  window_.SetCommandHandler(9, [] { throw 42; });
  Post(kFailingCommand);
  Post(9);
  Post(kWorkingCommand);
  RunPendingEvents();
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(handled_, 1);
  Post(9);
  RunPendingEvents();
  ASSERT_EQ(box_.Messages().size(), 2u) << "a later error is told again";
  EXPECT_EQ(box_.Messages()[1].text.rfind("The last action was stopped by an error.\n\n", 0), 0u);
}

}  // namespace
