/*
 * Edits one Monte Carlo gate: its condition, the quantity it limits, the block or pair of blocks
 * where it applies, and its two limits. The handlers store each choice in copy_ or choice_ and
 * call UpdateView, which derives the kind from choice_ and decides which controls are shown and
 * enabled. Block selections and limits are read from the controls only in CmOk, which then writes
 * the caller's gate.
 */
#include "dialogs/montecarlo/GateDlg.h"

#include <algorithm>

#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

constexpr std::size_t kLimitCharacters = 60;
// The index of a name is the gate mode itself, from 0 to 2.
constexpr const char* kModeNames[] = {"absent", "\" AND \"", "\" NOT \""};
// Entry i labels radio i and kUnits[i] gives its unit, so the two tables must keep the same order.
constexpr const char* kKindNames[kMcKindRadios] = {
    "X", "X '  (T)", "Y", "Y '  (P)", "dP/P", "Radial  [ f(X,Y) ]", "Angle [ f(X ',Y') ]", "Energy", "TKE",
    "Momentum", "Brho", "Erho", "Energy Loss", "Range", "Envelope", "Energy Deposition", "Time of flight",
    "Length", "Velocity", "Ion parameter"};
constexpr const char* kUnits[kMcKindRadios] = {"mm",    "mrad", "mm",    "mrad",  "%", "mm", "mrad",
                                               "MeV/u", "MeV",  "MeV/c", "T*m",   "MJ/C", "MeV", "mm",
                                               "m",     "MeV/mm /particle", "ns", "m", "", ""};

// A null or unknown block gives 0, the first entry. The result is the same for an empty list, so
// callers test for that and select -1 themselves.
int IndexOf(const std::vector<BLOCK*>& list, const BLOCK* b) {
  const auto it = std::find(list.begin(), list.end(), b);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The reverse of IndexOf. An index outside the list, including the -1 of an empty selection, gives
// a null block.
BLOCK* At(const std::vector<BLOCK*>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

// "%.4g" of a limit.
std::string LimitText(double v) { return FormattedNumber("%.4g", v); }

}  // namespace

TGateDlg::TGateDlg(TWindow* parent, o_gate& gate, int)
    : TDialog(parent, "Gate for Monte Carlo calculation transmission"), gate_(gate) {
  // Validation works on the caller's gate itself and comes before the copy, so the controls start
  // from the validated values.
  ValidateMCGate(gate_, true);
  CopyMCGate(copy_, gate_);

  Place(new TGroupBox(this, IDC_GATE_MODE_GROUP, "Status (Condition)"), TLayoutCell{0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    modeRadios[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_GATE_MODE0 + i, kModeNames[i]), IDC_GATE_MODE_GROUP, i, 0);
    SetCommandHandler(IDC_GATE_MODE0 + i, [this, i] { CmModeRadio(i); });
  }
  Place(new TGroupBox(this, IDC_GATE_LIMITS_GROUP, "Gate"), TLayoutCell{0, 0, 1});
  PlaceLabel(this, "v1 = ", {IDC_GATE_LIMITS_GROUP, 0, 0});
  v1 = PlaceNumberEdit(this, IDC_GATE_V1, "0-9.eE+ -", kLimitCharacters, {IDC_GATE_LIMITS_GROUP, 0, 1});
  PlaceLabel(this, "v2 =", {IDC_GATE_LIMITS_GROUP, 1, 0});
  v2 = PlaceNumberEdit(this, IDC_GATE_V2, "0-9.eE+ -", kLimitCharacters, {IDC_GATE_LIMITS_GROUP, 1, 1});

  Place(new TGroupBox(this, IDC_GATE_KIND_GROUP, "Coordinate"), TLayoutCell{0, 1, 0, 1, 2});
  for (int i = 0; i < kMcKindRadios; ++i) {
    // Ten radios go in each column, with units in the column beside them: i = 13 lands in row 3,
    // column 2, and its unit in column 3.
    kindRadios[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_GATE_KIND0 + i, kKindNames[i]), IDC_GATE_KIND_GROUP, i % 10, 2 * (i / 10));
    PlaceLabel(this, kUnits[i], {IDC_GATE_KIND_GROUP, i % 10, 2 * (i / 10) + 1});
    SetCommandHandler(IDC_GATE_KIND0 + i, [this, i] { CmKindRadio(i); });
  }
  velocityList = Place(new TComboBox(this, IDC_GATE_VELOCITY), IDC_GATE_KIND_GROUP, 10, 0, 2);
  ionList = Place(new TComboBox(this, IDC_GATE_ION), IDC_GATE_KIND_GROUP, 10, 2, 2);
  blockLabel = Place(new TStatic(this, IDC_GATE_BLOCK_LABEL, "After BLOCK"), 0, 2, 0);
  blockList = Place(new TComboBox(this, IDC_GATE_BLOCK), 0, 2, 1);
  startText = Place(new TStatic(this, 8230, "Start"), 0, 3, 0);
  startList = Place(new TComboBox(this, IDC_GATE_START), 0, 3, 1);
  stopText = Place(new TStatic(this, 8130, "Stop"), 0, 4, 0);
  stopList = Place(new TComboBox(this, IDC_GATE_STOP), 0, 4, 1);
  rfBox = Place(new TCheckBox(this, IDC_GATE_RF, "Cyclotron RF-signal"), 0, 5, 1);
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  SetCommandHandler(IDC_GATE_RF, [this] { CmRf(); });
  SetCommandHandler(IDC_GATE_VELOCITY, [this] {
    choice_.velocity = std::max(0, velocityList->GetSelIndex());
    UpdateView();
  });
  SetCommandHandler(IDC_GATE_ION, [this] {
    choice_.ion = std::max(0, ionList->GetSelIndex());
    UpdateView();
  });
}

