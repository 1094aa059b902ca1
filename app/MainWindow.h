#pragma once
// TMainWindow: the client window of the main frame and the owner of the running model. Every
// menu, tool bar and notification command reaches its command table; its SetupWindow is where
// the start-up happens (databases, settings and tables in their stages, the views, the default
// files, the start file of the command line). The program settings are stored when the
// application agrees to end (TApp::FinishRun), while this window still stands.
//
// Start-up, in this order: the package update offer, the check of the work folder's isotope
// files, the About window, the title, the model's stages (the process ends with -1 or -3 when
// the isotope files or the nuclide database are missing), the views, the default option file
// and configuration (unless the command line brings a document or a configuration), the side
// windows and the start sound; then, once the frame is shown: the new-version reminder, the
// reset of the setting fragment, the start file and the printer.

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "separator/LineChange.h"

#include "settings/ExternalLinks.h"

class TDialog;
class TDynamicPlotMenuAttr;
class TFileCommands;
class TIsoTable;
class Celement;
class BLOCK;

// Where the setup panel lies in the main window (set by the panel) and the margins of the
// views: x and y are the panel's left and top margins.
struct SetupPanelLayoutRecord {
  int x = 2;
  int y = 2;
  int width = 260;
  int height = 0;
  int autosaveCounter = 0;
};
extern SetupPanelLayoutRecord SetupPanelLayout;

// The size of a cell of the chart of nuclides and of its vertical scroll bar [pixels] (set by
// the chart); the side windows are measured in cells.
struct ChartCellSizeRecord {
  int width = 30;
  int height = 30;
  int scrollBarWidth = 16;
};
extern ChartCellSizeRecord ChartCellSize;

class TMainWindow;
// Makers of the side windows beside the chart (the animated balls, the navigator, the scheme);
// a side window without a maker stays closed.
struct SideWindowFactories {
  std::function<TWindow*(TMainWindow& main)> speedBall;
  std::function<TWindow*(TMainWindow& main)> navigator;
  std::function<TWindow*(TMainWindow& main)> scheme;
};
extern SideWindowFactories SideWindows;

class TMainWindow : public TWindow {
 public:
  explicit TMainWindow(TWindow* parent);
  ~TMainWindow() override;

  void SetupWindow() override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void EvTimer(unsigned id) override;
  // One command at a time: a command that reaches the main window through the events a running
  // calculation lets through is refused (MayRunInsideCalculation says which may run; the notices
  // of WaitsForCalculation are carried out once it has ended), and so are the commands that
  // replace the document or remake its line while work on the line refuses it (the gate of
  // DocumentGate.h). The menus grey them meanwhile.
  void EvCommand(int id) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;

  // "Save changes in file?" while the document has unsaved changes (Yes saves, and asks again
  // until the save succeeded): win::IDCANCEL or IDNO.
  int AskSaveChanges();
  // The File menu's commands, the host of the document commands.
  TFileCommands& FileCommands() const { return *fileCommands_; }

  // --- Notifications (the command table routes them here)
  void CmMechanismChanged();
  void CmSetupViewChanged();
  void CmIsoTableChanged();
  // The set-up may have changed (a dialog's OK, a tuning, a refresh): decided once, when the
  // command that asks ends (RunAsOneCommand), from what the results were calculated from
  // (CalculationInputs.h). When an input differs, as ClearResultsOfChangedSetup; otherwise the
  // results stay and the document is as changed or unchanged as it was.
  void CmSetupChanged();
  // The set-up changed, whatever it holds now (a scan, a search or the batch that ends on cleared
  // results, a set-up read anew): counted and told to the windows of results (SetupChange.h), then
  // as CmClearAllRates, at once.
  void ClearResultsOfChangedSetup();
  // Clears every result; the document is modified and the production targets counted again. The
  // results then stand on the set-up as it is.
  void CmClearAllRates();
  // A reader read the set-up anew (a document, a configuration, appended blocks): every view
  // shows it, and the results of the set-up before go at once, before a document's own results
  // are read.
  void SetupReadAnew();
  void CmResetFragment();
  void CmRefreshAll();
  void CmRefreshSetupView();
  void NotifyScheme();
  void CmResizeScheme();
  void CmIsoTableView(int id);
  void CmChargeStateSwitch();
  void CmPrinterSetup();
  void CmAbout();
  // The target and stripper editors; after an OK that changed the line it is reset or the set-up
  // changed (an OK without a change keeps the results).
  void CmTarget();
  void CmStripper();
  // The frame's caption: " O R S O ++   [Noname]" or with the document's file name.
  void UpdateTitle();

