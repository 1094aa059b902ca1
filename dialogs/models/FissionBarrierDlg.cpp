/*
 * Edits the fission-barrier settings in the global MechanismOptions and shows what they give for
 * the nucleus in the dialog. SetupWindow saves the live-edited settings, fills the controls and
 * then sets ready_; until that flag is set the edit and plot handlers return without effect. Each
 * later edit writes its value and calls UpdateDisplay, which recomputes the displayed barriers and
 * energies and keeps the two limiting spins for the spin plot. Model and fall-back are read from
 * the controls only in CmOk, while CmCancel writes the saved values back.
 */
#include "dialogs/models/FissionBarrierDlg.h"

#include <cstdio>
#include <cstdlib>

#include "dialogs/models/FissionBarrierPlotWindows.h"
#include "dialogs/models/SettingsOpener.h"
#include "models/FissionBarrierModelList.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "plot/dialogs/PlotCS2DBDlg.h"
#include "plot/window/PlotWindow.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

int TFissionBarrierDlg::LastBarrierSpin = 10;

namespace {

constexpr const char* kHelpPage = "7_5/orso++_7_5.pdf#page=13";
// Given both to the number edits as their length and to ReadLeadingNumber when their text is read,
// so the two stay in step.
constexpr std::size_t kNumberCharacters = 15;
// Frames of the layout without ids of their own.
constexpr int kCorrectionsGroup = 7190;
constexpr int kOddEvenGroup = 7191;
constexpr int kFallbackGroup = 7192;

// printf, then trimmed of trailing zeros.
std::string Number(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  TrimNumberText(text);
  return text;
}

}  // namespace

