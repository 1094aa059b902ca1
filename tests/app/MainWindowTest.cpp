// The main window: the start-up by start kind and its two fatal ends, the notifications and
// what they refresh, the command enablers, the layout of the views and the pause.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>

#include "app/AboutWindow.h"
#include "app/CommandIds.h"
#include "app/Frame.h"
#include "app/IsoTable.h"
#include "app/MainMenu.h"
#include "app/MyButtons.h"
#include "app/ProgramPictures.h"
#include "app/ShowBlock.h"
#include "app/ShowSetup.h"
#include "dialogs/models/settings/AbrasionFissionSettings.h"
#include "documents/setup/SetupNotifications.h"
#include "documents/startup/FileNameTable.h"
#include "models/AbrasionFissionRegion.h"
#include "models/EPAX.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/Ctarget.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/ControlBar.h"
#include "platform/owl/Frame.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/HelpWindow.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "separator/LineOptics.h"
#include "separator/ProductionTargets.h"
#include "tests/support/WindowClicks.h"
#include "settings/MechanismOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/PaintCounter.h"
#include "platform/owl/StatusBar.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"
#include "transport/SecondaryReactionTables.h"

namespace {

using MainWindowStart = AppFixture;

TEST_F(MainWindowStart, PlainStartShowsTheAboutWindowLoadsTheDefaultFilesAndGreets) {
  Write(Installation(), "zidova.ini", "[Display]\nsound=1\n");
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(exitCodes_.empty());
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_TRUE(IsAboutWindowOpen());
  EXPECT_EQ(AboutWindowVersion(), "Version 10.0.10");
  EXPECT_EQ(sounds_, std::vector<std::string>{"welcome.wav"});
  EXPECT_EQ(FileNameText(kSlotConfigurationTitle), "FragSepDefault");
  EXPECT_EQ(FileNameText(kSlotSetupTitle), "***");
  EXPECT_TRUE(Main()->IsUnnamed());
  EXPECT_FALSE(DocumentModified) << "the start-up leaves the set-up unmodified";
  EXPECT_NE(BlockLine.first, nullptr);
  EXPECT_EQ(MechanismOptions.reactionSelection, 1 << MechanismOptions.reaction);
}

TEST_F(MainWindowStart, SetupDocumentSkipsTheDefaultFilesAndOpensAfterTheWindowIsShown) {
  fs::remove(Installation() / "config/VEDR/FragSepDefault.lcn");  // would be a message
  const fs::path document = CopyFromBuild("files/examples/48Ca_9Be_42S.zad");
  MakeApp(document.string());
  app_->InitMainWindow();
  app_->GetMainWindow()->Create();
  EXPECT_EQ(app_->List().Entry(0), "") << "not opened before the window is shown";
  QApplication::processEvents();
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_FALSE(Main()->IsUnnamed());
  EXPECT_EQ(app_->List().Entry(0), document.string()) << "an opened document is a recent file";
  EXPECT_EQ(app_->GetMainWindow()->MainWindow()->windowTitle().toStdString(), " O R S O ++  [48Ca_9Be_42S.zad]");
  EXPECT_FALSE(DocumentModified);
}

TEST_F(MainWindowStart, ConfigurationArgumentReplacesTheDefaultConfiguration) {
  fs::rename(Installation() / "config/VEDR/FragSepDefault.lcn", Installation() / "Other.lcn");
  MakeApp((Installation() / "Other.lcn").string());
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(box_->Messages().empty()) << "the default configuration, which is gone, is not read: " << Texts()[0];
  EXPECT_EQ(FileNameText(kSlotConfigurationTitle), "Other");
  EXPECT_NE(BlockLine.first, nullptr);
}

TEST_F(MainWindowStart, WithoutTheDefaultConfigurationThePlainStartSaysSo) {
  fs::remove(Installation() / "config/VEDR/FragSepDefault.lcn");
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(exitCodes_.empty());
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "Can't open file!\nNo such file or directory");
}

