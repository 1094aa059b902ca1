// The windows that show a result of the set-up, on the shipped example, while the user changes
// the target thickness, the beam energy or the mechanism in their dialogs, or a block of the
// physical calculator's list on its tile: the statistics window of 42S that a right click on the
// chart opened, the transmission statistics dialog, the physical calculator and the Goodies
// follow the change or say in their captions and texts that they are out of date, and a second
// right click on 42S brings up the same statistics window, built anew. A Monte Carlo run of the
// wedge, paused or running, ends at the change (also the wedge's on its tile) and keeps its
// events marked as out of date; its run button starts a new run under the present set-up. Under
// AddressSanitizer (scripts/test.sh) none reads what the change took away.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/ShowBlock.h"
#include "app/ShowCalc.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/LineList.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/WedgeDlg.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "platform/owl/Application.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/MainWindowCommands.h"
#include "plot/blockplots/BlockPlotKinds.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/PrimaryBeam.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"
#include "tools/calculators/PhysicalCalculatorIds.h"
#include "tools/calculators/GoodiesCalculator.h"
#include "tools/calculators/dialogs/CalculDlg.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kMechanismCoulombFission = 3;

// The created window of that class under the window that the test accepts, or null.
template <class Window>
Window* FindUnder(const TWindow& window, const std::function<bool(const Window&)>& wanted = {}) {
  for (TWindow* child : window.Children()) {
    if (auto* found = dynamic_cast<Window*>(child); found && found->IsCreated() && (!wanted || wanted(*found)))
      return found;
    if (Window* below = FindUnder<Window>(*child, wanted)) return below;
  }
  return nullptr;
}

// The open dialog of that class (a modal one runs among the main window's windows).
template <class Dialog>
Dialog* OpenDialogOf(const TWindow& main) {
  return FindUnder<Dialog>(main);
}

// The line of a text window whose text (the marker aside) starts with the label.
std::string Labelled(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines)
    if (line.size() > 1 && line.compare(1, label.size(), label) == 0) return line;
  return {};
}

// Clicks a widget in its top-level window's platform window, as the window system delivers it.
void ClickThroughPlatformWindow(QWidget& widget, const QPoint& at, Qt::MouseButton button) {
  QWidget* window = widget.window();
  ASSERT_NE(window->windowHandle(), nullptr);
  QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, widget.mapTo(window, at));
  QApplication::processEvents();
}

// The three changes, each in its dialog as the user makes it.
void ChangeTargetThickness() {
  OnNextModal([](QDialog&) {
    auto* target = OpenDialogOf<TThicknessDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(target, nullptr);
    Click(target->unitRadio[1]);
    Type(target->thicknessEdit[1], "2500");  // mg/cm2, from 1800
    target->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmTargetDialog);
}

void ChangeBeamEnergy() {
  OnNextModal([](QDialog&) {
    auto* beam = OpenDialogOf<TBeamDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(beam, nullptr);
    Type(beam->EnergyCell(kEnergyPerNucleon), "120");  // MeV/u, from 140
    beam->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmProjectileDialog);
}

void ChangeMechanism() {
  OnNextModal([](QDialog&) {
    auto* mechanism = OpenDialogOf<TMechanismDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(mechanism, nullptr);
    mechanism->mechanismRadios[kMechanismCoulombFission]->Button()->click();
    mechanism->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmProductionMechanism);
}

struct SetupChange {
  const char* name;
  void (*change)();
  int mechanism;  // the mechanism after the change
};
PRINT_CASE_AS_NAME(SetupChange)

const SetupChange kSetupChanges[] = {
    {"TargetThickness", ChangeTargetThickness, 0},
    {"BeamEnergy", ChangeBeamEnergy, 0},
    {"Mechanism", ChangeMechanism, kMechanismCoulombFission},
};

// The commands the change posted, those they post in turn (the windows of results hear of the
// change, the dialog's calculation is told to the chart and the windows), and so on.
void HandlePostedCommands() {
  for (int round = 0; round < 4; ++round) FlushPostedMessages();
}

class WindowsOfAnEarlierSetup : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    QWidget* frame = Main()->GetWidget()->window();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  }
  void TearDown() override {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget != Main()->GetWidget()->window()) widget->close();
    QApplication::processEvents();
    ExampleDocumentApp::TearDown();
  }

  // A right click on the nucleus's cell of the chart (centred on the setting fragment).
  void RightClickOnChart(const Celement& nucleus) {
    TIsoTable& chart = *Main()->GetIsoTable();
    QWidget& view = *chart.ViewWidget();
    std::optional<QPoint> at;
    for (int y = chart.CellHeight() / 2; !at && y < view.height(); y += chart.CellHeight())
      for (int x = chart.CellWidth() / 2; !at && x < view.width(); x += chart.CellWidth())
        if (chart.NucleusAt({x, y}).IsSameNuclide(nucleus)) at = QPoint(x, y);
    ASSERT_TRUE(at.has_value()) << "the chart shows " << nucleus.GetName(0);
    ClickThroughPlatformWindow(view, *at, Qt::RightButton);
  }
  // The statistics windows of the setting fragment on the screen.
  static int StatisticsWindowsShown() {
    const QString caption = QString::fromStdString("statistics:  " + SettingFragment.GetName(0));
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      count += widget->isVisible() && widget->windowTitle().startsWith(caption);
    return count;
  }
  TShowCalc* StatisticsWindow() const { return FindNucleusWindow(Main(), SettingFragment); }
  static std::string RateLine(const TShowCalc& window) { return Labelled(window.Lines(), "Ion Production Rate"); }
};

