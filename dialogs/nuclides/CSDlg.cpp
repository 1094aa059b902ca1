/*
 * Sets the computed cross sections of one nucleus beside the values the user has stored for it,
 * and edits that stored list. An accepted nucleus or a new reaction choice leads to
 * ShowModelCrossSections, which fills the model rows and ends in ShowStoredValues, the same
 * refresh the edit commands use. Edits go straight into the shared UserCrossSectionList, and the
 * main window is then told. The chosen reaction is kept in reaction_; the global
 * MechanismOptions.reaction is borrowed only while the models run. Until SetupWindow has filled
 * the controls, setUp_ keeps the display methods from running.
 */
#include "dialogs/nuclides/CSDlg.h"

#include <string>

#include "dialogs/nuclides/CrossSectionDialogState.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "models/ProductionTarget.h"
#include "models/ReactionModelNames.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/MechanismNames.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/MainWindowCommands.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kMechanismFragmentation = 0;
constexpr int kMechanismFusionResidue = 1;
constexpr int kMechanismTwoBody = 7;
constexpr int kMechanismIsol = 8;
constexpr int kReactionCount = 9;

constexpr int kStoredGroup = 684;
constexpr int kModelGroup = 685;
constexpr int kValueCharacters = 14;
constexpr const char* kFusionResidueModel = "OrsFus v.       ";

// Counts of CSfile::Count: all rows, integral rows, differential rows.
constexpr int kCountKinds[] = {0, 1, 2};

std::string MechanismCaption(int mechanism) {
  return (mechanism == kMechanismIsol ? "Coefficients: " : "Cross sections: ") + MechanismName(mechanism);
}

// Without a target material the name is empty, and the reaction text in SetupWindow simply ends
// after the plus sign.
std::string TargetName() {
  const Compound* target = ProductionTargetMaterial();
  return target ? target->GetName(-1) : std::string();
}

}  // namespace

TCSDlg::TCSDlg(TWindow* parent, Celement* nucleus, int resource)
    : TCNSDlg(parent, nucleus, MechanismCaption(MechanismOptions.reaction), kNucleusKindWaitingPick, &result_,
              /*deferActivation=*/true, resource) {
  CrossSectionDialogOpen = 1;
  // The mode is taken from the application's reaction when the dialog opens; a later choice in the
  // reaction list does not change it.
  AbrasionRange.LastZMode = MechanismOptions.reaction == kMechanismIsol ? 0 : 2;

  // The reaction and the models (right of the nucleus cells).
  Place(new TStatic(this, IDC_CS_REACTION_TEXT, ""), 0, 1, 0);
  Place(new TComboBox(this, IDC_CS_REACTION), 0, 1, 1);
  Place(new TGroupBox(this, kModelGroup, "Integral cross sections from models for selected reaction"), 0, 0, 1);
  // All rows are created here and UpdateModelRows hides the unused ones. The ids of each column
  // are consecutive, so row 2 has text 5672, value 5662 and unit 5682.
  for (int i = 0; i < kCrossSectionModelRows; ++i) {
    Place(new TStatic(this, IDC_CS_FIRST_MODEL_TEXT + i, ""), kModelGroup, i, 0);
    Place(new TStatic(this, IDC_CS_FIRST_MODEL_VALUE + i, ""), kModelGroup, i, 1);
    Place(new TStatic(this, IDC_CS_FIRST_MODEL_UNIT + i, "mb"), kModelGroup, i, 2);
  }

  // The user's values.
  Place(new TGroupBox(this, kStoredGroup, "User cross sections"), 0, 2, 0, 2);
  const int g = kStoredGroup;
  PlaceLabel(this, "All CS", {g, 0, 1});
  PlaceLabel(this, "Int CS", {g, 0, 2});
  PlaceLabel(this, "Diff CS", {g, 0, 3});
  PlaceLabel(this, "all reactions", {g, 1, 0});
  PlaceLabel(this, "this reaction", {g, 2, 0});
  // Column k + 1 must agree with kCountKinds[k], which ShowStoredValues uses to fill these cells:
  // k = 1 is the integral count under "Int CS".
  for (int k = 0; k < 3; ++k) {
    Place(new TStatic(this, IDC_CS_COUNT_ALL + k, ""), g, 1, k + 1);
    Place(new TStatic(this, IDC_CS_COUNT_REACTION + k, ""), g, 2, k + 1);
  }
  PlaceNumberEdit(this, IDC_CS_VALUE, " 0-9.eE+-", kValueCharacters, {g, 3, 0, 1, 2});
  Place(new TStatic(this, IDC_CS_VALUE_UNIT, "mb"), g, 3, 2);
  Place(new TStatic(this, IDC_CS_PREFERENCE, ""), g, 3, 3);
  Place(new TButton(this, IDC_CS_INPUT_INTEGRAL, "Input new Int CS"), g, 4, 0, 2);
  Place(new TButton(this, IDC_CS_INPUT_DIFFERENTIAL, "Input (View) Diff CS"), g, 4, 2, 2);
  Place(new TStatic(this, IDC_CS_DIFFERENTIAL_TEXT, "absent"), g, 5, 0, 4);
  Place(new TButton(this, IDC_CS_DELETE_CURRENT, "Delete Current CS"), g, 6, 0, 2);
  Place(new TButton(this, IDC_CS_DELETE_ALL, "Delete All user cross sections"), g, 6, 2, 2);

  new TButton(this, win::IDOK, "Ok");
  new TButton(this, win::IDCANCEL, "Quit");

  SetCommandHandler(IDC_CS_INPUT_INTEGRAL, [this] { CmInputIntegral(); });
  SetCommandHandler(IDC_CS_INPUT_DIFFERENTIAL, [this] { CmInputDifferential(); });
  SetCommandHandler(IDC_CS_DELETE_CURRENT, [this] { CmDeleteCurrent(); });
  SetCommandHandler(IDC_CS_DELETE_ALL, [this] { CmDeleteAll(); });
  SetCommandHandler(IDC_CS_REACTION, [this] { CbnReactionChanged(); });
}

