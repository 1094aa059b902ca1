/*
 * Lets the user compose the four participants of a two-body reaction and hands them to the
 * caller's reaction object on OK. The handlers change participants_, which writes the resulting
 * texts into a fresh KinematicsView, and Apply puts that view on the controls. ready_ keeps the
 * edits' own change handlers quiet while the dialog writes into them. The free function at the end
 * builds the reaction, runs the dialog modally on it and then opens the modeless file dialog for
 * the same reaction.
 */
#include "tools/kinematics/dialogs/UtilDifCSDlg.h"

#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "numerics/ScopedValue.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"
#include "tools/kinematics/dialogs/KinematicsViewDisplay.h"

namespace {

constexpr int kGroupParticipants = 3902;
constexpr int kTargetButton = 8911;
// Serves both as the edits' text limit and as the cut applied before a number is read back.
constexpr std::size_t kCellLimit = 20;
const TColor kDialogColour(180, 188, 198);
const TColor kStaticColour(50, 0, 50);

}  // namespace

TUtilDifCSDlg::TUtilDifCSDlg(TWindow* parent, ReactionCinematiqueDistribution& reaction, int)
    : TDialog(parent, "Two-body reactions : Differential Cross Section, Converter LAB <-> CM"),
      reaction_(reaction) {
  // Places a control inside the participants group box; span counts columns, and each control
  // takes one row.
  const auto place = [](TControl* control, int row, int column, int span = 1) {
    control->SetLayoutCell({kGroupParticipants, row, column, 1, span});
  };
  place(new TGroupBox(this, kGroupParticipants, "Participants"), 0, 0);
  // The helper has just put the group box into a cell of itself, so this replaces that cell with
  // one of the dialog's own grid.
  GetControl(kGroupParticipants)->SetLayoutCell({0, 0, 0});
  place(new TStatic(this, -1, "ME  [MeV]"), 0, 3);
  place(new TStatic(this, -1, "Excitation\nEnergy"), 0, 4);
  const char* rows[4] = {"A", "B", "C *", "D *"};
  const char* buttons[4] = {"Beam", "Target", "Fragment", "Residual"};
  // Same order as the rows A, B, C, D: index i selects the button, name, mass excess, excitation
  // cell and participants_.excitation entry of one participant.
  const int buttonIds[4] = {kIdBeamButton, kTargetButton, kIdFragmentButton, kIdResidualButton};
  for (int i = 0; i < 4; ++i) {
    place(new TStatic(this, -1, rows[i]), i + 1, 0);
    place(new TButton(this, buttonIds[i], buttons[i]), i + 1, 1);
    place(new TStatic(this, kIdName[i], ""), i + 1, 2);
    place(new TStatic(this, kIdMassExcess[i], ""), i + 1, 3);
    auto* edit = new TEdit(this, kIdExcitation[i], kCellLimit);
    // Digits, a point and spaces pass the filter, so neither a minus sign nor an exponent can be
    // typed.
    edit->SetValidator(new TFilterValidator(" 0-9."));
    place(edit, i + 1, 4);
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    SetChangeHandler(kIdExcitation[i], [this, i] { EvExcitationChanged(i); });
  }
  place(new TButton(this, kIdBeamEnergyButton, "Beam energy = "), 5, 1);
  place(new TStatic(this, kIdConverterBeamEnergy, ""), 5, 2, 2);
  place(new TStatic(this, kIdQValue, ""), 6, 1, 3);
  new TGlyphButton(this, win::IDOK, "Ok", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);
  SetCommandHandler(kIdBeamButton, [this] { CmBeam(); });
  SetCommandHandler(kIdBeamEnergyButton, [this] { CmBeam(); });
  SetCommandHandler(kTargetButton, [this] { CmTarget(); });
  SetCommandHandler(kIdFragmentButton, [this] { CmFragment(); });
}

void TUtilDifCSDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The excitations of A and B are display only, and the residual cannot be picked because it is
  // worked out from the other three nuclei.
  GetControl(kIdExcitation[0])->EnableWindow(false);
  GetControl(kIdExcitation[1])->EnableWindow(false);
  GetControl(kIdResidualButton)->EnableWindow(false);
  KinematicsView view;
  view.Text(kIdExcitation[0], ShownNumber("%.2f", participants_.excitation[0]));
  view.Text(kIdExcitation[1], ShownNumber("%.2f", participants_.excitation[1]));
  view.Text(kIdExcitation[2], "0");
  view.Text(kIdExcitation[3], "0");
  Apply(view);
  // Apply puts back the value of ready_ it found, so the switch to true has to be made here, once
  // the first texts are in place.
  ready_ = true;
  UpdateResidual();
}