class WindowsAfterASetupChange : public WindowsOfAnEarlierSetup, public testing::WithParamInterface<SetupChange> {};

// The statistics window alone says that its results are out of date, in its caption and its
// first line; the next right click on the nucleus calculates it again and brings up the same
// window, built anew, in front.
TEST_P(WindowsAfterASetupChange, StatisticsWindowIsMarkedAndTheNextRightClickRefreshesIt) {
  RightClickOnChart(SettingFragment);
  TShowCalc* window = StatisticsWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(StatisticsWindowsShown(), 1);
  const std::string rate = RateLine(*window);
  ASSERT_FALSE(rate.empty());

  GetParam().change();
  HandlePostedCommands();
  RepaintEveryWindow();
  ASSERT_EQ(MechanismOptions.reaction, GetParam().mechanism);
  EXPECT_TRUE(window->IsOutOfDate());
  EXPECT_EQ(window->GetCaption(), "statistics:  " + SettingFragment.GetName(0) + "  (out of date)");
  EXPECT_NE(window->Lines().front().find("Out of date"), std::string::npos);
  EXPECT_EQ(RateLine(*window), rate) << "the earlier results stay, marked";

  Main()->GetWidget()->window()->activateWindow();
  RightClickOnChart(SettingFragment);
  EXPECT_EQ(StatisticsWindow(), window);
  EXPECT_EQ(StatisticsWindowsShown(), 1) << "one window a nucleus";
  EXPECT_FALSE(window->IsOutOfDate());
  EXPECT_EQ(window->GetCaption(), "statistics:  " + SettingFragment.GetName(0));
  EXPECT_EQ(window->Lines().front().find("Out of date"), std::string::npos);
  EXPECT_NE(RateLine(*window), rate);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window->GetWidget()->window(), 1000));
  RepaintEveryWindow();
  EXPECT_TRUE(exitCodes_.empty());
}

