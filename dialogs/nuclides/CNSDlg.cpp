#include "dialogs/nuclides/CNSDlg.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"

namespace {

// Limits of an accepted nucleus, and of the step buttons.
constexpr int kHighestZ = 200;
constexpr int kHighestA = 700;
constexpr int kHighestStepN = 500;
constexpr int kCellCharacters = 14;

// Glyph pictures of the group's buttons.
constexpr int kChartPicture = 13397;
constexpr int kUpPicture = 13398;
constexpr int kDownPicture = 13399;
constexpr int kOkPicture = 18593;
constexpr int kOkDisabledPicture = 8593;
constexpr int kCancelPicture = 18594;

constexpr std::array<const char*, 19> kStateTexts = {
    "Doesn't exist!",         "Stable",
    "Beta+ decay",            "Beta- decay",
    "Beta+ and Beta- decay",  "Alpha decay",
    "Alpha and Beta+ decay",  "Alpha and Beta- decay",
    "Proton decay",           "Proton and Beta+ decay",
    "Proton and Alpha decay", "Spontaneous fission",
    "SF and Beta+ decay",     "SF and Beta- decay",
    "SF and Alpha decay",     "Unbound",
    "Unknown",                "Beta- and Beta-n decay",
    "Beta+ and Beta+p decay"};

// A cell read as atol does: leading digits, 0 without any.
long CellNumber(const std::string& text) { return std::atol(text.c_str()); }

// Z of an element symbol typed in the cell (case ignored, a one-letter symbol read with its
// blank); a text that names no element gives hydrogen.
int ZOfSymbol(std::string symbol) {
  if (symbol.size() == 1) symbol += ' ';
  Celement parsed;
  parsed.ParseName(symbol);
  return parsed.GetZ();
}

}  // namespace

std::string NucleusStateText(int state) {
  if (state < 0 || state >= static_cast<int>(kStateTexts.size())) return "ERROR!!";
  return kStateTexts[static_cast<std::size_t>(state)];
}

TCNSDlg::TCNSDlg(TWindow* parent, Celement* nucleus, const std::string& caption, int kind, int* result,
                 bool deferActivation, int resource)
    : TDialog(parent, caption),
      deferActivation(deferActivation),
      nucleus_(std::make_unique<Celement>(*nucleus)),
      target_(nucleus),
      result_(result ? result : &ownResult_),
      kind_(kind),
      resource_(resource) {
  *result_ = kExitNone;
  // The group frame first: the cells are laid out inside it.
  auto* frame = new TGroupBox(this, IDC_NUCLEUS_GROUP, "");
  frame->SetLayoutCell({0, 0, 0});
  group_.push_back(frame);
  const auto place = [this](TControl* control, int row, int column, int columnSpan = 1) {
    control->SetLayoutCell({IDC_NUCLEUS_GROUP, row, column, 1, columnSpan});
    group_.push_back(control);
    return control;
  };
  const auto cell = [&](int id, int column, const char* filter) {
    auto* edit = new TEdit(this, id, kCellCharacters);
    if (filter) edit->SetValidator(new TFilterValidator(filter));
    place(edit, 1, column);
    return edit;
  };
  place(new TStatic(this, 539, "A"), 0, 0);
  place(new TStatic(this, 538, "Element"), 0, 1);
  place(new TStatic(this, 540, "Z"), 0, 2);
  massCell = cell(IDC_NUCLEUS_A, 0, "0-9");
  elementCell = cell(IDC_NUCLEUS_ELEMENT, 1, nullptr);
  zCell = cell(IDC_NUCLEUS_Z, 2, "0-9");
  stateText = static_cast<TStatic*>(place(new TStatic(this, IDC_NUCLEUS_STATE, ""), 2, 0, 3));
  place(new TStatic(this, 541, "Z"), 3, 0);
  place(new TGlyphButton(this, IDC_NUCLEUS_Z_DOWN, "<", kDownPicture), 3, 1);
  place(new TGlyphButton(this, IDC_NUCLEUS_Z_UP, ">", kUpPicture), 3, 2);
  place(new TStatic(this, 542, "N"), 4, 0);
  place(new TGlyphButton(this, IDC_NUCLEUS_N_DOWN, "<", kDownPicture), 4, 1);
  place(new TGlyphButton(this, IDC_NUCLEUS_N_UP, ">", kUpPicture), 4, 2);
  const bool pickInPlace = kind % 10 == kNucleusKindWaitingPick;
  chartButton = static_cast<TButton*>(place(
      new TGlyphButton(this, pickInPlace ? IDC_NUCLEUS_CHART_PICK : IDC_NUCLEUS_CHART, "Table of\n Nuclides",
                       kChartPicture),
      0, 3));
  chartButton->SetLayoutCell({IDC_NUCLEUS_GROUP, 0, 3, 5, 1});

  SetChangeHandler(IDC_NUCLEUS_A, [this] { EvAChange(); });
  SetChangeHandler(IDC_NUCLEUS_ELEMENT, [this] { EvSymbolChange(); });
  SetChangeHandler(IDC_NUCLEUS_Z, [this] { EvZChange(); });
  SetCommandHandler(IDC_NUCLEUS_Z_UP, [this] { CmZUp(); });
  SetCommandHandler(IDC_NUCLEUS_Z_DOWN, [this] { CmZDown(); });
  SetCommandHandler(IDC_NUCLEUS_N_UP, [this] { CmNUp(); });
  SetCommandHandler(IDC_NUCLEUS_N_DOWN, [this] { CmNDown(); });
  if (kind >= kNucleusKindNoChart) return;
  if (pickInPlace) {
    SetCommandHandler(IDC_NUCLEUS_CHART_PICK, [this] { PickOnChart(); });
  } else {
    SetCommandHandler(IDC_NUCLEUS_CHART, [this] {
      *result_ = kExitPickOnChart;
      Destroy(win::IDCANCEL);
    });
  }
}

