#pragma once
// TCompoundDlg ("Compounds", resource 1034): the compounds of the compound dictionary
// ("compound.dat" in the bin folder) in four sorted lists, one per category. The "Input" button
// of a category fills the material with the compound chosen in its list (elements with their
// stoichiometric numbers, state and density) and closes the dialog with OK; Cancel changes
// nothing. Without the file the dialog names it and closes.

#include <array>
#include <vector>

#include "physics/materials/CompoundDictionary.h"
#include "platform/owl/Dialog.h"

class Compound;

inline constexpr int kCompoundDialogResource = 1034;
inline constexpr int IDC_COMPOUND_LIST = 17400;   // + category
inline constexpr int IDC_COMPOUND_INPUT = 17404;  // + category

class TCompoundDlg : public TDialog {
 public:
  TCompoundDlg(TWindow* parent, Compound& material, int resourceId = kCompoundDialogResource);

  void SetupWindow() override;
  void Input(int category);

  std::array<TComboBox*, kCompoundCategories> lists{};

 private:
  Compound& material_;
  // The entries of each list in the list's order: "Input" applies the parsed fields, never the
  // columns of the display text.
  std::array<std::vector<CompoundEntry>, kCompoundCategories> entries_;
};