// With the transmission statistics dialog open beside it, the dialog calculates the nucleus
// again for the new set-up (in the new mechanism), and the statistics window follows the result
// that calculation stored; neither shows a figure of the earlier set-up as current.
TEST_P(WindowsAfterASetupChange, TransmissionStatisticsDialogCalculatesAgain) {
  RightClickOnChart(SettingFragment);
  TShowCalc* window = StatisticsWindow();
  ASSERT_NE(window, nullptr);
  const std::string rate = RateLine(*window);
  SendMainWindowCommand(kCmTransmissionStatistics);
  auto* dialog = OpenDialogOf<TShowRateDlg>(*Main());
  ASSERT_NE(dialog, nullptr);
  auto* blocks = dialog->ControlById<TComboBox>(IDC_STAT_BLOCK_LIST);
  blocks->SetSelIndex(blocks->GetCount() - 1);
  dialog->EvCommand(IDC_STAT_BLOCK_LIST);
  const std::string produced = dialog->ControlById<TStatic>(IDC_STAT_PRODUCTION_RATE)->GetText();

  GetParam().change();
  HandlePostedCommands();
  RepaintEveryWindow();
  EXPECT_FALSE(dialog->IsOutOfDate());
  EXPECT_EQ(dialog->GetCaption(), "Transmission statistics dialog");
  EXPECT_EQ(dialog->ControlById<TComboBox>(IDC_STAT_REACTION_LIST)->GetSelIndex(), GetParam().mechanism);
  EXPECT_EQ(blocks->GetSelIndex(), blocks->GetCount() - 1) << "the block stays chosen";
  EXPECT_NE(dialog->ControlById<TStatic>(IDC_STAT_PRODUCTION_RATE)->GetText(), produced);
  // The window follows the dialog's calculation when it stored a result of 42S (Coulomb
  // fission makes none), and stays marked otherwise.
  const bool stored = FindCalcRecordOfNuclide(SettingFragment) >= 0;
  EXPECT_EQ(window->IsOutOfDate(), !stored);
  if (stored) {
    EXPECT_NE(RateLine(*window), rate);
  }

  dialog->EvCommand(win::IDCANCEL);  // "Quit"
  QApplication::processEvents();
  EXPECT_EQ(MechanismOptions.reaction, GetParam().mechanism) << "the mechanism chosen meanwhile stays";
  RepaintEveryWindow();
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, WindowsAfterASetupChange, testing::ValuesIn(kSetupChanges), CaseName());

// The wedge 200 -> 300 micron on its tile, as the user edits it.
void ChangeWedgeOnItsTile() {
  BLOCK* wedge = nullptr;
  for (BLOCK* b = BlockLine.first; b && !wedge; b = b->GetNext())
    if (b->GetType() == kBlockWedge) wedge = b;
  ASSERT_NE(wedge, nullptr);
  TShowBlock* tile = FindUnder<TShowBlock>(*GetApp()->GetMainClient(),
                                           [wedge](const TShowBlock& t) { return t.GetBlock() == wedge; });
  ASSERT_NE(tile, nullptr);
  OnNextModal([](QDialog&) {
    auto* editor = OpenDialogOf<TWedgeDlg>(*GetApp()->GetMainClient());  // a dialog of the tile
    ASSERT_NE(editor, nullptr);
    Click(editor->unitRadio[0]);
    Type(editor->thicknessEdit[0], "300");  // micron, from 200
    editor->EvCommand(win::IDOK);
  });
  QWidget* button = tile->GetButton()->GetWidget();
  ClickThroughPlatformWindow(*button, button->rect().center(), Qt::LeftButton);
}

const SetupChange kMonteCarloSetupChanges[] = {
    {"TargetThickness", ChangeTargetThickness, 0},
    {"BeamEnergy", ChangeBeamEnergy, 0},
    {"Mechanism", ChangeMechanism, kMechanismCoulombFission},
    {"WedgeOnItsTile", ChangeWedgeOnItsTile, 0},
};

