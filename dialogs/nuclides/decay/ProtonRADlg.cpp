/*
 * Lays out the proton-emission calculator and keeps its controls, the decay settings and the
 * results in step. The constructor registers the settings to be put back, builds the controls and
 * gives them handlers that write into MechanismOptions.decayModels inside ChangeSetting.
 * ShowSettings goes the other way, from the record to the controls. ShowResults evaluates the
 * typed nucleus and calls ShowWidths for an emission mode that is open. The widths come back
 * through the shared DecayWidthByL, so they are read directly after the call that fills them.
 */
#include "dialogs/nuclides/decay/ProtonRADlg.h"

#include "dialogs/nuclides/decay/DecayPictures.h"
#include "dialogs/nuclides/decay/ShellSchemeDlg.h"
#include "models/DecayCalculators.h"
#include "models/DecayWidths.h"
#include "models/ProtonEmission.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "physics/reactions/NuclideProperties.h"
#include "physics/reactions/ShellLevels.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kDecayValues = 10;  // the values array of GetDecayModeText
constexpr int kSettingsGroup = 7290;
constexpr int kShellGroup = 7291;
constexpr int kWidthsGroup = 7292;
constexpr int kResultGroup = 7293;
constexpr int kCellCharacters = 15;
// Entry 0 of the L lists is the calculation and entry L + 1 stands for a fixed L, so the highest L
// is one below the last choice: a stored 3 means L = 2.
constexpr int kHighestListedL = MechanismOptionsRecord::kLastProtonEmissionChoice - 1;
// Half-lives above this limit, in seconds, are reported as bound instead of as a number.
constexpr double kNoProtonEmission_s = 1e19;
constexpr const char* kSeparationLabels[] = {"S_1p", "S_2p", "S_1p + CB", "S_2p + CB"};
constexpr const char* kUseItems[] = {"both 1p and 2p cases", "only 1p case", "only 2p case"};

}  // namespace

