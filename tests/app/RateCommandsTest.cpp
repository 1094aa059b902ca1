// The rate loops driven with a recording per-nucleus calculation: which nuclei and mechanisms
// are calculated, in which order, and how Esc, Stop and the questions end a run.

#include "app/RateCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "documents/setup/SetupDocument.h"
#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/GuiServices.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/records/CalcList.h"

namespace {

// One call of the per-nucleus calculation.
struct RateCall {
  int Z, N, mechanism, beamFlag, mode;
  friend bool operator==(const RateCall&, const RateCall&) = default;
};

class RecordingHost final : public RateCommandHost {
 public:
  std::vector<Celement> answers;  // the nuclei the questions choose, in order
  std::vector<std::string> prompts;
  std::vector<NucleusPurpose> purposes;
  std::vector<std::string> statuses;
  int chartRefreshes = 0;
  int menuRefreshes = 0;
  std::vector<long> elapsed;

  // Answers as the main window's dialog does, by the purpose.
  int AskNucleus(const std::string& prompt, NucleusPurpose purpose) override {
    prompts.push_back(prompt);
    purposes.push_back(purpose);
    if (answers.empty()) return 0;
    CurrentNucleus.AssignFullyStripped(answers.front());
    answers.erase(answers.begin());
    return ChosenNucleusAnswer(purpose);
  }
  void RefreshChart() override { ++chartRefreshes; }
  void RefreshMenus() override { ++menuRefreshes; }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  bool EnsureSecondaryReactionRange(const Celement&, const Celement&) override { return true; }
  void ShowElapsedTime(long seconds) override { elapsed.push_back(seconds); }
  win::HWND Owner() const override { return nullptr; }
};

constexpr int kBeamZ = 20;
constexpr int kBeamN = 28;

class RateCommands : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetNuclideCodeTables();
    ClearCalcList();
    StopRequested = false;
    GlobalProjectile.SetNuclide(kBeamZ, kBeamN, kBeamZ);
    for (int Z = 1; Z <= kBeamZ + 2; ++Z)
      for (int N = 0; N <= kBeamN + 3; ++N) SetIsoTableCode(Celement(Z, N), 3);
    previous_ = SetNucleusRateFunction([this](win::HWND, int mode) {
      calls.push_back({CurrentNucleus.GetZ(), CurrentNucleus.GetN(), MechanismOptions.reaction,
                       CurrentNucleus.GetBeamFlag(), mode});
      if (onCalculate) onCalculate();
    });
    previousPoller_ = win::SetEscapeKeyPoller([this] { return escapeAt >= 0 && polls++ == escapeAt; });
  }
  void TearDown() override {
    SetNucleusRateFunction(previous_);
    win::SetEscapeKeyPoller(previousPoller_);
    StopRequested = false;
    ResetNuclideCodeTables();
    ClearCalcList();
    FreshLine::TearDown();
  }
  std::vector<std::pair<int, int>> Visited() const {
    std::vector<std::pair<int, int>> nuclei;
    for (const RateCall& c : calls) nuclei.emplace_back(c.Z, c.N);
    return nuclei;
  }

  RecordingHost host;
  win::ScriptedMessageBox box;
  std::vector<RateCall> calls;
  std::function<void()> onCalculate;
  int escapeAt = -1;  // the poll (counted from 0) that reports Esc
  int polls = 0;

 private:
  NucleusRateFunction previous_;
  win::EscapeKeyPoller previousPoller_;
};

TEST_F(RateCommands, OneNucleusEqualToTheBeamInFragmentationCalculatesOnlyTheBeamItself) {
  host.answers = {Celement(kBeamZ, kBeamN)};
  TransmissionOneNucleus(host);
  EXPECT_EQ(host.prompts, std::vector<std::string>{"Choose nucleus"});
  EXPECT_EQ(calls, (std::vector<RateCall>{{kBeamZ, kBeamN, 0, 1, 1}}));
  EXPECT_EQ(host.chartRefreshes, 1);
  EXPECT_EQ(host.menuRefreshes, 1);
}

// The dialog takes a nucleus the isotope table does not know after its notice ("This isotope
// doesn't exist!"); the command then computes nothing and blames no block of the line.
TEST_F(RateCommands, OneNucleusTheTableDoesNotKnowIsTakenAndNotComputed) {
  host.answers = {Celement(100, 550)};
  TransmissionOneNucleus(host);
  EXPECT_EQ(host.purposes, std::vector<NucleusPurpose>{NucleusPurpose::kToCompute});
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(box.Messages().empty());
}

