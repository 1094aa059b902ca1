#pragma once
// TCN_MC_Dlg ("Monte Carlo calculation of fragment transmission", resource 1055): the control
// panel of the Monte Carlo transmission, opened modeless for one block of the line. It chooses
// where the isotopes come from (the nucleus and reaction above, the result list, an isotope list
// file, an outside rays file), the two plotted quantities with their blocks, and the four gates;
// its buttons start a run (dialogs/montecarlo/MonteCarloRun.h) in a new plot window or in the
// previous one. It closes before a block of its lists leaves the line.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/montecarlo/McKindChoice.h"
#include "dialogs/montecarlo/MonteCarloRun.h"
#include "dialogs/nuclides/CN2reactDlg.h"
#include "montecarlo/MonteCarloRecords.h"
#include "separator/LineChange.h"

class MatrixKinem;
class TGraph;

inline constexpr int kMonteCarloDialogResource = 1055;
inline constexpr const char* kMonteCarloDialogCaption = "Monte Carlo calculation of fragment transmission";

enum CN_MC_DlgIds {
  IDC_MC_MODE_GROUP = 8360,
  IDC_MC_MODE0 = 8361,  // .. 8364
  IDC_MC_LIST_FILE = 8367,
  IDC_MC_OUTSIDE_FILE = 8368,
  IDC_MC_NCALC = 8369,
  IDC_MC_X_GROUP = 8101,  // Y: + 100 for every id of an axis
  IDC_MC_X_LABEL = 8102,
  IDC_MC_X_BLOCK = 8103,
  IDC_MC_X_KIND0 = 8106,  // .. 8125
  IDC_MC_X_VELOCITY = 8126,
  IDC_MC_X_ION = 8127,
  IDC_MC_X_STOP_TEXT = 8130,
  IDC_MC_X_START = 8131,
  IDC_MC_X_STOP = 8132,
  IDC_MC_X_RF = 8245,  // Y: 8246
  IDC_MC_X_AS_Y = 18284,  // Y: 18285 "as X"
  IDC_MC_GATE_GROUP = 18210,
  IDC_MC_GATE_CHECK = 18211,  // + 10 i; the settings button + 1, the texts + 2 and + 3
  IDC_MC_ENVELOPE_NOTE = 18282,
  IDC_MC_DEPOSITION_NOTE = 18283,
  IDC_MC_OPTICS_ORDER = 7390,
  IDC_MC_OPTIONS = 8304,
  IDC_MC_PREFRAGMENTS = 8306,
  IDC_MC_DISTRIBUTION = 8301,
  IDC_MC_TO_FILE = 8307,
  IDC_MC_PLOT = 8302,
  IDC_MC_ADD_TO_PREVIOUS = 8338,
};

inline constexpr int kMcAxisIdStep = 100;

