/*
 * Builds the modal dialogs that show a reaction and its nuclei as a grid of labels and buttons.
 * The main dialog owns the reaction object; its show button puts the typed energy into that object
 * and opens T_RCE_Dlg on it by reference. The nucleus buttons of both reaction dialogs open
 * TParticipant_Dlg on a participant of the same object, so the reaction must outlive every dialog
 * opened on it. RunReactionCharacteristics is the entry point and turns a missing target into a
 * message.
 */
#include "tools/calculators/dialogs/ReactionCharacteristicsDlg.h"

#include <stdexcept>
#include <vector>

#include "dialogs/nuclides/DBDlg.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/MessageBox.h"
#include "tools/calculators/ReactionCharacteristics.h"

namespace {

// The order is that of the columns PlaceCharacteristics fills, and its heading loop counts to 6,
// so a new column needs a change in both places.
constexpr const char* kColumnHeads[] = {"parameter", "value", "dimension", "definition", "reference", "formula"};

// The column heads in `row`, then one row per quantity below them.
void PlaceCharacteristics(TWindow* dialog, const std::vector<CharacteristicRow>& rows, int row) {
  for (int column = 0; column < 6; ++column) PlaceLabel(dialog, kColumnHeads[column], {0, row, column});
  for (const CharacteristicRow& r : rows) {
    // The row moves on before anything is placed, so n quantities take the rows from row + 1 to
    // row + n.
    ++row;
    PlaceLabel(dialog, r.label, {0, row, 0});
    // Only the value label carries an id, so it is the one label of the row that can be looked up
    // later.
    PlaceLabel(dialog, r.value, {0, row, 1}, r.id);
    PlaceLabel(dialog, r.dimension, {0, row, 2});
    PlaceLabel(dialog, r.definition, {0, row, 3});
    PlaceLabel(dialog, r.reference, {0, row, 4});
    PlaceLabel(dialog, r.formula, {0, row, 5});
  }
}

// The projectile, target and compound buttons (ids in that order) in `row`, captioned with the
// nuclei's names, each opening the participant dialog on its nucleus.
void PlaceNucleusButtons(TDialog* dialog, const ReactionNew& reaction, const int (&ids)[3], int row) {
  const Participant* nuclei[] = {reaction.projectile.get(), reaction.target.get(), reaction.compound.get()};
  for (int i = 0; i < 3; ++i) {
    const std::string name = nuclei[i]->GetName(0) + (i == 2 ? "*" : "");
    // Each button is two columns wide and starts at column 0, 2 or 4, which fills the six columns.
    Place(new TButton(dialog, ids[i], name), 0, row, 2 * i, 2);
    // The handler runs long after this function has returned, so it captures a copy of the pointer
    // and not the local array or the loop index.
    const Participant* nucleus = nuclei[i];
    dialog->SetCommandHandler(ids[i], [dialog, nucleus] { TParticipant_Dlg(dialog, *nucleus).Execute(); });
  }
}

}  // namespace

TParticipant_Dlg::TParticipant_Dlg(TWindow* parent, const Participant& nucleus, int)
    : TDialog(parent, nucleus.GetName(0)), nucleus_(nucleus) {
  PlaceCharacteristics(this, ParticipantCharacteristics(nucleus), 0);
  // With the heads in row 0, the fixed row 8 leaves rows 1 to 7 for the quantities of a nucleus.
  Place(new TButton(this, IDC_PARTICIPANT_DATABASE, "Database"), 0, 8, 0, 2);
  Place(new TButton(this, win::IDOK, "Quit"), 0, 8, 4, 2);
  SetCommandHandler(IDC_PARTICIPANT_DATABASE, [this] { CmDatabase(); });
}

void TParticipant_Dlg::CmDatabase() {
  CurrentNucleus.AssignFullyStripped(nucleus_);
  TDBDlg(this).Execute();
}

T_RCE_Dlg::T_RCE_Dlg(TWindow* parent, const ReactionNew& reaction, int)
    : TDialog(parent, "Reaction Characteristics from Energy") {
  PlaceNucleusButtons(this, reaction, {IDC_RCE_PROJECTILE, IDC_RCE_TARGET, IDC_RCE_COMPOUND}, 0);
  const std::vector<CharacteristicRow> rows = EnergyCharacteristics(reaction);
  PlaceCharacteristics(this, rows, 1);
  // The nucleus buttons take row 0 and the heads row 1, so ten quantities would end in row 11 and
  // the button goes into row 12.
  Place(new TButton(this, win::IDOK, "Quit"), 0, static_cast<int>(rows.size()) + 2, 4, 2);
}

T_REACTION_CHARACTERISTICS_Dlg::T_REACTION_CHARACTERISTICS_Dlg(TWindow* parent, int)
    : TDialog(parent, "Reaction Characteristics"), reaction_(std::make_unique<ReactionNew>(0)) {
  PlaceNucleusButtons(this, *reaction_, {IDC_RC_PROJECTILE, IDC_RC_TARGET, IDC_RC_COMPOUND}, 0);
  const std::vector<CharacteristicRow> rows = EntranceChannelCharacteristics(*reaction_);
  PlaceCharacteristics(this, rows, 1);
  const int row = static_cast<int>(rows.size()) + 2;
  PlaceLabel(this, "Beam energy, MeV/A", {0, row, 0, 1, 2});
  Place(new TEdit(this, IDC_RC_ENERGY, 20), 0, row, 2);
  Place(new TButton(this, IDC_RC_SHOW, "Show characteristics for particle energy"), 0, row, 3, 2);
  Place(new TButton(this, win::IDCANCEL, "Quit"), 0, row, 5);
  new TButton(this, win::IDOK, "OK");  // hidden: Enter shows the characteristics
  SetCommandHandler(IDC_RC_SHOW, [this] { CmShowCharacteristics(); });
}

// Defined here because the header only forward-declares ReactionNew, and unique_ptr needs the
// complete type to delete it.
T_REACTION_CHARACTERISTICS_Dlg::~T_REACTION_CHARACTERISTICS_Dlg() = default;

void T_REACTION_CHARACTERISTICS_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);
  ControlById<TEdit>(IDC_RC_ENERGY)->SetText(FormattedNumber("%.3f", reaction_->energyPerNucleon));
}

void T_REACTION_CHARACTERISTICS_Dlg::CmShowCharacteristics() {
  TEdit* edit = ControlById<TEdit>(IDC_RC_ENERGY);
  const double E = CharacteristicsEnergy(edit->GetText());
  if (E == kLowestCharacteristicsEnergy) edit->SetText("0.001");
  // The energy has to be set before T_RCE_Dlg is built, because its constructor computes the rows.
  reaction_->SetEnergy(E);
  T_RCE_Dlg(this, *reaction_).Execute();
}

void RunReactionCharacteristics(TWindow* parent) {
  try {
    T_REACTION_CHARACTERISTICS_Dlg(parent).Execute();
  } catch (const std::logic_error&) {
    win::MessageBox(parent ? parent->GetHandle() : nullptr, "The line has no production target.",
                    "Reaction Characteristics", win::MB_OK | win::MB_ICONINFORMATION);
  }
}
