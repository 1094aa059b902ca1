#pragma once
// TConvolutionDlg ("Convolution of Gaussian (Fragmentation) and Exponent (Friction)
// distributions", resource 15000): the coefficients and shifts of the three ways of taking the
// separation energy of the convolution model, its Gaussian width, and what the model gives
// for the setting fragment beside the Gaussian models of the settings. Edits take effect at
// once; Cancel puts them back.

#include <array>
#include <functional>
#include <memory>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

struct ConvolutionAnalysisChoice;
struct ConvolutionAnalysisPlot;
struct MomentumDistributionsPlot;

inline constexpr int kConvolutionDialogResource = 15000;
// The picture of the model: a Gaussian folded with an exponential tail.
inline constexpr int kPictureConvolution = 15001;

enum ConvolutionDlgIds {
  IDC_CONVOLUTION_REACTION = 16948,
  IDC_CONVOLUTION_PICTURE = 15002,  // shows kPictureConvolution
  IDC_CONVOLUTION_GAUSSIAN_GROUP = 15200,
  IDC_CONVOLUTION_P0 = 15207,
  IDC_CONVOLUTION_VELOCITY = 15206,
  IDC_CONVOLUTION_WIDTH_MODEL = 15203,
  IDC_CONVOLUTION_CORRECTED = 15204,
  IDC_CONVOLUTION_WIDTH_GAMMA = 15205,
  IDC_CONVOLUTION_MODE_GROUP = 15300,
  IDC_CONVOLUTION_MODE0 = 15380,   // .. 15382
  IDC_CONVOLUTION_ENERGY0 = 15320,  // .. 15322
  IDC_CONVOLUTION_COEF0 = 15330,    // .. 15332
  IDC_CONVOLUTION_TAU0 = 15340,
  IDC_CONVOLUTION_P_MAX0 = 15350,
  IDC_CONVOLUTION_SIGMA0 = 15360,
  IDC_CONVOLUTION_PEAK0 = 15370,
  IDC_CONVOLUTION_SHIFT0 = 15390,   // .. 15392
  IDC_CONVOLUTION_MEAN0 = 15396,    // .. 15398
  IDC_CONVOLUTION_SIGMA = 15012,
  IDC_CONVOLUTION_G = 15013,
  IDC_CONVOLUTION_ERROR = 15010,
  IDC_CONVOLUTION_PLOT_1D = 15011,
  IDC_CONVOLUTION_PLOT_ANALYSIS = 15209,
  IDC_CONVOLUTION_MAKE_DEFAULT = 10519,
  IDC_CONVOLUTION_HELP = 9,
};

// Refreshes the charge-state text of the main window's status bar after OK; the application
// installs it (without it nothing is refreshed).
void SetChargeStateGadgetUpdater(std::function<void()> update);

class TConvolutionDlg : public TDialog {
 public:
  // notifier: where 26203 and 26208 go (empty: to the opener, NotifierToOpener).
  explicit TConvolutionDlg(TWindow* parent, SettingsNotifier notifier = {});
  ~TConvolutionDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void ValidateCells();
  void RefreshGaussianGroup();
  void RefreshModeRow(int method);
  void EvSeparationModeClicked();
  void PlotMomentumDistributions();
  void PlotConvolutionAnalysis();

  bool IsValid() const { return valid_; }
  // The plot-type dialog of the analysis plot: fills the choice, false for Cancel. The plot's
  // own dialog (ChooseConvolutionAnalysis) unless a test scripts it.
  std::function<bool(ConvolutionAnalysisChoice&)> chooseAnalysis;
  // The content of the last plots drawn.
  const MomentumDistributionsPlot* GetMomentumPlot() const { return momentumPlot_.get(); }
  const ConvolutionAnalysisPlot* GetAnalysisPlot() const { return analysisPlot_.get(); }

  std::array<TRadioButton*, 3> modeRadios{};
  std::array<TEdit*, 3> coefEdits{};
  std::array<TEdit*, 3> shiftEdits{};
  TEdit* sigmaEdit;
  TEdit* gEdit;
  TStatic* errorText;
  TCheckBox* makeDefaultBox;

 private:
  TStatic* Cell(int id) const { return ControlById<TStatic>(id); }
  void EvCoefChanged(int method);
  void EvShiftChanged(int method);
  void EvGaussianCellChanged();
  bool SayCheckCells();
  void Restore();

  struct Saved {
    std::array<double, 3> coefficients;
    std::array<double, 3> shifts;
    double sigma;
    double g;
    int method;
  };
  std::unique_ptr<Saved> saved_;
  SettingsNotifier notifier_;
  ReadyFlag ready_;
  bool valid_ = true;
  bool closedWithOk_ = false;
  int velocityModel_ = 0;
  int widthModel_ = 0;
  double P0_ = 0;
  std::unique_ptr<MomentumDistributionsPlot> momentumPlot_;
  std::unique_ptr<ConvolutionAnalysisPlot> analysisPlot_;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunConvolutionSettings(TWindow* parent);