class TCN_MC_Dlg : public TCN2reactDlg {
 public:
  // block: the k-th block counted from the stripper over the blocks that are no fit blocks
  // (the last one when k is too large). Marks the dialog open (MCDialogChoices.open).
  TCN_MC_Dlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int block);
  ~TCN_MC_Dlg() override;

  void SetupWindow() override;
  // The count of results ("Ncalc") follows the main window's: again whenever the dialog comes to
  // the front, and whenever the main window refreshes its chart.
  void EvActivate(bool active) override;
  void CheckNucleus(int forceReject) override;
  void StoreReactionChoice() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  // The run with the dialog's choices (OK and the plot button).
  void RunMonteCarloTransmission();
  // Runs the request as the dialog's run (dialogs/montecarlo/MonteCarloRun.h). While its
  // isotopes are prepared, closing the dialog, or the window the run goes into, stops the
  // preparation (the dialog goes once it has stopped, the window stays closed). The window of
  // the run becomes the previous one and keeps the run's choices: its run button starts them
  // again in it after a change of the set-up. Null when no run started.
  TGraph* Run(const McRunRequest& request);
  // Reads the blocks of the lists into the components; false (after the message) when they do
  // not fit their quantities.
  bool CheckMcSettings();
  void CmKindRadio(int axis, int index);
  void UpdateSpecialModes();
  void UpdateParameterLabels();
  void CmRf(int axis);
  void CmGateCheck(int gate);
  void CmGateSettings(int gate);
  void DescribeGate(int gate);
  void CmModeRadio();
  void CmBlockAs(int axis);
  void CmOpticsOrder();
  void CmOptions();
  // The nucleus calculated by the distribution method, with its result window.
  void CmDistribution();
  // The fission information window when the reaction gives a conjugate fragment.
  void CmFissionInfo();
  // The rays generator, then a run that writes every ray into the output ray file.
  void CmRaysToFile();
  void CmListFile();
  void CmOutsideFile();
  // A plot window of the dialog is closing.
  void EvPlotClosed();
  // Before a block of its lists or choices leaves the line the dialog closes.
  void LetGoOfLine(const BLOCK* leaving);

  int GetMode() const { return mode_; }
  const TransPlot_component& Component(int axis) const { return axis == 0 ? x_ : y_; }
  TGraph* PreviousPlotWindow() const { return previous_; }
  // The block lists' blocks: every block from the stripper to the first Faraday cup, and the
  // matter blocks among them.
  const std::vector<BLOCK*>& ListedBlocks() const { return blocks_; }
  const std::vector<BLOCK*>& ListedMatterBlocks() const { return matterBlocks_; }

  struct AxisControls {
    TGroupBox* group = nullptr;
    TStatic* label = nullptr;
    TComboBox* block = nullptr;
    std::array<TRadioButton*, kMcKindRadios> kinds{};
    TComboBox* velocity = nullptr;
    TComboBox* ion = nullptr;
    TStatic* stopText = nullptr;
    TComboBox* start = nullptr;
    TComboBox* stop = nullptr;
    TCheckBox* rf = nullptr;
    TButton* as = nullptr;
  };
  struct GateControls {
    TCheckBox* set = nullptr;
    TButton* settings = nullptr;
    TStatic* interval = nullptr;
    TStatic* quantity = nullptr;
  };

  std::array<TRadioButton*, 4> modeRadios{};
  TButton* listFileButton;
  TButton* outsideFileButton;
  TStatic* ncalcText;
  std::array<AxisControls, 2> axes;
  std::array<GateControls, kMCGateCount> gateControls;
  TStatic* envelopeNote;
  TStatic* depositionNote;
  TButton* opticsOrderButton;
  TButton* optionsButton;
  TButton* prefragmentsButton;
  TButton* distributionButton;
  TButton* toFileButton;
  TButton* plotButton;
  TCheckBox* addToPrevious;

 private:
  void BuildAxis(int axis);
  void BuildGate(int gate);
  void FillBlockLists();
  int KindRadioOf(int axis) const;
  void RefreshNcalc();
  void ShowOpticsOrder();
  TransPlot_component& Axis(int axis) { return axis == 0 ? x_ : y_; }

  BLOCK* chosenBlock_ = nullptr;
  std::vector<BLOCK*> blocks_;
  std::vector<BLOCK*> matterBlocks_;
  TransPlot_component x_;
  TransPlot_component y_;
  TGraph* previous_ = nullptr;
  bool preparing_ = false;       // the isotopes of the dialog's run are being prepared
  bool closeAfterRun_ = false;   // the dialog was closed meanwhile
  TGraph* runWindow_ = nullptr;  // the window the run under preparation goes into, when reused
  std::unique_ptr<MatrixKinem> kinematics_;  // of the fission information, made on demand
  int mode_ = 0;
  bool setUp_ = false;
  bool writeRays_ = false;
  LineWatch lineWatch_;
};

// The one-nucleus calculation by the distribution method and its result window belong to the
// application, which installs them; until then the dialog's "Distribution" button is disabled.
// Returns the previous runner.
using McDistributionRunner = std::function<void(TWindow* dialog, const Creglage& nucleus, int mechanism)>;
McDistributionRunner SetMcDistributionRunner(McDistributionRunner runner);

// Opens the dialog for the block of a Monte Carlo menu item (null: the stripper) unless one is
// open, on the setting fragment (copied into the current nucleus, which the dialog edits); the
// dialog deletes itself on close.
void OpenMonteCarloDialog(TWindow* parent, const BLOCK* block);