void TCNSDlg::LayoutChildren() {
  if (!GetControl(win::IDOK)) {
    (new TGlyphButton(this, win::IDOK, "Ok", kOkPicture, kOkDisabledPicture, true))->Create();
    if (!GetControl(win::IDCANCEL)) (new TGlyphButton(this, win::IDCANCEL, "Cancel", kCancelPicture))->Create();
  }
  TDialog::LayoutChildren();
}

void TCNSDlg::SetupWindow() {
  cellsActive = false;
  checksActive = false;
  TDialog::SetupWindow();
  if (kind_ >= kNucleusKindNoChart) chartButton->Show(false);
  WriteCells();
  if (deferActivation) return;
  cellsActive = true;
  checksActive = true;
  CheckNucleus(0);
}

void TCNSDlg::WriteCell(TEdit* cell, const std::string& text) {
  const bool active = cellsActive;
  cellsActive = false;
  cell->SetText(text);
  cellsActive = active;
}

void TCNSDlg::WriteCells() {
  WriteCell(massCell, std::to_string(nucleus_->GetAInt()));
  WriteCell(elementCell, nucleus_->GetName(7));
  WriteCell(zCell, std::to_string(nucleus_->GetZ()));
}

void TCNSDlg::ShowCells() {
  cellsActive = false;
  WriteCells();
  cellsActive = true;
  CheckNucleus(0);
}

void TCNSDlg::ShowGroup(bool show) {
  for (TWindow* control : group_)
    if (control != chartButton || kind_ < kNucleusKindNoChart) control->Show(show);
}

int TCNSDlg::TypedMassNumber() const {
  return static_cast<int>(std::clamp(CellNumber(massCell->GetText()), 0L, long{kHighestA + 1}));
}

int TCNSDlg::TypedZ() const {
  return static_cast<int>(std::clamp(CellNumber(zCell->GetText()), 0L, long{kHighestZ + 1}));
}

void TCNSDlg::SetWorking(int Z, int N, int Q) { nucleus_->Set(Z, N, Q); }