// Repeats the resets of Destroy, so the two globals also return to their idle values when the
// object goes away without Destroy having run. Doing it twice is harmless.
TCSDlg::~TCSDlg() {
  CrossSectionDialogOpen = 0;
  AbrasionRange.LastZMode = 1;
}

void TCSDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  // Changes are stored as they are made, so an Ok would have nothing left to confirm.
  GetControl(win::IDOK)->Show(false);
  auto* reactions = ControlById<TComboBox>(IDC_CS_REACTION);
  // Names are added in mechanism order, so a list index is also the mechanism number;
  // CbnReactionChanged relies on this.
  for (int m = 0; m < kReactionCount; ++m) reactions->AddString(MechanismName(m));
  // A mechanism number outside 0 .. 8 falls back to fragmentation, which keeps reaction_ a valid
  // list index.
  reaction_ = MechanismOptions.reaction >= 0 && MechanismOptions.reaction < kReactionCount ? MechanismOptions.reaction
                                                                                            : kMechanismFragmentation;
  reactions->SetSelIndex(reaction_);
  ControlById<TStatic>(IDC_CS_REACTION_TEXT)
      ->SetText(FormatText("%s + %s", GlobalProjectile.GetName(0).c_str(), TargetName().c_str()));
  ControlById<TStatic>(IDC_CS_PREFERENCE)->SetText(MechanismOptions.crossSectionFromFile ? "FILE" : "FIT");
  ControlById<TEdit>(IDC_CS_VALUE)->SetText(" ");
  UpdateModelRows();
  // The flags are raised only after the list and the rows are ready, and before CheckNucleus:
  // ShowModelCrossSections returns at once while setUp_ is false, so an earlier check would leave
  // the values empty.
  setUp_ = true;
  checksActive = true;
  cellsActive = true;
  CheckNucleus(0);
}

void TCSDlg::CmCancel() { Destroy(win::IDCANCEL); }

// The globals are reset as the window closes, without waiting for the destructor, which may run
// later.
void TCSDlg::Destroy(int returnValue) {
  CrossSectionDialogOpen = 0;
  AbrasionRange.LastZMode = 1;
  TCNSDlg::Destroy(returnValue);
}