TEST_F(RateCommands, TheBeamItselfIsCalculatedWithTheEpaxSourceWhichIsThenRestored) {
  MechanismOptions.crossSectionModel = 0;  // abrasion-ablation
  int modelDuringRun = -1;
  onCalculate = [&] { modelDuringRun = MechanismOptions.crossSectionModel; };
  host.answers = {Celement(kBeamZ, kBeamN)};
  TransmissionOneNucleus(host);
  EXPECT_EQ(modelDuringRun, 2);
  EXPECT_EQ(MechanismOptions.crossSectionModel, 0);
}

TEST_F(RateCommands, CancelInTheNucleusDialogCalculatesNothing) {
  TransmissionOneNucleus(host);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(host.chartRefreshes, 0);
}

struct RegionCase {
  const char* name;
  int current;
  std::vector<int> calculated;
};

class AbrasionFissionRegions : public RateCommands, public testing::WithParamInterface<RegionCase> {};

TEST_P(AbrasionFissionRegions, OnlyTheCurrentRegionUnlessTheMechanismIsAnother) {
  MechanismOptions.reactionSelection = (1 << 4) | (1 << 5) | (1 << 6);
  MechanismOptions.reaction = GetParam().current;
  CurrentNucleus.SetFullyStripped(10, 12, 10);
  EXPECT_TRUE(CalculateSelectedReactions(host));
  std::vector<int> mechanisms;
  for (const RateCall& c : calls) mechanisms.push_back(c.mechanism);
  EXPECT_EQ(mechanisms, GetParam().calculated);
  EXPECT_EQ(MechanismOptions.reaction, GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(Regions, AbrasionFissionRegions,
                         testing::Values(RegionCase{"CurrentMiddle", 5, {5}},
                                         RegionCase{"CurrentFragmentation", 0, {4, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateCommands, AreaCornersInAnyOrderGiveTheSameDescendingLoop) {
  host.answers = {Celement(3, 4), Celement(2, 2)};
  TransmissionArea(host);
  const auto first = Visited();
  calls.clear();
  host.answers = {Celement(2, 4), Celement(3, 2)};
  TransmissionArea(host);
  const std::vector<std::pair<int, int>> expected = {{3, 4}, {3, 3}, {3, 2}, {2, 4}, {2, 3}, {2, 2}};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(Visited(), expected);
  // The stored corners: the upper one and the last visited; the current nucleus the centre.
  EXPECT_TRUE(SetupDocument.highestCorner.IsSameNuclide(Celement(3, 4)));
  EXPECT_TRUE(SetupDocument.lowestCorner.IsSameNuclide(Celement(2, 2)));
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Celement(2, 3)));
}

TEST_F(RateCommands, AreaLowerCornerIsRaisedToZ1AndN0) {
  SetIsoTableCode(Celement(0, 1), 3);
  host.answers = {Celement(2, 1), Celement(0, 0)};
  TransmissionArea(host);
  const std::vector<std::pair<int, int>> expected = {{2, 1}, {2, 0}, {1, 1}, {1, 0}};
  EXPECT_EQ(Visited(), expected);
}

TEST_F(RateCommands, NuclidesOutsideTheChartAreSkipped) {
  SetIsoTableCode(Celement(3, 3), 0);
  host.answers = {Celement(3, 4), Celement(3, 2)};
  TransmissionArea(host);
  const std::vector<std::pair<int, int>> expected = {{3, 4}, {3, 2}};
  EXPECT_EQ(Visited(), expected);
}

TEST_F(RateCommands, AllNucleiInFragmentationStartsOneZAndTwoNBeyondTheBeam) {
  TransmissionAllNuclei(host);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), (RateCall{kBeamZ + 1, kBeamN + 2, 0, 0, 1}));
  EXPECT_EQ(calls.back(), (RateCall{1, 0, 0, 0, 1}));
  EXPECT_TRUE(SetupDocument.highestCorner.IsSameNuclide(Celement(kBeamZ + 1, kBeamN + 2)));
  EXPECT_TRUE(SetupDocument.lowestCorner.IsSameNuclide(Celement(1, 0)));
}

TEST_F(RateCommands, EscAnsweredNoGoesOnAndYesKeepsWhatWasDone) {
  host.answers = {Celement(3, 4), Celement(3, 1)};
  escapeAt = 1;
  box.Answer(win::IDNO);
  TransmissionArea(host);
  EXPECT_EQ(calls.size(), 4u);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "Do you really want to cancel calculations?");

  calls.clear();
  polls = 0;
  box.Clear();
  box.Answer(win::IDYES);
  host = RecordingHost{};
  host.answers = {Celement(3, 4), Celement(3, 1)};
  TransmissionArea(host);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(host.chartRefreshes, 1);
  EXPECT_EQ(host.menuRefreshes, 1);
  EXPECT_EQ(host.statuses.back(), "");
}

