// The windows that keep blocks of the line while a command of the File menu replaces the line or
// a block leaves it: the physical calculator, the tiles of the setup panel, the scheme, the range
// optimiser (a modeless editor of the line's blocks) and a running Monte Carlo plot are open on
// the default line; then the command runs, every window repaints under each message it raises,
// and afterwards everything is repainted and the calculator, when it stayed, computes again.
// Run under AddressSanitizer (scripts/test.sh), a window that still reads a deleted block fails.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/Scheme.h"
#include "app/ShowBlock.h"
#include "app/ShowSetup.h"
#include "app/ToolDialogs.h"
#include "dialogs/blocks/line/LineList.h"
#include "dialogs/montecarlo/MonteCarloRun.h"
#include "montecarlo/McRunPlan.h"
#include "montecarlo/ParameterKinds.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockFactory.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "tests/app/AppFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/app/linereplacement/UnreadableBlockFileDocument.h"
#include "tests/support/ParamCases.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kCmRangeOptimizer = 21481;
constexpr const char* kRangeOptimizerCaption = "Range optimizer";

bool InLine(const BLOCK* block) {
  for (const BLOCK* b = BlockLine.first; b; b = b->GetNext())
    if (b == block) return true;
  return false;
}

BLOCK* LastBlockOfType(int type) {
  BLOCK* found = nullptr;
  for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
    if (b->GetType() == type) found = b;
  return found;
}

int OpenDialogs(const char* caption) {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(widget) && widget->isVisible() && widget->windowTitle() == caption) ++count;
  return count;
}

class LineReplacement;

struct LineReplacementCase {
  const char* name;
  void (*command)(LineReplacement& test);
  const char* shown;      // a message the command shows, or null
  bool blocksLeave;       // the command deletes blocks of the default line
  bool calculatorCloses;  // the physical calculator closes
};
PRINT_CASE_AS_NAME(LineReplacementCase)

class LineReplacement : public AppFixture, public testing::WithParamInterface<LineReplacementCase> {
 public:
  // The files the commands of the cases choose.
  TemporaryFolder documents_;
  fs::path example_, delayDocument_, transportInput_;
  std::unique_ptr<win::ScriptedFileChoice> files_;  // over the application's file dialogs

  static void AcceptNextModalDialog() {
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
  }

 protected:
  void SetUp() override {
    AppFixture::SetUp();
    example_ = CopyFromBuild("files/examples/48Ca_9Be_42S.zad");
    delayDocument_ = WriteDocumentWithUnreadableBlockFile(documents_.Path());
    transportInput_ = documents_.WriteFile("line.tra",
                                           "Imported line\n0\n1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 ;\n"
                                           "3.0 2.0 /D1/ ;\n4.0 1.0 10.0 0.0 /B1/ ;\nSENTINEL\n");
    frame_ = Start();
    ASSERT_NE(frame_, nullptr);
    files_ = std::make_unique<win::ScriptedFileChoice>();
    frame_->Show();
    InstallToolDialogMakers();
    OpenWindowsOnTheLine();
  }
  void TearDown() override {
    files_.reset();
    CloseOpenPlotWindows();
    ClearToolDialogMakers();
    AppFixture::TearDown();
  }

  void OpenWindowsOnTheLine() {
    SendMainWindowCommand(kCmPhysicalCalculator);
    calculator_ = dynamic_cast<TPhysCalculDlg*>(Main()->GetPhysicalCalculator());
    ASSERT_NE(calculator_, nullptr);
    ASSERT_GT(calculator_->BlockList().GetItemCount(), 0) << "the calculator lists the line's last blocks";

    if (!Scheme()) SendMainWindowCommand(kCmToggleScheme);
    ASSERT_NE(Scheme(), nullptr);

    SendMainWindowCommand(kCmRangeOptimizer);
    ASSERT_EQ(OpenDialogs(kRangeOptimizerCaption), 1);

    fragment_ = std::make_unique<Ccalc>(SettingFragment.GetZ(), SettingFragment.GetN());
    McRunRequest request;
    request.mode = kMcOneFragment;
    request.nucleus = fragment_.get();
    BLOCK* last = BlockLine.last;
    InitTransPlotComponent(request.x, kKindX, last, LineStripper(), last);
    InitTransPlotComponent(request.y, kKindY, last, LineStripper(), last);
    plot_ = RunMonteCarloTransmission(Main(), request);
    ASSERT_NE(plot_, nullptr);
    ASSERT_GT(plot_->panes[0]->GetMcPlotCount(), 0) << "the run traces the line's blocks";
    plot_->StepLiveRun();
    RepaintEveryWindow();
    box_->Clear();
  }

  TScheme* Scheme() const {
    for (TWindow* child : Main()->Children())
      if (auto* scheme = dynamic_cast<TScheme*>(child)) return scheme;
    return nullptr;
  }

