#include "dialogs/nuclides/CNSDlg.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "physics/ElementTables.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr int kHighestZ = 130;
constexpr int kHighestA = 500;

std::optional<int> WholeNumber(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  int value = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string SymbolOf(int Z) {
  std::string code = ElementCode(Z);
  code.erase(std::remove(code.begin(), code.end(), ' '), code.end());
  return code;
}

// Z of an element symbol (case ignored), none when no element has it.
std::optional<int> ZOfSymbol(std::string symbol) {
  symbol.erase(std::remove(symbol.begin(), symbol.end(), ' '), symbol.end());
  if (symbol.empty()) return std::nullopt;
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (int Z = 1; Z <= kHighestZ; ++Z)
    if (lower(SymbolOf(Z)) == lower(symbol)) return Z;
  return std::nullopt;
}

// A nucleus exists when it has neutrons enough to be one and, with a mass table, a mass.
bool IsotopeExists(int Z, int A) {
  if (A - Z < 0 || A > kHighestA) return false;
  if (!GlobalMass) return true;
  double error;
  return GlobalMass->GetFromTable(A, Z, error, 0) != -777;
}

}  // namespace

TCNSDlg::TCNSDlg(TWindow* parent, Celement& nucleus, const std::string& caption, int resource, int kind)
    : TDialog(parent, caption), nucleus_(nucleus), typed_(nucleus), resource_(resource) {
  auto* massLabel = new TStatic(this, -1, "A");
  massCell = new TEdit(this, IDC_NUCLEUS_A, 4);
  massCell->SetValidator(new TFilterValidator("0-9"));
  auto* elementLabel = new TStatic(this, -1, "Element");
  elementCell = new TEdit(this, IDC_NUCLEUS_ELEMENT, 3);
  elementCell->SetValidator(new TFilterValidator("A-Za-z"));
  auto* chargeLabel = new TStatic(this, -1, "Z");
  chargeCell = new TEdit(this, IDC_NUCLEUS_Z, 4);
  chargeCell->SetValidator(new TFilterValidator("0-9"));
  stateText = new TStatic(this, IDC_NUCLEUS_STATE, "");
  cellGroup_ = {massLabel, massCell, elementLabel, elementCell, chargeLabel, chargeCell, stateText};
  for (int id : {IDC_NUCLEUS_A, IDC_NUCLEUS_ELEMENT, IDC_NUCLEUS_Z})
    SetChangeHandler(id, [this, id] { EvCellChange(id); });
  if (kind >= kNucleusKindNoChart) return;
  if (kind % 10 == kNucleusKindWaitingPick) {
    cellGroup_.push_back(new TButton(this, IDC_NUCLEUS_CHART_PICK, "Table of\n Nuclides"));
    SetCommandHandler(IDC_NUCLEUS_CHART_PICK, [this] { PickOnChart(); });
  } else {
    cellGroup_.push_back(new TButton(this, IDC_NUCLEUS_CHART, "Table of\n Nuclides"));
    SetCommandHandler(IDC_NUCLEUS_CHART, [this] {
      exitCode_ = kExitPickOnChart;
      Destroy(win::IDCANCEL);
    });
  }
}

void TCNSDlg::SetupWindow() { ShowCells(nucleus_); }

void TCNSDlg::ShowGroup(bool show) {
  for (TWindow* control : cellGroup_) control->Show(show);
}

void TCNSDlg::ShowCells(const Celement& nucleus) {
  updatingCells_ = true;
  massCell->SetText(std::to_string(nucleus.GetAInt()));
  elementCell->SetText(SymbolOf(nucleus.GetZ()));
  chargeCell->SetText(std::to_string(nucleus.GetZ()));
  updatingCells_ = false;
  stateText->SetText(nucleus.GetName(0));
}

void TCNSDlg::PickOnChart() {
  Show(false);
  CurrentNucleus.AssignFullyStripped(typed_);
  SendMainWindowCommand(kCmChooseOnChart);
  typed_.Assign(CurrentNucleus);
  ShowCells(typed_);
  Show(true);
  SetFocus();
}

void TCNSDlg::EvCellChange(int id) {
  if (updatingCells_) return;
  updatingCells_ = true;
  // The element and Z cells follow each other.
  if (id == IDC_NUCLEUS_ELEMENT) {
    if (const auto Z = ZOfSymbol(elementCell->GetText())) chargeCell->SetText(std::to_string(*Z));
  } else if (id == IDC_NUCLEUS_Z) {
    const auto Z = WholeNumber(chargeCell->GetText());
    if (Z && *Z >= 1 && *Z <= kHighestZ) elementCell->SetText(SymbolOf(*Z));
  }
  updatingCells_ = false;
  Celement typed;
  if (CheckNucleus(typed, false)) {
    typed_ = typed;
    stateText->SetText(typed.GetName(0));
    NucleusAccepted();
  } else {
    stateText->SetText("");
    NucleusRejected();
  }
}

bool TCNSDlg::CheckNucleus(Celement& typed, bool report) {
  const auto fail = [&](const std::string& text, const std::string& caption) {
    if (report) MessageBox(text, caption, win::MB_OK | win::MB_ICONERROR);
    return false;
  };
  const auto Z = WholeNumber(chargeCell->GetText());
  if (!Z || *Z < 1 || *Z > kHighestZ)
    return fail("Z must be a whole number in the range 1 <= Z <= " + std::to_string(kHighestZ),
                "Check cells!");
  const auto A = WholeNumber(massCell->GetText());
  if (!A || *A < 1 || *A > kHighestA)
    return fail("A must be a whole number in the range Z <= A <= " + std::to_string(kHighestA),
                "Check cells!");
  const auto symbolZ = ZOfSymbol(elementCell->GetText());
  if (!symbolZ || *symbolZ != *Z) return fail("Unknown element", "Error!");
  if (!IsotopeExists(*Z, *A)) return fail("This isotope doesn't exist!", "Error!");
  typed = Celement(*Z, *A - *Z);
  return true;
}

void TCNSDlg::StoreNucleus(const Celement& typed) { nucleus_.Assign(typed); }

bool TCNSDlg::AcceptNucleus() {
  Celement typed;
  if (!CanClose() || !CheckNucleus(typed, true)) return false;
  StoreNucleus(typed);
  return true;
}

void TCNSDlg::CmOk() {
  if (AcceptNucleus()) Destroy(win::IDOK);
}