TEST_F(MainWindowStart, RayTraceFileStartsQuietlyAndShowsItsViewer) {
  // One ray of two samples: ray, time, unused, S, X, BX, Y, BY, Z, BZ, VZ, T, P, BT.
  const fs::path trace =
      Write(Home(), "run.motrace", "1 0 0 0 1 0 1 0 0 0 1 0 0 0\n1 1 0 1 1 0 1 0 1 0 1 0 0 0\n");
  const int windowsBefore = OpenPlotWindowCount();
  MakeApp(trace.string());
  ASSERT_NE(Start(), nullptr);
  EXPECT_FALSE(IsAboutWindowOpen());
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(FileNameText(kSlotTraceFile), trace.string());
  EXPECT_TRUE(box_->Messages().empty());
  EXPECT_EQ(OpenPlotWindowCount(), windowsBefore + 2) << "the field and the trajectory plots";
  CloseOpenPlotWindows();
}

TEST_F(MainWindowStart, NewVersionCheckRunsOnlyWhenDue) {
  struct Case {
    const char* internet;
    const char* links;
    bool shown;
  };
  const char* server = "[Links]\nVersionServer1=https://versions.example.org/\n";
  for (const Case& c : {Case{"[Internet]\nperiodicity=0\nCheckingDate=01-01-2000\n", server, false},
                        Case{"[Internet]\nperiodicity=1\nCheckingDate=01-01-2000\n", server, true},
                        Case{"[Internet]\nperiodicity=1\nCheckingDate=01-01-2000\n", "", false}}) {
    Write(Installation(), "options/FragSepDefault.lopt", c.internet);
    Write(Installation(), "zidova.ini", c.links);
    fs::remove_all(UserFolder());
    MakeApp({});
    ASSERT_NE(Start(), nullptr);
    bool shown = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
      shown |= widget->isVisible() && widget->windowTitle() == "Check for the new version of the code";
    EXPECT_EQ(shown, c.shown) << c.internet << c.links;
    app_.reset();
    ResetStartupState();
  }
}

TEST_F(MainWindowStart, MissingNuclideDatabaseEndsWithMinus3) {
  fs::remove(Installation() / "bin" / "orso2013.dbf");
  Start();
  EXPECT_EQ(exitCodes_, std::vector<int>{-3});
  ASSERT_FALSE(box_->Messages().empty());
  EXPECT_EQ(box_->Messages().back().text, "\"ORSO2013.DBF\" file is wrong or absent!");
  EXPECT_EQ(box_->Messages().back().caption.rfind("Error! [code=", 0), 0u);
}

// A started application that showed no message on its start.
class MainWindowCommands : public StartedAppFixture {
 protected:
  void SetUp() override {
    StartedAppFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  }

  // A wedge behind the stripper marked as a production target.
  static void AddProductionTarget() {
    auto* wedge = new BLOCK_Wedge(nullptr, 4, LineStripper());
    wedge->SetProductionTarget(true);
    wedge->SetThicknessInUnit(100, kMicron);
  }

};

