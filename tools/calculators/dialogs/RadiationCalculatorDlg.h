#pragma once
// TRadiationCalculatorDlg ("Radiation residue calculator", resource 1033, command 10703, modal):
// where the implanted nuclei come from (one nucleus of the dialog's nucleus cells, the list of
// implanted isotopes, or the nuclei stopped in a detector block of the line), the implantation
// rate, the irradiation and decay times, the calculation, its read-outs, plots and results table.
// Enter only refreshes; Quit marks the rate and times for the default options file.

#include <optional>

#include "dialogs/nuclides/CNSDlg.h"
#include "tools/calculators/RadiationDetector.h"
#include "tools/calculators/RadiationResiduePlots.h"
#include "tools/calculators/RadiationResidues.h"

inline constexpr int kRadiationCalculatorResource = 1033;

enum RadiationCalculatorDlgIds {
  IDC_RADCALC_MODE_GROUP = 4872,
  IDC_RADCALC_MODE0 = 4873,  // .. 4875
  IDC_RADCALC_LIST_FILE = 23027,
  IDC_RADCALC_LIST_COUNT = 23025,
  IDC_RADCALC_DETECTORS = 23028,
  IDC_RADCALC_REFRESH = 3026,
  IDC_RADCALC_DETECTOR_COUNT = 23026,
  IDC_RADCALC_HALF_LIFE = 4870,
  IDC_RADCALC_RATE = 9090,
  IDC_RADCALC_YIELD_IT = 4871,
  IDC_RADCALC_YIELD_FT = 9094,
  IDC_RADCALC_IT = 9091,
  IDC_RADCALC_COUNT_IT = 4879,
  IDC_RADCALC_DT = 9092,
  IDC_RADCALC_COUNT_FT = 4878,
  IDC_RADCALC_TOTAL_FT = 9093,
  IDC_RADCALC_RATE_GROUP = 3040,
  IDC_RADCALC_TOTAL_RATE = 3042,
  IDC_RADCALC_STIFF_IRRADIATION = 3044,
  IDC_RADCALC_STIFF_DECAY = 3045,
  IDC_RADCALC_ELAPSED = 3027,
  IDC_RADCALC_ESCAPE_NOTE = 3076,
  // The mode illustrations (each its picture of the same number): one implanted nucleus; the
  // irradiation and decay times; an implanted list; the rates of the line's detector.
  IDC_RADCALC_PICTURE_ONE_NUCLEUS = 3071,
  IDC_RADCALC_PICTURE_TIMES = 3072,
  IDC_RADCALC_PICTURE_LIST = 3073,
  IDC_RADCALC_PICTURE_DETECTOR = 3074,
  IDC_RADCALC_CALCULATE = 9095,
  IDC_RADCALC_OPTIONS = 4877,
  IDC_RADCALC_PLOT_RESIDUES = 9096,
  IDC_RADCALC_PLOT_ACTIVITY = 3034,
  IDC_RADCALC_PLOT_CHART = 9097,
  IDC_RADCALC_VIEW_RESULTS = 3077,
  IDC_RADCALC_HELP = 9,
  IDC_RADCALC_NUCLEUS_GROUP = 4861,
  IDC_RADCALC_TIMES_GROUP = 4862,
  IDC_RADCALC_RESULTS_GROUP = 4863,
};

class TRadiationCalculatorDlg : public TCNSDlg {
 public:
  TRadiationCalculatorDlg(TWindow* parent, Celement& nucleus);

  void SetupWindow() override;
  void CmOk() override;      // Enter: refresh only
  void CmCancel() override;  // Quit, Esc and the close box; not while calculating
  void EvCommand(int id) override;
  void CheckNucleus(int forceReject) override;
  void NucleusAccepted() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void CmCalculate();
  void CmPlotResidues();
  void CmPlotActivity();
  void CmPlotFinalChart();
  void CmViewResults();
  void CmOptions();
  void CmListFile();
  void CmHelp();
  void EvInputChanged();
  void EvModeChanged();
  void EvDetectorChanged();
  void CmRefreshDetectors();
  void CollectDetectorRates();

  const RadiationResidueCalculation& GetCalculation() const { return calculation_; }
  const RadiationDetectorRates& GetDetectorRates() const { return detector_; }

 private:
  void Refresh();
  void Invalidate();
  void ShowModeControls();
  void ShowResults();
  void ShowStiffness();
  RadiationImplantSource Source() const;
  RadiationHeaders Headers() const;

  Celement remembered_;  // the last accepted nucleus: the implanted one of mode 0
  bool ready_ = false;
  // While the calculation runs (on this thread, answering the events between its points), Esc
  // stops it and every other command of the window waits.
  bool calculating_ = false;
  bool listNamed_ = false;
  int listRows_ = 0;
  bool settingsChanged_ = false;  // the settings changed since the results were calculated
  RadiationDetectorRates detector_;
  RadiationResidueCalculation calculation_;
};

// Command 10703: the calculator on the setting fragment, modally.
void RunRadiationCalculator(TWindow* parent);
