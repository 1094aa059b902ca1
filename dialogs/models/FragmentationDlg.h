#pragma once
// TFragmentationDlg ("Projectile fragmentation", resource 1077): the models of the fragment's
// mean velocity, of its momentum distribution and of the fragmentation cross section, with
// what each model gives for the setting fragment shown beside it. Every click and keystroke
// takes effect at once and refreshes the read-outs; Cancel puts the edited fields back. The
// velocity and width models stay paired on the convolution model.

#include <array>
#include <functional>
#include <string>
#include <optional>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsSnapshot.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

class TNoteTab;

inline constexpr int kFragmentationDialogResource = 1077;
// Sent by the Friedman dialog on OK: the fragmentation dialog tells its own opener.
inline constexpr int ForwardNotifyCommand = 15485;

enum FragmentationDlgIds {
  IDC_FRAGMENTATION_TABS = 16666,
  IDC_FRAGMENTATION_REACTION = 16949,
  IDC_FRAGMENTATION_PAGE0 = 16660,  // .. 16662: the pages of the three tabs
  IDC_VELOCITY_GROUP = 16663,
  IDC_VELOCITY_MODEL0 = 655,  // .. 660: constant, A to E
  IDC_VELOCITY_V0 = 16673,
  IDC_VELOCITY_BN = 16674,
  IDC_VELOCITY_SHIFT = 16678,
  IDC_VELOCITY_GAMMA = 16706,
  IDC_VELOCITY_RAMI_PREFRAGMENT = 16714,
  IDC_VELOCITY_K_MORR = 15472,
  IDC_VELOCITY_K_MORR_HALF = 15473,
  IDC_VELOCITY_CONVOLUTION_SETTINGS = 16711,
  IDC_READOUT_BORREL = 16681,
  IDC_READOUT_RAMI = 16703,
  IDC_READOUT_EXCITATION = 16707,
  IDC_READOUT_PREFRAGMENT = 16715,
  IDC_READOUT_CONVOLUTION_PEAK = 16713,
  IDC_READOUT_MORRISSEY = 674,
  IDC_READOUT_MEAN = 12670,
  IDC_READOUT_PEAK = 12671,
  IDC_TWO_BODY_GROUP = 16720,
  IDC_READOUT_TWO_BODY = 16722,
  IDC_READOUT_ANGLE = 19216,
  IDC_READOUT_CENTRE_OF_MASS = 16724,
  IDC_OPTIONS_GROUP = 16657,
  IDC_VELOCITY_EXCEED = 16658,
  IDC_VELOCITY_SYMMETRY = 16682,
  IDC_VELOCITY_PICKUP = 16683,
  IDC_VELOCITY_CHARGE_EXCHANGE = 16659,
  IDC_WRITE_MOMENTUM_FILE = 672,
  // "Momentum distribution"
  IDC_PARALLEL_GROUP = 16730,
  IDC_MOMENTUM_MODEL0 = 16733,  // .. 16736: Goldhaber, Morrissey, Friedman, convolution
  IDC_MOMENTUM_SIGMA0 = 22745,
  IDC_MOMENTUM_SIGMA_M = 22746,
  IDC_MOMENTUM_SIGMA_CONVOL = 22747,
  IDC_MOMENTUM_SIGMA_D = 22748,
  IDC_FRIEDMAN_SETTINGS = 16768,
  IDC_CONVOLUTION_SETTINGS = 16767,
  IDC_ASYMMETRY_GROUP = 12677,
  IDC_MOMENTUM_ASYMMETRY = 12678,
  IDC_MOMENTUM_HELP = 12680,
  IDC_CORRECTIONS_GROUP = 18699,
  IDC_CORRECTION_COULOMB = 18700,
  IDC_CORRECTION_MASS = 18701,
  IDC_PERPENDICULAR_GROUP = 22749,
  IDC_READOUT_WIDTH0 = 22750,  // Goldhaber; Morrissey 22752, Friedman 22753, convolution 22754
  IDC_READOUT_WIDTH_IN_FORCE = 16764,
  IDC_READOUT_WIDTH_GAMMA = 19764,
  IDC_READOUT_CORRECTED = 18711,
  IDC_READOUT_PERPENDICULAR = 22755,
  // "Cross section, Excitation energy and etc"
  IDC_EVAPORATION_OPTIONS = 16787,
  IDC_PREFRAGMENT_EXCITATION = 16786,
  IDC_CROSS_SECTION_GROUP = 16772,
  IDC_CROSS_SECTION_MODEL = 16773,
  IDC_FAST_MODE = 3828,
  IDC_EPAX_GROUP = 12714,
  IDC_EPAX_NORM = 12715,  // .. 12719: U_norm, Un, U1, U2, U3
  IDC_EPAX_LIGHT = 12721,
  IDC_FRAGMENTATION_MAKE_DEFAULT = 10519,
  IDC_FRAGMENTATION_HELP = 9,
};
inline constexpr std::array<int, 4> kWidthReadoutIds{22750, 22752, 22753, 22754};

