#include "dialogs/models/FissionBarrierDlg.h"

#include <cstdio>
#include <cstdlib>

#include "dialogs/models/FissionBarrierPlotWindows.h"
#include "dialogs/models/SettingsOpener.h"
#include "models/FissionBarrierModelList.h"
#include "physics/NumberText.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/SierkBarrier.h"
#include "platform/owl/HelpPages.h"
#include "plot/dialogs/PlotCS2DBDlg.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

int TFissionBarrierDlg::LastBarrierSpin = 10;

namespace {

constexpr const char* kHelpPage = "7_5/orso++_7_5.pdf#page=13";
constexpr std::size_t kNumberCharacters = 15;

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
  new TGroupBox(this, IDC_BARRIER_MODEL_GROUP, "Use in the code");
  for (int model = 0; model < kFissionBarrierModelCount; ++model)
    modelRadios[static_cast<std::size_t>(model)] =
        new TRadioButton(this, IDC_BARRIER_MODEL0 + model,
                         kFissionBarrierModels[static_cast<std::size_t>(model)].entry);
  new TStatic(this, -1, "Fission Barrier\nat L=0");
  for (int model = 0; model < kFissionBarrierModelCount; ++model)
    atZeroSpin[static_cast<std::size_t>(model)] =
        new TStatic(this, IDC_BARRIER_AT_ZERO0 + model, "");
  new TStatic(this, -1, "at Lx =");
  spinEdit = new TEdit(this, IDC_BARRIER_SPIN, 5);
  spinEdit->SetValidator(new TFilterValidator("0-9"));
  new TStatic(this, -1, "Fission Barrier");
  atSpin[0] = new TStatic(this, IDC_BARRIER_AT_SPIN0, "");
  atSpin[1] = new TStatic(this, IDC_BARRIER_AT_SPIN0 + 1, "");
  new TStatic(this, -1, "G.S. Energy\nat Lx (MeV)");
  sierkEnergy = new TStatic(this, IDC_BARRIER_SIERK_ENERGY, "");
  cohenEnergy = new TStatic(this, IDC_BARRIER_COHEN_ENERGY, "");
  new TStatic(this, -1, "Barrier vanishes at =");
  vanishingText = new TStatic(this, IDC_BARRIER_VANISHING, "");
  new TStatic(this, -1, "hbar");
  infoGroup = new TGroupBox(this, IDC_BARRIER_INFO_GROUP, "Sierk barrier information");
  new TStatic(this, -1, "Barfac =");
  factorEdit = new TEdit(this, IDC_BARRIER_FACTOR, kNumberCharacters);
  factorEdit->SetValidator(new TFilterValidator("0-9. "));
  new TStatic(this, -1, "factor to multiply\nthe fission barrier\n(default value 1)");
  shellBox = new TCheckBox(this, IDC_BARRIER_SHELL, "Use ORSO shell corrections for LDM");
  oddEvenBox = new TCheckBox(this, IDC_BARRIER_ODD_EVEN, "Use odd-even corrections for LDM");
  new TGroupBox(this, -1, "Odd-Even Delta parameters");
  new TStatic(this, -1, "for Protons");
  deltaZEdit = new TEdit(this, IDC_BARRIER_DELTA_Z, kNumberCharacters);
  deltaZEdit->SetValidator(new TFilterValidator("0-9. -"));
  new TStatic(this, -1, "for Neutrons");
  deltaNEdit = new TEdit(this, IDC_BARRIER_DELTA_N, kNumberCharacters);
  deltaNEdit->SetValidator(new TFilterValidator("0-9. -"));
  new TStatic(this, -1, "defaults: 9.0 MeV and 2.5 MeV");
  new TGroupBox(this, IDC_BARRIER_COLUMN_GROUP, "Barrier of the tables");
  columnRadios[0] = new TRadioButton(this, IDC_BARRIER_COLUMN0, "in");
  columnRadios[1] = new TRadioButton(this, IDC_BARRIER_COLUMN0 + 1, "out");
  columnRadios[2] = new TRadioButton(this, IDC_BARRIER_COLUMN0 + 2, "max (in,out)");
  new TStatic(this, -1, "if FILE data are absent then use LDM model #");
  fallbackCombo = new TComboBox(this, IDC_BARRIER_FALLBACK);
  // Glyph buttons of the classic layout; plain buttons here.
  chartPlotButton = new TButton(this, IDC_BARRIER_CHART_PLOT, "Fission Barrier Plot : f (A,Z,N)");
  spinPlotButton =
      new TButton(this, IDC_BARRIER_SPIN_PLOT, "1.Fission Barrier Plot: f(L)\n 2.Yrast Line");
  makeDefaultBox = new TCheckBox(this, IDC_MAKE_DEFAULT, "Make default");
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
  for (int model = 0; model < 3; ++model)
    fallbackCombo->AddString(kFissionBarrierModels[static_cast<std::size_t>(model)].entry);
  fallbackCombo->SetSelIndex(o.fissionBarrierModeForUser);
  ready_ = true;
  UpdateDisplay();
}