TEST_F(MainWindowCommands, MenusAreRelabelledOnlyWhenTheMechanismChanges) {
  EXPECT_EQ(Main()->GetRelabelledMechanism(), MechanismOptions.reaction) << "the start-up relabels once";
  TMenu models = frame_->GetMenu().GetSubMenu(kPhysicsModelsMenu);
  const int position = models.FindPosition(kCmPrefragmentEvaporation);
  models.ModifyMenu(position, MF_BYPOSITION, kCmPrefragmentEvaporation, "marker");
  SendMainWindowCommand(kCmMechanismChanged);
  EXPECT_EQ(MenuText(kCmPrefragmentEvaporation), "marker") << "same mechanism: no relabelling";

  MechanismOptions.reaction = 2;  // fission
  SendMainWindowCommand(kCmMechanismChanged);
  EXPECT_EQ(MenuText(kCmPrefragmentEvaporation), "Evaporation options");
  EXPECT_EQ(MenuText(kCmExcitationEnergy), "Excitation energy (for abrasion process only)");
  EXPECT_EQ(MenuText(kCmVelocityAfterReaction), "Fission TKE && Emitted nucleons");
  EXPECT_FALSE(Enabled(kCmExcitationEnergy));

  MechanismOptions.reaction = 0;  // fragmentation
  SendMainWindowCommand(kCmMechanismChanged);
  EXPECT_EQ(MenuText(kCmPrefragmentEvaporation), "Prefragment Search and Evaporation options");
  EXPECT_EQ(MenuText(kCmExcitationEnergy), "Excitation energy of prefragment");
  EXPECT_EQ(MenuText(kCmVelocityAfterReaction), "Velocity after reaction");
  EXPECT_TRUE(Enabled(kCmExcitationEnergy));
}

TEST_F(MainWindowCommands, ACountChangeOfProductionTargetsRefreshesEverythingOnce) {
  int refreshes = 0;
  Main()->GetSetupPanel()->SetCommandHandler(kCmRefreshAll, [&refreshes] { ++refreshes; });
  const int before = GetProductionTargetNumber(nullptr);
  AddProductionTarget();
  ASSERT_EQ(GetProductionTargetNumber(nullptr), before + 1);
  SendMainWindowCommand(kCmSetupChanged);
  EXPECT_TRUE(DocumentModified);
  EXPECT_EQ(refreshes, 0) << "posted";
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Main()->GetProductionTargetCount(), before + 1);
  SendMainWindowCommand(kCmSetupChanged);
  QApplication::processEvents();
  EXPECT_EQ(refreshes, 1) << "the same count refreshes nothing";
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(MainWindowCommands, ClearingTheModelCachesEmptiesBothSecondaryReactionTables) {
  if (!SecondaryReactionTable) CreateSecondaryReactionTables();
  for (Base_SR* table : {SecondaryReactionTable, BatchSecondaryReactionTable}) {
    ASSERT_NE(table, nullptr);
    table->RecordSettings();
    ASSERT_EQ(table->GetMechanism(), MechanismOptions.reaction);
  }
  SendMainWindowCommand(28877);
  for (Base_SR* table : {SecondaryReactionTable, BatchSecondaryReactionTable})
    EXPECT_EQ(table->GetMechanism(), -777) << "the next use rebuilds the table";
  EXPECT_TRUE(DocumentModified) << "every result was cleared with the set-up change";
}

TEST_F(MainWindowCommands, AFragmentFissionCannotMakeStopsTheTuningBeforeTheSlitMiddles) {
  MechanismOptions.reaction = 3;  // Coulomb fission of the beam
  GlobalProjectile.SetNuclide(92, 146, 92);
  GlobalProjectile.SetEnergy(500);
  SettingFragment.SetFullyStripped(96, 152, 96);  // heavier than the fissioning uranium
  SendMainWindowCommand(19902);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Fission:\nIt is impossible to produce this isotope!"})
      << "no slit-middle tuning follows";
}

