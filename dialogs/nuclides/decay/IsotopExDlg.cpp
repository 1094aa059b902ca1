#include "dialogs/nuclides/decay/IsotopExDlg.h"
#include "numerics/NoValue.h"

#include <algorithm>

#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/nuclides/DatabaseAboutDlg.h"
#include "dialogs/nuclides/decay/DecayPictures.h"
#include "dialogs/nuclides/decay/HalfLifeModelDlg.h"
#include "dialogs/nuclides/decay/NuclideWebPages.h"
#include "dialogs/nuclides/decay/ProtonRADlg.h"
#include "models/NuclideHalfLife.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kAnalysisGroup = 9180;
constexpr int kHalfLifeGroup = 9182;
constexpr int kMassGroup = 9183;
constexpr int kLinksGroup = 9184;
constexpr int kCellCharacters = 15;
constexpr double kStable_s = 9e19;
constexpr const char* kHelpPage = "9_2/9_2_159.pdf#page=4";
constexpr const char* kHalfLifeLabels[] = {"Experimental", "Beta decay", "Alpha decay", "Proton emission",
                                           "Spont. fission"};
// The mass rows in DecayMassRow order: label and static.
constexpr struct {
  const char* label;
  int id;
} kMassRows[kDecayMassRows - 1] = {{"Q Beta-", IDC_EX_QBETA_MINUS}, {"Q Beta+", IDC_EX_QBETA_PLUS},
                                   {"S(1p)", IDC_EX_S1P},         {"S(2p)", IDC_EX_S2P},
                                   {"Q(alpha)", IDC_EX_QALPHA},   {"S(1n)", IDC_EX_S1N},
                                   {"S(2n)", IDC_EX_S2N}};
constexpr int kIndicatorPictures[] = {0, kPictureDecayBound, kPictureDecayOpen, kPictureDecayUnbound};

std::string Tidied(const char* format, double value) {
  std::string text = FormatText(format, value);
  TrimNumberText(text);
  return text;
}

DecayThresholds Thresholds() {
  const auto& o = MechanismOptions;
  return {o.halfLifeThresholdUnbound, o.halfLifeThresholdStable, o.decayBranchRatio};
}

}  // namespace

