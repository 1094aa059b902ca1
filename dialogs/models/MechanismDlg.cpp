/*
 * Lets the user choose the reaction mechanism, the additional reactions and, on further tabs, the
 * calculation methods and database files. Clicks go to a MechanismReactions object, and
 * ShowReactions then redraws the radios, boxes, buttons and picture from its state, so the
 * controls hold no state of their own there. SetupWindow creates that object and the one for the
 * database files, and both are asked to restore themselves unless the dialog ends with OK. The
 * method pages are read only on OK, after they pass a check.
 */
#include "dialogs/models/MechanismDlg.h"

#include "dialogs/models/AbrasionFissionDlg.h"
#include "dialogs/models/CoulombFissionDlg.h"
#include "dialogs/models/FragmentationDlg.h"
#include "dialogs/models/MechanismFusionDlg.h"
#include "dialogs/models/SettingsOpener.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/NoteTab.h"
#include "transport/ReactionSelection.h"

namespace {

constexpr const char* kHelpPage = "models/production_mechanism.html";

// The position is the choice number used throughout: for the radio and button ids, for RowOf, for
// EvSettings and for MechanismReactions.
constexpr std::array<const char*, kMechanismChoices> kMechanismLabels{
    "Projectile Fragmentation", "Fusion -> Residual", "Fusion -> Fission",
    "Coulomb fission",          "Abrasion-Fission",   "Abrasion-FissionMid",
    "Abrasion-FissionHigh",     "Two Body Reactions", "ISOL mode"};
constexpr std::array<const char*, kMechanismTabCount> kTabNames{
    "Reactions", "Energy Loss, Straggling", "Charge states", "Databases: Masses, Isomers"};

// Rows of the reactions grid: the choice of mechanism i sits on row RowOf(i); the two hidden
// abrasion-fission regions share the row of the first.
// Row 0 holds the heading of the additional reactions.
int RowOf(int choice) { return 1 + (choice < 4 ? choice : choice < 7 ? 4 : choice - 2); }

// "48Ca(140.0 MeV/u) + Be -> 42S": beam, target material and setting fragment.
std::string ReactionText() {
  std::string text = FormatText("%s(%.1f MeV/u) + ", GlobalProjectile.GetName(0).c_str(),
                                GlobalProjectile.GetEnergy());
  // Without a target block the material is left blank instead of following a null pointer.
  const std::string material = BlockLine.target ? BlockLine.target->GetMaterial().GetFormula() : "";
  return text + FormatText("%s -> ", material.c_str()) + SettingFragment.GetName(0);
}

void SayNotAvailable(TWindow* dialog) {
  dialog->MessageBox("This settings dialog is not available in this version.", "Attention!",
                     win::MB_OK | win::MB_ICONINFORMATION);
}

}  // namespace