TEST_F(MainWindowCommands, AbrasionFissionBoxHoldsTheShownRegionsAndOpensTheirSettings) {
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  EXPECT_EQ(panel.GetAbrasionFissionBox(), TRect()) << "fragmentation: no box";
  if (!AbrasionFissionRegions) CreateAbrasionFissionRegions();
  MechanismOptions.reaction = 5;
  MechanismOptions.abrasionFissionRegions = 0b101;  // low and high
  SendMainWindowCommand(kCmMechanismChanged);
  const TRect box = panel.GetAbrasionFissionBox();
  const int lh = panel.GetLineHeight();
  EXPECT_EQ(box.Height(), 2 * (lh - 2) + 4);
  // The mouse as it arrives through the main window.
  ShowFrame();
  const QWidget& shown = *panel.GetWidget();
  const QPoint inside(box.left + 5, box.top + 5);
  MoveThroughWindow(shown, inside);
  EXPECT_TRUE(panel.IsAbrasionFissionBoxLit());
  EXPECT_EQ(shown.cursor().shape(), Qt::PointingHandCursor);
  MoveThroughWindow(shown, QPoint(box.right + 5, box.top + 5));
  EXPECT_FALSE(panel.IsAbrasionFissionBoxLit());
  EXPECT_EQ(shown.cursor().shape(), Qt::ArrowCursor);
  box_->Clear();
  bool opened = false;
  OnNextModal([&opened](QDialog& dialog) {
    opened = AbrasionFissionDlgOpen;
    dialog.reject();
  });
  ClickThroughWindow(shown, inside);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(AbrasionFissionDlgOpen);
  EXPECT_TRUE(box_->Messages().empty());
}

// The mouse gone from the abrasion-fission box and from the panel, as the window system tells
// it: the box goes dark, and no tile's button keeps its hover look (a button that has the
// keyboard focus after its editor closed shows that look too).
TEST_F(MainWindowCommands, LeavingThePanelDropsEveryHoverLook) {
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  if (!AbrasionFissionRegions) CreateAbrasionFissionRegions();
  MechanismOptions.reaction = 5;
  MechanismOptions.abrasionFissionRegions = 0b101;  // low and high
  SendMainWindowCommand(kCmMechanismChanged);
  ShowFrame();
  const QWidget& shown = *panel.GetWidget();
  const TRect box = panel.GetAbrasionFissionBox();
  ASSERT_GT(box.Width(), 0);
  ASSERT_FALSE(panel.GetBlockList()->Tiles().empty());
  const std::vector<TShowBlock*> tiles = {panel.GetTargetTile(), panel.GetBlockList()->Tiles().front()};
  constexpr std::intptr_t kHoverLook = 8;  // of BM_GETSTATE
  const auto lit = [](const TShowBlock* tile) { return (tile->GetButton()->SendMessage(BM_GETSTATE) & kHoverLook) != 0; };
  // From outside the panel into the box: a test before may have left the mouse over it.
  MoveThroughWindow(shown, QPoint(shown.width() + 40, box.top + 5));
  MoveThroughWindow(shown, QPoint(box.left + 5, box.top + 5));
  ASSERT_TRUE(panel.IsAbrasionFissionBoxLit());
  for (TShowBlock* tile : tiles) tile->GetButton()->SendMessage(WM_SETFOCUS);
  // Out of the panel, onto the chart beside it.
  MoveThroughWindow(shown, QPoint(shown.width() + 40, box.top + 5));
  QApplication::processEvents();
  EXPECT_FALSE(panel.IsAbrasionFissionBoxLit());
  for (const TShowBlock* tile : tiles) EXPECT_FALSE(lit(tile)) << tile->GetBlock()->GetName();

  // Over the panel itself (its picture area), from a lit button.
  tiles.back()->GetButton()->SendMessage(WM_SETFOCUS);
  MoveThroughWindow(shown, QPoint(box.left + 5, shown.height() - 10));
  QApplication::processEvents();
  EXPECT_FALSE(lit(tiles.back()));
}