TIsotopExDlg::TIsotopExDlg(TWindow* parent, int resource) : TIsotopDlg(parent, resource) {
  SetCaption("Dialog \"Isotopes\" extended version : Decay analysis");
  RegisterDecayPictures();
  RegisterModelDialogPictures();
  Place(new TGroupBox(this, kAnalysisGroup, "Decay mode analysis"), 0, 4, 0, 2);
  const int a = kAnalysisGroup;
  Place(new TGroupBox(this, kHalfLifeGroup, "Half-lives, sec"), a, 0, 0);
  for (int i = 0; i < kDecayChannelCount; ++i) {
    PlaceLabel(this, kHalfLifeLabels[i], {kHalfLifeGroup, i, 0});
    Place(new TStatic(this, IDC_EX_FIRST_HALFLIFE + i, ""), kHalfLifeGroup, i, 1);
  }
  Place(new TGroupBox(this, kMassGroup, "Mass model, MeV"), a, 0, 1);
  for (int row = 0; row < kDecayMassRows; ++row) {
    const bool fission = row == kRowFission;
    PlaceLabel(this, fission ? "Spont. fission" : kMassRows[row].label, {kMassGroup, row, 0});
    if (!fission) Place(new TStatic(this, kMassRows[row].id, ""), kMassGroup, row, 1);
    Place(new TStatic(this, kIndicatorIds[row], ""), kMassGroup, row, 2);
  }
  PlaceLabel(this, "T_1/2 stable threshold", {a, 1, 0});
  PlaceNumberEdit(this, IDC_EX_STABLE_THRESHOLD, "0-9.Ee+ ", kCellCharacters, {a, 1, 1});
  PlaceLabel(this, "Smallest branch, %", {a, 2, 0});
  PlaceNumberEdit(this, IDC_EX_BRANCH_RATIO, "0-9.Ee+ ", kCellCharacters, {a, 2, 1});
  PlaceLabel(this, "Predicted decay mode :", {a, 3, 0});
  Place(new TStatic(this, IDC_EX_RESULT, ""), a, 3, 1);
  Place(new TStatic(this, IDC_EX_CONFLICT, ""), a, 3, 2)->SetPicture(kPictureModelWarning);
  Place(new TGlyphButton(this, IDC_EX_PREVIOUS, "prev", 13399), a, 4, 0);
  Place(new TGlyphButton(this, IDC_EX_NEXT, "next", 13398), a, 4, 1);
  Place(new TButton(this, IDC_EX_ALPHA, "Alpha decay"), a, 5, 0);
  Place(new TButton(this, IDC_EX_PROTON, "Proton radioactivity"), a, 5, 1);
  Place(new TButton(this, IDC_EX_FISSION, "Spont.fission"), a, 5, 2);
  Place(new TGroupBox(this, kLinksGroup, "Nuclear data on the web"), a, 6, 0, 3);
  Place(new TButton(this, IDC_EX_WEB_INFO, "J A E A - 10"), kLinksGroup, 0, 0);
  Place(new TButton(this, IDC_EX_WEB_CENTRE, "N N D C"), kLinksGroup, 0, 1);
  Place(new TButton(this, IDC_EX_WEB_ELEMENT, "N N D C - Z"), kLinksGroup, 0, 2);
  Place(new TButton(this, IDC_EX_WEB_TABLE, "TOrI (Se)"), kLinksGroup, 0, 3);
  Place(new TButton(this, IDC_EX_ABOUT, "About half-lives"), a, 7, 0);
  new TGlyphButton(this, IDC_EX_HELP, "Help", kPictureModelHelp);

  SetChangeHandler(IDC_EX_STABLE_THRESHOLD, [this] { EvStableThreshold(); });
  SetChangeHandler(IDC_EX_BRANCH_RATIO, [this] { EvBranchRatio(); });
  SetCommandHandler(IDC_EX_PREVIOUS, [this] { FindConflict(false); });
  SetCommandHandler(IDC_EX_NEXT, [this] { FindConflict(true); });
  SetCommandHandler(IDC_EX_ALPHA, [this] { RunCalculator<TAlphaDecayDlg>(); });
  SetCommandHandler(IDC_EX_PROTON, [this] { RunCalculator<TProtonRADlg>(); });
  SetCommandHandler(IDC_EX_FISSION, [this] { RunCalculator<TSpontaneousDlg>(); });
  const std::pair<int, NuclideWebPage> pages[] = {{IDC_EX_WEB_INFO, kWebNuclideInfo},
                                                  {IDC_EX_WEB_CENTRE, kWebNuclideCentre},
                                                  {IDC_EX_WEB_ELEMENT, kWebElementChart},
                                                  {IDC_EX_WEB_TABLE, kWebNuclideTable}};
  for (const auto& [id, page] : pages)
    SetCommandHandler(id, [this, page = page] { OpenNuclideWebPage(this, page, GetTypedNucleus()); });
  SetCommandHandler(IDC_EX_ABOUT, [this] { TDatabaseAboutDlg(this).Execute(); });
  SetCommandHandler(IDC_EX_HELP, [] { OpenHelpPage(kHelpPage); });
}

void TIsotopExDlg::SetupWindow() {
  TIsotopDlg::SetupWindow();
  for (int id : {IDC_ISO_DECAY_ANALYSIS, IDC_ISO_BRANCHING, IDC_ISO_ATOMIC_MASS, IDC_ISO_ATOMIC_MASS_LABEL,
                 IDC_ISO_ATOMIC_MASS_UNIT, IDC_ISO_DISCOVERY_GROUP, IDC_ISO_UNKNOWN_GROUP, IDC_ISO_COLOURS_GROUP})
    GetControl(id)->Show(false);
  exReady = false;
  ControlById<TEdit>(IDC_EX_STABLE_THRESHOLD)->SetText(Tidied("%.2e", MechanismOptions.halfLifeThresholdStable));
  ControlById<TEdit>(IDC_EX_BRANCH_RATIO)->SetText(Tidied("%.2f", MechanismOptions.decayBranchRatio));
  exReady = true;
  CheckNucleus(0);
}

void TIsotopExDlg::EvStableThreshold() {
  if (!exReady) return;
  const double typed = ReadLeadingNumber(ControlById<TEdit>(IDC_EX_STABLE_THRESHOLD)->GetText());
  MechanismOptions.halfLifeThresholdStable = std::clamp(typed, 1e6, 1e20);
  CheckNucleus(3);
}

