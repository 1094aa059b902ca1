/*
 * Shows nine energies of one nucleus as the chosen mass model gives them. The constructor builds
 * one label and one cell for each entry of kResults; SetupWindow then fills the model list,
 * selects the current formula and sets ready_. Compute does the work: it turns the selected list
 * index into a model code through MassModelOfItem and asks ShownNuclideProperty for the value of
 * every row. A new choice in the list stores its index in model_ and runs Compute again.
 */
#include "dialogs/nuclides/DBcalculDlg.h"

#include <array>

#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DBDlg.h"
#include "documents/startup/FileNameTable.h"
#include "models/NuclideCodeTables.h"
#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "physics/MassModel.h"
#include "physics/NumberText.h"
#include "physics/MassTables.h"
#include "physics/Paths.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"

namespace {

constexpr int kItemCount = 5;
constexpr int kHelpContext = 18909;
constexpr unsigned kHelpContextCommand = 1;  // HELP_CONTEXT of the help call

// One entry serves both layout and calculation: the constructor makes the cell with this id, and
// Compute writes the property into the same cell.
struct ResultRow {
  int id;
  const char* label;
  int property;
};
constexpr std::array<ResultRow, 9> kResults = {{
    {IDC_DB_MASS_EXCESS, "Mass Excess", kMassExcessProperty},
    {IDC_DB_BINDING, "Binding Energy", kBindingEnergy},
    {IDC_DB_BETA_MINUS, "Beta- decay energy", kQBetaMinus},
    {IDC_DB_BETA_PLUS, "Beta+ decay energy", kQBetaPlus},
    {IDC_DB_S2N, "S 2n", kS2n},
    {IDC_DB_S2P, "S 2p", kS2p},
    {IDC_DB_QALPHA, "Q alpha", kQAlpha},
    {IDC_DB_S1N, "S 1n", kSn},
    {IDC_DB_S1P, "S 1p", kSp},
}};

// Without a loaded mass table the formula counts as 0, so the dialog still opens, on LDM0.
int CurrentFormula() { return GlobalMass ? GlobalMass->GetMassFormula() : 0; }


}  // namespace

// The first three items pass their own index as the formula: item 2 gives MakeMassModelCode(10, 0,
// 2). An index outside the list gets the same code as item 3.
int MassModelOfItem(int item) {
  switch (item) {
    case 0:
    case 1:
    case 2:
      return MakeMassModelCode(10, 0, item);  // the formula alone
    case 4:
      return MakeMassModelCode(0, 2, 0);  // the user table, filled by the current formula
    default:
      return MakeMassModelCode(0, 1, 0);  // the evaluated table, filled by the current formula
  }
}

// The dialog keeps its own nucleus, built from Z and N, so later changes to the caller's object do
// not reach it.
TDBcalculDlg::TDBcalculDlg(TWindow* parent, const Celement& nucleus, int resource)
    : TDialog(parent, "Calculations"), nucleus_(std::make_unique<Celement>(nucleus.GetZ(), nucleus.GetN())) {
  (void)resource;
  Place(new TComboBox(this, IDC_MASS_MODEL), 0, 0, 0, 4);
  PlaceLabel(this, "A", {0, 1, 0});
  PlaceLabel(this, "Element", {0, 1, 1});
  PlaceLabel(this, "Z", {0, 1, 2});
  PlaceLabel(this, "N", {0, 1, 3});
  Place(new TStatic(this, IDC_DB_A, ""), 0, 2, 0);
  Place(new TStatic(this, IDC_DB_SYMBOL, ""), 0, 2, 1);
  Place(new TStatic(this, IDC_DB_Z, ""), 0, 2, 2);
  Place(new TStatic(this, IDC_DB_N, ""), 0, 2, 3);
  Place(new TStatic(this, IDC_MASS_MODEL_STATE, ""), 0, 3, 0, 4);
  // Grid rows 0 to 3 hold the list, the headings, the nucleus and its state, so the nine results
  // take rows 4 to 12.
  int row = 4;
  for (const ResultRow& r : kResults) {
    PlaceLabel(this, r.label, {0, row, 0, 1, 2});
    Place(new TEdit(this, r.id, 20), 0, row, 2);
    PlaceLabel(this, "MeV", {0, row, 3});
    ++row;
  }
  new TButton(this, IDC_DB_HELP, "Help");
  new TButton(this, win::IDCANCEL, "Quit");
  SetCommandHandler(IDC_MASS_MODEL, [this] {
    model_ = ControlById<TComboBox>(IDC_MASS_MODEL)->GetSelIndex();
    Compute();
  });
  SetCommandHandler(IDC_DB_HELP, [this] { WinHelp(FileNameText(kSlotHelpFile), kHelpContextCommand, kHelpContext); });
}

void TDBcalculDlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);  // the dialog closes through "Quit" only
  auto* models = ControlById<TComboBox>(IDC_MASS_MODEL);
  // The order of these strings must match the cases of MassModelOfItem, since only the index of
  // the choice is used.
  models->AddString("LDM0 - Liquid Drop Model (regular)");
  models->AddString("LDM1 - Liquid Drop Model, Myers-Swiatecki form");
  models->AddString("LDM2 - Liquid Drop Model, Myers-Swiatecki form with shell corrections");
  const int formula = CurrentFormula();
  models->AddString(FormatText("3 %s + LDM%d", "AME2020 (database)", formula));
  std::string userFile = GlobalMass ? FileTitle(GlobalMass->GetUserFilePath().string(), false) : std::string();
  models->AddString(FormatText("4 %s (%s) + LDM%d", "User's ME file", userFile.c_str(), formula));
  // The three formulas come first in the list, so the formula number is also its list index:
  // formula 1 opens on LDM1.
  model_ = formula;
  models->SetSelIndex(model_);
  ready_ = true;
  Compute();
}

void TDBcalculDlg::Compute() {
  if (!ready_) return;
  ControlById<TStatic>(IDC_DB_A)->SetText(std::to_string(nucleus_->GetAInt()));
  ControlById<TStatic>(IDC_DB_SYMBOL)->SetText(nucleus_->GetName(7).substr(0, 2));
  ControlById<TStatic>(IDC_DB_Z)->SetText(std::to_string(nucleus_->GetZ()));
  ControlById<TStatic>(IDC_DB_N)->SetText(std::to_string(nucleus_->GetN()));
  ControlById<TStatic>(IDC_MASS_MODEL_STATE)->SetText(NucleusStateText(GetIsoTableCode(*nucleus_)));
  // A list without a selection, or an index past the end, is computed as item 3.
  const int code = MassModelOfItem(model_ >= 0 && model_ < kItemCount ? model_ : 3);
  for (const ResultRow& r : kResults) {
    auto* cell = ControlById<TEdit>(r.id);
    cell->SetReadOnly(true);
    // The call needs a place for the error, but only the value is shown.
    double error = kNoValue;
    const double value = ShownNuclideProperty(*nucleus_, r.property, error, code, false);
    cell->SetText(ShownUntrimmed("%.4f", value));
  }
}