TMechanismDlg::TMechanismDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Production Mechanism"), notifier_(std::move(notifier)) {
  // Tests the member, since the parameter has just been moved from. An empty notifier is replaced
  // by one that reports to the opener.
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  MechanismDialogOpen = true;
  reactionText = new TStatic(this, IDC_MECHANISM_REACTION_TEXT, "Reaction");
  reactionText->SetLayoutCell({0, 0, 0});
  tabs = new TNoteTab(this, IDC_MECHANISM_TABS);
  tabs->SetLayoutCell({0, 1, 0});
  // Each tab's controls sit on a page (a frame without caption) in the same cell; the tab
  // control shows one page at a time.
  for (int tab = 0; tab < kMechanismTabCount; ++tab)
    new TGroupBox(this, IDC_MECHANISM_PAGE0 + tab, "");
  for (int tab = 0; tab < kMechanismTabCount; ++tab)
    GetControl(IDC_MECHANISM_PAGE0 + tab)->SetLayoutCell({0, 2, 0});

  const int page = IDC_MECHANISM_PAGE0;
  auto* group = new TGroupBox(this, IDC_MECHANISM_GROUP, "Reactions");
  group->SetLayoutCell({page, 0, 0});
  for (int i = 0; i < kMechanismChoices; ++i) {
    const auto k = static_cast<std::size_t>(i);
    mechanismRadios[k] = new TRadioButton(this, IDC_MECHANISM_CHOICE0 + i, kMechanismLabels[k]);
    // Choices 4, 5 and 6 all land on row 5; choice 7 then takes row 6 and choice 8 row 7.
    mechanismRadios[k]->SetLayoutCell({IDC_MECHANISM_GROUP, RowOf(i), 0});
    settingsButtons[k] = new TButton(this, IDC_MECHANISM_SETTINGS0 + i, "Settings");
    settingsButtons[k]->SetLayoutCell({IDC_MECHANISM_GROUP, RowOf(i), 1});
    SetCommandHandler(IDC_MECHANISM_CHOICE0 + i, [this] { EvMechanismClick(); });
    // The choice number is captured by value because the loop variable is gone by the time the
    // button is pressed.
    SetCommandHandler(IDC_MECHANISM_SETTINGS0 + i, [this, i] { EvSettings(i); });
  }
  auto* additional = new TStatic(this, -1, "additionally calculate yields\nfor the next reactions");
  additional->SetLayoutCell({IDC_MECHANISM_GROUP, 0, 2});
  for (int box = 0; box < kAdditionalReactionBoxes; ++box) {
    const auto k = static_cast<std::size_t>(box);
    // A box does not carry its own mechanism number: the table gives it, and RowOf puts the box
    // beside the radio of that mechanism.
    const int mechanism = kAdditionalReactionMechanism[k];
    additionalBoxes[k] = new TCheckBox(this, IDC_MECHANISM_ADDITIONAL0 + box, "");
    additionalBoxes[k]->SetLayoutCell({IDC_MECHANISM_GROUP, RowOf(mechanism), 2});
    SetCommandHandler(IDC_MECHANISM_ADDITIONAL0 + box, [this] { EvAdditionalClick(); });
    pictures[k] = new TStatic(this, IDC_MECHANISM_PICTURE0 + box, "");
    // The pictures share one cell, so at most one may be visible; ShowReactions sees to that.
    pictures[k]->SetPicture(kMechanismPictureBase + box);
    pictures[k]->SetLayoutCell({page, 0, 1});
  }
  BuildMethodPages();
  new TButton(this, IDC_MECHANISM_HELP, "Help");
  SetCommandHandler(IDC_MECHANISM_HELP, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(IDC_MECHANISM_TABS, [this] { EvTabChange(); });

  makeDefaultBox = new TCheckBox(this, IDC_MECHANISM_MAKE_DEFAULT, "Make default");
  makeDefaultBox->SetLayoutCell({0, 3, 0});
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
}

// After CmCancel this restores a second time, so the RestoreOnCancel methods must stand being
// repeated. A null reactions_ means SetupWindow never ran and there is nothing to undo.
TMechanismDlg::~TMechanismDlg() {
  // Any end but OK (a closed window too) undoes the clicks.
  if (reactions_ && !closedWithOk_) RestoreOnCancel();
  MechanismDialogOpen = false;
}

void TMechanismDlg::SetupWindow() {
  TDialog::SetupWindow();
  reactionText->SetText(ReactionText());
  // Both objects must exist before ShowReactions or a method handler uses them. The database files
  // take the window handle, so they are created after TDialog::SetupWindow.
  reactions_ = std::make_unique<MechanismReactions>();
  files_ = std::make_unique<MechanismDatabaseFiles>(GetHandle());
  for (int i = 0; i < kMechanismChoices; ++i) settingsButtons[static_cast<std::size_t>(i)]->EnableWindow(false);
  mechanismRadios[5]->EnableWindow(false);
  mechanismRadios[6]->EnableWindow(false);
  FillMethods();
  // Set only after FillMethods, so that filling the method controls does not pass for user input.
  ready_.Set();
  ShowReactions();
  EnableMethods();
  for (int tab = 0; tab < kMechanismTabCount; ++tab) {
    tabs->Add(kTabNames[static_cast<std::size_t>(tab)]);
    tabs->AssignControls(tab, {IDC_MECHANISM_PAGE0 + tab});
  }
  tabs->SetSel(0);
  // Called directly to hide the spare controls. It also runs ShowReactions again, now that tab 0
  // is selected: the first run came before there were any tabs, and the picture depends on the
  // selected one.
  EvTabChange();
}

void TMechanismDlg::ShowReactions() {
  // While this object lives, the click handlers find ready_ off and return, so setting a radio or
  // box here cannot feed back into reactions_.
  const ReadyFlag::Pause filling(ready_);
  const int checked = reactions_->CheckedChoice();
  for (int i = 0; i < kMechanismChoices; ++i) {
    const auto k = static_cast<std::size_t>(i);
    mechanismRadios[k]->SetChecked(i == checked);
    settingsButtons[k]->EnableWindow(reactions_->IsSettingsEnabled(i));
  }
  for (int box = 0; box < kAdditionalReactionBoxes; ++box) {
    const auto k = static_cast<std::size_t>(box);
    additionalBoxes[k]->SetChecked(reactions_->IsAdditionalChecked(box));
    additionalBoxes[k]->EnableWindow(reactions_->IsAdditionalEnabled(box));
    // A picture needs both the first tab in front and its own number as the one to show, which is
    // why a tab change has to refresh too.
    pictures[k]->Show(tabs->GetSel() == 0 && reactions_->ShownPicture() == box);
  }
}

