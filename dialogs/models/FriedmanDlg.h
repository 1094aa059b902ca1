#pragma once
// TFriedmanDlg ("Friedman's momentum distribution width", resource 11500): which separation
// energy enters the Friedman width, whether the prefragment stands for the fragment, and
// whether the Coulomb term applies, with the separation energies, the prefragment and the
// width of the setting fragment. Edits take effect at once; Cancel puts them back.

#include <array>
#include <optional>

#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

inline constexpr int kFriedmanDialogResource = 11500;

enum FriedmanDlgIds {
  IDC_FRIEDMAN_REACTION = 16948,
  IDC_FRIEDMAN_WIDTH = 11510,
  IDC_FRIEDMAN_MODE_GROUP = 11519,
  IDC_FRIEDMAN_MODE0 = 11520,    // .. 11522
  IDC_FRIEDMAN_ENERGY0 = 11502,  // .. 11504
  IDC_FRIEDMAN_G = 11512,
  IDC_FRIEDMAN_PREFRAGMENT_OPTION = 11505,
  IDC_FRIEDMAN_PREFRAGMENT_LABEL = 11532,
  IDC_FRIEDMAN_PREFRAGMENT = 11530,
  IDC_FRIEDMAN_PREFRAGMENT_MASS_LABEL = 11533,
  IDC_FRIEDMAN_PREFRAGMENT_MASS = 11531,
  IDC_FRIEDMAN_COULOMB = 11511,
  IDC_FRIEDMAN_MAKE_DEFAULT = 10519,
  IDC_FRIEDMAN_HELP = 9,
};

class TFriedmanDlg : public TDialog {
 public:
  explicit TFriedmanDlg(TWindow* parent);
  ~TFriedmanDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void EvModeClicked();
  void Recalculate();

  std::array<TRadioButton*, 3> modeRadios{};
  TEdit* gEdit;
  TCheckBox* prefragmentBox;
  TCheckBox* coulombBox;
  TCheckBox* makeDefaultBox;

 private:
  TStatic* Cell(int id) const { return ControlById<TStatic>(id); }
  void EvPrefragmentClicked();
  void EvCoulombClicked();
  void EvGChanged();
  void Restore();

  struct Saved {
    int prefragment;
    int coulomb;
    int mode;
    double g;
  };
  std::optional<Saved> saved_;
  ReadyFlag ready_;
  bool closedWithOk_ = false;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunFriedmanSettings(TWindow* parent);
