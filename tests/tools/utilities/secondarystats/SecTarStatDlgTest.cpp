// The statistics window of fragment production in secondary targets, and what a changed set-up
// does to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "physics/CalculationRun.h"
#include "physics/FileNameEntries.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/MainWindowCommands.h"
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
  // A calculation that reached the first secondary target, as the transport leaves it.
  static void ReachFirstTarget() {
    SecondaryArrivals[0].MarkCalculated();
    CountSecondaryTargetListsChange();
  }
  // One link in the first secondary target, calculated: 40Ar (1e6 pps) makes 34S.
  static void LinkArgonToSulfur() {
    ReachFirstTarget();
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

const int kCountIds[] = {IDC_STS_PARENTS, IDC_STS_DAUGHTERS, IDC_STS_LINKS, IDC_STS_PARTIAL};
const int kRateIds[] = {IDC_STS_PARENT_RATE, IDC_STS_LINKED_PARENT_RATE, IDC_STS_DAUGHTER_RATE};

// No figure shows a 0 that no calculation made: before a calculation has reached the target
// (none since the results were cleared) the window says so; a target reached by nothing above
// the threshold counts 0.
TEST_F(SecTarStatDialog, AZeroIsShownOnlyWhereACalculationMadeIt) {
  struct Row {
    const char* name;
    bool reached;
    const char* count;
    const char* rate;
  };
  for (const Row row : {Row{"not calculated", false, "not calculated", "-"}, Row{"reached", true, "0", "0.00e+00"}}) {
    ClearSecondaryTargetLists();
    if (row.reached) ReachFirstTarget();
    TSecTarStatDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.ControlById<TComboBox>(IDC_STS_TARGETS)->GetCount(), 0) << "no target in the line";
    for (const int id : kCountIds) EXPECT_EQ(Text(dialog, id), row.count) << row.name << " " << id;
    for (const int id : kRateIds) EXPECT_EQ(Text(dialog, id), row.rate) << row.name << " " << id;
    EXPECT_FALSE(dialog.GetControl(IDC_STS_ALL_LINKS)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetControl(IDC_STS_SHOW_LINKS)->IsWindowEnabled());
  }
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
  LinkArgonToSulfur();
  const auto progress = std::make_shared<ProgressRecord>();
  const auto previous = win::SetProgressSink(progress);
  {
    TSecTarStatDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.EvCommand(kCmIsoTableChanged);  // the results unchanged: nothing to count again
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
  LinkArgonToSulfur();              // in the first target only
  SecondaryArrivals[1].MarkCalculated();  // the second reached, with nothing above the threshold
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

// The window follows the results: a change of the set-up clears them, and it says that nothing
// is calculated; the calculation after it fills them again and, told so by the main window (which
// tells it every few nuclei while the calculation runs), it counts them once the run has ended.
TEST_F(SecTarStatDialog, FollowsTheResultsThroughASetupChangeAndTheCalculationAfterIt) {
  LinkArgonToSulfur();
  TSecTarStatDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(Text(dialog, IDC_STS_LINKS), "1");
  ClearSecondaryTargetLists();  // as the main window does with a change of the set-up
  CountSetupChange();
  TellSetupWatchers();
  for (const int id : kCountIds) EXPECT_EQ(Text(dialog, id), "not calculated") << id;
  for (const int id : kRateIds) EXPECT_EQ(Text(dialog, id), "-") << id;
  EXPECT_FALSE(dialog.GetControl(IDC_STS_ALL_LINKS)->IsWindowEnabled());
  EXPECT_FALSE(dialog.GetControl(IDC_STS_SHOW_LINKS)->IsWindowEnabled());
  {
    const CalculationRun run;
    LinkArgonToSulfur();
    dialog.EvCommand(kCmIsoTableChanged);
    EXPECT_EQ(Text(dialog, IDC_STS_LINKS), "not calculated") << "not in the middle of the run";
  }
  EXPECT_EQ(Text(dialog, IDC_STS_PARENTS), "1");
  EXPECT_EQ(Text(dialog, IDC_STS_LINKS), "1");
  EXPECT_EQ(Text(dialog, IDC_STS_PARENT_RATE), "1.00e+06");
  EXPECT_TRUE(dialog.GetControl(IDC_STS_ALL_LINKS)->IsWindowEnabled());
}

// A window closed while the calculation that changed the results still runs counts nothing
// when it ends.
TEST_F(SecTarStatDialog, AWindowClosedDuringTheCalculationIsNotCountedAfterIt) {
  const CalculationRun run;
  auto dialog = std::make_unique<TSecTarStatDlg>(nullptr);
  ASSERT_TRUE(dialog->Create());
  LinkArgonToSulfur();
  dialog->EvCommand(kCmIsoTableChanged);
  dialog.reset();
}

}  // namespace
