// Every kind of result record the program writes reads back from its document showing what it
// showed: calculated as a user calculates it on the example, saved with Save As and opened again,
// the statistics window of each nucleus (a right click on its chart cell) gives the same lines,
// and its chart cell the same picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "app/ShowCalc.h"
#include "documents/setup/SetupDocument.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedFileChoice.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"
#include "transport/ReactionSelection.h"
#include "transport/records/CalcList.h"

namespace {

class ResultRecordsApp : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    files_ = std::make_unique<win::ScriptedFileChoice>();
  }
  void TearDown() override {
    win::SetEscapeKeyPoller(previousPoller_);
    files_.reset();
    ExampleDocumentApp::TearDown();
  }

 public:
  // The separator tuned on the nucleus ("Tune spectrometer for setting fragment on beam axis").
  void TuneOn(const Celement& nucleus) {
    SettingFragment.AssignFullyStripped(nucleus);
    SettingFragment.SetChargesFromStrippers();
    SendMainWindowCommand(kCmTuneSettingFragment);
    QApplication::processEvents();
  }
  // The production mechanism, the only one selected, unless others are named.
  static void UseMechanism(int mechanism, std::initializer_list<int> alsoSelected = {}) {
    MechanismOptions.reaction = mechanism;
    SelectMainReactionOnly();
    for (const int m : alsoSelected) SelectReaction(m);
    SendMainWindowCommand(kCmSetupChanged);
    QApplication::processEvents();
  }
  // Esc at the poll given (counted from 0) of the calculation's next run, answered "Yes".
  void EscapeAt(int poll) {
    box_->Answer(win::IDYES);
    previousPoller_ = win::SetEscapeKeyPoller([poll, polls = 0]() mutable { return polls++ == poll; });
  }
  void NoMoreEscape() { win::SetEscapeKeyPoller(previousPoller_); }
  // File > Configuration > "turn around & go forward", the turned line saved beside.
  void TurnAround() {
    files_->Answer((Home() / "turned.zad").string());
    SendMainWindowCommand(kCmReverseTurnAround);
    QApplication::processEvents();
  }

  // What the user sees of the nucleus: its statistics window after a right click on its cell,
  // and the cell.
  struct Shown {
    std::vector<std::string> lines;
    QImage cell;
    std::vector<std::string> records;  // RecordText of each record of the nucleus
  };
  // What a record holds: state, flags, row, and which columns hold figures.
  static std::string RecordText(const Ccalc& record) {
    std::string text = record.GetName(4) + (record.GetBeamFlag() ? " beam" : "") +
                       (record.GetSecondaryReactionFlag() ? " secondary" : "") + " =";
    for (int i = 0; i < record.GetColumnCount(); ++i)
      text += record.HoldsFigure(i) ? FormatText(" %.17g", record.GetResult(i)) : std::string(" -");
    return text;
  }
  Shown RightClick(const Celement& nucleus) const {
    app_->GetMainWindow()->Show();
    QApplication::processEvents();
    TIsoTable& chart = *Main()->GetIsoTable();
    if (!CellOf(chart, nucleus)) {  // the user scrolls to it
      chart.CenterOnNucleus(nucleus);
      QApplication::processEvents();
    }
    const std::optional<QRect> cell = CellOf(chart, nucleus);
    if (!cell) {
      ADD_FAILURE() << nucleus.GetName(0) << " is not on the chart's page";
      return {};
    }
    ClickThroughWindow(*chart.ViewWidget(), cell->center(), Qt::RightButton);
    QApplication::processEvents();
    Shown shown;
    if (const TShowCalc* window = FindNucleusWindow(Main(), nucleus)) shown.lines = window->Lines();
    shown.cell = chart.ViewWidget()->grab(*cell).toImage();
    for (const int i : CalcList.IndicesOfNuclide(nucleus)) shown.records.push_back(RecordText(*CalcList.At(i)));
    std::sort(shown.records.begin(), shown.records.end());
    return shown;
  }

  // The nuclei of the result list, each once, in list order.
  static std::vector<Celement> NucleiOfTheResults() {
    std::vector<Celement> nuclei;
    for (int i = 0; i <= CalcList.Last(); ++i) {
      const Ccalc& record = *CalcList.At(i);
      if (FindCalcRecordOfNuclide(record) == i) nuclei.emplace_back(record.GetZ(), record.GetN());
    }
    return nuclei;
  }

  void SaveAsAndOpen(const fs::path& document) {
    files_->Answer(document.string());
    SendMainWindowCommand(kCmFileSaveAs);
    QApplication::processEvents();
    files_->Answer(document.string());
    SendMainWindowCommand(kCmFileOpen);
    QApplication::processEvents();
  }

 private:
  static std::optional<QRect> CellOf(const TIsoTable& chart, const Celement& nucleus) {
    for (int row = 0; row < chart.RowsPerPage(); ++row)
      for (int column = 0; column < chart.ColumnsPerPage(); ++column) {
        const QRect cell(column * chart.CellWidth(), row * chart.CellHeight(), chart.CellWidth(), chart.CellHeight());
        if (chart.NucleusAt({cell.center().x(), cell.center().y()}).IsSameNuclide(nucleus)) return cell;
      }
    return std::nullopt;
  }

  std::unique_ptr<win::ScriptedFileChoice> files_;
  win::EscapeKeyPoller previousPoller_;
};