TProtonRADlg::TProtonRADlg(TWindow* parent, int resource)
    : TDecayCalculatorDlg(parent, "Proton Radioactivity", resource) {
  auto& s = MechanismOptions.decayModels;
  // All five settings are registered before the handlers below are set, so the values to be put
  // back are those from before the first edit.
  RestoreOnQuit(s.protonRadius);
  RestoreOnQuit(s.protonL1);
  RestoreOnQuit(s.protonL2);
  RestoreOnQuit(s.protonUse);
  RestoreOnQuit(s.protonCode);

  const int p = kPropertiesGroup;
  // The order is that of the first four values in ShowResults. i % 2 picks the row and i / 2 the
  // pair of columns: i = 3, S_2p + CB, gets its label at row 3, column 2 and its value in column
  // 3.
  for (int i = 0; i < 4; ++i) {
    PlaceLabel(this, kSeparationLabels[i], {p, 2 + i % 2, 2 * (i / 2)});
    Place(new TStatic(this, IDC_PROTON_FIRST_SEPARATION + i, ""), p, 2 + i % 2, 2 * (i / 2) + 1);
  }
  PlaceLabel(this, "MeV", {p, 2, 4});

  Place(new TGroupBox(this, kSettingsGroup, "Settings"), 0, 1, 0);
  const int g = kSettingsGroup;
  PlaceLabel(this, "R = ", {g, 0, 0});
  PlaceNumberEdit(this, IDC_PROTON_RADIUS, " 0-9.", kCellCharacters, {g, 0, 1});
  PlaceLabel(this, "fm", {g, 0, 2});
  Place(new TGroupBox(this, IDC_PROTON_CODE_GROUP, "Code"), g, 1, 0, 3);
  Place(new TRadioButton(this, IDC_PROTON_CODE_TUNNEL, "0 - tunnel_f"), IDC_PROTON_CODE_GROUP, 0, 0);
  Place(new TRadioButton(this, IDC_PROTON_CODE_PROTON, "1 -  proton_f"), IDC_PROTON_CODE_GROUP, 0, 1);
  PlaceLabel(this, "1p - emission", {g, 2, 0});
  Place(new TComboBox(this, IDC_PROTON_L1), g, 2, 1, 2);
  PlaceLabel(this, "2p - emission", {g, 3, 0});
  Place(new TComboBox(this, IDC_PROTON_L2), g, 3, 1, 2);
  PlaceLabel(this, "Use", {g, 4, 0});
  Place(new TComboBox(this, IDC_PROTON_USE), g, 4, 1, 2);

  Place(new TGroupBox(this, kShellGroup, "Last proton in the shell model"), 0, 1, 1);
  PlaceLabel(this, "Configuration =", {kShellGroup, 0, 0});
  Place(new TStatic(this, IDC_PROTON_CONFIGURATION, ""), kShellGroup, 0, 1);
  PlaceLabel(this, "L =", {kShellGroup, 1, 0});
  Place(new TStatic(this, IDC_PROTON_ORBITAL_L, ""), kShellGroup, 1, 1);
  Place(new TButton(this, IDC_PROTON_SHELLS, "Shells in a harmonic oscillator"), kShellGroup, 2, 0, 2);
  Place(new TButton(this, IDC_DECAY_ABOUT, "About"), kShellGroup, 3, 0);

  Place(new TGroupBox(this, kWidthsGroup, "Single-particle widths (MeV) and half-lives (sec)"), 0, 2, 0, 2);
  const int w = kWidthsGroup;
  PlaceLabel(this, "L", {w, 0, 0});
  PlaceLabel(this, "1p width", {w, 0, 1});
  PlaceLabel(this, "1p T1/2", {w, 0, 2});
  PlaceLabel(this, "2p width", {w, 0, 3});
  PlaceLabel(this, "2p T1/2", {w, 0, 4});
  // Row 0 holds the headings, so L goes to row L + 1. A cell's id is its column's first id plus L,
  // 7302 for the 1p width of L = 2, and ShowWidths and ShowResults address the cells by that sum.
  for (int L = 0; L < kProtonWidthRows; ++L) {
    PlaceLabel(this, std::to_string(L), {w, L + 1, 0});
    Place(new TStatic(this, IDC_PROTON_1P_WIDTH + L, ""), w, L + 1, 1);
    Place(new TStatic(this, IDC_PROTON_1P_HALFLIFE + L, ""), w, L + 1, 2);
    Place(new TStatic(this, IDC_PROTON_2P_WIDTH + L, ""), w, L + 1, 3);
    Place(new TStatic(this, IDC_PROTON_2P_HALFLIFE + L, ""), w, L + 1, 4);
  }
  RegisterDecayPictures();
  AddStatePicture(IDC_PROTON_1P_BOUND, kPictureDecayBound, "1p bound", {w, 5, 1});
  AddStatePicture(IDC_PROTON_1P_UNBOUND, kPictureDecayUnbound, "1p unbound", {w, 6, 1});
  AddStatePicture(IDC_PROTON_2P_BOUND, kPictureDecayBound, "2p bound", {w, 5, 3});
  AddStatePicture(IDC_PROTON_2P_UNBOUND, kPictureDecayUnbound, "2p unbound", {w, 6, 3});

  Place(new TGroupBox(this, kResultGroup, "Final result for p-emission"), 0, 3, 1);
  PlaceLabel(this, "T1/2 =", {kResultGroup, 0, 0});
  Place(new TStatic(this, IDC_PROTON_RESULT, ""), kResultGroup, 0, 1);
  Place(new TStatic(this, IDC_PROTON_RESULT_UNIT, "sec"), kResultGroup, 0, 2);
  AddButtons(3);

  SetChangeHandler(IDC_PROTON_RADIUS, [this] {
    ChangeSetting([this] {
      MechanismOptions.decayModels.protonRadius = ReadLeadingNumber(GetTextOf(IDC_PROTON_RADIUS), 15);
    });
  });
  // Both radio buttons share this handler, which asks only the first: checked gives 0, otherwise
  // the code is 1.
  const auto code = [this] {
    ChangeSetting([this] {
      MechanismOptions.decayModels.protonCode =
          ControlById<TRadioButton>(IDC_PROTON_CODE_TUNNEL)->IsChecked() ? 0 : 1;
    });
  };
  SetCommandHandler(IDC_PROTON_CODE_TUNNEL, code);
  SetCommandHandler(IDC_PROTON_CODE_PROTON, code);
  // The list index is stored as it is, without conversion to L, and a change in either list stores
  // both selections.
  const auto orbitalMomenta = [this] {
    ChangeSetting([this] {
      MechanismOptions.decayModels.protonL1 = ControlById<TComboBox>(IDC_PROTON_L1)->GetSelIndex();
      MechanismOptions.decayModels.protonL2 = ControlById<TComboBox>(IDC_PROTON_L2)->GetSelIndex();
    });
  };
  SetCommandHandler(IDC_PROTON_L1, orbitalMomenta);
  SetCommandHandler(IDC_PROTON_L2, orbitalMomenta);
  SetCommandHandler(IDC_PROTON_USE, [this] {
    ChangeSetting([this] { MechanismOptions.decayModels.protonUse = ControlById<TComboBox>(IDC_PROTON_USE)->GetSelIndex(); });
  });
  // The scheme opens modeless, so the calculator stays usable beside it, whereas the About dialog
  // holds it until closed.
  SetCommandHandler(IDC_PROTON_SHELLS, [this] { ShowShellScheme(this); });
  SetCommandHandler(IDC_DECAY_ABOUT, [this] { ShowAboutCodes(this); });
}