void TFissionBarrierDlg::UpdateDisplay() {
  if (!ready_) return;
  TCNSDlg::NucleusAccepted();
  const Celement& nucleus = GetTypedNucleus();
  const int A = nucleus.GetAInt();
  const int Z = nucleus.GetZ();
  const double factor = MechanismOptions.fissionBarrierFactor;
  const SierkBarrierResult sierk = SierkBarrier(A, Z, spin_);
  sierkLimitingL_ = sierk.limitingL;
  cohenVanishingL_ = CohenVanishingL(A, Z);

  for (int model = 0; model < kFissionBarrierModelCount; ++model) {
    const double B = FissionBarrierOf(nucleus, 0, factor, model, true);
    atZeroSpin[static_cast<std::size_t>(model)]->SetText(B > 0 ? Number("%.2f", B) : "-");
  }
  for (int model = 0; model < 2; ++model) {
    const double B = FissionBarrierOf(nucleus, spin_, factor, model, true);
    const bool blank = model == 0 && sierk.barrier < 0;
    atSpin[static_cast<std::size_t>(model)]->SetText(blank ? "" : Number("%.2f", B));
  }
  sierkEnergy->SetText(sierk.barrier > 0 ? Number("%.2f", sierk.rotationalEnergy) : "");
  vanishingText->SetText(sierkLimitingL_ > 0
                             ? Number("%.0f", sierkLimitingL_)
                             : Number("%.0f", static_cast<double>(cohenVanishingL_)));
  cohenEnergy->SetText(Number("%.2f", CohenYrast(A, Z, spin_)));

  spinPlotButton->EnableWindow(sierkLimitingL_ > 0 || cohenVanishingL_ > 0);
  const bool oddEven = MechanismOptions.fissionBarrierOddEven == 1;
  deltaZEdit->EnableWindow(oddEven);
  deltaNEdit->EnableWindow(oddEven);
  modelRadios[0]->SetText(sierk.barrier > 0 ? kFissionBarrierModels[0].entry : kBarfitInvalidEntry);
  infoGroup->SetText(sierk.barrier > 0 ? "Sierk barrier information" : "Cohen barrier information");
}

void TFissionBarrierDlg::EvFactorChange() {
  if (!ready_) return;
  MechanismOptions.fissionBarrierFactor =
      std::atof(factorEdit->GetText().substr(0, kNumberCharacters).c_str());
  UpdateDisplay();
}

void TFissionBarrierDlg::EvSpinChange() {
  if (!ready_) return;
  spin_ = LastBarrierSpin = std::atoi(spinEdit->GetText().c_str());
  UpdateDisplay();
}

void TFissionBarrierDlg::EvDeltaChange() {
  if (!ready_) return;
  MechanismOptions.fissionBarrierDeltaN =
      std::atof(deltaNEdit->GetText().substr(0, kNumberCharacters).c_str());
  MechanismOptions.fissionBarrierDeltaZ =
      std::atof(deltaZEdit->GetText().substr(0, kNumberCharacters).c_str());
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
  for (int model = 0; model < kFissionBarrierModelCount; ++model)
    if (modelRadios[static_cast<std::size_t>(model)]->IsChecked())
      MechanismOptions.fissionBarrierMode = model;
  if (fallbackCombo->GetSelIndex() >= 0)
    MechanismOptions.fissionBarrierModeForUser = fallbackCombo->GetSelIndex();
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFissionBarrier);
  Destroy(win::IDOK);
  NotifierToOpener(GetParentO()).Notify({kCmSetupChanged});
}

void TFissionBarrierDlg::CmCancel() {
  Destroy(win::IDCANCEL);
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
  chainPlot_ = std::make_unique<BarrierChainPlot>(
      BuildBarrierChainPlot(choice, MechanismOptions.fissionBarrierFactor));
  OpenBarrierChainWindow(*chainPlot_, choice);
}

void TFissionBarrierDlg::PlotSpinDependence() {
  if (!ready_) return;
  spinPlot_ = std::make_unique<SpinDependencePlot>(BuildSpinDependencePlot(
      GetTypedNucleus(), MechanismOptions.fissionBarrierFactor, sierkLimitingL_, cohenVanishingL_));
  OpenSpinDependenceWindow(*spinPlot_);
}