// Collects the model names of reaction_ and lets their number decide how many rows are visible.
// There may be at most kCrossSectionModelRows names, because ShowModelCrossSections addresses one
// value cell for each of modelRows_.
void TCSDlg::UpdateModelRows() {
  std::vector<std::string> texts;
  switch (reaction_) {
    case kMechanismFragmentation:
      for (std::string_view name : FragmentationCrossSectionModelNames) texts.emplace_back(name);
      break;
    case kMechanismFusionResidue:
      texts.emplace_back(kFusionResidueModel);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      texts.push_back(MechanismName(reaction_));
      break;
    case kMechanismIsol:
      texts.emplace_back("Coefficient");
      break;
    default:  // fusion-fission and the two-body reaction: no model
      break;
  }
  modelRows_ = static_cast<int>(texts.size());
  const bool isol = MechanismOptions.reaction == kMechanismIsol;
  for (int i = 0; i < kCrossSectionModelRows; ++i) {
    const bool shown = i < modelRows_;
    if (shown) ControlById<TStatic>(IDC_CS_FIRST_MODEL_TEXT + i)->SetText(texts[static_cast<std::size_t>(i)]);
    GetControl(IDC_CS_FIRST_MODEL_TEXT + i)->Show(shown);
    GetControl(IDC_CS_FIRST_MODEL_VALUE + i)->Show(shown);
    GetControl(IDC_CS_FIRST_MODEL_UNIT + i)->Show(shown && !isol);
  }
  GetControl(IDC_CS_VALUE_UNIT)->Show(!isol);
}

void TCSDlg::ShowModelCrossSections() {
  if (!setUp_) return;
  const Celement& nucleus = GetTypedNucleus();
  // The projectile itself is no reaction product, so a nucleus with its Z and A gets the word
  // "beam" in each row and no model is run.
  const bool beam = nucleus.GetZ() == GlobalProjectile.GetZ() && nucleus.GetAInt() == GlobalProjectile.GetAInt();
  const int applicationMechanism = MechanismOptions.reaction;
  // The model call takes no reaction argument, so the global is switched to the dialog's choice
  // for the loop. It must be restored below on every path, or the rest of the program would go on
  // with the reaction picked here.
  MechanismOptions.reaction = reaction_;
  for (int i = 0; i < modelRows_; ++i) {
    std::string text = "beam";
    if (!beam) {
      const double v = GlobalEPAX.CrossSection(nucleus.GetZ(), nucleus.GetAInt(), i, true);  // [mb]
      // Zero, negative and vanishingly small results show as dashes; 2.5 mb shows as 2.50e+00.
      text = v > 1e-98 ? FormatText("%.2e", v) : "---";
    }
    ControlById<TStatic>(IDC_CS_FIRST_MODEL_VALUE + i)->SetText(text);
  }
  MechanismOptions.reaction = applicationMechanism;
  ShowStoredValues();
}

void TCSDlg::ShowStoredValues() {
  const CSfile& list = UserCrossSectionList;
  for (int k = 0; k < 3; ++k) {
    // Reaction -1 counts over all reactions.
    ControlById<TStatic>(IDC_CS_COUNT_ALL + k)->SetText(std::to_string(list.Count(-1, kCountKinds[k])));
    ControlById<TStatic>(IDC_CS_COUNT_REACTION + k)->SetText(std::to_string(list.Count(reaction_, kCountKinds[k])));
  }
  const int row = list.IndexOf(GetTypedNucleus(), reaction_);
  // IndexOf answers -777 when the list has no row for this nucleus and reaction.
  const bool hasRow = row != -777;
  DifCcross* differential = hasRow ? list.GetDifCross(row) : nullptr;
  std::string differentialText = " -- ";
  std::string valueText = "absent";
  if (hasRow) {
    valueText = FormatText("%.2e", list.ValueAt(row));
    if (differential)
      differentialText = differential->GetOmegaDistribution() ? differential->FilePath(true) : std::string("absent");
  }
  GetControl(IDC_CS_DELETE_CURRENT)->EnableWindow(hasRow);
  ControlById<TStatic>(IDC_CS_DIFFERENTIAL_TEXT)->SetText(differentialText);
  ControlById<TEdit>(IDC_CS_VALUE)->SetText(valueText);
  // A nucleus and reaction hold either an integral value or a differential record. With a
  // differential record the integral input is closed; with a plain integral row the differential
  // input is closed until that row is deleted. The differential input also needs the two-body
  // reaction.
  GetControl(IDC_CS_INPUT_INTEGRAL)->EnableWindow(differential == nullptr);
  GetControl(IDC_CS_INPUT_DIFFERENTIAL)
      ->EnableWindow(reaction_ == kMechanismTwoBody && (!hasRow || differential != nullptr));
}

