// The program ended as Ctrl+Q and File > Exit end it while its settings file is one it does not
// read (a folder of its name, a file over the size or the line limit of a settings file), or one
// that became so while it ran: the run ends with 0 and the teardown shows nothing. What the end
// tells it tells once, in the real message box, while the frame still stands and the windows'
// events run in the box's loop. A file the start could not read is told once at start, naming the
// file and why; at the end only a setting changed meanwhile, which is not saved, is told. Run
// under AddressSanitizer (scripts/test.sh), a message that ran the events of windows half
// destroyed fails here.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/WriteFailure.h"
#include "tests/app/AppFixture.h"
#include "tests/documents/startup/UnreadableSettingsFiles.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"

namespace {

// A message of the real message box while the run ends: its text, and whether the main frame
// stood on the screen meanwhile.
struct ShownMessage {
  std::string text;
  bool frameStood = false;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class UnwritableSettingsExit : public AppFixture, public testing::WithParamInterface<UnreadableSettingsCase> {
 protected:
  fs::path SettingsFile() const { return UserFolder() / "zidova.ini"; }

  TFrameWindow* StartWith(const std::string& document = {}) {
    if (!document.empty()) MakeApp(document);
    TFrameWindow* frame = Start();
    EXPECT_NE(frame, nullptr);
    if (frame) frame->Show();
    return frame;
  }

  // Options > Preferences with "Sound" ticked and OK: the preference is changed.
  static void ChangeAPreference() {
    OnNextModal([](QDialog& dialog) {
      for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == "Sound") box->click();
      dialog.accept();
    });
    SendMainWindowCommand(kCmPreferences);
  }

  // The run's loop, ended by File > Exit as Ctrl+Q does, with the real message box answering No
  // to the question to save and the default button to any other message, up to the end of the
  // teardown; the run's exit code.
  int ExitThroughTheRealMessageBox(TFrameWindow& frame) {
    box_.reset();  // the application's own box again
    QObject::connect(&answerer_, &QTimer::timeout, [this, shown = QPointer<QWidget>(frame.MainWindow())] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      ended_.push_back({box->text().toStdString(), shown && shown->isVisible()});
      QAbstractButton* no = box->button(QMessageBox::No);
      (no ? no : static_cast<QAbstractButton*>(box->defaultButton()))->click();
    });
    answerer_.start(0);
    const QObject scope;
    QTimer::singleShot(0, &scope, [&frame] { DispatchUserCommand(frame, kCmExit); });
    QTimer::singleShot(60000, &scope, [] { QCoreApplication::exit(-1); });  // a run that never ends
    return app_->Run();
  }

  // The teardown, which tells nothing: a message it raised would go to the standard error.
  void TearDownTheApplication() {
    testing::internal::CaptureStderr();
    app_.reset();
    const std::string told = testing::internal::GetCapturedStderr();
    answerer_.stop();
    EXPECT_FALSE(Contains(told, "[Program settings]") || Contains(told, "[Error!]")) << told;
  }

  // The messages of the end that speak of the program settings.
  std::vector<ShownMessage> SettingsMessagesOfTheEnd() const {
    std::vector<ShownMessage> told;
    for (const ShownMessage& message : ended_)
      if (Contains(message.text, "program settings")) told.push_back(message);
    return told;
  }

  QTimer answerer_;
  std::vector<ShownMessage> ended_;
};

// Started on the file, a preference changed, the program ended: one message at start names the
// file and why it was not read; changing the preference says nothing more; the end says once,
// while the frame stands, that the changed setting is not saved; the file stays as it was.
TEST_P(UnwritableSettingsExit, UnreadAtStartIsToldThenAndTheUnsavedChangeAtTheEnd) {
  fs::create_directories(UserFolder());
  GetParam().make(SettingsFile());
  const std::uintmax_t sizeBefore = SizeOfSettingsFile(SettingsFile());
  TFrameWindow* frame = StartWith();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(box_->Messages().size(), 1u) << Texts()[0];
  const std::string start = box_->Messages()[0].text;
  EXPECT_TRUE(Contains(start, SettingsFile().string())) << start;
  EXPECT_TRUE(Contains(start, GetParam().reason)) << start;
  EXPECT_TRUE(Contains(start, "default settings")) << start;
  EXPECT_TRUE(Contains(start, "not written over")) << start;

  ChangeAPreference();
  EXPECT_EQ(box_->Messages().size(), 1u) << "the preference's write tells nothing new: " << Texts().back();

  EXPECT_EQ(ExitThroughTheRealMessageBox(*frame), 0);
  const std::vector<ShownMessage> told = SettingsMessagesOfTheEnd();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].frameStood) << "told before the windows close";
  EXPECT_TRUE(Contains(told[0].text, "Preferences: \"Sound\"")) << told[0].text;
  EXPECT_TRUE(Contains(told[0].text, SettingsFile().string())) << told[0].text;
  TearDownTheApplication();
  EXPECT_EQ(SizeOfSettingsFile(SettingsFile()), sizeBefore) << "the file is not written over";
}

// The same file and nothing changed: the end has nothing to tell.
TEST_P(UnwritableSettingsExit, UnreadAtStartAndNothingChangedEndsWithoutAMessage) {
  fs::create_directories(UserFolder());
  GetParam().make(SettingsFile());
  TFrameWindow* frame = StartWith();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(ExitThroughTheRealMessageBox(*frame), 0);
  EXPECT_TRUE(SettingsMessagesOfTheEnd().empty()) << SettingsMessagesOfTheEnd()[0].text;
  TearDownTheApplication();
}

// Another program makes the file one this program cannot read while it runs; a preference changed
// then cannot be written, and says which, in the dialog's words, and why; the end's write fails
// too and, as it loses nothing more, says nothing.
TEST_P(UnwritableSettingsExit, MadeUnreadableDuringTheRunTheFailedWriteIsToldBeforeTheWindowsClose) {
  TFrameWindow* frame = StartWith();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  GetParam().make(SettingsFile());
  ChangeAPreference();
  ASSERT_EQ(box_->Messages().size(), 1u);
  // One box names the setting not saved, the file and why, in the words of its fault.
  const std::string why = "The program settings could not be written to\n" + SettingsFile().string() + "\n" +
                          win::UnreadableSettingsReason(GetParam().reason);
  for (const std::string& part : {std::string("Preferences: \"Sound\""), why})
    EXPECT_TRUE(Contains(box_->Messages()[0].text, part)) << part << "\n" << box_->Messages()[0].text;

  EXPECT_EQ(ExitThroughTheRealMessageBox(*frame), 0);
  EXPECT_TRUE(SettingsMessagesOfTheEnd().empty()) << SettingsMessagesOfTheEnd()[0].text;
  TearDownTheApplication();
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableSettingsExit, testing::ValuesIn(kUnreadableSettingsCases), CaseName());

using UnreadSettingsStart = AppFixture;

// Started on a document with the settings file a folder: the start's one message is all; the
// recent-files list, which that file keeps, adds none.
TEST_F(UnreadSettingsStart, ADocumentOpenedAddsNoMessage) {
  fs::create_directories(UserFolder() / "zidova.ini");
  MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
  ASSERT_NE(Start(), nullptr);
  ASSERT_EQ(box_->Messages().size(), 1u) << Texts().back();
  EXPECT_TRUE(Contains(box_->Messages()[0].text, "The program settings file was not read")) << Texts()[0];
  EXPECT_TRUE(Contains(box_->Messages()[0].text, "recent files")) << Texts()[0];
}

}  // namespace
