#include "dialogs/nuclides/decay/IsotopBranchDlg.h"

#include <algorithm>

#include "dialogs/nuclides/decay/IsotopDlg.h"
#include "documents/startup/FileNameTable.h"
#include "models/DecayBranching.h"
#include "models/NuclideCodeTables.h"
#include "physics/ElementNames.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/StyledLinesWindows.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"

namespace {

constexpr int kBranchGroup = 7178;
constexpr int kCellCharacters = 50;

std::string PercentText(double percent) {
  std::string text = FormatText("%.4f", percent);
  TrimNumberText(text);
  return text;
}

}  // namespace

std::filesystem::path BranchingRatioFilePath() { return FileNameText(kSlotBranchingFile); }

TIsotopBranchDlg::TIsotopBranchDlg(TWindow* parent, int resource)
    : TCNSDlg(parent, &CurrentNucleus, "Decay branching ratio", kNucleusKindWaitingPick, &resultWord, false, resource) {
  Place(new TStatic(this, IDC_BRANCH_ELEMENT_NAME, ""), 0, 0, 1);
  Place(new TComboBox(this, IDC_BRANCH_DECAY_MODE), 0, 1, 0);
  Place(new TButton(this, IDC_BRANCH_CHANGE, "Change"), 0, 1, 1);
  Place(new TGroupBox(this, kBranchGroup, "Branching"), 0, 2, 0, 2);
  const int g = kBranchGroup;
  Place(new TStatic(this, IDC_BRANCH_FIRST_NAME, "decay1"), g, 0, 0);
  PlaceNumberEdit(this, IDC_BRANCH_FIRST, "0-9. ", kCellCharacters, {g, 0, 1});
  Place(new TStatic(this, IDC_BRANCH_FIRST_UNIT, "%"), g, 0, 2);
  Place(new TStatic(this, IDC_BRANCH_SECOND_NAME, "decay2"), g, 1, 0);
  PlaceNumberEdit(this, IDC_BRANCH_SECOND, "0-9. ", kCellCharacters, {g, 1, 1});
  Place(new TStatic(this, IDC_BRANCH_SECOND_UNIT, "%"), g, 1, 2);
  Place(new TButton(this, IDC_BRANCH_SAVE, "Save"), g, 2, 1);
  Place(new TButton(this, IDC_BRANCH_LISTING, "Generate Z-wallet"), 0, 3, 0);
  new TGlyphButton(this, win::IDOK, "Quit", kPictureCancel);
  new TButton(this, win::IDCANCEL, "Quit");

  SetCommandHandler(IDC_BRANCH_CHANGE, [this] { CmChangeDecayMode(); });
  SetCommandHandler(IDC_BRANCH_LISTING, [this] { ListElementBranches(); });
  SetCommandHandler(IDC_BRANCH_SAVE, [this] { CmSaveBranching(); });
  SetChangeHandler(IDC_BRANCH_FIRST, [this] { EvBranchEdit(IDC_BRANCH_FIRST); });
  SetChangeHandler(IDC_BRANCH_SECOND, [this] { EvBranchEdit(IDC_BRANCH_SECOND); });
}

void TIsotopBranchDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  stateText->Show(false);
  GetControl(win::IDCANCEL)->Show(false);
  auto* list = ControlById<TComboBox>(IDC_BRANCH_DECAY_MODE);
  list->ClearList();
  for (int code = 0; code <= kCodeUnknown + 2; ++code) list->AddString(NucleusStateText(code));
  ready = true;
  CheckNucleus(0);
}

void TIsotopBranchDlg::WriteBranchCell(int id, double percent) { WriteCell(ControlById<TEdit>(id), PercentText(percent)); }

void TIsotopBranchDlg::CheckNucleus(int forceReject) {
  if (!ready) return;
  ready = false;
  TCNSDlg::CheckNucleus(forceReject);
  const Celement& n = GetTypedNucleus();
  ControlById<TStatic>(IDC_BRANCH_ELEMENT_NAME)->SetText(std::string(ElementFullName(n.GetZ())));
  const int state = GetNucleusState();
  decayCode = state >= 0 && state <= kCodeUnknown + 2 ? state : 0;
  ControlById<TComboBox>(IDC_BRANCH_DECAY_MODE)->SetSelIndex(decayCode);
  const DecayBranchNames names = DecayBranchesOf(decayCode);
  ControlById<TStatic>(IDC_BRANCH_FIRST_NAME)->SetText(names.first);
  auto* first = ControlById<TEdit>(IDC_BRANCH_FIRST);
  first->SetReadOnly(!names.HasTwo());
  for (int id : {IDC_BRANCH_SECOND_NAME, IDC_BRANCH_SECOND, IDC_BRANCH_SECOND_UNIT}) GetControl(id)->Show(names.HasTwo());
  if (names.HasTwo()) {
    branch1 = FirstBranchShareOf(n.GetAInt(), n.GetZ());
    branch2 = 1 - branch1;
    WriteBranchCell(IDC_BRANCH_FIRST, 100 * branch1);
    WriteBranchCell(IDC_BRANCH_SECOND, 100 * branch2);
    ControlById<TStatic>(IDC_BRANCH_SECOND_NAME)->SetText(names.second);
  } else {
    branch1 = 1.0;
    branch2 = 0.0;
    WriteCell(first, "100");
  }
  GetControl(IDC_BRANCH_SAVE)->EnableWindow(false);
  ready = true;
}

void TIsotopBranchDlg::EvBranchEdit(int editedId) {
  if (!ready || ControlById<TEdit>(editedId)->IsReadOnly()) return;
  ready = false;
  const std::string typed = ControlById<TEdit>(editedId)->GetText().substr(0, kCellCharacters);
  const double percent = std::clamp(ReadLeadingNumber(typed), 0.0, 100.0);
  const bool first = editedId == IDC_BRANCH_FIRST;
  branch1 = first ? percent : 100 - percent;
  branch2 = 100 - branch1;
  WriteBranchCell(first ? IDC_BRANCH_SECOND : IDC_BRANCH_FIRST, first ? branch2 : branch1);
  GetControl(IDC_BRANCH_SAVE)->EnableWindow(true);
  ready = true;
}

void TIsotopBranchDlg::CmSaveBranching() {
  const Celement& n = GetTypedNucleus();
  BranchingRatioTable.Store(n.GetAInt(), n.GetZ(), branch1 / 100, -777);
  const std::filesystem::path path = BranchingRatioFilePath();
  if (!BranchingRatioTable.Write(path)) {
    MessageBox((win::WriteFailureText("The decay branching ratios could not be written to", path) +
                "\nThe file is unchanged; the value is kept for this session.")
                   .c_str(),
               "Decay branching ratio", win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  GetControl(IDC_BRANCH_SAVE)->EnableWindow(false);
}

void TIsotopBranchDlg::CmChangeDecayMode() {
  if (!ready) return;
  const int chosen = ControlById<TComboBox>(IDC_BRANCH_DECAY_MODE)->GetSelIndex();
  if (chosen < 0) return;
  ChangeIsotopeCode(*this, GetTypedNucleus(), chosen);
  CheckNucleus(0);
}

void TIsotopBranchDlg::ListElementBranches() {
  OpenStyledLinesWindow(this, "Decay Branching Ratio", ElementBranchListing(GetTypedNucleus().GetZ()));
}
