#pragma once
// TEvaporationDlg ("Evaporation calculator", resource 22000): follows the de-excitation of hot
// nuclei down to a chosen lowest Z and shows how the final nucleus (the nucleus the base dialog
// edits) is fed and how it decays. The hot nuclei are an excited compound nucleus in an
// excitation window (mode 0), the prefragments of the beam (mode 1) or the initial set of a
// file (mode 2). The dialog keeps the run of its last calculation for its plots; typing another
// final nucleus shows that nucleus's rows from the same run.

#include <array>
#include <memory>
#include <string>

#include "dialogs/models/settings/CsevStatistics.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "platform/win/FileChoice.h"
#include "tools/calculators/EvaporationPlots.h"

inline constexpr int kEvaporationResource = 22000;
inline constexpr int kCmEvaporationCalculatorDialog = 10700;

enum EvaporationDlgIds {
  IDC_EVAP_MODE0 = 22115,  // .. 22117
  IDC_EVAP_MODE_GROUP = 22196,
  IDC_EVAP_INITIAL_BUTTON = 22110,
  IDC_EVAP_INITIAL_NAME = 22111,
  IDC_EVAP_GAUSSIAN = 22193,
  IDC_EVAP_RECTANGLE = 22194,
  IDC_EVAP_SHAPE_GROUP = 22195,
  IDC_EVAP_LOWER = 22113,
  IDC_EVAP_UPPER = 22114,
  IDC_EVAP_CROSS_SECTION = 22112,
  IDC_EVAP_LOWEST_Z = 22119,
  IDC_EVAP_CALCULATE = 23117,
  IDC_EVAP_SETTINGS = 22187,
  IDC_EVAP_PLOT_RESIDUES = 22118,
  IDC_EVAP_PLOT_FISSION = 22408,
  IDC_EVAP_PLOT_BREAKUP = 22410,
  IDC_EVAP_DECAY_CHANNELS = 22411,
  IDC_EVAP_PLOT_TEMPERATURE = 14013,
  IDC_EVAP_PLOT_FISSION_EXCITATION = 22409,
  IDC_EVAP_PLOT_EXCITATION = 22109,
  IDC_EVAP_PLOT_PREFRAGMENTS = 23118,
  IDC_EVAP_FINAL_CS = 22180,
  IDC_EVAP_FINAL_INITIAL_CS = 22181,
  IDC_EVAP_FINAL_INITIAL_LABEL = 28193,
  IDC_EVAP_FINAL_INITIAL_UNIT = 28192,
  IDC_EVAP_EPAX = 22188,
  IDC_EVAP_EPAX_UNIT = 22189,
  IDC_EVAP_EPAX_LABEL = 22190,
  IDC_EVAP_COUNT = 22182,
  IDC_EVAP_MIN_SEPARATION = 22159,
  IDC_EVAP_MIN_BARRIER = 22185,
  IDC_EVAP_FISSION_BARRIER = 22191,
  IDC_EVAP_NEGATIVE_WARNING = 22184,
  IDC_EVAP_MEAN_EXCITATION = 22183,
  IDC_EVAP_TEMPERATURE = 14012,
  IDC_EVAP_FISSION_EXCITATION = 22407,
  IDC_EVAP_FISSION_EXCITATION_LABEL = 22406,
  IDC_EVAP_FISSION_EXCITATION_UNIT = 22405,
  IDC_EVAP_PARENT0 = 22120,    // .. 22129, then 22130 sum and 22131 largest
  IDC_EVAP_DAUGHTER0 = 22140,  // .. 22149, then 22150 sum and 22151 largest
  IDC_EVAP_SUM0 = 22160,       // .. 22169
  IDC_EVAP_INITIAL_TOTAL = 22170,
  IDC_EVAP_RESIDUE_TOTAL = 22171,
  IDC_EVAP_HEADING0 = 26161,  // .. 26170
  IDC_EVAP_HELP = 9,
  IDC_EVAP_HELP_ABRASION = 13370,
};
// Per output (cross sections, parent-daughter references, fission cross sections).
inline constexpr std::array<int, kEvaporationOutputs> kEvapOutputBox = {22103, 22108, 22401};
inline constexpr std::array<int, kEvaporationOutputs> kEvapOutputName = {22100, 22105, 22402};
inline constexpr std::array<int, kEvaporationOutputs> kEvapOutputBrowse = {22101, 22106, 22403};
inline constexpr std::array<int, kEvaporationOutputs> kEvapOutputShow = {22102, 22107, 22404};

// The final nucleus, made before the base dialog that edits it.
struct EvaporationFinalNucleus {
  Celement finalNucleus;
};

class TEvaporationDlg : private EvaporationFinalNucleus, public TCNSDlg {
 public:
  // The final nucleus starts as the setting fragment; the initial one as the fusion compound
  // nucleus (fusion mechanisms) or the projectile.
  explicit TEvaporationDlg(TWindow* parent);
  ~TEvaporationDlg() override;

  void SetupWindow() override;
  // Enter and "Ok" calculate, as "CALCULATE" does.
  void CmOk() override;
  void NucleusAccepted() override;

  void UpdateModeControls();
  void ShowResults();
  void Calculate();
  void InputChanged();
  void ModeChanged();
  void WindowShapeChanged();
  void ChooseInitialNucleus();
  void EvaporationSettings();
  void MakeOutputFileNames(bool fromFile);
  void BrowseOutputFile(int output);
  void ShowOutputFile(int output);

  // What the plots read.
  int Mode() const { return mode_; }
  const Celement& InitialNucleus() const { return initial_; }
  void SetInitialNucleus(const Celement& nucleus) { initial_.Set(nucleus.GetZ(), nucleus.GetN(), nucleus.GetZ()); }
  const Celement& FinalNucleus() const { return GetTypedNucleus(); }
  ManagementAbrationAblation* Result() const { return result_.get(); }
  bool ResultsValid() const { return resultsValid_; }
  void InvalidateResults();
  const ExcitationWindow& Window() const { return window_; }
  const CsevStatistics& FileSummary() const { return fileSummary_; }
  const EvaporationOutputPaths& OutputPaths() const { return paths_; }
  EvaporationCalculatorState PlotState() const;

 private:
  void BuildControls();
  void RegisterHandlers();
  void SetText(int id, const std::string& text);
  void ShowControl(int id, bool show);
  void EnableControl(int id, bool enable);
  bool IsOutputChecked(int output) const;
  // Derived output paths naming a file of the user's: false when the user keeps them.
  bool ConfirmReplacingOutputs();
  void PlotMap(int kind);
  void PlotExcitation();

  Celement initial_;
  std::unique_ptr<ManagementAbrationAblation> result_;
  ExcitationWindow window_;
  int shape_ = 0;
  int mode_ = kEvaporateExcitedNucleus;
  bool resultsValid_ = false;
  bool ready_ = false;
  EvaporationOutputPaths paths_;
  std::array<bool, kEvaporationOutputs> browsed_{};  // chosen with "Browse": replaced as chosen
  CsevStatistics fileSummary_;
  win::FileDialogData outputFileData_;
};

// The dialog, modally (main-menu command 10700).
void RunEvaporationCalculator(TWindow* parent);
