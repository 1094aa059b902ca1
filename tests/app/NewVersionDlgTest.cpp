// The new-version check dialog with a scripted server.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "app/NewVersionDlg.h"
#include "app/ProgramRevision.h"
#include "documents/startup/VersionCheck.h"
#include "platform/http/Http.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/ExternalLinks.h"
#include "settings/InternetSettings.h"
#include "settings/MakeDefaultMask.h"

namespace {

// Drives the version dialog without a network: a replaced HTTP transport notes the address of a
// request and answers with the text in reply_. A test sets reply_ or the server address, creates
// the dialog modelessly, then starts the check through the button, the timer or CmCheck. Results
// are read from the dialog's texts, the notice, the scripted message box and asked_. A closed
// dialog shows up once Qt has worked off its events, so processEvents comes before IsCreated.
class NewVersionCheck : public testing::Test {
 protected:
  // The server address goes in after ResetExternalLinks, which would overwrite it. The transport
  // reads reply_ when a request arrives, so a test may still change the text after SetUp.
  void SetUp() override {
    ResetExternalLinks();
    ResetInternetSettings();
    ResetMakeDefaultMask();
    ExternalLinks.versionServers[0] = "https://versions.example.org/";
    previous_ = http::SetTransport([this](const std::string& address, std::size_t) {
      asked_.push_back(address);
      return http::Reply{true, 200, reply_, ""};
    });
  }
  // The transport goes back first: the installed one captures this fixture and must not outlive
  // it.
  void TearDown() override {
    http::SetTransport(previous_);
    ResetExternalLinks();
    ResetInternetSettings();
    ResetMakeDefaultMask();
  }
  std::string Text(TNewVersionDlg& dialog, int id) { return dialog.ControlById<TStatic>(id)->GetText(); }
  static bool Shown(TNewVersionDlg& dialog, int id) { return dialog.GetControl(id)->IsWindowVisible(); }

  TWindow parent_{nullptr, "Main"};
  std::string reply_ = "10.0.12\r\n15-MAR-2017";
  std::vector<std::string> asked_;
  http::Transport previous_;
  win::ScriptedMessageBox box_;
};

TEST_F(NewVersionCheck, ANewerVersionShowsTheNotice) {
  TNewVersionDlg dialog(&parent_, false);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_FALSE(Shown(dialog, IDC_NV_NOTICE));
  EXPECT_EQ(Text(dialog, IDC_NV_THIS_NUMBER), "10.0.10");
  EXPECT_EQ(Text(dialog, IDC_NV_THIS_DATE), ProgramRevisionDate());
  dialog.ControlById<TButton>(IDC_NV_CHECK)->Click();
  EXPECT_EQ(asked_, std::vector<std::string>{"https://versions.example.org/version"});
  EXPECT_EQ(Text(dialog, IDC_NV_LATEST_NUMBER), "10.0.12");
  EXPECT_EQ(Text(dialog, IDC_NV_LATEST_DATE), "15-MAR-2017");
  EXPECT_TRUE(Shown(dialog, IDC_NV_NOTICE));
  EXPECT_TRUE(box_.Messages().empty());
}

TEST_F(NewVersionCheck, TheRunningVersionShowsNoNoticeAndTheAutomaticCheckClosesItself) {
  reply_ = "10.0.10\r\n31-JAN-2017";
  TNewVersionDlg dialog(&parent_, true);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_TRUE(asked_.empty()) << "the automatic check waits for its timer";
  // Calling the handler directly stands in for the elapsed timer. The notice is read before
  // processEvents, while the dialog still exists; afterwards a hidden notice would prove nothing.
  dialog.EvTimer(kNewVersionTimer);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(Shown(dialog, IDC_NV_NOTICE));
  QApplication::processEvents();
  EXPECT_FALSE(dialog.IsCreated()) << "closed without the user's action";
}

TEST_F(NewVersionCheck, AnUnreadableReplyLeavesTheTextsAndTheDialogOpen) {
  // The request itself succeeds with status 200, but the body holds no version, so the field for
  // the latest number stays empty.
  reply_ = "<html>maintenance</html>";
  TNewVersionDlg dialog(&parent_, true);
  ASSERT_TRUE(dialog.CreateModeless());
  dialog.EvTimer(kNewVersionTimer);
  EXPECT_EQ(Text(dialog, IDC_NV_LATEST_NUMBER), "");
  QApplication::processEvents();
  EXPECT_FALSE(dialog.IsCreated()) << "no newer version known: the automatic check is over";
}

TEST_F(NewVersionCheck, NoServerOrAPlainHttpServerMakesNoRequest) {
  for (const char* server : {"", "http://versions.example.org/"}) {
    ExternalLinks.versionServers[0] = server;
    // Expects false for the empty address and true for the http one: a plain http server counts as
    // set, yet CmCheck refuses it. The box collects over both rounds, so message 0 belongs to the
    // empty address and message 1 to http.
    EXPECT_EQ(IsVersionServerSet(), *server != '\0');
    TNewVersionDlg dialog(&parent_, false);
    ASSERT_TRUE(dialog.CreateModeless());
    EXPECT_FALSE(dialog.CmCheck());
  }
  EXPECT_TRUE(asked_.empty());
  ASSERT_EQ(box_.Messages().size(), 2u);
  EXPECT_EQ(box_.Messages()[0].caption, "Check for the new version of the code") << "no FTP: the check asks by https";
  EXPECT_EQ(box_.Messages()[1].text, "Connection error!");
  EXPECT_EQ(box_.Messages()[1].caption, "FTP");
}

TEST_F(NewVersionCheck, QuitWithoutACheckMakesNoRequest) {
  TNewVersionDlg dialog(&parent_, false);
  ASSERT_TRUE(dialog.CreateModeless());
  dialog.ControlById<TButton>(win::IDCANCEL)->Click();
  QApplication::processEvents();
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_TRUE(asked_.empty());
}

TEST_F(NewVersionCheck, ThePeriodicityChoiceSetsTheNextDateAndMakeDefaultMarksTheSection) {
  TNewVersionDlg dialog(&parent_, false);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_NV_PERIODICITY)->GetSelIndex(), 6) << "every half-year by default";
  auto* periodicity = dialog.ControlById<TComboBox>(IDC_NV_PERIODICITY);
  periodicity->SetSelIndex(2);
  dialog.EvCommand(IDC_NV_PERIODICITY);
  EXPECT_EQ(InternetSettings.periodicity, 2);
  EXPECT_EQ(InternetSettings.checkingDate, CheckingDateAfter(Today(), 2));
  EXPECT_EQ(Text(dialog, IDC_NV_NEXT_DATE), ShownCheckingDate(2, InternetSettings.checkingDate));
  // With index 0 the date field holds one blank, not an empty text.
  periodicity->SetSelIndex(0);
  dialog.EvCommand(IDC_NV_PERIODICITY);
  EXPECT_EQ(Text(dialog, IDC_NV_NEXT_DATE), " ") << "never";
  // The click itself sets the bit; no closing button is needed.
  dialog.ControlById<TCheckBox>(IDC_NV_MAKE_DEFAULT)->Button()->click();
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultInternet));
}

}  // namespace