// A wheel turn over the block list, as the window system gives it (to the tile under the
// pointer first), scrolls the list as its scroll bar does when the tiles need more height than
// the list has; turned the other way, it scrolls back.
TEST_F(MainWindowCommands, AWheelTurnOverTheBlockListScrollsIt) {
  ShowFrame();
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  TShowSetup2& list = *panel.GetBlockList();
  ASSERT_GE(list.Tiles().size(), 2u);
  QWidget& shown = *list.GetWidget();
  shown.resize(shown.width(), list.Tiles().front()->GetTileHeight() + 10);  // room for one tile
  QApplication::processEvents();
  ASSERT_TRUE(list.HasScrollBar());
  const QScrollBar* bar = shown.findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->value(), 0);
  const QPoint overTheTiles(shown.width() / 3, shown.height() / 2);
  ASSERT_NE(shown.childAt(overTheTiles), nullptr) << "a tile under the pointer";
  WheelThroughWindow(shown, overTheTiles);  // towards the user
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(list.Tiles().front()->GetWidget()->y(), 0) << "the tiles moved up";
  WheelThroughWindow(shown, overTheTiles, 1);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(list.Tiles().front()->GetWidget()->y(), 0);
}

// A mechanism tried in a dialog still open (its radio button set) does not show in the panel:
// the panel shows the mechanism its buttons and tiles are laid out for. Once it is confirmed,
// the panel is laid out for it, its lines above the tiles.
TEST_F(MainWindowCommands, PanelShowsTheMechanismItIsLaidOutFor) {
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  ASSERT_EQ(MechanismOptions.reaction, 0);
  const QImage laidOut = panel.GetWidget()->grab().toImage();
  MechanismOptions.reaction = 1;  // tried, not confirmed
  EXPECT_EQ(panel.GetWidget()->grab().toImage(), laidOut);
  SendMainWindowCommand(kCmMechanismChanged);
  EXPECT_EQ(panel.GetButton(kCmFragmentButton)->GetText(), "R") << "the residual's button";
  EXPECT_TRUE(panel.GetButton(kCmCompoundButton)->IsWindowVisible());
  EXPECT_GE(panel.GetTargetTile()->GetWindowRect().top, panel.GetReactionBox().bottom);
  MechanismOptions.reaction = 0;
  SendMainWindowCommand(kCmMechanismChanged);
  EXPECT_EQ(panel.GetButton(kCmFragmentButton)->GetText(), "F");
}

// The chart shows the new count of results in the status bar but leaves its painting to the
// status bar: a window that paints another while it paints breaks the painting of both (it
// ended the program on a screen of pixel ratio 2).
TEST_F(MainWindowCommands, PaintingTheChartLeavesTheStatusBarToPaintItself) {
  frame_->MainWindow()->show();
  QApplication::processEvents();
  QWidget* bar = app_->GetStatusBar()->GetWidget();
  PaintCounter counter;
  bar->installEventFilter(&counter);
  CalcList.Append(Ccalc(16, 26));
  Main()->GetIsoTable()->GetWidget()->repaint();
  bar->removeEventFilter(&counter);
  EXPECT_EQ(counter.paints, 0);
  const std::string count = app_->GetStatusBar()->GadgetWithId(1)->GetText();
  EXPECT_EQ(count.rfind("Ncalc=" + std::to_string(CalcList.Last() + 1) + " ", 0), 0u) << count;
}