TEST_F(RateCommands, PreviousAreaAfterACancelledRunClearsTheStopFirst) {
  SetupDocument.highestCorner = Celement(3, 3);
  SetupDocument.lowestCorner = Celement(3, 1);
  onCalculate = [] { StopRequested = true; };
  box.Answer(win::IDYES);
  {
    const CalculationRun grid;  // a caller that calculates the area inside its own run
    TransmissionPreviousArea(host);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(StopRequested);  // left for the caller
  }
  EXPECT_FALSE(StopRequested) << "the caller's run ends without it";

  onCalculate = nullptr;
  calls.clear();
  box.Clear();
  TransmissionPreviousArea(host);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_TRUE(box.Messages().empty());
  EXPECT_FALSE(StopRequested);
}

// A new document's corners lie on one row with the higher N stored as the lower corner: the
// previous area is the rectangle between them, whichever corner holds which.
TEST_F(RateCommands, PreviousAreaTakesItsCornersInEitherOrder) {
  for (const auto& [highest, lowest] : {std::pair{Celement(3, 3), Celement(2, 1)}, std::pair{Celement(2, 1), Celement(3, 3)},
                                        std::pair{Celement(3, 1), Celement(2, 3)}}) {
    calls.clear();
    SetupDocument.highestCorner = highest;
    SetupDocument.lowestCorner = lowest;
    TransmissionPreviousArea(host);
    ASSERT_EQ(calls.size(), 6u) << highest.GetName(0) << " / " << lowest.GetName(0);
    EXPECT_EQ(calls.front(), (RateCall{3, 3, 0, 0, 1}));
    EXPECT_EQ(calls.back(), (RateCall{2, 1, 0, 0, 1}));
  }
}

TEST_F(RateCommands, CalculationTimeSwitchDecidesTheElapsedTime) {
  for (const int showTime : {0, 1}) {
    MechanismOptions.showTime = showTime;
    host = RecordingHost{};
    host.answers = {Celement(3, 2), Celement(3, 1)};
    TransmissionArea(host);
    EXPECT_EQ(host.elapsed.size(), static_cast<std::size_t>(showTime));
  }
}

TEST_F(RateCommands, ChartIsRefreshedEveryTenVisits) {
  host.answers = {Celement(2, 9), Celement(1, 0)};  // 20 nuclei
  TransmissionArea(host);
  EXPECT_EQ(calls.size(), 20u);
  EXPECT_EQ(host.chartRefreshes, 2 + 1);  // after 10 and 20 visits, then the final refresh
}

// A stop that leaves nuclei out is kept with the results for the reports: where the run stopped
// and how many of the rectangle's nuclei it calculated. A run stopped again further on says it
// for both.
TEST_F(RateCommands, AStopThatLeavesNucleiOutIsNotedInTheResultList) {
  struct Row {
    int escapeAt;  // one poll before each nucleus, and one after the last of each Z
    std::size_t calculated;
    const char* note;
  };
  // All nuclei from Z 21, N 30 down to Z 1, N 0: 21 x 31 = 651 nuclei.
  const Row rows[] = {
      {0, 0, "Stopped at 51Sc (nucleus 1 of 651; 0% done): the nuclei from there on were not calculated"},
      {3, 3, "Stopped at 48Sc (nucleus 4 of 651; 0% done): the nuclei from there on were not calculated"},
      {31, 31, "Stopped at 50Ca (nucleus 32 of 651; 4% done): the nuclei from there on were not calculated"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.escapeAt);
    calls.clear();
    box.Clear();
    box.Answer(win::IDYES);
    escapeAt = row.escapeAt;
    polls = 0;
    TransmissionAllNuclei(host);
    EXPECT_EQ(calls.size(), row.calculated);
    EXPECT_EQ(CalcList.StopNotes(), std::vector<std::string>{row.note});
  }
}