// Writing an edit can fire its change handler, which returns at once while ready_ is false.
// Restoring the former value instead of setting true keeps the handlers off during SetupWindow.
void TUtilDifCSDlg::Apply(const KinematicsView& view) {
  const bool wasReady = ready_;
  ready_ = false;
  ShowKinematicsView(*this, view);
  ready_ = wasReady;
}

void TUtilDifCSDlg::UpdateResidual() {
  KinematicsView view;
  participants_.UpdateResidual(view);
  Apply(view);
}

void TUtilDifCSDlg::ShowValues() {
  if (!ready_) return;
  KinematicsView view;
  participants_.ShowValues(view);
  Apply(view);
}

// An excitation changes the energies but not which nucleus D is, so the values are shown again
// without working out the residual.
void TUtilDifCSDlg::EvExcitationChanged(int participant) {
  if (!ready_) return;
  const std::string text = ControlById<TEdit>(kIdExcitation[participant])->GetText().substr(0, kCellLimit);
  participants_.excitation[participant] = ReadLeadingNumber(text);
  ShowValues();
}

void TUtilDifCSDlg::CmBeam() {
  // The dialog edits a copy, so leaving it without OK keeps the present beam.
  Cproj copy(participants_.beam);
  if (!RunBeamDialogWithChartPick(*this, copy, nullptr, kBeamDlgFull)) return;
  KinematicsView view;
  participants_.SetBeam(copy, view);
  Apply(view);
}

void TUtilDifCSDlg::CmTarget() {
  Celement nucleus(participants_.target);
  int result = 0;
  TCNSDlg dialog(this, &nucleus, "Target", kNucleusKindNoChart, &result, false, kChooseNucleusResource);
  if (dialog.Execute() != win::IDOK) return;
  KinematicsView view;
  // The chosen nucleus is taken from the global CurrentNucleus, not from the local copy handed to
  // the dialog, so it is read directly after Execute, before other code can change it.
  participants_.SetTarget(CurrentNucleus, view);
  Apply(view);
}

void TUtilDifCSDlg::CmFragment() {
  Celement nucleus(participants_.fragment);
  int result = 0;
  TCNSDlg dialog(this, &nucleus, "Fragment", kNucleusKindNoChart, &result, false, kChooseNucleusResource);
  if (dialog.Execute() != win::IDOK) return;
  KinematicsView view;
  participants_.SetFragment(CurrentNucleus, view);
  Apply(view);
}

void TUtilDifCSDlg::CmOk() {
  // Loading comes before closing, because the caller goes on with the reaction as soon as Execute
  // returns IDOK.
  participants_.Load(reaction_);
  CloseWindow(win::IDOK);
}

std::optional<TCtlColors> TUtilDifCSDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, kDialogColour};
    // Labels share the dialog's background colour, so they show no box of their own around the
    // text.
    case CTLCOLOR_STATIC: return TCtlColors{kStaticColour, kDialogColour};
    case CTLCOLOR_BTN: return TCtlColors{};
    default: return std::nullopt;
  }
}

void RunCrossSectionConverter(TWindow* parent) {
  ConverterParticipants start;
  KinematicsView composed;
  // Called for its effect on start.residual, which the constructor below needs; the composed texts
  // are not shown.
  start.UpdateResidual(composed);
  std::unique_ptr<ReactionCinematiqueDistribution> reaction;
  {
    // The inner braces limit the changed value to the construction, while reaction is declared
    // outside them and outlives the block.
    ScopedValue<int> points(NP, 1000);
    reaction = std::make_unique<ReactionCinematiqueDistribution>(
        start.beam.GetEnergy(), start.beam, start.target, start.fragment, start.residual, 0, 0, 0, 0,
        false);
  }
  TUtilDifCSDlg dialog(parent, *reaction);
  if (dialog.Execute() != win::IDOK) return;
  // The file dialog of differential cross sections on its own copy of the reaction, beside the
  // main window until the user quits it.
  auto* files = new T_DifCSFileDlg(parent, nullptr, reaction.get(), kDifferentialViewMode);
  // No pointer to the window is kept, so it deletes itself on closing. If it could not be created
  // there is no closing to wait for, and it is deleted by hand.
  files->SetDeleteOnClose(true);
  if (!files->CreateModeless()) delete files;
}