// Each picture in turn lies in the picture area under its texts; a click on it opens the manual
// at the section about what it shows.
TEST_F(MainWindowCommands, PanelPicturesLieUnderTheTextsAndAClickOpensTheirManualSection) {
  ShowFrame();
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  for (int i = 0; i < kSetupPanelPictureCount; ++i) {
    panel.EvTimer(kSetupPictureTimer);
    panel.GetWidget()->grab();  // a paint
    const TRect area = panel.GetPictureArea();
    const int textsBottom = area.top + 4 * (panel.GetLineHeight() - 4);  // three lines and the mechanism
    const TRect target = panel.GetPictureTarget();
    ASSERT_GT(target.Width(), 100) << "picture " << i;
    EXPECT_GE(target.top, textsBottom) << "picture " << i;
    EXPECT_LE(target.bottom, area.bottom) << "picture " << i;
    EXPECT_GE(target.left, area.left) << "picture " << i;
    EXPECT_LE(target.right, area.right) << "picture " << i;
  }
  const std::string base = GetDocumentationBase();
  SetDocumentationBase((fs::path(ORSO_BIN_DIR).parent_path() / "doc").string() + "/");
  const TRect target = panel.GetPictureTarget();
  ClickThroughWindow(*panel.GetWidget(), QPoint((target.left + target.right) / 2, (target.top + target.bottom) / 2));
  SetDocumentationBase(base);
  EXPECT_EQ(ShownManualPage(), SetupPanelPictureAt(kSetupPanelPictureCount - 1).manualPage);
  CloseManualWindow();
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(MainWindowCommands, RegionsMadeForAnotherBeamReturnToTheirDefaultsWithAMessage) {
  if (!AbrasionFissionRegions) CreateAbrasionFissionRegions();
  MechanismOptions.reaction = 4;
  AbrasionFissionRegions->CurrentBeamState().SetFromCurrent();
  SendMainWindowCommand(kCmMechanismChanged);
  box_->Clear();
  GlobalProjectile.SetEnergy(2 * GlobalProjectile.GetEnergy());
  SendMainWindowCommand(kCmMechanismChanged);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].caption, "Check AF settings");
  box_->Clear();
  SendMainWindowCommand(kCmMechanismChanged);
  EXPECT_TRUE(box_->Messages().empty()) << "said once";
}

TEST_F(MainWindowCommands, FiveProductionTargetsAreCorrectedWithOneMessage) {
  while (GetProductionTargetNumber(nullptr) < 5) AddProductionTarget();
  SendMainWindowCommand(kCmSetupChanged);
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "Number of secondary targets\n\rexceeds the maximum (3)!\n\rORSO++ has corrected that");
  EXPECT_EQ(box_->Messages()[0].caption, "\"ORSO++\" -  Attention!");
  EXPECT_EQ(GetProductionTargetNumber(nullptr), 4);
  EXPECT_EQ(Main()->GetProductionTargetCount(), 4);
}

TEST_F(MainWindowCommands, AnOpenMonteCarloDialogGreysTheDocumentCommands) {
  const int documentCommands[] = {kCmFileOpen, kCmAppendBlocks, kCmLoadConfiguration, kCmSpectrometerDesign};
  for (int id : documentCommands) EXPECT_TRUE(Enabled(id)) << id;
  MCDialogChoices.open = true;
  for (int id : documentCommands) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(kCmFileSave));
  auto* toolBar = dynamic_cast<TFrame*>(frame_)->GetToolBar();
  frame_->UpdateToolBarButtons();
  EXPECT_FALSE(toolBar->ButtonOf(kCmFileOpen)->isEnabled());
  EXPECT_FALSE(toolBar->ButtonOf(kCmSpectrometerDesign)->isEnabled());
  EXPECT_TRUE(toolBar->ButtonOf(kCmFileSave)->isEnabled());
  MCDialogChoices.open = false;
  frame_->UpdateToolBarButtons();
  EXPECT_TRUE(toolBar->ButtonOf(kCmFileOpen)->isEnabled());
}

TEST_F(MainWindowCommands, ResizingKeepsTheSetupPanelLeftAndGivesTheChartTheRest) {
  frame_->Show();
  for (const TSize frameSize : {TSize{1000, 700}, TSize{1600, 900}}) {
    frame_->MainWindow()->resize(frameSize.cx, frameSize.cy);
    QApplication::processEvents();
    const TRect client = Main()->GetClientRect();
    ASSERT_GT(client.Width(), 900) << frameSize.cx;
    const int x = SetupPanelLayout.x, y = SetupPanelLayout.y, w = SetupPanelLayout.width;
    EXPECT_EQ(Main()->GetSetupPanel()->GetWindowRect(), TRect(x, y, x + w, client.bottom - y));
    EXPECT_EQ(Main()->GetIsoTable()->GetWindowRect(), TRect(2 * x + w, y, client.right - x, client.bottom - y));
  }
}