class TFragmentationDlg : public TDialog {
 public:
  // notifier: where 26203 and 26208 go (empty: to the opener, NotifierToOpener).
  explicit TFragmentationDlg(TWindow* parent, SettingsNotifier notifier = {});
  ~TFragmentationDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  void EvCommand(int id) override;

  void UpdateVelocityModel();
  void UpdateMomentumModel();
  void UpdateCrossSectionModel();
  void RefreshReadouts();
  void RefreshBorrelReadout();
  void NotifyParent();
  void WriteMomentumCharacteristics();
  void CmConvolutionSettings();
  void CmFriedmanSettings();
  void CmEvaporationOptions();
  void CmPrefragmentExcitation();
  void CmHelp();
  void CmMomentumHelp();

  std::array<TRadioButton*, 6> velocityRadios{};
  std::array<TRadioButton*, 4> momentumRadios{};
  TEdit* v0Edit;
  TEdit* bnEdit;
  TEdit* shiftEdit;
  TEdit* gammaEdit;
  TCheckBox* ramiPrefragmentBox;
  TEdit* kMorrEdit;
  TEdit* kMorrHalfEdit;
  TCheckBox* exceedBox;
  TCheckBox* symmetryBox;
  TCheckBox* pickupBox;
  TCheckBox* chargeExchangeBox;
  std::array<TEdit*, 3> sigmaEdits{};  // Sigma0, SigmaM, SigmaConvol
  TEdit* sigmaDEdit;
  TEdit* asymmetryEdit;
  std::array<TCheckBox*, 2> correctionBoxes{};
  TComboBox* crossSectionList;
  TCheckBox* fastBox;
  std::array<TEdit*, 5> epaxEdits{};
  TCheckBox* epaxLightBox;
  TCheckBox* makeDefaultBox;
  TNoteTab* tabs;

 private:
  TStatic* Readout(int id) const { return ControlById<TStatic>(id); }
  void BuildVelocityPage();
  void BuildMomentumPage();
  void BuildCrossSectionPage();
  TEdit* NumberEdit(int id, const char* filter, const TLayoutCell& cell);
  void FillCells();
  void CheckOnly(std::size_t count, TRadioButton* const* radios, int checked);
  void EvOptionClicked();
  void EvWidthCorrectionClicked();
  void EvVelocityCellChanged();
  void EvMorrisseyCellChanged();
  void EvWidthCellChanged();
  void EvAsymmetryChanged();
  void RestoreLiveFields();

  SettingsNotifier notifier_;
  std::optional<SettingsSnapshot> saved_;
  double savedSigmaConvol_ = 0;
  ReadyFlag ready_;
  bool noticesArmed_ = false;
  bool closedWithOk_ = false;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunFragmentationSettings(TWindow* parent);