void TCSDlg::CmInputIntegral() {
  const std::string text = ControlById<TEdit>(IDC_CS_VALUE)->GetText().substr(0, kValueCharacters);
  const double value = ReadLeadingNumber(text);  // [mb]; a negative value is not stored
  if (value >= 0) UserCrossSectionList.AddRow(GetTypedNucleus(), value, 0, reaction_);
  // Rewrites the cell from the list, so a refused negative entry is replaced by the stored value
  // or "absent".
  ShowStoredValues();
  NotifyMainWindow();
}

void TCSDlg::CmInputDifferential() {
  const Celement& fragment = GetTypedNucleus();
  const int row = UserCrossSectionList.IndexOf(fragment, reaction_);
  // The editor works on this local copy, so leaving it without OK keeps the stored record as it
  // was.
  DifCcross record;
  if (row != -777)
    if (const DifCcross* stored = UserCrossSectionList.GetDifCross(row)) record.CopyFrom(*stored);
  const Compound* target = ProductionTargetMaterial();
  if (!target) return;
  const Celement targetNucleus(target->GetIngredientZ(0), target->GetIngredientN(0));
  // The residue follows from conservation of protons and neutrons. For 40Ar on 12C with fragment
  // 38S: Z = 6 + 18 - 16 = 8 and N = 6 + 22 - 22 = 6.
  const int residueZ = targetNucleus.GetZ() + GlobalProjectile.GetZ() - fragment.GetZ();
  const int residueN = targetNucleus.GetN() + GlobalProjectile.GetN() - fragment.GetN();
  // A fragment with more protons or neutrons than target and projectile together would give a
  // negative residue; the command then ends without opening the editor.
  if (residueZ < 0 || residueZ > 200 || residueN < 0 || residueN > 500) return;
  ReactionCinematiqueDistribution kinematics(GlobalProjectile.GetEnergy(), GlobalProjectile, targetNucleus, fragment,
                                             Celement(residueZ, residueN), 0, 0, record.Ex1, record.Ex2, false);
  T_DifCSFileDlg editor(this, &record, &kinematics, kDifferentialEditMode);
  if (editor.Execute() == win::IDOK) {
    // Accepting a record that has no distribution deletes the row, so emptying it in the editor is
    // a way to remove it.
    if (record.GetOmegaDistribution())
      UserCrossSectionList.AddDifRow(fragment, reaction_, &record);
    else
      UserCrossSectionList.Remove(fragment, reaction_);
  }
  ShowStoredValues();
  NotifyMainWindow();
}

void TCSDlg::CmDeleteCurrent() {
  UserCrossSectionList.Remove(GetTypedNucleus(), reaction_);
  ShowStoredValues();
  NotifyMainWindow();
}

void TCSDlg::CmDeleteAll() {
  // Clears the rows of every reaction, not just the selected one; No and Cancel both leave the
  // list alone.
  if (MessageBox("Do you want really to delete\n\rall cross sections?", "ORSO++ attention",
                 win::MB_YESNOCANCEL | win::MB_ICONQUESTION) != win::IDYES)
    return;
  UserCrossSectionList.Clear();
  ShowStoredValues();
  NotifyMainWindow();
}

void TCSDlg::CbnReactionChanged() {
  if (!setUp_) return;
  reaction_ = ControlById<TComboBox>(IDC_CS_REACTION)->GetSelIndex();
  // The rows come first, because ShowModelCrossSections loops over the modelRows_ set here.
  UpdateModelRows();
  ShowModelCrossSections();
}

void TCSDlg::NotifyMainWindow() {
  SendMainWindowCommand(kCmIsoTableChanged);
  SendMainWindowCommand(kCmSetupChanged);
}