TEST_F(MainWindowCommands, SetupReadersAndTheCoreReachTheMainWindow) {
  int refreshes = 0;
  Main()->GetSetupPanel()->SetCommandHandler(kCmRefreshAll, [&refreshes] { ++refreshes; });
  NotifySetupViews(kNotifyRefreshAll);
  EXPECT_EQ(refreshes, 1);
  DocumentModified = false;
  GlobalProjectile.SetEnergy(GlobalProjectile.GetEnergy() + 1);  // a change the notice tells
  PostMainWindowCommand(kCmSetupChanged);
  EXPECT_FALSE(DocumentModified);
  QApplication::processEvents();
  EXPECT_TRUE(DocumentModified);
}

TEST_F(MainWindowCommands, EveryCommandOfTheTableHasAHandlerOfItsOwn) {
  EXPECT_EQ(Main()->GetStandInCommands(), std::vector<int>{}) << "these only say they are not available";
}

TEST_F(MainWindowCommands, SystematicsAgainstCrossSectionsAskThePlotChoiceAndCancelDrawsNothing) {
  for (int id : {8905, 8908}) {
    std::string title;
    OnNextModal([&title](QDialog& dialog) {
      title = dialog.windowTitle().toStdString();
      dialog.reject();
    });
    box_->Clear();
    DispatchUserCommand(*frame_, id);
    EXPECT_EQ(title, "Cross section distributions") << id;
    EXPECT_TRUE(box_->Messages().empty()) << id;
  }
}