void TIsotopExDlg::EvBranchRatio() {
  if (!exReady) return;
  const double typed = ReadLeadingNumber(ControlById<TEdit>(IDC_EX_BRANCH_RATIO)->GetText());
  MechanismOptions.decayBranchRatio = std::clamp(typed, 1e-5, 50.0);
  CheckNucleus(3);
}

void TIsotopExDlg::CheckNucleus(int forceReject) {
  TIsotopDlg::CheckNucleus(forceReject == 1 ? 1 : 0);
  if (!exReady) return;
  GetControl(IDC_ISO_SEE_HISTORY)->Show(false);
  const int state = GetNucleusState();
  analysis_ = AnalyseDecay(GetTypedNucleus(), state >= 0 ? state : 0, Thresholds());
  ShowAnalysis();
}

void TIsotopExDlg::ShowAnalysis() {
  const DecayAnalysisResult& r = analysis_;
  const auto& T = r.halfLives;
  const auto set = [this](int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); };
  // The half-life of a slot, in the static of the slot's place in the group.
  const auto setHalfLife = [&set](int slot, const std::string& text) { set(IDC_EX_FIRST_HALFLIFE + slot, text); };
  const double experimental = T[kHalfLifeExperimental];
  setHalfLife(kHalfLifeExperimental, experimental > kStable_s ? "stable"
                                     : experimental < 0       ? (r.bound ? " " : "unbound")
                                                              : FormatText("%.2e", experimental));
  const bool betaOpenable = r.values[kRowBetaMinus] > 0 || r.values[kRowBetaPlus] > 0;
  setHalfLife(kHalfLifeBeta, !r.bound           ? " "
                             : !r.betaDefaulted ? FormatText("%.2e", T[kHalfLifeBeta])
                             : betaOpenable     ? StandInHalfLifeText(T[kHalfLifeBeta])
                                                : " ");
  setHalfLife(kHalfLifeAlpha, !r.bound || r.alphaMissing ? " "
                              : r.alphaDefaulted         ? StandInHalfLifeText(T[kHalfLifeAlpha])
                                                         : FormatText("%.2e", T[kHalfLifeAlpha]));
  const double proton = T[kHalfLifeProton];
  const int Z = GetTypedNucleus().GetZ();
  setHalfLife(kHalfLifeProton, proton < 0 && Z > 2            ? "xp-unbound"
                               : proton > kStable_s || Z <= 2 ? " "
                                                              : FormatText("%.1e", proton));
  const double fission = T[kHalfLifeFission];
  setHalfLife(kHalfLifeFission, fission > kStable_s ? " " : FormatText("%.1e", fission));
  for (int row = 0; row < kDecayMassRows; ++row) {
    if (row != kRowFission) set(kMassRows[row].id, r.values[row] == kNoValue ? " " : FormatText("%.4f", r.values[row]));
    auto* indicator = ControlById<TStatic>(kIndicatorIds[row]);
    const int state = r.indicators[row];
    indicator->Show(state != kIndicatorNone);
    if (state != kIndicatorNone) indicator->SetPicture(kIndicatorPictures[state]);
  }
  set(IDC_EX_RESULT, NucleusStateText(r.predictedCode));
  GetControl(IDC_EX_CONFLICT)->Show(r.conflict);
}

void TIsotopExDlg::FindConflict(bool forwards) {
  const Celement& n = GetTypedNucleus();
  int Z = n.GetZ(), N = n.GetN();
  bool found = false;
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  {
    win::Progress progress("Search of the next decay conflict (Esc stops)");
    found = FindDecayConflict(Z, N, forwards, Thresholds(), [&progress](int percent) {
      progress.SetPercent(percent);
      return !CheckEscapeKey();
    });
  }
  if (!found) return;
  WorkingNucleus().Set(Z, N, Z);
  ShowCells();
  MakeCurrent();
  SendMainWindowCommand(kCmIsoTableChanged);
}

template <class Dialog>
void TIsotopExDlg::RunCalculator() {
  MakeCurrent();
  Dialog(this).Execute();
  CheckNucleus(0);
}
