#pragma once
// TFissionBarrierDlg ("Fission Barrier", resource 1744): the choice of the fission-barrier
// model and its options, with the barrier of every model at zero spin and of the two
// rotating-liquid-drop models at a chosen angular momentum Lx for the nucleus of the dialog.
// The factor, the two correction switches, the odd-even constants and the table column take
// effect at once (Cancel puts them back); the model and the fall-back model are taken on OK.

#include <array>
#include <functional>
#include <memory>

#include "dialogs/nuclides/CNSDlg.h"
#include "models/FissionBarrierPlots.h"

inline constexpr int kFissionBarrierDialogResource = 1744;

// Control ids of the dialog.
enum FissionBarrierDlgIds {
  IDC_BARRIER_MODEL0 = 7101,  // .. 7107: radio buttons of models 0 to 6
  IDC_BARRIER_MODEL_GROUP = 7108,
  IDC_BARRIER_ODD_EVEN = 7120,
  IDC_BARRIER_SHELL = 7121,
  IDC_BARRIER_CHART_PLOT = 7122,
  IDC_BARRIER_SPIN = 7125,      // Lx
  IDC_BARRIER_AT_ZERO0 = 7140,  // .. 7146: barriers of models 0 to 6 at L = 0
  IDC_BARRIER_AT_SPIN0 = 7150,  // and 7151: models 0 and 1 at Lx
  IDC_BARRIER_VANISHING = 7160,
  IDC_BARRIER_FACTOR = 7161,
  IDC_BARRIER_SIERK_ENERGY = 7162,
  IDC_BARRIER_COHEN_ENERGY = 7163,
  IDC_BARRIER_COLUMN_GROUP = 7170,
  IDC_BARRIER_COLUMN0 = 7171,  // .. 7173: "in", "out", "max (in,out)"
  IDC_BARRIER_FALLBACK = 7180,
  IDC_BARRIER_DELTA_Z = 7181,
  IDC_BARRIER_DELTA_N = 7182,
  IDC_BARRIER_SPIN_PLOT = 7183,
  IDC_BARRIER_INFO_GROUP = 7184,
  IDC_MAKE_DEFAULT = 10519,
  IDC_HELP = 9,
};

class TFissionBarrierDlg : public TCNSDlg {
 public:
  TFissionBarrierDlg(TWindow* parent, Celement& nucleus);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  void CmHelp();
  // Refreshes every value for the nucleus of the cells (the nucleus-accepted hook).
  void NucleusAccepted() override { UpdateDisplay(); }
  void UpdateDisplay();

  void PlotAlongChart();
  void PlotSpinDependence();

  // The chain choice: the database-plot dialog unless a test scripts it.
  std::function<bool(BarrierChainChoice&)> chooseChain;
  // The curves of the last plot asked for.
  const SpinDependencePlot* GetSpinPlot() const { return spinPlot_.get(); }
  const BarrierChainPlot* GetChainPlot() const { return chainPlot_.get(); }

  // Lx of the last dialog: it opens again with it.
  static int LastBarrierSpin;

  std::array<TRadioButton*, 7> modelRadios{};
  std::array<TStatic*, 7> atZeroSpin{};
  std::array<TStatic*, 2> atSpin{};
  TEdit* spinEdit;
  TStatic* sierkEnergy;
  TStatic* cohenEnergy;
  TStatic* vanishingText;
  TGroupBox* infoGroup;
  TEdit* factorEdit;
  TCheckBox* shellBox;
  TCheckBox* oddEvenBox;
  TEdit* deltaZEdit;
  TEdit* deltaNEdit;
  std::array<TRadioButton*, 3> columnRadios{};
  TComboBox* fallbackCombo;
  TButton* chartPlotButton;
  TButton* spinPlotButton;
  TCheckBox* makeDefaultBox;

 private:
  void EvFactorChange();
  void EvSpinChange();
  void EvDeltaChange();
  void EvCorrectionClick();
  void EvColumnClick();

  // The live-edited settings as the dialog found them.
  struct SavedSettings {
    double factor;
    int oddEven;
    int shell;
    int column;
    double deltaN;
    double deltaZ;
  };
  SavedSettings saved_{};
  int spin_ = 10;
  double sierkLimitingL_ = 0;
  int cohenVanishingL_ = 0;
  bool ready_ = false;
  std::unique_ptr<SpinDependencePlot> spinPlot_;
  std::unique_ptr<BarrierChainPlot> chainPlot_;
};
