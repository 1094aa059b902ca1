// The statistics window of fragment production in secondary targets, and what a changed set-up
// does to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "physics/FileNameEntries.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockWedge.h"
#include "separator/SetupChange.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/secondarystats/SecTarStatDlg.h"
#include "transport/SecondaryTargetLists.h"

namespace {

class SecTarStatDialog : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ClearSecondaryTargetLists();
    previousFolder_ = UserWorkFolder();
    SetUserWorkFolder(folder_.Path().string());
    previousOpener_ =
        SetTextFileWindowOpener([this](TWindow*, const std::string& path, const TRect&) { shown_.push_back(path); });
  }
  void TearDown() override {
    SetTextFileWindowOpener(previousOpener_);
    SetUserWorkFolder(previousFolder_);
    ClearSecondaryTargetLists();
    FreshLine::TearDown();
  }
  static std::string Text(TSecTarStatDlg& d, int id) { return d.ControlById<TStatic>(id)->GetText(); }
  // One link in the first secondary target: 40Ar (1e6 pps) makes 34S.
  static void LinkArgonToSulfur() {
    P2calc& argon = SecondaryArrivals[0].Add(P2calc(Creglage(18, 22, 18), 0, 0));
    argon.rate = 1e6;
    argon.productCount = 1;
    SecondaryProducts[0].Add(D2calc(16, 18)).AddParent(P2D(&argon, 50, 2, 1e3, 1.5));
  }

  TemporaryFolder folder_;
  std::string previousFolder_;
  std::vector<std::string> shown_;
  TextFileWindowOpener previousOpener_;
};

TEST_F(SecTarStatDialog, WithoutSecondaryTargetEverythingIsZero) {
  TSecTarStatDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  auto* targets = dialog.ControlById<TComboBox>(IDC_STS_TARGETS);
  EXPECT_EQ(targets->GetCount(), 0);
  EXPECT_FALSE(targets->IsWindowEnabled());
  EXPECT_EQ(Text(dialog, IDC_STS_PARENTS), "0");
  EXPECT_EQ(Text(dialog, IDC_STS_DAUGHTERS), "0");
  EXPECT_EQ(Text(dialog, IDC_STS_LINKS), "0");
  EXPECT_FALSE(dialog.GetControl(IDC_STS_ALL_LINKS)->IsWindowEnabled());
  EXPECT_FALSE(dialog.GetControl(IDC_STS_SHOW_LINKS)->IsWindowEnabled());
}

// Keeps what the progress window of a run showed.
struct ProgressRecord : win::ProgressSink {
  void Start(const std::string& title) override { titles.push_back(title); }
  void SetPercent(int percent) override { lastPercent = percent; }
  void SetStatusText(const std::string& text) override { texts.push_back(text); }
  void Close() override { ++closed; }
  std::vector<std::string> titles, texts;
  int lastPercent = -1, closed = 0;
};

TEST_F(SecTarStatDialog, TheStatisticsRunShowsItsProgressWindowAndClosesIt) {
  const auto progress = std::make_shared<ProgressRecord>();
  const auto previous = win::SetProgressSink(progress);
  {
    TSecTarStatDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
  }
  win::SetProgressSink(previous);
  EXPECT_EQ(progress->titles, std::vector<std::string>{"Statistics"});
  ASSERT_FALSE(progress->texts.empty());
  EXPECT_EQ(progress->texts.front(), "Initialization");
  EXPECT_EQ(progress->lastPercent, 50);
  EXPECT_EQ(progress->closed, 1);
}

TEST_F(SecTarStatDialog, AllLinkTableIsWrittenAndShown) {
  LinkArgonToSulfur();
  TSecTarStatDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Text(dialog, IDC_STS_LINKS), "1");
  EXPECT_EQ(Text(dialog, IDC_STS_PARENT_RATE), "1.00e+06");
  ASSERT_TRUE(dialog.GetControl(IDC_STS_ALL_LINKS)->IsWindowEnabled());
  dialog.EvCommand(IDC_STS_ALL_LINKS);
  const auto path = folder_ / "results" / "all_links_target1.txt";
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(shown_[0]), path);
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("1\t34S\t40Ar\t"), std::string::npos);
}

// The second secondary target chosen from the list as the user does (the keys reach the window
// with the list in focus): its links are counted, not the first target's.
TEST_F(SecTarStatDialog, ATargetChosenFromTheListIsCounted) {
  for (BLOCK_Wedge* wedge : {new BLOCK_Wedge(nullptr, 4, nullptr), new BLOCK_Wedge(nullptr, 4, nullptr)}) {
    wedge->SetProductionTarget(true);
    wedge->SetThicknessInUnit(100, kMicron);
  }
  LinkArgonToSulfur();  // in the first target only
  TSecTarStatDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.GetWidget()->show();
  auto* targets = dialog.ControlById<TComboBox>(IDC_STS_TARGETS);
  ASSERT_EQ(targets->GetCount(), 2);
  ASSERT_EQ(Text(dialog, IDC_STS_LINKS), "1");
  targets->GetWidget()->setFocus();
  QApplication::processEvents();
  QTest::keyClick(dialog.GetWidget()->windowHandle(), Qt::Key_Down);
  EXPECT_EQ(targets->GetSelIndex(), 1);
  EXPECT_EQ(Text(dialog, IDC_STS_LINKS), "0") << "the second target holds no link";
}

// A change of the set-up clears the results the window counted: it counts again.
TEST_F(SecTarStatDialog, CountsAgainWhenTheSetupChanges) {
  LinkArgonToSulfur();
  TSecTarStatDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(Text(dialog, IDC_STS_LINKS), "1");
  ClearSecondaryTargetLists();  // as the main window does with a change of the set-up
  CountSetupChange();
  TellSetupWatchers();
  EXPECT_EQ(Text(dialog, IDC_STS_LINKS), "0");
  EXPECT_EQ(Text(dialog, IDC_STS_PARENTS), "0");
  EXPECT_FALSE(dialog.GetControl(IDC_STS_ALL_LINKS)->IsWindowEnabled());
}

}  // namespace