  // The tiles of the setup panel and the blocks they show.
  std::vector<const TShowBlock*> Tiles() const {
    auto* panel = dynamic_cast<TShowSetup*>(Main()->GetSetupPanel());
    std::vector<const TShowBlock*> tiles(panel->GetBlockList()->Tiles().begin(), panel->GetBlockList()->Tiles().end());
    tiles.push_back(panel->GetTargetTile());
    tiles.push_back(panel->GetStripperTile());
    return tiles;
  }

  TFrameWindow* frame_ = nullptr;
  TPhysCalculDlg* calculator_ = nullptr;
  TGraph* plot_ = nullptr;
  std::unique_ptr<Ccalc> fragment_;
};

// As the spectrometer design's Delete does: the block goes, the main window refreshes.
void DeleteBlock(BLOCK* block) {
  ASSERT_NE(block, nullptr);
  delete block;
  SendMainWindowCommand(kCmRefreshAll);
}

const LineReplacementCase kCases[] = {
    {"OpenDocument",
     [](LineReplacement& t) {
       t.files_->Answer(t.example_.string());
       SendMainWindowCommand(kCmFileOpen);
     },
     nullptr, true, true},
    {"OpenDocumentThatStopsOnAMessageWhileItsBlocksAreRead",
     [](LineReplacement& t) {
       t.files_->Answer(t.delayDocument_.string());
       SendMainWindowCommand(kCmFileOpen);
     },
     kUnreadableBlockFileMessage, true, true},
    {"LoadConfiguration",
     [](LineReplacement& t) {
       t.files_->Answer(t.example_.string());
       SendMainWindowCommand(kCmLoadConfiguration);
     },
     nullptr, true, true},
    {"LoadConfigurationThatStopsOnAMessage",
     [](LineReplacement& t) {
       t.files_->Answer(t.delayDocument_.string());
       SendMainWindowCommand(kCmLoadConfiguration);
     },
     kUnreadableBlockFileMessage, true, true},
    {"AppendBlocks",
     [](LineReplacement& t) {
       t.files_->Answer(t.example_.string());
       LineReplacement::AcceptNextModalDialog();  // after the last block
       SendMainWindowCommand(kCmAppendBlocks);
     },
     nullptr, false, true},
    {"ReverseConfigurationOfALineEndingInACup",
     [](LineReplacement& t) {
       // The reversal, once named, deletes the cup and the detectors behind it.
       BLOCK* lastDetector = LastBlockOfType(kBlockMaterial);
       CreateBlock(kBlockFaradayCup, nullptr, lastDetector->GetPrev()->GetPrev());
       SendMainWindowCommand(kCmRefreshAll);
       t.files_->Answer((t.example_.parent_path() / "reversed.zad").string());
       SendMainWindowCommand(kCmReverseTurnAround);
     },
     nullptr, true, true},
    {"ReverseConfigurationOfALineWithoutACup",
     [](LineReplacement& t) {
       // No block of the example's line is deleted, but the line is remade in reverse.
       t.files_->Answer((t.example_.parent_path() / "reversed.zad").string());
       SendMainWindowCommand(kCmReverseTurnAround);
     },
     nullptr, true, true},
    {"ImportOutsideOptics",
     [](LineReplacement& t) {
       t.files_->Answer(t.transportInput_.string());
       SendMainWindowCommand(kCmImportTransport);
     },
     nullptr, true, true},
    {"DeleteABlockTheCalculatorLists",
     [](LineReplacement&) { DeleteBlock(LastBlockOfType(kBlockMaterial)); }, nullptr, true, true},
    {"DeleteABlockBeforeTheCalculatorsBlocks",
     [](LineReplacement&) { DeleteBlock(LastBlockOfType(kBlockWedge)); }, nullptr, true, false},
};

TEST_P(LineReplacement, NoWindowKeepsABlockThatLeft) {
  const LineReplacementCase& c = GetParam();
  int repaintsUnderMessages = 0;
  box_->WhileShown([&] {
    RepaintEveryWindow();
    ++repaintsUnderMessages;
  });
  c.command(*this);
  if (c.shown) {
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << "the command stops on its message";
    EXPECT_GT(repaintsUnderMessages, 0);
  }
  box_->WhileShown({});
  QApplication::processEvents();  // a closed window goes once its close has been handled

  EXPECT_EQ(calculator_->IsCreated(), !c.calculatorCloses);
  EXPECT_EQ(plot_->IsRunLeftByLine(), c.blocksLeave) << "a run of the old line cannot go on";
  EXPECT_EQ(OpenDialogs(kRangeOptimizerCaption), c.blocksLeave ? 0 : 1) << "the editor of the old blocks";

  // Repaint and type: every window draws again, the calculator computes its list again.
  if (calculator_->IsCreated()) calculator_->UpdateResults();
  plot_->StepLiveRun();
  RepaintEveryWindow();
  QTest::qWait(100);  // what the command posted for later
  RepaintEveryWindow();
  for (const TShowBlock* tile : Tiles()) {
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(InLine(tile->GetBlock())) << "tile " << tile->GetTexts().text1;
  }
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, LineReplacement, testing::ValuesIn(kCases), CaseName());

}  // namespace
