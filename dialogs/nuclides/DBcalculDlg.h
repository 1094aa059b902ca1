#pragma once
// TDBcalculDlg ("Calculations"): the mass excess, binding energy, beta-decay energies,
// separation energies and alpha-decay energy of one nucleus as one mass model gives them: one
// of the three mass formulas, or the evaluated mass table or the user's mass-excess file, each
// completed by the current formula. Values [MeV]; -777.0000 where the model gives none.

#include <memory>

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"

inline constexpr int kMassModelDialogResource = 1543;

enum MassModelDialogIds : int {
  IDC_MASS_MODEL = 16665,
  IDC_MASS_MODEL_STATE = 16675,
  // The result cells share their ids with the database dialog's value cells (16684 .. 16692).
};

// The mass-model codes of the five items of the model list.
int MassModelOfItem(int item);

class TDBcalculDlg : public TDialog {
 public:
  TDBcalculDlg(TWindow* parent, const Celement& nucleus, int resource = kMassModelDialogResource);

  void SetupWindow() override;
  int GetSelectedModel() const { return model_; }

 private:
  void Compute();

  std::unique_ptr<Celement> nucleus_;
  int model_ = 0;
  bool ready_ = false;
};