void TProtonRADlg::ShowSettings() {
  const auto& s = MechanismOptions.decayModels;
  std::string radius = FormatText("%.4f", s.protonRadius);
  TrimNumberText(radius);
  SetText(IDC_PROTON_RADIUS, radius);
  // The lists are emptied before they are filled, so showing the settings again does not double
  // the entries; the selection is set afterwards, once the entries exist.
  for (int id : {IDC_PROTON_L1, IDC_PROTON_L2}) {
    auto* list = ControlById<TComboBox>(id);
    list->ClearList();
    list->AddString("Calculation (spherical case)");
    for (int L = 0; L <= kHighestListedL; ++L) list->AddString(FormatText("L = %d", L));
  }
  ControlById<TComboBox>(IDC_PROTON_L1)->SetSelIndex(s.protonL1);
  ControlById<TComboBox>(IDC_PROTON_L2)->SetSelIndex(s.protonL2);
  auto* use = ControlById<TComboBox>(IDC_PROTON_USE);
  use->ClearList();
  for (const char* item : kUseItems) use->AddString(item);
  use->SetSelIndex(s.protonUse);
  ControlById<TRadioButton>(IDC_PROTON_CODE_TUNNEL)->SetChecked(s.protonCode == 0);
  ControlById<TRadioButton>(IDC_PROTON_CODE_PROTON)->SetChecked(s.protonCode == 1);
}

// Fills the L rows of one mode. particleZ serves as both mass and charge number of the emitted
// particle, which consists of protons only, and is taken off the nucleus to get the daughter: A =
// 45, Z = 26 with particleZ = 2 leaves A = 43, Z = 24. Q is the decay energy in MeV.
void TProtonRADlg::ShowWidths(int particleZ, int firstWidthId, int firstHalfLifeId, double Q) {
  const Celement& nucleus = GetTypedNucleus();
  ProtonEmissionWidths(nucleus.GetAReal() - particleZ, nucleus.GetZAsReal() - particleZ, particleZ, particleZ,
                       kProtonWidthRows - 1, MechanismOptions.decayModels.protonRadius, Q);
  for (int L = 0; L < kProtonWidthRows; ++L) {
    const double width = DecayWidthByL[static_cast<std::size_t>(L)];
    const double T = HalfLifeOfWidth(width);
    // A width or half-life that is not positive shows as a blank, which also wipes the number of
    // the previous nucleus.
    SetText(firstWidthId + L, width > 0 ? FormatText("%.1e", width) : " ");
    SetText(firstHalfLifeId + L, T > 0 ? FormatText("%.1e", T) : " ");
  }
}