// A Monte Carlo run of the setting fragment behind the wedge, started from the Monte Carlo dialog
// of the wedge with its plot button, its events counted in slices as its timer runs them.
class MonteCarloAcrossASetupChange : public WindowsOfAnEarlierSetup,
                                     public testing::WithParamInterface<SetupChange> {
 protected:
  void TearDown() override {
    ResetCalculationRuns();
    WindowsOfAnEarlierSetup::TearDown();
  }
  TGraph* StartRun() {
    const BLOCK* wedge = nullptr;
    for (const BLOCK* b = BlockLine.first; b && !wedge; b = b->GetNext())
      if (b->GetType() == kBlockWedge) wedge = b;
    OpenMonteCarloDialog(Main(), wedge);
    dialog_ = FindUnder<TCN_MC_Dlg>(*Main());
    if (!dialog_) return nullptr;
    ClickThroughPlatformWindow(*dialog_->plotButton->GetWidget(), dialog_->plotButton->GetWidget()->rect().center(),
                               Qt::LeftButton);
    TGraph* window = dialog_->PreviousPlotWindow();
    if (!window) return nullptr;
    Activate(*window);
    RepaintEveryWindow();  // the first paint makes the grid the events are counted on
    // Enough events that the slice of a new run, which a click lets through, counts fewer.
    for (int slice = 0; slice < 1000 && Pane(*window).mcGenerated < kEventsOfARun; ++slice) window->StepLiveRun();
    return window;
  }
  static void Activate(TGraph& window) {
    window.GetWidget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.GetWidget()->window(), 1000));
  }
  static TMyPlot& Pane(const TGraph& window) { return *window.panes[0]; }
  static void PressRunButton(TGraph& window) {
    Activate(window);
    const TRect& button = window.runButtonRect;
    ClickThroughPlatformWindow(*window.GetWidget(), QPoint(button.left + 2, button.top + 2), Qt::LeftButton);
  }
  static std::string Question(double events) {
    return "The set-up has changed since this run began: its " + std::to_string(static_cast<long long>(events)) +
           " events belong to the set-up before the change.\n\nStart a new run under the present set-up? The events "
           "shown are cleared.";
  }

  static constexpr int kEventsOfARun = 1000;
  TCN_MC_Dlg* dialog_ = nullptr;
};

// A paused run keeps its events over the change and says in its title that they are out of
// date, under the header of the set-up they belong to; no event of the new set-up joins them.
// Its run button asks before anything goes: Cancel keeps the events, OK starts a new run in the
// window from none, under the present set-up's header.
TEST_P(MonteCarloAcrossASetupChange, PausedRunKeepsItsEventsAndPlayStartsANewRun) {
  TGraph* window = StartRun();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsRunning());
  ASSERT_GE(Pane(*window).mcGenerated, kEventsOfARun);
  ASSERT_GT(Pane(*window).mcAccepted, 0);
  KeyThroughWindow(*window->GetWidget(), Qt::Key_Escape);
  ASSERT_FALSE(window->IsRunning());
  const int generated = Pane(*window).mcGenerated, accepted = Pane(*window).mcAccepted;
  const std::string caption = window->GetCaption();
  const std::array<std::string, 2> header = {*window->GetHeaderText(0), *window->GetHeaderText(1)};

  GetParam().change();
  HandlePostedCommands();
  RepaintEveryWindow();
  window->StepLiveRun();
  EXPECT_EQ(window->GetCaption(), caption + "  (out of date)");
  EXPECT_FALSE(window->IsRunning());
  EXPECT_EQ(Pane(*window).mcGenerated, generated);
  EXPECT_EQ(Pane(*window).mcAccepted, accepted);
  EXPECT_EQ(*window->GetHeaderText(0), header[0]) << "the events' own set-up";
  EXPECT_EQ(*window->GetHeaderText(1), header[1]);

  box_->Clear();
  box_->Answer(win::IDCANCEL);
  PressRunButton(*window);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], Question(accepted));
  EXPECT_FALSE(window->IsRunning());
  EXPECT_EQ(Pane(*window).mcGenerated, generated) << "Cancel keeps the events";
  EXPECT_EQ(window->GetCaption(), caption + "  (out of date)");

  box_->Clear();
  PressRunButton(*window);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], Question(accepted));
  EXPECT_EQ(dialog_->PreviousPlotWindow(), window) << "the new run goes into the same window";
  EXPECT_TRUE(window->IsRunning());
  EXPECT_FALSE(window->IsOfEarlierSetup());
  EXPECT_EQ(window->GetCaption(), caption);
  EXPECT_LT(Pane(*window).mcGenerated, generated) << "the count starts again";
  EXPECT_EQ(window->GetHeaderText(0)->rfind(FormatSettingsSummary(0, false), 0), 0u) << *window->GetHeaderText(0);
  EXPECT_EQ(*window->GetHeaderText(1), FormatSettingsSummary(1, true));
  RepaintEveryWindow();
  window->StepLiveRun();
  EXPECT_GT(Pane(*window).mcGenerated, 0) << "the new run counts its events";
  EXPECT_TRUE(exitCodes_.empty());
}

