#pragma once
// TMechanismDlg ("Production Mechanism", resource 1015): the main production mechanism, the
// further mechanisms computed in the same run, and on three more tabs the methods of energy
// loss, straggling, charge states and masses. Mechanism clicks take effect at once (Cancel
// puts mechanism and selection back); OK stores the methods and tells the opener.

#include <array>
#include <memory>

#include "dialogs/models/settings/MechanismMethods.h"
#include "dialogs/models/settings/MechanismReactions.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

class TNoteTab;

inline constexpr int kMechanismDialogResource = 1015;

enum MechanismDlgIds {
  IDC_MECHANISM_TABS = 1016,
  IDC_MECHANISM_REACTION_TEXT = 1017,
  IDC_MECHANISM_PAGE0 = 1020,  // .. 1023: the pages of the four tabs
  IDC_MECHANISM_GROUP = 7099,
  IDC_MECHANISM_CHOICE0 = 7100,    // .. 7108: the nine mechanisms
  IDC_MECHANISM_SETTINGS0 = 7111,  // .. 7119: "Settings" beside each
  IDC_MECHANISM_ADDITIONAL0 = 12781,  // .. 12786: mechanisms 0, 1, 2, 3, abrasion-fission, 7
  IDC_MECHANISM_PICTURE0 = 12791,     // .. 12796
  IDC_MECHANISM_HELP = 9,
  // "Energy Loss, Straggling"
  IDC_MECHANISM_APF = 1030,
  IDC_ENERGY_LOSS = 1031,
  IDC_ENERGY_STRAGGLING = 1032,
  IDC_ANGULAR_STRAGGLING = 1033,
  IDC_SHAPE_GROUP = 1034,
  IDC_SHAPE_GAUSSIAN = 1035,
  IDC_SHAPE_MOYAL = 1036,
  IDC_METHOD_GROUP = 1037,
  IDC_METHOD_INTEGRATION = 1038,
  IDC_METHOD_TABLE = 1039,
  IDC_STRAGGLING_GROUP = 1040,
  IDC_STRAGGLING_SLOPE = 1041,
  IDC_STRAGGLING_FREE = 1042,
  IDC_STRAGGLING_HELP = 1043,
  // "Charge states"
  IDC_CHARGE_MODEL = 1050,
  IDC_CHARGE_OPTIMISATION = 1051,
  IDC_CHARGE_SUPPRESSION = 1052,
  IDC_CHARGE_VALUE_GROUP = 1053,
  IDC_CHARGE_VALUE0 = 1054,  // .. 1056: middle point only, all points, auto
  IDC_CHARGE_AUTO_ENERGY = 1057,
  IDC_CHARGE_VALUE_HELP = 1058,
  IDC_LEON_GROUP = 1059,
  IDC_LEON_WIDTH = 1060,
  IDC_LEON_CORRECTION = 1061,
  IDC_LEON_POWER = 1062,
  IDC_LEON_HELP = 1063,
  IDC_GLOBAL_GROUP = 1064,
  IDC_GLOBAL_EQUILIBRIUM = 1065,
  IDC_GLOBAL_NON_EQUILIBRIUM = 1066,
  IDC_GLOBAL_UB = 1067,
  IDC_GLOBAL_MIN_Z = 1068,
  IDC_EQUILIBRIUM_THICKNESS = 1069,
  IDC_Z_MINUS_Q = 1070,
  // "Databases: Masses, Isomers"
  IDC_MASS_GROUP = 1080,
  IDC_MASS_WITH_DATABASE = 1081,
  IDC_MASS_DATABASE = 1082,
  IDC_MASS_CALCULATIONS = 1083,
  IDC_MASS_FORMULA = 1084,
  IDC_MASS_EXCESS_FILE = 1085,
  IDC_ION_MASS_GROUP = 1086,
  IDC_ION_MASS = 1087,
  IDC_ISOMER_GROUP = 1088,
  IDC_USER_DATABASE_GROUP = 1089,
  IDC_MASS_EXCESS_BROWSE = 1090,
  IDC_ISOMER_FILE = 1091,
  IDC_ISOMER_BROWSE = 1092,
  IDC_USER_DATABASE_FILE = 1093,
  IDC_USER_DATABASE_BROWSE = 1094,
  IDC_MECHANISM_MAKE_DEFAULT = 10519,
};
inline constexpr int kMechanismPictureBase = 12761;  // pictures of the six reactions
inline constexpr int kMechanismTabCount = 4;

class TMechanismDlg : public TDialog {
 public:
  // notifier: where the notifications go (empty: to the opener, NotifierToOpener).
  explicit TMechanismDlg(TWindow* parent, SettingsNotifier notifier = {});
  ~TMechanismDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  std::array<TRadioButton*, kMechanismChoices> mechanismRadios{};
  std::array<TButton*, kMechanismChoices> settingsButtons{};
  std::array<TCheckBox*, kAdditionalReactionBoxes> additionalBoxes{};
  std::array<TStatic*, kAdditionalReactionBoxes> pictures{};
  TStatic* reactionText;
  TComboBox* energyLossList;
  TComboBox* energyStragglingList;
  TComboBox* angularStragglingList;
  TRadioButton* gaussianRadio;
  TRadioButton* moyalRadio;
  TRadioButton* integrationRadio;
  TRadioButton* tableRadio;
  TEdit* slopeEdit;
  TEdit* freeMemberEdit;
  TComboBox* chargeStateList;
  TCheckBox* optimisationBox;
  std::array<TRadioButton*, 3> chargeValueRadios{};
  TEdit* autoEnergyEdit;
  TEdit* leonWidthEdit;
  TEdit* leonCorrectionEdit;
  TEdit* leonPowerEdit;
  TRadioButton* equilibriumRadio;
  TRadioButton* nonEquilibriumRadio;
  TEdit* upperBoundaryEdit;
  TEdit* minZEdit;
  TComboBox* equilibriumThicknessList;
  TEdit* zMinusQEdit;
  TRadioButton* withDatabaseRadio;
  TRadioButton* calculationsRadio;
  TComboBox* massDatabaseList;
  TComboBox* massFormulaList;
  TStatic* massExcessFileText;
  TStatic* isomerFileText;
  TStatic* userDatabaseText;
  TCheckBox* ionMassBox;
  TNoteTab* tabs;
  TCheckBox* makeDefaultBox;

 private:
  void EvMechanismClick();
  void EvAdditionalClick();
  void EvSettings(int choice);
  void EvTabChange();
  void ShowReactions();
  void BuildMethodPages();
  void FillMethods();
  MechanismMethodsForm ReadMethods() const;
  void EnableMethods();
  bool CheckMethods();
  void RestoreOnCancel();
  void BrowseMassExcessFile();
  void BrowseIsomerDatabase();
  void BrowseUserDatabase();
  void BrowseDatabaseFile(int file);
  void ShowDatabaseFiles();

  SettingsNotifier notifier_;
  std::unique_ptr<MechanismDatabaseFiles> files_;
  std::unique_ptr<MechanismReactions> reactions_;
  ReadyFlag ready_;
  bool closedWithOk_ = false;
};

// The dialog, modally on parent, its notifications to the main window; IDOK or IDCANCEL.
int RunMechanismSettings(TWindow* parent);