// The notes say what is true of the nuclei of the list whichever run came last: a stop's note
// stands while a nucleus it left out is not calculated, counts those that are still missing once
// another run calculated some, and goes when all are calculated; a note a later stop tells again
// is not shown twice. Each row starts from an empty list.
TEST_F(RateCommands, StopNotesSayWhatIsTrueOfTheNucleiCalculated) {
  // Runs the command, stopped (Esc, "Yes") at its poll `stopAt` (-1: to its end).
  const auto run = [this](int stopAt, const std::function<void()>& command) {
    box.Clear();
    if (stopAt >= 0) box.Answer(win::IDYES);
    escapeAt = stopAt >= 0 ? polls + stopAt : -1;
    command();
    escapeAt = -1;
  };
  // 6Li down to 3Li (4 nuclei), 7Be down to 4Be.
  const auto lithium = [this, run](int stopAt) {
    run(stopAt, [this] {
      host.answers = {Celement(3, 3), Celement(3, 0)};
      TransmissionArea(host);
    });
  };
  const auto beryllium = [this, run](int stopAt) {
    run(stopAt, [this] {
      host.answers = {Celement(4, 3), Celement(4, 0)};
      TransmissionArea(host);
    });
  };
  const auto all = [this, run](int stopAt) { run(stopAt, [this] { TransmissionAllNuclei(host); }); };
  const std::string lithiumStop =
      "Stopped at 5Li (nucleus 2 of 4; 25% done): the nuclei from there on were not calculated";
  const std::string allStop =
      "Stopped at 50Ca (nucleus 32 of 651; 4% done): the nuclei from there on were not calculated";
  struct Row {
    const char* name;
    std::function<void()> runs;
    std::vector<std::string> notes;
  };
  const Row rows[] = {
      {"stopped area, the same area to its end", [&] {
         lithium(1);
         lithium(-1);
       }, {}},
      {"stopped area, the same area stopped further on",
       [&] {
         lithium(1);
         lithium(3);
       },
       {"Stopped at 3Li (nucleus 4 of 4; 75% done): the nuclei from there on were not calculated"}},
      {"stopped area, another area to its end", [&] {
         lithium(1);
         beryllium(-1);
       }, {lithiumStop}},
      {"stopped area, one nucleus of those it left out",
       [&] {
         lithium(1);
         host.answers = {Celement(3, 1)};
         TransmissionOneNucleus(host);
       },
       {"Stopped at 5Li (nucleus 2 of 4; 25% done): 2 of the 3 nuclei from there on were not calculated"}},
      {"stopped area, All nuclei to its end", [&] {
         lithium(1);
         all(-1);
       }, {}},
      {"stopped All, a stopped area",
       [&] {
         all(31);
         lithium(1);
       },
       {"Stopped at 50Ca (nucleus 32 of 651; 4% done): 619 of the 620 nuclei from there on were not calculated",
        lithiumStop}},
      {"stopped All, stopped again further on", [&] {
         all(3);
         all(31);
       }, {allStop}},
      {"stopped All, an area to its end, All to its end", [&] {
         all(31);
         beryllium(-1);
         all(-1);
       }, {}},
      {"area to its end, the same area stopped", [&] {
         lithium(-1);
         lithium(1);
       }, {}},
      {"stopped area, the list emptied", [&] {
         lithium(1);
         ClearCalcList();
       }, {}},
  };
  for (const Row& row : rows) {
    ClearCalcList();
    row.runs();
    EXPECT_EQ(CalcList.StopNotes(), row.notes) << row.name;
  }
}

// With the program's own event poll: a click on a Stop button during the run reaches the stop
// request, and a run nobody touches never waits for input.
TEST_F(RateCommands, StopButtonClickedDuringAnAreaReachesTheLoop) {
  InstallGuiServices();
  {
    win::ScriptedMessageBox questions;  // instead of the program's boxes
    QPushButton stop("Stop");
    QObject::connect(&stop, &QPushButton::clicked, [] { StopRequested = true; });
    onCalculate = [&] {
      if (calls.size() == 2) QMetaObject::invokeMethod(&stop, [&] { stop.click(); }, Qt::QueuedConnection);
    };
    questions.Answer(win::IDYES);
    host.answers = {Celement(3, 9), Celement(2, 0)};
    TransmissionArea(host);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(questions.Messages().size(), 1u);

    calls.clear();
    questions.Clear();
    onCalculate = nullptr;
    host.answers = {Celement(3, 9), Celement(2, 0)};
    TransmissionArea(host);
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_TRUE(questions.Messages().empty());
  }
  UninstallGuiServices();
}

}  // namespace