// A running run ends at the change, before it counts an event of the new set-up; while the
// dialog of the change is open it counts none either (an editor changes the line before its OK).
TEST_P(MonteCarloAcrossASetupChange, RunningRunEndsAtTheChange) {
  TGraph* window = StartRun();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsRunning());
  int generated = Pane(*window).mcGenerated;
  ASSERT_GT(generated, 0);
  // The run's timer while the dialog stands open.
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [window, &generated] {
    if (!QApplication::activeModalWidget()) return;
    window->EvTimer(kLiveRunTimer);
    EXPECT_EQ(window->panes[0]->mcGenerated, generated) << "no event while a modal dialog is open";
  });
  tick.start();
  GetParam().change();
  tick.stop();
  window->StepLiveRun();  // as the timer would, before the window hears of the change
  EXPECT_FALSE(window->IsRunning());
  EXPECT_EQ(Pane(*window).mcGenerated, generated);
  HandlePostedCommands();
  RepaintEveryWindow();
  EXPECT_NE(window->GetCaption().find("  (out of date)"), std::string::npos) << window->GetCaption();
  EXPECT_EQ(Pane(*window).mcGenerated, generated);
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, MonteCarloAcrossASetupChange, testing::ValuesIn(kMonteCarloSetupChanges),
                         CaseName());

class BlockPlotAcrossASetupChange : public WindowsOfAnEarlierSetup, public testing::WithParamInterface<SetupChange> {};

// A block's distributions plotted from its menu item (the target's positions, and the charge
// states of the beam and the setting fragment behind it, a plot that calculates the line and
// gives it back): each window is of the set-up of now. A set-up change then marks both in their
// titles as the Monte Carlo windows are marked; their curves and their header, the set-up
// they belong to, stay.
TEST_P(BlockPlotAcrossASetupChange, IsMarkedOutOfDateUnderItsHeader) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  TFrameWindow* frame = app_->GetMainWindow();
  struct Shown {
    TGraph* window;
    std::string caption;
    std::array<std::string, 2> header;
    std::size_t curves;
  };
  std::vector<Shown> shown;
  for (const int kind : {static_cast<int>(kPlotXSpace), kChargeStateKind}) {
    DispatchUserCommand(*frame, BlockPlotId(kind, 0));
    HandlePostedCommands();
    TGraph* window = NewestPlotWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->panes.empty());
    EXPECT_EQ(window->GetCaption().find("(out of date)"), std::string::npos) << window->GetCaption();
    shown.push_back({window, window->GetCaption(), {*window->GetHeaderText(0), *window->GetHeaderText(1)},
                     window->panes[0]->curves.size()});
  }

  GetParam().change();
  HandlePostedCommands();
  RepaintEveryWindow();
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.caption);
    EXPECT_EQ(s.window->GetCaption(), s.caption + "  (out of date)");
    EXPECT_EQ(*s.window->GetHeaderText(0), s.header[0]) << "the curves' own set-up";
    EXPECT_EQ(*s.window->GetHeaderText(1), s.header[1]);
    EXPECT_EQ(s.window->panes[0]->curves.size(), s.curves);
  }
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, BlockPlotAcrossASetupChange, testing::ValuesIn(kMonteCarloSetupChanges),
                         CaseName());