void TGateDlg::SetupWindow() {
  TDialog::SetupWindow();
  const BLOCK* stripper = LineStripper();
  for (BLOCK* b = stripper ? NextActiveNonFitBlock(stripper) : nullptr; b; b = NextActiveNonFitBlock(b)) {
    blocks_.push_back(b);
    // Start and stop lists offer only matter blocks, so they need a list of their own. An index
    // into one list does not fit the other.
    if (b->IsMatter()) matterBlocks_.push_back(b);
    if (b->IsFaradayCup()) break;
  }
  for (BLOCK* b : blocks_) blockList->AddString(b->GetName());
  for (TComboBox* list : {startList, stopList})
    for (BLOCK* b : matterBlocks_) list->AddString(b->GetName());
  TransPlot_component& p = copy_.parameter;
  blockList->SetSelIndex(blocks_.empty() ? -1 : IndexOf(blocks_, p.block));
  startList->SetSelIndex(matterBlocks_.empty() ? -1 : IndexOf(matterBlocks_, p.startBlock));
  stopList->SetSelIndex(matterBlocks_.empty() ? -1 : IndexOf(matterBlocks_, p.stopBlock));
  // Set before the kind radios, because checking the time-of-flight radio can run CmRf, which
  // copies this box into rfFlag.
  rfBox->SetChecked(p.rfFlag);
  // Splits the kind into a radio plus positions in the velocity and ion lists. McKindOfChoice puts
  // them together again.
  choice_ = McChoiceOfKind(p.kind);
  kindRadios[static_cast<std::size_t>(choice_.radio)]->Check();
  modeRadios[static_cast<std::size_t>(std::clamp(copy_.mode, 0, 2))]->Check();
  for (const char* name : kMcVelocityNames) velocityList->AddString(name);
  for (const char* name : kMcIonParameterNames) ionList->AddString(name);
  velocityList->SetSelIndex(choice_.velocity);
  ionList->SetSelIndex(choice_.ion);
  v1->SetText(LimitText(copy_.min));
  v2->SetText(LimitText(copy_.max));
  // UpdateView does nothing before this point, so handlers set off while the controls are being
  // filled do not touch a half-built view.
  ready_ = true;
  UpdateView();
}