// One kind of record: how the user makes it, and the nuclei whose windows show it (calculated
// by their right clicks).
struct RecordKind {
  const char* name;
  std::function<void(ResultRecordsApp&)> prepare;
  std::vector<Celement> nuclei;
};
PRINT_CASE_AS_NAME(RecordKind)

class ResultRecordsRoundTrip : public ResultRecordsApp, public ::testing::WithParamInterface<RecordKind> {};

const Celement kBeam(20, 28);
const Celement kSulfur42(16, 26);
const Celement kSodium24(11, 13);

TEST_P(ResultRecordsRoundTrip, ReadsBackShowingWhatItShowed) {
  const RecordKind& kind = GetParam();
  kind.prepare(*this);
  const std::vector<Celement> nuclei = kind.nuclei.empty() ? NucleiOfTheResults() : kind.nuclei;
  ASSERT_FALSE(nuclei.empty());
  std::vector<Shown> before;
  for (const Celement& nucleus : nuclei) before.push_back(RightClick(nucleus));
  const int records = CalcList.Last() + 1;
  ASSERT_GT(records, 0);

  box_->Clear();
  SaveAsAndOpen(Home() / "records.zad");
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  ASSERT_EQ(CalcList.Last() + 1, records);
  for (std::size_t i = 0; i < nuclei.size(); ++i) {
    SCOPED_TRACE(nuclei[i].GetName(0));
    const Shown after = RightClick(nuclei[i]);
    EXPECT_EQ(CalcList.Last() + 1, records) << "the right click found the records and calculated nothing";
    ASSERT_FALSE(before[i].lines.empty());
    EXPECT_EQ(after.lines, before[i].lines);
    EXPECT_TRUE(after.cell == before[i].cell) << "the chart cell";
    EXPECT_EQ(after.records, before[i].records);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultRecordsRoundTrip,
    ::testing::Values(
        RecordKind{"PrimaryBeam",
                   [](ResultRecordsApp&) {
                     SendMainWindowCommand(kCmTunePrimaryBeam);
                     QApplication::processEvents();
                   },
                   {kBeam}},
        RecordKind{"ProjectileFragment", [](ResultRecordsApp&) {}, {kSulfur42}},
        // On the example's tuning the residue 42S stops in the first detector: its record holds
        // no figures of the blocks behind it.
        RecordKind{"FusionResidueStoppedInADetector",
                   [](ResultRecordsApp& app) {
                     app.UseMechanism(1);
                     app.TuneOn(kSulfur42);
                   },
                   {kSulfur42}},
        RecordKind{"FusionFissionFragment",
                   [](ResultRecordsApp& app) {
                     app.UseMechanism(2);
                     app.TuneOn(kSodium24);
                   },
                   {kSodium24}},
        // Two regions of the chain give records of their own.
        RecordKind{"AbrasionFissionFragment",
                   [](ResultRecordsApp& app) {
                     app.UseMechanism(5);
                     app.TuneOn(kSodium24);
                   },
                   {kSodium24}},
        RecordKind{"TwoBodyReaction",
                   [](ResultRecordsApp& app) {
                     app.UseMechanism(7);
                     app.TuneOn(kSodium24);
                   },
                   {kSodium24}},
        RecordKind{"Isol",
                   [](ResultRecordsApp& app) {
                     app.UseMechanism(8);
                     app.TuneOn(kSodium24);
                   },
                   {kSodium24}},
        // One value column per mechanism: projectile fragment, fusion residue, fusion-fission and
        // two-body records.
        RecordKind{"SeveralMechanisms",
                   [](ResultRecordsApp& app) {
                     app.UseMechanism(0, {1, 2, 7});
                     app.TuneOn(kSodium24);
                   },
                   {kSodium24}},
        // A cross section too small to transport that secondary reactions in the target made up,
        // as the transport marks it.
        RecordKind{"MadeUpBySecondaryReactions",
                   [](ResultRecordsApp& app) {
                     app.RightClick(kSulfur42);
                     CalcList.At(FindCalcRecordOfNuclide(kSulfur42))->SetSecondaryReactionFlag(true);
                   },
                   {kSulfur42}},
        // Turned around (File > Configuration > "turn around & go forward"), 42S is the beam.
        RecordKind{"TurnedAroundLine",
                   [](ResultRecordsApp& app) { app.TurnAround(); },
                   {kSulfur42}},
        // The previous area (P and S, N 24 to 27) stopped by Esc: the records of the nuclei it
        // calculated.
        RecordKind{"StoppedRun",
                   [](ResultRecordsApp& app) {
                     SetupDocument.highestCorner = Celement(16, 27);
                     SetupDocument.lowestCorner = Celement(15, 24);
                     app.EscapeAt(6);
                     SendMainWindowCommand(kCmPreviousArea);
                     QApplication::processEvents();
                     app.NoMoreEscape();
                     ASSERT_FALSE(CalcList.StopNotes().empty());
                   },
                   {}}),
    CaseName());

}  // namespace