TEST_F(MainWindowCommands, CrossSectionDistributionsAskThePlotChoiceAndCancelDrawsNothing) {
  std::string title;
  OnNextModal([&title](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  DispatchUserCommand(*frame_, 18901);
  EXPECT_EQ(title, "Cross section distributions");
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(MainWindowCommands, PreferencesOpenModallyAndCancelSendsNothing) {
  std::string title;
  OnNextModal([&title](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  DispatchUserCommand(*frame_, kCmPreferences);
  EXPECT_EQ(title, "Preferences");
  EXPECT_TRUE(box_->Messages().empty());
}

// The File menu's items reach the document commands; what each answers an unnamed document.
TEST_F(MainWindowCommands, FileMenuItemsReachTheDocumentCommands) {
  const struct {
    int id;
    const char* text;
  } rows[] = {
      // Save As, which the results ask for, is cancelled (no file chosen).
      {24335, "Can't open a result file!"},                // View
      {24355, "It's necessary to Save the File before!"},  // Results > View, kind 0
      {24360, "It's necessary to Save the File before!"},  // Results > Print, kind 2
  };
  win::ScriptedFileChoice files;
  for (const auto& row : rows) {
    box_->Clear();
    DispatchUserCommand(*frame_, row.id);
    ASSERT_FALSE(box_->Messages().empty()) << row.id;
    EXPECT_EQ(box_->Messages()[0].text, row.text) << row.id;
  }
}

// Debug information: a maximised text window of the stripper's and the blocks' rows.
TEST_F(MainWindowCommands, DebugInformationOpensItsMaximisedWindow) {
  DispatchUserCommand(*frame_, 11853);
  QWidget* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == "Debug Information (for last calculation)") window = widget;
  }
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(box_->Messages().empty());
  window->close();
}

TEST_F(MainWindowCommands, ARecentItemAsksToSaveAModifiedSetupFirst) {
  app_->AddFile("/nowhere/a.zad");
  DocumentModified = true;
  box_->Clear();
  box_->Answer(win::IDCANCEL);
  DispatchUserCommand(*frame_, 31990);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "Save changes in file?");
  EXPECT_TRUE(DocumentModified);
  EXPECT_TRUE(Main()->IsUnnamed());
  DocumentModified = false;
}

TEST_F(MainWindowCommands, PauseKeepsHandlingMessagesUntilItsTime) {
  int handled = 0;
  QTimer::singleShot(10, [&handled] { ++handled; });
  QElapsedTimer clock;
  clock.start();
  Main()->Pause(60);
  EXPECT_GE(clock.elapsed(), 55);
  EXPECT_EQ(handled, 1);
}

// The reports of the model reach the user after the panel's next paint, each once: the user
// mass-excess file made anew (not on the first run after installation, which makes it as a
// matter of course) and a line whose dispersion went wrong.
TEST_F(MainWindowCommands, PanelTellsTheModelsReportsOnceAfterItsPaint) {
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  ASSERT_TRUE(GlobalMass);
  const std::string massText = "User's mass excess file has been created on the base of AME2003 database";
  struct Row {
    bool firstRun;
    bool fileMadeAnew;
    bool dispersionWrong;
    std::vector<std::string> texts;
  };
  const Row rows[] = {{false, true, false, {massText}},
                      {true, true, false, {}},
                      {false, false, true, {"Momentum Dispersion is wrong! Check!"}},
                      {false, true, true, {massText, "Momentum Dispersion is wrong! Check!"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.texts.size());
    StartFlags.programIniMissing = row.firstRun;
    if (row.fileMadeAnew) {
      fs::remove(GlobalMass->GetUserFilePath());
      GlobalMass->ReadDatabaseMasses();
      ASSERT_TRUE(GlobalMass->UserFileCreated());
    }
    LineDispersionWrong = row.dispersionWrong;
    box_->Clear();
    for (int paint = 0; paint < 2; ++paint) {
      panel.GetWidget()->grab();
      QApplication::processEvents();
    }
    EXPECT_EQ(Texts(), row.texts);
    if (row.fileMadeAnew && !row.firstRun) {
      EXPECT_EQ(box_->Messages()[0].caption, GlobalMass->GetUserFilePath().filename().string());
    }
    if (row.dispersionWrong) {
      EXPECT_EQ(box_->Messages().back().caption, "Probable Error!");
    }
    EXPECT_FALSE(GlobalMass->UserFileCreated());
    EXPECT_FALSE(LineDispersionWrong);
  }
}

// While a long calculation takes messages from the queue the panel neither paints nor changes its
// picture.
TEST_F(MainWindowCommands, PanelWaitsWhileALongCalculationRuns) {
  TShowSetup& panel = dynamic_cast<TShowSetup&>(*Main()->GetSetupPanel());
  const TRect box = panel.GetReactionBox();
  const TPoint inside(box.left + 2, box.bottom - 2);
  const auto pixel = [&] { return panel.GetWidget()->grab().toImage().pixelColor(inside.x, inside.y); };
  ASSERT_EQ(pixel(), QColor(230, 255, 10)) << "the reaction box";
  const int picture = panel.GetPictureIndex();
  CalculationBusyCount = 1;
  panel.EvTimer(kSetupPictureTimer);
  EXPECT_EQ(panel.GetPictureIndex(), picture);
  EXPECT_NE(pixel(), QColor(230, 255, 10)) << "nothing painted";
  CalculationBusyCount = 0;
  panel.EvTimer(kSetupPictureTimer);
  EXPECT_NE(panel.GetPictureIndex(), picture);
  EXPECT_EQ(pixel(), QColor(230, 255, 10));
}

// Each stepper's command runs its one-based self-test and then its zero-based one, whose output
// opens with its heading.
TEST_F(MainWindowCommands, StiffSelfTestCommandsRunTheOneBasedThenTheZeroBasedTest) {
  for (const int command : {14255, 14256}) {
    SCOPED_TRACE(command);
    testing::internal::CaptureStdout();
    SendMainWindowCommand(command);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::size_t heading = output.find("\ni       x       htry         hnext");
    ASSERT_NE(heading, std::string::npos) << "the zero-based test ran";
    EXPECT_EQ(output.rfind("1", 0), 0u) << "the one-based test ran first";
  }
}

}  // namespace