void TGateDlg::UpdateView() {
  if (!ready_) return;
  TransPlot_component& p = copy_.parameter;
  // The kind is recomputed on each call, so handlers need only change choice_.
  p.kind = McKindOfChoice(choice_);
  const bool on = copy_.mode != kGateOff;
  // The length and depth radios stay disabled even when the gate is on.
  for (int i = 0; i < kMcKindRadios; ++i)
    kindRadios[static_cast<std::size_t>(i)]->EnableWindow(on && i != kKindLength && i != kKindDepth);
  for (TWindow* w : std::initializer_list<TWindow*>{blockList, startList, rfBox, v1, v2}) w->EnableWindow(on);
  velocityList->EnableWindow(on && choice_.radio == kMcVelocityRadio);
  ionList->EnableWindow(on && choice_.radio == kMcIonRadio);
  // Kinds measured between two blocks show the start and stop rows, the others the single block
  // list, so one of the two groups is always hidden.
  const bool between = IsBetweenBlocksKind(p.kind);
  blockLabel->SetText(IsIntoBlockKind(p.kind) ? "Into block" : "After BLOCK");
  blockLabel->Show(!between);
  blockList->Show(!between);
  for (TWindow* w : std::initializer_list<TWindow*>{startText, startList, stopText, stopList}) w->Show(between);
  rfBox->Show(p.kind == kKindTimeOfFlight);
  // With the RF signal as the stop of a time of flight there is no stop block to choose, so that
  // list is greyed.
  stopList->EnableWindow(on && !(p.kind == kKindTimeOfFlight && p.rfFlag));
}

void TGateDlg::CmKindRadio(int index) {
  // The radio losing its check can notify as well, and must not overwrite the new choice.
  if (!kindRadios[static_cast<std::size_t>(index)]->IsChecked()) return;
  choice_.radio = index;
  UpdateView();
  // Returning to time of flight applies the RF box again, since the stop list depends on it.
  if (index == kKindTimeOfFlight) CmRf();
}

void TGateDlg::CmModeRadio(int mode) {
  copy_.mode = mode;
  UpdateView();
}

// Turning the RF signal on moves the stop list to its first entry, and UpdateView then locks it
// there.
void TGateDlg::CmRf() {
  copy_.parameter.rfFlag = rfBox->IsChecked() ? 1 : 0;
  if (copy_.parameter.rfFlag) stopList->SetSelIndex(0);
  UpdateView();
}

void TGateDlg::CmOk() {
  TransPlot_component& p = copy_.parameter;
  p.kind = McKindOfChoice(choice_);
  p.block = At(blocks_, blockList->GetSelIndex());
  p.startBlock = At(matterBlocks_, startList->GetSelIndex());
  p.stopBlock = At(matterBlocks_, stopList->GetSelIndex());
  // A gate between blocks needs two different ones. Without any matter blocks both pointers are
  // null and therefore equal, so the gate is refused as well. A gate that is off skips the test.
  if (copy_.mode != kGateOff && IsBetweenBlocksKind(p.kind) && p.startBlock == p.stopBlock) {
    MessageBox("START and STOP\nare identical blocks!", "Check settings!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const double a = ReadLeadingNumber(v1->GetText(), kLimitCharacters);
  const double b = ReadLeadingNumber(v2->GetText(), kLimitCharacters);
  // The limits may be typed in either order: v1 = 5 and v2 = -3 are stored as min = -3 and max =
  // 5.
  copy_.min = std::min(a, b);
  copy_.max = std::max(a, b);
  // The caller's gate is written only after the block check has passed, so a refusal leaves it
  // unchanged.
  CopyMCGate(gate_, copy_);
  Destroy(win::IDOK);
}