void TProtonRADlg::ShowResults() {
  const Celement& nucleus = GetTypedNucleus();
  std::string modeText;
  const double T = ProtonEmissionHalfLife(nucleus, &modeText);
  SetText(IDC_DECAY_MODE_TEXT, modeText);
  double values[kDecayValues];
  // Only the first four values are used: S_1p, S_2p and the same two with the Coulomb barrier, so
  // entry i + 2 is the barrier partner of entry i.
  GetDecayModeText(nucleus, nullptr, values);
  for (int i = 0; i < 4; ++i) SetText(IDC_PROTON_FIRST_SEPARATION + i, DecayValueText("%.3f", values[i]));

  const int Z = nucleus.GetZ();
  // The proton number doubles as the number of the last proton in filling order; without a level
  // for it, both fields are blank.
  const Sublevel* level = GlobalShell().GetLevelOfNucleon(Z);
  SetText(IDC_PROTON_CONFIGURATION, level ? level->GetText() : " ");
  SetText(IDC_PROTON_ORBITAL_L, level ? FormatText("%d", level->GetLevel().GetL()) : " ");

  // A mode that needs more protons than the nucleus has is closed.
  const int s1 = Z >= 2 ? SeparationStateOf(values[0], values[2]) : kEmissionBound;
  // The limits on Z leave at least one proton in the daughter: Z = 2 allows 1p emission to Z = 1,
  // and 2p emission starts at Z = 3.
  const int s2 = Z >= 3 ? SeparationStateOf(values[1], values[3]) : kEmissionBound;
  // Widths are calculated only for emission through the barrier. In the other states the rows are
  // hidden, because their texts are not rewritten and could still show an earlier nucleus.
  const bool open1 = s1 == kEmissionThroughBarrier && Z >= 2;
  const bool open2 = s2 == kEmissionThroughBarrier && Z >= 3;
  for (int L = 0; L < kProtonWidthRows; ++L) {
    ShowControl(IDC_PROTON_1P_WIDTH + L, open1);
    ShowControl(IDC_PROTON_1P_HALFLIFE + L, open1);
    ShowControl(IDC_PROTON_2P_WIDTH + L, open2);
    ShowControl(IDC_PROTON_2P_HALFLIFE + L, open2);
  }
  // The decay energy is the negated separation energy: S_1p = -1.2 MeV gives Q = 1.2 MeV.
  if (open1) ShowWidths(1, IDC_PROTON_1P_WIDTH, IDC_PROTON_1P_HALFLIFE, -values[0]);
  if (open2) ShowWidths(2, IDC_PROTON_2P_WIDTH, IDC_PROTON_2P_HALFLIFE, -values[1]);
  ShowStatePictures(s1, IDC_PROTON_1P_BOUND, IDC_PROTON_1P_UNBOUND);
  ShowStatePictures(s2, IDC_PROTON_2P_BOUND, IDC_PROTON_2P_UNBOUND);

  // A negative half-life stands for an unbound nucleus and one above the limit for a bound one: -1
  // gives "xp-unbound", 0.0032 gives "3.2e-03" and 5e19 gives "xp-bound". The unit is shown only
  // beside a number.
  const bool emits = T >= 0 && T <= kNoProtonEmission_s;
  SetText(IDC_PROTON_RESULT, T < 0 ? "xp-unbound" : emits ? FormatText("%.1e", T) : "xp-bound");
  ShowControl(IDC_PROTON_RESULT_UNIT, emits);
}

TProtonRadAboutDlg::TProtonRadAboutDlg(TWindow* parent) : TDialog(parent, "About Codes") {
  PlaceLabel(this,
             "0 - tunnel_f: single-particle widths of charged-particle decay. The barrier penetration\n"
             "probability comes from the Coulomb wave functions of COULFG (Computer Physics\n"
             "Communications 27 (1982) 147), multiplied by the single-particle estimate 3/2 hbar^2 / (mu R^2).",
             {0, 0, 0});
  PlaceLabel(this,
             "1 - proton_f: the same widths with Coulomb wave functions by series expansion, Taylor\n"
             "steps and quadrature, and the single-particle estimate hbar^2 / (mu R^2).",
             {0, 1, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk);
}

// The dialog is a temporary that lives until Execute returns, so nothing has to delete it.
void ShowAboutCodes(TWindow* parent) { TProtonRadAboutDlg(parent).Execute(); }