  // --- Transmission and rate commands, the choice of the current nucleus
  void CmTransmissionOneNucleus();
  void CmTransmissionArea();
  void CmTransmissionAllNuclei();
  void CmTransmissionPreviousArea();
  // The RF separator's optimisation scan (command 19059) on the block its editor names.
  void CmRFseparatorOptimization();
  void CmClearNucleusCalculations();
  // Drops the cached abrasion-ablation runs and fission calculators, then every result and the
  // secondary-reaction rows (28877).
  void CmClearModelCaches();
  // Empties both secondary-reaction tables (19057).
  void CmResetSecondaryReactions();
  // The current nucleus for every selected mechanism and secondary target (command 7778).
  void CalculateSelectedReactions();
  // Before a command that ends with the rate calculations cleared: when there are results, says
  // so (after the change line, when one is given) and asks whether to go on; true to go on,
  // also when there is nothing to clear.
  bool ConfirmClearingResults(const std::string& command, const std::string& change = {});
  void CalculateBeamItself();
  // Extends the secondary-reaction data over the rectangle of the two nuclei when needed;
  // false when the user stopped it.
  bool EnsureSecondaryReactionRange(const Celement& first, const Celement& second);
  // The modal pick on the chart (kPickChosen when a nucleus was picked).
  int PickOnChart();
  void CmChooseOnChart();
  void CmChooseNucleus();

  // --- Plots and rate maps
  // The number of result records a plot shows, or a negative PlotFragmentResult.
  int EnsurePlotFragment();
  void CmIdentificationPlot(int id);
  void CmRatesMap(int id);
  // The map of a rate set (0 to 3) of kind 0 rates or 1 beams.
  void PlotRatesFile(int set, int kind);

  // --- Tuning on the setting fragment, the setting fragment and the nucleus choice
  void CmTuneOnBeamAxis();
  void CmTuneAtSlitMiddle();
  void CmTuneForPrimaryBeam();
  void CmSettingFragment();
  void CmChooseNucleusWithCharges();
  void CmFissionBarrier();
  // Whether the last tuning on the beam axis ran to its end.
  bool IsTuned() const { return tuned_; }

  // --- Scans and searches of one fragment (ScanCommands.cpp)
  void CmOptimumTarget();
  void CmBrhoScanning();
  void CmGasPressureOptimization();
  void CmChargeDistributionPlot();
  void CmMeanChargePlot();
  // The target-wedge and wedge-wedge grid (TargetWedgeCommand.cpp).
  void CmOptimumTargetWedge();
  // The batch rate and transmission calculation (BatchCommand.cpp).
  void CmBatchRateCalculation();
  // The isomeric gamma spectrum and gamma table (IsomerGammaCommands.cpp).
  void CmIsomerGammaPlot();
  void CmIsomerGammaFile();
  // The abrasion-ablation parameter analysis of the user's cross sections
  // (CrossSectionAnalysisCommand.cpp).
  void CmUserCrossSectionAnalysis();

  // --- Per-block items of the distribution and Monte Carlo sub-menus
  void RebuildBlockPlotMenus();
  void RemoveBlockPlotMenus();
  // The items go before a block of theirs leaves the line; they come back once it is whole.
  void LetGoOfBlockPlotMenus(const BLOCK* leaving);
  void RefillBlockPlotMenus();
  void AddBlockPlotMenuItems(BLOCK* block);
  void RemoveBlockPlotMenuItems(int slot);
  // The first free slot; -1 (after "Number not in range") when every slot is taken.
  int FindFreePlotMenuSlot();
  // The entry of a slot, or null.
  const TDynamicPlotMenuAttr* BlockPlotEntry(int slot) const;

  // --- Side windows beside the chart (animated balls, navigator, scheme)
  void ToggleSpeedBall();
  void ToggleNavigator();
  void ToggleScheme();
  void LayoutSideWindows();