TFissionBarrierDlg::TFissionBarrierDlg(TWindow* parent, Celement& nucleus)
    : TCNSDlg(parent, &nucleus, "Fission Barrier", kNucleusKindNoChart, nullptr, false, kFissionBarrierDialogResource),
      chooseChain([this](BarrierChainChoice& chains) { return ChooseBarrierChains(this, chains); }) {
  // Beside the nucleus: the angular momentum at which the barrier vanishes and the barrier
  // column of the tables.
  GetControl(IDC_NUCLEUS_GROUP)->SetLayoutCell({0, 0, 0, 2, 1});
  // Cells read as parent group, row, column, then row span and column span. The nucleus group
  // above takes rows 0 and 1 of column 0, so this box and the one for the table column stack
  // beside it in column 1.
  infoGroup = Place(new TGroupBox(this, IDC_BARRIER_INFO_GROUP, "Sierk barrier information"), 0, 0, 1);
  PlaceLabel(this, "Barrier vanishes at =", {IDC_BARRIER_INFO_GROUP, 0, 0});
  vanishingText = Place(new TStatic(this, IDC_BARRIER_VANISHING, ""), IDC_BARRIER_INFO_GROUP, 0, 1);
  PlaceLabel(this, "hbar", {IDC_BARRIER_INFO_GROUP, 0, 2});
  Place(new TGroupBox(this, IDC_BARRIER_COLUMN_GROUP, "Barrier of the tables"), 0, 1, 1);
  // The index of the radio button is the value stored in fissionBarrierColumn: 0 for "in", 1 for
  // "out", 2 for "max (in,out)".
  columnRadios[0] = Place(new TRadioButton(this, IDC_BARRIER_COLUMN0, "in"), IDC_BARRIER_COLUMN_GROUP, 0, 0);
  columnRadios[1] = Place(new TRadioButton(this, IDC_BARRIER_COLUMN0 + 1, "out"), IDC_BARRIER_COLUMN_GROUP, 0, 1);
  columnRadios[2] =
      Place(new TRadioButton(this, IDC_BARRIER_COLUMN0 + 2, "max (in,out)"), IDC_BARRIER_COLUMN_GROUP, 0, 2);

  // The models, one a row, with their barriers at L = 0 and at Lx and the ground-state energy
  // at Lx (the last two for the two rotating-liquid-drop models only).
  Place(new TGroupBox(this, IDC_BARRIER_MODEL_GROUP, "Use in the code"), TLayoutCell{0, 2, 0, 1, 2});
  PlaceLabel(this, "at Lx =", {IDC_BARRIER_MODEL_GROUP, 0, 2});
  spinEdit = PlaceNumberEdit(this, IDC_BARRIER_SPIN, "0-9", 5, {IDC_BARRIER_MODEL_GROUP, 0, 3});
  PlaceLabel(this, "Fission Barrier\nat L=0", {IDC_BARRIER_MODEL_GROUP, 1, 1});
  PlaceLabel(this, "Fission Barrier", {IDC_BARRIER_MODEL_GROUP, 1, 2});
  PlaceLabel(this, "G.S. Energy\nat Lx (MeV)", {IDC_BARRIER_MODEL_GROUP, 1, 3});
  // Rows 0 and 1 hold Lx and the headings, so model 0 starts at row 2 and model 6 ends at row 8.
  // Button ids run on from 7101 and the control arrays have seven places: an eighth model would
  // take id 7108, which is the group box's, and write past the arrays.
  for (int model = 0; model < kFissionBarrierModelCount; ++model) {
    const auto k = static_cast<std::size_t>(model);
    const int row = 2 + model;
    modelRadios[k] = Place(new TRadioButton(this, IDC_BARRIER_MODEL0 + model, kFissionBarrierModels[k].entry),
                           IDC_BARRIER_MODEL_GROUP, row, 0);
    atZeroSpin[k] = Place(new TStatic(this, IDC_BARRIER_AT_ZERO0 + model, ""), IDC_BARRIER_MODEL_GROUP, row, 1);
  }
  for (int model = 0; model < 2; ++model)
    atSpin[static_cast<std::size_t>(model)] =
        Place(new TStatic(this, IDC_BARRIER_AT_SPIN0 + model, ""), IDC_BARRIER_MODEL_GROUP, 2 + model, 2);
  sierkEnergy = Place(new TStatic(this, IDC_BARRIER_SIERK_ENERGY, ""), IDC_BARRIER_MODEL_GROUP, 2, 3);
  cohenEnergy = Place(new TStatic(this, IDC_BARRIER_COHEN_ENERGY, ""), IDC_BARRIER_MODEL_GROUP, 3, 3);

  // The factor and the corrections of the liquid-drop model.
  Place(new TGroupBox(this, kCorrectionsGroup, ""), 0, 3, 0);
  PlaceLabel(this, "Barfac =", {kCorrectionsGroup, 0, 0});
  factorEdit = PlaceNumberEdit(this, IDC_BARRIER_FACTOR, "0-9. ", kNumberCharacters, {kCorrectionsGroup, 0, 1});
  PlaceLabel(this, "factor to multiply\nthe fission barrier\n(default value 1)", {kCorrectionsGroup, 0, 2});
  shellBox = Place(new TCheckBox(this, IDC_BARRIER_SHELL, "Use ORSO shell corrections for LDM"), kCorrectionsGroup,
                   1, 0, 3);
  oddEvenBox = Place(new TCheckBox(this, IDC_BARRIER_ODD_EVEN, "Use odd-even corrections for LDM"),
                     kCorrectionsGroup, 2, 0, 3);
  Place(new TGroupBox(this, kOddEvenGroup, "Odd-Even Delta parameters"), 0, 3, 1);
  PlaceLabel(this, "for Protons", {kOddEvenGroup, 0, 0});
  deltaZEdit = PlaceNumberEdit(this, IDC_BARRIER_DELTA_Z, "0-9. -", kNumberCharacters, {kOddEvenGroup, 0, 1});
  PlaceLabel(this, "for Neutrons", {kOddEvenGroup, 1, 0});
  deltaNEdit = PlaceNumberEdit(this, IDC_BARRIER_DELTA_N, "0-9. -", kNumberCharacters, {kOddEvenGroup, 1, 1});
  PlaceLabel(this, "defaults: 9.0 MeV and 2.5 MeV", {kOddEvenGroup, 2, 0, 1, 2});

  // The model where a file has no barrier, the plots and the default.
  Place(new TGroupBox(this, kFallbackGroup, ""), 0, 4, 0);
  PlaceLabel(this, "if FILE data are absent then use LDM model #", {kFallbackGroup, 0, 0});
  fallbackCombo = Place(new TComboBox(this, IDC_BARRIER_FALLBACK), kFallbackGroup, 1, 0);
  makeDefaultBox = Place(new TCheckBox(this, IDC_MAKE_DEFAULT, "Make default"), 0, 4, 1);
  // Glyph buttons of the classic layout; plain buttons here.
  chartPlotButton = Place(new TButton(this, IDC_BARRIER_CHART_PLOT, "Fission Barrier Plot : f (A,Z,N)"), 0, 5, 0);
  spinPlotButton = Place(new TButton(this, IDC_BARRIER_SPIN_PLOT, "1.Fission Barrier Plot: f(L)\n 2.Yrast Line"),
                         0, 5, 1);
  new TButton(this, win::IDOK, "Ok", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_HELP, "Help");

  SetCommandHandler(IDC_HELP, [this] { CmHelp(); });
  SetCommandHandler(IDC_BARRIER_CHART_PLOT, [this] { PlotAlongChart(); });
  SetCommandHandler(IDC_BARRIER_SPIN_PLOT, [this] { PlotSpinDependence(); });
  SetChangeHandler(IDC_BARRIER_FACTOR, [this] { EvFactorChange(); });
  SetChangeHandler(IDC_BARRIER_SPIN, [this] { EvSpinChange(); });
  SetChangeHandler(IDC_BARRIER_DELTA_Z, [this] { EvDeltaChange(); });
  SetChangeHandler(IDC_BARRIER_DELTA_N, [this] { EvDeltaChange(); });
  for (int id : {IDC_BARRIER_SHELL, IDC_BARRIER_ODD_EVEN})
    SetCommandHandler(id, [this] { EvCorrectionClick(); });
  for (int k = 0; k < 3; ++k)
    SetCommandHandler(IDC_BARRIER_COLUMN0 + k, [this] { EvColumnClick(); });
}

void TFissionBarrierDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  const MechanismOptionsRecord& o = MechanismOptions;
  // Taken before any control is filled, so that CmCancel has the values from before the first
  // edit. The initialisers follow the field order of SavedSettings: factor, odd-even, shell,
  // column, then delta N before delta Z.
  saved_ = {o.fissionBarrierFactor, o.fissionBarrierOddEven, o.fissionBarrierShell,
            o.fissionBarrierColumn, o.fissionBarrierDeltaN,  o.fissionBarrierDeltaZ};
  spin_ = LastBarrierSpin;
  shellBox->SetChecked(o.fissionBarrierShell == 1);
  oddEvenBox->SetChecked(o.fissionBarrierOddEven == 1);
  spinEdit->SetText(std::to_string(spin_));
  factorEdit->SetText(Number("%.3f", o.fissionBarrierFactor));
  deltaNEdit->SetText(Number("%.2f", o.fissionBarrierDeltaN));
  deltaZEdit->SetText(Number("%.2f", o.fissionBarrierDeltaZ));
  for (int model = 0; model < kFissionBarrierModelCount; ++model) {
    TRadioButton* radio = modelRadios[static_cast<std::size_t>(model)];
    radio->SetText(kFissionBarrierModels[static_cast<std::size_t>(model)].entry);
    radio->EnableWindow(true);
    radio->SetChecked(model == o.fissionBarrierMode);
  }
  for (int k = 0; k < 3; ++k)
    columnRadios[static_cast<std::size_t>(k)]->SetCheck(k == o.fissionBarrierColumn ? BF_CHECKED
                                                                                    : BF_UNCHECKED);
  fallbackCombo->ClearList();
  // Only models 0 to 2 are offered, in model order, so the list index is itself the model number
  // stored in fissionBarrierModeForUser.
  for (int model = 0; model < 3; ++model)
    fallbackCombo->AddString(kFissionBarrierModels[static_cast<std::size_t>(model)].entry);
  fallbackCombo->SetSelIndex(o.fissionBarrierModeForUser);
  // Set last, because filling an edit can raise its change handler. Writing the neutron delta
  // while the proton edit is still empty would otherwise let EvDeltaChange overwrite both options
  // from half-filled controls.
  ready_ = true;
  UpdateDisplay();
}