void TCNSDlg::EvAChange() {
  if (!cellsActive) return;
  int A = TypedMassNumber();
  if (A <= 0) {
    A = 1;
    WriteCell(massCell, "1");
  }
  SetWorking(nucleus_->GetZ(), A - nucleus_->GetZ(), nucleus_->GetQ());
  CheckNucleus(A != nucleus_->GetAInt() ? 1 : 0);
}

void TCNSDlg::EvSymbolChange() {
  if (!cellsActive) return;
  const int Z = ZOfSymbol(elementCell->GetText());
  const int A = TypedMassNumber();
  SetWorking(Z, A - Z, -1);
  WriteCell(zCell, std::to_string(Z));
  CheckNucleus(A != nucleus_->GetAInt() ? 1 : 0);
}

void TCNSDlg::EvZChange() {
  if (!cellsActive) return;
  const int Z = TypedZ();
  const int A = TypedMassNumber();
  SetWorking(Z, A - Z, -1);
  WriteCell(elementCell, nucleus_->GetName(7));
  CheckNucleus(A != nucleus_->GetAInt() ? 1 : 0);
}

void TCNSDlg::CmZUp() {
  if (!cellsActive) return;
  if (nucleus_->GetZ() < kHighestZ) SetWorking(nucleus_->GetZ() + 1, nucleus_->GetN(), -1);
  ShowCells();
}

void TCNSDlg::CmZDown() {
  if (!cellsActive) return;
  if (nucleus_->GetZ() > 1) SetWorking(nucleus_->GetZ() - 1, nucleus_->GetN(), -1);
  ShowCells();
}

void TCNSDlg::CmNUp() {
  if (!cellsActive) return;
  if (nucleus_->GetN() < kHighestStepN) SetWorking(nucleus_->GetZ(), nucleus_->GetN() + 1, -1);
  ShowCells();
}

void TCNSDlg::CmNDown() {
  if (!cellsActive) return;
  if (nucleus_->GetN() > 0) SetWorking(nucleus_->GetZ(), nucleus_->GetN() - 1, -1);
  ShowCells();
}

void TCNSDlg::CheckNucleus(int forceReject) {
  if (!checksActive) return;
  const Celement& n = *nucleus_;
  state_ = GetIsoTableCode(n);
  const int typedA = TypedMassNumber();
  const bool accepted = n.GetZ() > 0 && n.GetQ() > 0 && n.GetZ() <= kHighestZ && n.GetQ() <= n.GetZ() &&
                        n.GetAInt() <= kHighestA && n.GetAInt() >= n.GetZ() && typedA == n.GetAInt() &&
                        forceReject != 1;
  if (accepted) {
    stateText->SetText(NucleusStateText(state_));
    NucleusAccepted();
  } else {
    state_ = kNucleusInvalid;
    stateText->SetText(NucleusStateText(state_));
    NucleusRejected();
  }
}

void TCNSDlg::StoreNucleus() {
  target_->Assign(*nucleus_);
  CurrentNucleus.AssignFullyStripped(*nucleus_);
}

bool TCNSDlg::AcceptNucleus() {
  if (state_ == kNucleusInvalid) {
    MessageBox("Error!", "Check cells!", win::MB_OK | win::MB_ICONHAND);
    return false;
  }
  if (!CanClose()) return false;
  if (state_ == kNucleusUnknownToTable) {
    MessageBox("This isotope doesn't exist!", "ORSO++ attention", win::MB_OK | win::MB_ICONINFORMATION);
  }
  StoreNucleus();
  PostMainWindowCommand(kCmMechanismChanged);
  PostMainWindowCommand(kCmIsoTableChanged);
  *result_ = kExitOk;
  return true;
}

void TCNSDlg::CmOk() {
  if (AcceptNucleus()) Destroy(win::IDOK);
}

void TCNSDlg::PickOnChart() {
  Show(false);
  CurrentNucleus.AssignFullyStripped(*nucleus_);
  SendMainWindowCommand(kCmChooseOnChart);
  nucleus_->Assign(CurrentNucleus);
  ShowCells();
  Show(true);
  SetFocus();
}