  // --- Tools: modeless tool dialogs, outside programs, links, pictures (MainWindowTools.cpp)
  // Opens the tool dialog of a command (ToolDialogs.h), or says that it is not available.
  void OpenToolDialog(int id);
  // The physical calculator: one at a time, without parent window; a new one after it closed.
  void CmPhysicalCalculator();
  TDialog* GetPhysicalCalculator() const { return physicalCalculator_.get(); }
  // Closes the open calculator as its Quit does (the document commands, before they change
  // the line).
  void ClosePhysicalCalculator();
  // Starts the outside program of its setting with its arguments in its working folder.
  void CmStartOutsideProgram(int id, OutsideProgram program);
  void CmOpenWebSite(int id);
  // The isotope-discovery abstract of the current nucleus.
  void CmIsotopeAbstracts();
  void CmRatesLink(int id, RateLink link);
  void CmViewSpectrometer(int id, int pictureKind);
  // The new-version check; automatic at start-up when the reminder says a check is due.
  void CmCheckNewVersion(bool automatic);
  static void RunSelfTest(int id);

  // Waits the given time while the program goes on handling its messages (a nested loop that
  // timer 1 ends).
  void Pause(unsigned milliseconds);

  // The views: the setup panel and the chart of nuclides.
  TWindow* GetSetupPanel() const { return setupPanel_; }
  TIsoTable* GetIsoTable() const { return isoTable_; }

  // The document (DocumentState).
  const std::string& GetDocumentPath() const;
  bool IsUnnamed() const;

  // The mechanism for which the menus were last relabelled (-1 before the first time) and the
  // number of production targets counted by the last set-up change.
  int GetRelabelledMechanism() const { return relabelledMechanism_; }
  int GetProductionTargetCount() const { return productionTargetCount_; }
  // Commands of the table that had no handler of their own at start-up and only say so.
  const std::vector<int>& GetStandInCommands() const { return standInCommands_; }

 private:
  // A command of the user and the commands it gives on the way are one: the set-up change they
  // ask about (CmSetupChanged) is decided when the outermost of them ends.
  void RunAsOneCommand(const std::function<void()>& command);
  void DecideSetupChange();
  void InstallCommandTable();
  void InstallStandIns();
  void InstallFileCommands();
  void InstallWindowCommands();
  void InstallRateCommands();
  void InstallTuningCommands();
  void InstallToolCommands();
  void InstallPlotCommands();
  void InstallScanCommands();
  void FinishStartup();
  void CreateViews();
  void RelabelMechanismMenus();
  void WarnEffectiveLengthBlock();
  void FocusMainWindowAfter(TWindow* view);
  void Forward(TWindow* view, int command);
  bool IsBlockPlotItemUsable(int id) const;

  // Per-block plot menu entries, one slot per block item (filled with the block menus).
  std::array<std::unique_ptr<TDynamicPlotMenuAttr>, 494> blockPlotMenu_;
  // The menu position of the next block's items (after "Target" and "Stripper").
  int plotMenuInsertPosition_ = 2;
  bool tuned_ = false;
  int layout_ = 2;
  TWindow* setupPanel_ = nullptr;
  TIsoTable* isoTable_ = nullptr;
  TWindow* speedBall_ = nullptr;
  TWindow* navigator_ = nullptr;
  TWindow* scheme_ = nullptr;
  std::unique_ptr<TFileCommands> fileCommands_;
  std::unique_ptr<TDialog> physicalCalculator_;
  bool aboutWanted_ = true;
  bool pausing_ = false;
  int relabelledMechanism_ = -1;
  std::vector<int> standInCommands_;
  int productionTargetCount_ = 0;
  bool refreshingAll_ = false;  // inside CmRefreshAll: a refresh asked for now would repeat it
  int commandDepth_ = 0;        // of the commands under way, one inside another
  bool setupChangeAsked_ = false;  // by a command under way: decided when the outermost ends
  bool blockPlotMenusLetGo_ = false;
  LineWatch lineWatch_;
  // The notices that wait for the running calculation to end (each once).
  std::set<int> noticesAfterCalculation_;
};