void TFissionBarrierDlg::UpdateDisplay() {
  if (!ready_) return;
  // The base version is called by name: the override in this class calls UpdateDisplay, so a plain
  // NucleusAccepted() would recurse without end.
  TCNSDlg::NucleusAccepted();
  const Celement& nucleus = GetTypedNucleus();
  const int A = nucleus.GetAInt();
  const int Z = nucleus.GetZ();
  const double factor = MechanismOptions.fissionBarrierFactor;
  const SierkBarrierResult sierk = SierkBarrier(A, Z, spin_);
  // Both limits are kept in members because PlotSpinDependence hands them on later.
  sierkLimitingL_ = sierk.limitingL;
  cohenVanishingL_ = CohenVanishingL(A, Z);

  for (int model = 0; model < kFissionBarrierModelCount; ++model) {
    const double B = FissionBarrierOf(nucleus, 0, factor, model, true);
    // A dash stands for a barrier that isn't positive at L = 0.
    atZeroSpin[static_cast<std::size_t>(model)]->SetText(B > 0 ? Number("%.2f", B) : "-");
  }
  for (int model = 0; model < 2; ++model) {
    const double B = FissionBarrierOf(nucleus, spin_, factor, model, true);
    // Only Sierk's cell can go blank, on a negative result; Cohen's is written whatever its value.
    const bool blank = model == 0 && sierk.barrier < 0;
    atSpin[static_cast<std::size_t>(model)]->SetText(blank ? "" : Number("%.2f", B));
  }
  sierkEnergy->SetText(sierk.barrier > 0 ? Number("%.2f", sierk.rotationalEnergy) : "");
  // Where the barrier shown (Sierk's while his fit has a limit, else Cohen's) reaches 0, with
  // the factor and the corrections: the L the spin plot's header gives.
  const int vanishingL = FissionBarrierVanishingL(A, Z, factor, sierkLimitingL_ > 0 ? 0 : 1);
  vanishingText->SetText(Number("%.0f", static_cast<double>(vanishingL)));
  cohenEnergy->SetText(Number("%.2f", CohenYrast(A, Z, spin_)));

  // The spin plot is offered when at least one of the two models has a positive limiting spin.
  spinPlotButton->EnableWindow(sierkLimitingL_ > 0 || cohenVanishingL_ > 0);
  const bool oddEven = MechanismOptions.fissionBarrierOddEven == 1;
  // The delta parameters can be edited only while the odd-even correction is on; switching it off
  // keeps their values.
  deltaZEdit->EnableWindow(oddEven);
  deltaNEdit->EnableWindow(oddEven);
  // Without a positive Sierk barrier at this Lx, the entry of model 0 changes to the invalid text
  // and the group title names Cohen. The button itself stays selectable.
  modelRadios[0]->SetText(sierk.barrier > 0 ? kFissionBarrierModels[0].entry : kBarfitInvalidEntry);
  infoGroup->SetText(sierk.barrier > 0 ? "Sierk barrier information" : "Cohen barrier information");
}

void TFissionBarrierDlg::EvFactorChange() {
  if (!ready_) return;
  MechanismOptions.fissionBarrierFactor = ReadLeadingNumber(factorEdit->GetText(), kNumberCharacters);
  UpdateDisplay();
}

void TFissionBarrierDlg::EvSpinChange() {
  if (!ready_) return;
  // atoi gives 0 for an empty edit, so clearing it shows the values at L = 0. The static copy
  // makes the next dialog open with this Lx, after Cancel too.
  spin_ = LastBarrierSpin = std::atoi(spinEdit->GetText().c_str());
  UpdateDisplay();
}

