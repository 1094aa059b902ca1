#pragma once
// TApfExDlg ("Excitation Energy of prefragment", resource 11600): the model of the excitation
// energy a prefragment gets in the abrasion step and the parameters of the four models, with
// the mean and width by every model for the nucleus in the cells, live, and the value the
// calculation will use. The model-A parameters, the corrections and thermalisation switches
// take effect as they are edited and come back on Cancel; the model choice, the hole depth,
// the "C" coefficients and the mean temperature are kept in the dialog until OK.

#include <array>
#include <optional>

#include "dialogs/models/settings/PrefragmentExcitationReadouts.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsSnapshot.h"
#include "dialogs/models/settings/SettingsText.h"
#include "dialogs/nuclides/CNSDlg.h"

inline constexpr int kApfExResource = 11600;

enum ApfExDlgIds {
  IDC_APFEX_NUCLEUS_GROUP = 11601,
  IDC_APFEX_REACTION = 11602,
  IDC_APFEX_VALUE_IN_CODE = 11603,
  IDC_APFEX_FACTOR = 11604,
  IDC_APFEX_MODELS_GROUP = 11605,
  IDC_APFEX_MODEL0 = 11606,  // .. 11609: models A to D
  IDC_APFEX_CORRECTIONS = 11610,
  IDC_APFEX_THERMALIZATION = 11611,
  IDC_APFEX_EQUILIBRATION_LABEL = 11612,
  IDC_APFEX_EQUILIBRATION = 11613,
  IDC_APFEX_EQUILIBRATION_UNIT = 11614,
  IDC_APFEX_A_GROUP = 11620,
  IDC_APFEX_GAMMA = 11621,
  IDC_APFEX_SIGMA_A = 11622,
  IDC_APFEX_C1 = 11623,
  IDC_APFEX_C2 = 11624,
  IDC_APFEX_COEF1 = 11625,
  IDC_APFEX_COEF2 = 11626,
  IDC_APFEX_FRICTION = 11627,
  IDC_APFEX_A_MEAN = 11628,
  IDC_APFEX_A_SIGMA = 11629,
  IDC_APFEX_A_F = 11630,
  IDC_APFEX_A_CP = 11631,
  IDC_APFEX_A_CT = 11632,
  IDC_APFEX_A_FRICTION_ENERGY = 11633,
  IDC_APFEX_B_GROUP = 11640,
  IDC_APFEX_HOLE_DEPTH = 11641,
  IDC_APFEX_B_HOLE_MEAN = 11642,
  IDC_APFEX_B_HOLE_SIGMA = 11643,
  IDC_APFEX_B_MEAN = 11644,
  IDC_APFEX_B_SIGMA = 11645,
  IDC_APFEX_C_GROUP = 11650,
  IDC_APFEX_C_MEAN0 = 11651,   // .. 11653: d_abr^2, d_abr, constant
  IDC_APFEX_C_SIGMA0 = 11654,  // .. 11656: d_abr, d_abr^(1/2), constant
  IDC_APFEX_C_MEAN = 11657,
  IDC_APFEX_C_SIGMA = 11658,
  IDC_APFEX_D_GROUP = 11660,
  IDC_APFEX_TEMPERATURE = 11661,
  IDC_APFEX_D_MEAN = 11662,
  IDC_APFEX_D_SIGMA = 11663,
  IDC_APFEX_D_MEAN_PER_NUCLEON = 11664,
  IDC_APFEX_D_SIGMA_PER_NUCLEON = 11665,
  IDC_APFEX_PLOT = 11670,
  IDC_APFEX_HELP = 11671,
  IDC_APFEX_MAKE_DEFAULT = 11672,
};

class TApfExDlg : public TCNSDlg {
 public:
  // kind: the chart-button kind of the nucleus cells; result: the caller's result word.
  TApfExDlg(TWindow* parent, Celement& nucleus, int kind, int* result = nullptr, SettingsNotifier notifier = {});
  ~TApfExDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  // Recomputes every model for the accepted nucleus.
  void NucleusAccepted() override;
  // The four models compared for the reaction, with the choices as they stand in the dialog.
  void PlotExcitationEnergy();

  const PrefragmentExcitationChoice& Choice() const { return choice_; }
  const PrefragmentExcitationReadouts& Readouts() const { return readouts_; }
  const ExcitationValueInCode& ValueUsed() const { return valueInCode_; }

  std::array<TRadioButton*, kExcitationModelCount> modelRadios{};
  TCheckBox* correctionsBox;
  TCheckBox* thermalizationBox;
  TStatic* equilibrationLabel;
  TEdit* equilibrationEdit;
  TStatic* equilibrationUnit;
  TStatic* reactionText;
  TStatic* valueInCodeText;
  TStatic* factorText;
  // Model A.
  TEdit* gammaEdit;
  TEdit* sigmaAEdit;
  std::array<TEdit*, 2> factorEdits{};    // c1, c2
  std::array<TEdit*, 2> frictionEdits{};  // coef1, coef2
  TCheckBox* frictionBox;
  TStatic* meanAText;
  TStatic* sigmaAText;
  TStatic* fText;
  TStatic* cpText;
  TStatic* ctText;
  TStatic* frictionEnergyText;
  // Model B.
  TEdit* holeDepthEdit;
  TStatic* holeMeanText;
  TStatic* holeSigmaText;
  TStatic* meanBText;
  TStatic* sigmaBText;
  // Model C: mean and sigma polynomials, highest power first.
  std::array<TEdit*, 3> cMeanEdits{};
  std::array<TEdit*, 3> cSigmaEdits{};
  TStatic* meanCText;
  TStatic* sigmaCText;
  // Model D.
  TEdit* temperatureEdit;
  TStatic* meanDText;
  TStatic* sigmaDText;
  TStatic* meanPerNucleonText;
  TStatic* sigmaPerNucleonText;
  TCheckBox* makeDefaultBox;

 private:
  void BuildModelA(int row);
  void BuildModelsBCD(int row);
  void FillControls();
  void ApplyMethodRule();
  void ShowModelA();
  void ShowModelB();
  void ShowModelC();
  void ShowModelD();
  // The selected model's value (with thermalisation) and the visibility of the factor rows.
  void ShowValueInCode();
  void ShowAfter(int model);

  void EvMethodClick();
  void EvModelAChange();
  void EvHoleDepthChange();
  void EvCModelChange();
  void EvTemperatureChange();
  void EvThermalizationChange();

  SettingsNotifier notifier_;
  PrefragmentExcitationChoice choice_;
  PrefragmentExcitationReadouts readouts_;
  ExcitationValueInCode valueInCode_;
  std::optional<SettingsSnapshot> saved_;
  bool closedWithOk_ = false;
  ReadyFlag ready_;
};