// "Add in the previous MC plot window" adds no event of the present set-up to a window of an
// earlier one: the dialog's run asks, then starts that window again from none.
TEST_F(MonteCarloAcrossASetupChange, AddingToAWindowOfAnEarlierSetupStartsItAnew) {
  TGraph* window = StartRun();
  ASSERT_NE(window, nullptr);
  KeyThroughWindow(*window->GetWidget(), Qt::Key_Escape);
  const int generated = Pane(*window).mcGenerated, accepted = Pane(*window).mcAccepted;
  ASSERT_GE(generated, kEventsOfARun);
  ChangeTargetThickness();
  HandlePostedCommands();
  ASSERT_TRUE(window->IsOfEarlierSetup());

  box_->Clear();
  Click(dialog_->addToPrevious);
  ClickThroughPlatformWindow(*dialog_->plotButton->GetWidget(), dialog_->plotButton->GetWidget()->rect().center(),
                             Qt::LeftButton);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], Question(accepted));
  EXPECT_EQ(dialog_->PreviousPlotWindow(), window);
  EXPECT_FALSE(window->IsOfEarlierSetup());
  EXPECT_LT(Pane(*window).mcGenerated, generated) << "the count starts again";
  EXPECT_TRUE(exitCodes_.empty());
}

// The physical calculator's "after/into" layer is the first block of its list (Si 300 micron in
// the example): edited on its tile, the block takes the calculator's layer with it.
TEST_F(WindowsOfAnEarlierSetup, PhysicalCalculatorLayerFollowsItsBlock) {
  SendMainWindowCommand(kCmPhysicalCalculator);
  auto* calculator = dynamic_cast<TPhysCalculDlg*>(Main()->GetPhysicalCalculator());
  ASSERT_NE(calculator, nullptr);
  const auto layerText = [calculator] { return calculator->ControlById<TStatic>(kTextLayerMaterial)->GetText(); };
  const std::string before = layerText();
  const std::string listed = calculator->BlockList().GetItemText(0, 0);
  BLOCK* detector = nullptr;
  for (BLOCK* b = BlockLine.first; b && !detector; b = b->GetNext())
    if (b->GetName() == listed) detector = b;
  ASSERT_NE(detector, nullptr);
  auto& material = static_cast<BLOCK_Compound*>(detector)->GetMaterial();
  ASSERT_EQ(before, material.GetName(1));
  ASSERT_NE(before.find("300"), std::string::npos) << before;

  TShowBlock* tile =
      FindUnder<TShowBlock>(*Main(), [detector](const TShowBlock& t) { return t.GetBlock() == detector; });
  ASSERT_NE(tile, nullptr);
  OnNextModal([](QDialog&) {
    auto* editor = OpenDialogOf<TMatDlg>(*GetApp()->GetMainClient());  // a dialog of the tile
    ASSERT_NE(editor, nullptr);
    Click(editor->unitRadio[0]);
    Type(editor->thicknessEdit[0], "500");  // micron
    editor->EvCommand(win::IDOK);
  });
  QWidget* button = tile->GetButton()->GetWidget();
  ClickThroughPlatformWindow(*button, button->rect().center(), Qt::LeftButton);
  QApplication::processEvents();
  RepaintEveryWindow();

  EXPECT_EQ(layerText(), material.GetName(1));
  EXPECT_NE(layerText().find("500"), std::string::npos) << layerText();
  EXPECT_EQ(calculator->BlockList().GetItemText(0, 1), material.GetName(1));
  EXPECT_TRUE(exitCodes_.empty());
}

// The Goodies' figures at their chosen block follow a slower beam.
TEST_F(WindowsOfAnEarlierSetup, GoodiesFollowTheBeam) {
  SendMainWindowCommand(kCmGoodies);
  auto* goodies = FindUnder<TCalculDlg>(*Main());
  ASSERT_NE(goodies, nullptr);
  const auto figure = [goodies](int id) { return goodies->ControlById<TStatic>(id)->GetText(); };
  const std::string energy = figure(kGoodiesEnergy);
  const std::string brho = figure(kGoodiesBrho);
  ASSERT_GT(std::stod(energy), 0) << "the setting fragment reaches the chosen block";
  ChangeBeamEnergy();
  HandlePostedCommands();
  EXPECT_LT(std::stod(figure(kGoodiesEnergy)), std::stod(energy));
  EXPECT_NE(figure(kGoodiesBrho), brho);
  EXPECT_TRUE(exitCodes_.empty());
}

}  // namespace