void TFissionBarrierDlg::EvDeltaChange() {
  if (!ready_) return;
  // Both edits are read whichever one changed; the untouched one contributes its displayed text,
  // which holds two decimals.
  MechanismOptions.fissionBarrierDeltaN = ReadLeadingNumber(deltaNEdit->GetText(), kNumberCharacters);
  MechanismOptions.fissionBarrierDeltaZ = ReadLeadingNumber(deltaZEdit->GetText(), kNumberCharacters);
  UpdateDisplay();
}

void TFissionBarrierDlg::EvCorrectionClick() {
  if (!ready_) return;
  MechanismOptions.fissionBarrierShell = shellBox->IsChecked() ? 1 : 0;
  MechanismOptions.fissionBarrierOddEven = oddEvenBox->IsChecked() ? 1 : 0;
  UpdateDisplay();
}

void TFissionBarrierDlg::EvColumnClick() {
  if (!ready_) return;
  for (int k = 0; k < 3; ++k)
    if (columnRadios[static_cast<std::size_t>(k)]->IsChecked())
      MechanismOptions.fissionBarrierColumn = k;
  UpdateDisplay();
}

void TFissionBarrierDlg::CmOk() {
  // The nucleus first: a rejected one keeps the dialog open with the model settings as they
  // were, so that Cancel leaves them untouched.
  if (!AcceptNucleus()) return;
  // The model is taken over only here, so selecting another button changes none of the displayed
  // figures.
  for (int model = 0; model < kFissionBarrierModelCount; ++model)
    if (modelRadios[static_cast<std::size_t>(model)]->IsChecked())
      MechanismOptions.fissionBarrierMode = model;
  // A negative index means no entry is selected, and the earlier fall-back model is kept.
  if (fallbackCombo->GetSelIndex() >= 0)
    MechanismOptions.fissionBarrierModeForUser = fallbackCombo->GetSelIndex();
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFissionBarrier);
  Destroy(win::IDOK);
  // Sent after the options are stored, so the opener can act on the new values.
  NotifierToOpener(GetParentO()).Notify({kCmSetupChanged});
}

void TFissionBarrierDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  // fissionBarrierMode and fissionBarrierModeForUser need no restoring here, because in this
  // dialog only CmOk writes them.
  MechanismOptions.fissionBarrierFactor = saved_.factor;
  MechanismOptions.fissionBarrierOddEven = saved_.oddEven;
  MechanismOptions.fissionBarrierShell = saved_.shell;
  MechanismOptions.fissionBarrierColumn = saved_.column;
  MechanismOptions.fissionBarrierDeltaN = saved_.deltaN;
  MechanismOptions.fissionBarrierDeltaZ = saved_.deltaZ;
}

void TFissionBarrierDlg::CmHelp() { OpenHelpPage(kHelpPage); }

void TFissionBarrierDlg::PlotAlongChart() {
  if (!ready_) return;
  BarrierChainChoice choice;
  if (!chooseChain(choice)) return;
  // The window comes before the calculation, so its gauge can show the percentages that the
  // builder reports through the callback. Declining the chain choice returns earlier, before a
  // window exists.
  TGraph& graph = NewBarrierChainWindow();
  chainPlot_ = std::make_unique<BarrierChainPlot>(BuildBarrierChainPlot(
      choice, MechanismOptions.fissionBarrierFactor, {}, [&graph](int percent) { graph.SetProgress(percent); }));
  FillBarrierChainWindow(graph, *chainPlot_, choice);
}

void TFissionBarrierDlg::PlotSpinDependence() {
  if (!ready_) return;
  // Takes the two limits from the last UpdateDisplay, so they belong to the nucleus that was shown
  // then.
  spinPlot_ = std::make_unique<SpinDependencePlot>(BuildSpinDependencePlot(
      GetTypedNucleus(), MechanismOptions.fissionBarrierFactor, sierkLimitingL_, cohenVanishingL_));
  OpenSpinDependenceWindow(*spinPlot_);
}