void TMechanismDlg::EvMechanismClick() {
  if (!ready_.IsReady()) return;
  for (int i = 0; i < kMechanismChoices; ++i)
    if (mechanismRadios[static_cast<std::size_t>(i)]->IsChecked()) {
      // A new mechanism can change which settings buttons and additional boxes are enabled, hence
      // the full refresh after the loop.
      reactions_->ChooseMechanism(i);
      break;
    }
  ShowReactions();
}

void TMechanismDlg::EvAdditionalClick() {
  if (!ready_.IsReady()) return;
  // Hands over the state of every box, not just the clicked one, so the handler need not know
  // which box was used.
  for (int box = 0; box < kAdditionalReactionBoxes; ++box)
    reactions_->SetAdditional(box, additionalBoxes[static_cast<std::size_t>(box)]->IsChecked());
}

void TMechanismDlg::EvSettings(int choice) {
  // The model settings dialogs open here once they exist.
  if (choice == 0)
    RunFragmentationSettings(this);
  else if (choice == 1 || choice == 2)
    RunFusionSettings(this, choice == 1 ? kFusionResidues : kFusionFission);
  else if (choice == 3)
    RunCoulombFissionSettings(this);
  else if (choice == 4)
    RunAbrasionFissionSettings(this);
  else
    SayNotAvailable(this);
  // Reported whether that dialog ended with OK or Cancel. The refresh below follows for every
  // choice, as a settings dialog may have altered what the controls show.
  if (choice == 4) reactions_->AbrasionFissionSettingsClosed();
  ShowReactions();
}

void TMechanismDlg::EvTabChange() {
  // The two spare abrasion-fission regions and the spare "Settings" buttons are never shown.
  for (int i : {5, 6}) {
    mechanismRadios[static_cast<std::size_t>(i)]->Show(false);
    settingsButtons[static_cast<std::size_t>(i)]->Show(false);
  }
  for (int i : {7, 8}) settingsButtons[static_cast<std::size_t>(i)]->Show(false);
  GetControl(IDC_MECHANISM_HELP)->Show(tabs->GetSel() == 0);
  // A tab notice may come before SetupWindow has created reactions_, which ShowReactions uses
  // without a check.
  if (reactions_) ShowReactions();
}

void TMechanismDlg::CmOk() {
  MechanismDialogOpen = false;
  // A failed check leaves the dialog open with no method stored.
  if (!CheckMethods()) return;
  // The methods are read from the controls, so this comes before Destroy. The choice of mechanism
  // is confirmed, and the notifier used, only after the window is closed.
  StoreMechanismMethods(ReadMethods(), *files_);
  closedWithOk_ = true;
  Destroy(win::IDOK);
  ConfirmMechanismChoice(*reactions_, makeDefaultBox->IsChecked(), notifier_);
}

void TMechanismDlg::CmCancel() {
  MechanismDialogOpen = false;
  // Taken before the restore, to compare with afterwards: if reaction 3 was being tried and 0 is
  // put back, the views are refreshed; if neither field changes, no notice is sent.
  const int reaction = MechanismOptions.reaction;
  const int selection = MechanismOptions.reactionSelection;
  RestoreOnCancel();
  Destroy(win::IDCANCEL);
  // A settings dialog opened from here may have shown the mechanism being tried in the views
  // of the set-up: they show the one put back.
  if (reaction != MechanismOptions.reaction || selection != MechanismOptions.reactionSelection)
    notifier_.Notify({kCmRefreshSetupView});
}

void TMechanismDlg::RestoreOnCancel() {
  // Each pointer is checked on its own, since both stay null until SetupWindow has run.
  if (reactions_) reactions_->RestoreOnCancel();
  if (files_) files_->RestoreOnCancel();
}

// The destructor of this temporary runs before the result reaches the caller, so by then the
// clicks of a closed window are undone and MechanismDialogOpen is false.
int RunMechanismSettings(TWindow* parent) { return TMechanismDlg(parent).Execute(); }
