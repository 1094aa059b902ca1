/*
 * Runs the fusion plot dialog, which chooses between an excitation function over an energy range
 * and a plot at the reaction's fixed energy, and extends it with fusion-fission quantities. The
 * choices live in three places: the request of this call, FusionPlotMemory and a few globals that
 * carry them to later openings, and the file-name table. Clicks pass through a chain of rules,
 * from plot kind to residual to file, each enabling only the controls that still have a meaning.
 * ConfirmChoice gathers the remaining controls and then calls the base.
 */
#include "plot/dialogs/FusionPlotDlg.h"

#include <cstdio>
#include <filesystem>

#include "documents/startup/FileNameTable.h"
#include "models/CompoundNucleusDeexcitation.h"
#include "models/fusion/FusionTable.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/FissionBarrier.h"
#include "platform/owl/FileDialogs.h"
#include "platform/win/Progress.h"
#include "plot/chains/FusionPlotChoice.h"
#include "plot/dialogs/PlotDialogServices.h"

namespace {

constexpr std::size_t kEnergyCharacters = 12;
// There is no minus sign in the set, so neither negative energies nor negative exponents can be
// typed.
constexpr const char* kEnergyCharacterSet = "0-9.eE+";


// The controls of one side of the dialog: the energy dependence, or the fixed energy (the
// family's chain questions).
constexpr int kEnergyDependenceIds[] = {IDC_FUSION_RESIDUAL_YES, IDC_FUSION_RESIDUAL_NO,  IDC_FUSION_RESIDUE,
                                        IDC_FUSION_POINTS,       IDC_FUSION_ENERGY_MIN,   IDC_FUSION_ENERGY_MAX,
                                        IDC_FUSION_ONE_BARN,     IDC_FUSION_SHOW_FISSION, IDC_FUSION_CREATE_FILE,
                                        IDC_FUSION_FILE,         IDC_FUSION_VARIABLE_NAME, IDC_FUSION_CALCULATOR};

}  // namespace

FusionFissionQuantities ComputeFusionFissionQuantities(TWindow* owner, distribution2& fusionFission) {
  win::Progress progress("Fusion-Fission");
  progress.SetPercent(20);
  // Fills the distribution from which the cross section and the mean are read below, so it has to
  // run first.
  CompoundNucleusDeexcitation(owner ? owner->GetHandle() : nullptr, 0, -1, &fusionFission);
  FusionFissionQuantities q;
  q.fusionCrossSection = FusionTableAverage(0);
  progress.SetPercent(70);
  // The cross section here is the average of the distribution's values, not its integral as in the
  // Coulomb fission computation.
  q.fusionFissionCrossSection = fusionFission.AverageValue();
  q.meanExcitation = fusionFission.GetMean();
  q.fissionBarrier = FissionBarrier(GlobalProjectile.GetAInt(), GlobalProjectile.GetZ(), 0, -1.0, -1, false);
  progress.SetPercent(100);
  return q;
}

void FusionFissionTexts::Declare(TDialog& dialog, int row, int column) {
  (new TGroupBox(&dialog, IDC_FUSFISSION_GROUP, "Compound nucleus"))->SetLayoutCell({0, row, column});
  // Labels, ids and the texts written by Show are matched by position alone. Fusion CS comes last
  // here although it is the first quantity computed.
  const char* labels[] = {"Fusion-fission CS (mb)", "<Ex.Energy> (MeV)", "Fission barrier (MeV)", "Fusion CS (mb)"};
  const int ids[] = {IDC_FUSFISSION_CROSS_SECTION, IDC_FUSFISSION_EXCITATION, IDC_FUSFISSION_BARRIER,
                     IDC_FUSFISSION_FUSION_CS};
  for (int k = 0; k < 4; ++k) {
    (new TStatic(&dialog, -1, labels[k]))->SetLayoutCell({IDC_FUSFISSION_GROUP, k, 0});
    texts[static_cast<std::size_t>(k)] = new TStatic(&dialog, ids[k], "");
    texts[static_cast<std::size_t>(k)]->SetLayoutCell({IDC_FUSFISSION_GROUP, k, 1});
  }
}

// Needs Declare to have been called, as the statics are used without a test. Cross section and
// energy formats differ: a fusion-fission value of 12.34 mb appears as 12.3.
void FusionFissionTexts::Show(const FusionFissionQuantities& q) {
  texts[0]->SetText(FormattedNumber("%.1f", q.fusionFissionCrossSection));
  texts[1]->SetText(FormattedNumber("%.2f", q.meanExcitation));
  texts[2]->SetText(FormattedNumber("%.2f", q.fissionBarrier));
  texts[3]->SetText(FormattedNumber("%.2f", q.fusionCrossSection));
}

// ------------------------------------------------------------------------------------------
// TFusionPlotDlg

TFusionPlotDlg::TFusionPlotDlg(TWindow* parent, Celement& residue, CSPlotChoice& choice, CSPlotRequest& request,
                               PlotEnergyRecord& energies, int resourceId)
    : TPlotCSnewDlg(parent, choice, request, kFusionResidueMethods, resourceId),
      residue_(residue),
      energies_(energies) {
  // The one-barn choice always comes from the memory and overwrites what the caller put into the
  // request.
  request_[kRequestOneBarn] = FusionPlotMemory.oneBarn;
  // The request can switch these two memories on but not off: a request with 0 while the memory
  // holds 1 still opens with energy dependence selected.
  if (request_[kRequestEnergyDependence] == 1) FusionPlotMemory.energyDependence = 1;
  if (request_[kRequestResidual] == 1) FusionPlotMemory.residual = 1;
  // Variable and file output are not remembered; each new dialog starts with the centre-of-mass
  // variable and no file.
  request_[kRequestVariable] = kVariableCentreOfMass;
  request_[kRequestFile] = 0;

  constexpr int column = kPlotCSExtraColumn;
  (new TGroupBox(this, IDC_FUSION_KIND_GROUP, "Plot"))->SetLayoutCell({0, 0, column});
  energyDependenceButton = new TRadioButton(this, IDC_FUSION_ENERGY_DEPENDENCE, "Energy dependence");
  energyDependenceButton->SetLayoutCell({IDC_FUSION_KIND_GROUP, 0, 0});
  fixedEnergyButton = new TRadioButton(this, IDC_FUSION_FIXED_ENERGY, "Fixed energy from reaction");
  fixedEnergyButton->SetLayoutCell({IDC_FUSION_KIND_GROUP, 1, 0});

  (new TGroupBox(this, IDC_FUSION_RESIDUAL_GROUP, "Residual excitation function"))->SetLayoutCell({0, 1, column});
  residualNoButton = new TRadioButton(this, IDC_FUSION_RESIDUAL_NO, "No (faster)");
  residualNoButton->SetLayoutCell({IDC_FUSION_RESIDUAL_GROUP, 0, 0});
  residualYesButton = new TRadioButton(this, IDC_FUSION_RESIDUAL_YES, "Yes");
  residualYesButton->SetLayoutCell({IDC_FUSION_RESIDUAL_GROUP, 1, 0});
  // The caption stays empty until UpdateLabels inserts the residue's name; the file button below
  // works the same way.
  residueButton = new TButton(this, IDC_FUSION_RESIDUE, "");
  residueButton->SetLayoutCell({IDC_FUSION_RESIDUAL_GROUP, 1, 1});

  (new TGroupBox(this, IDC_FUSION_VARIABLE_GROUP, "Variable"))->SetLayoutCell({0, 0, column + 1});
  // The position is the variable number stored in the request and the index into
  // kExcitationVariableNames, so the three must keep the same order.
  const char* variableUnits[] = {"MeV/u (beam)", "MeV (beam)", "MeV (CM)", "MeV (E*)", "MeV (recoil)"};
  for (int v = 0; v < 5; ++v) {
    auto* button = new TRadioButton(this, IDC_FUSION_VARIABLE0 + v, variableUnits[v]);
    button->SetLayoutCell({IDC_FUSION_VARIABLE_GROUP, v, 0});
    variableButtons.push_back(button);
    SetCommandHandler(button->GetId(), [this] {
      if (ready) VariableChanged();
    });
  }

  (new TGroupBox(this, IDC_FUSION_ENERGY_GROUP, "Energy range"))->SetLayoutCell({0, 1, column + 1});
  variableName = new TStatic(this, IDC_FUSION_VARIABLE_NAME, "");
  variableName->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 0, 0, 1, 2});
  (new TStatic(this, -1, "min ="))->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 1, 0});
  energyMinEdit = new TEdit(this, IDC_FUSION_ENERGY_MIN, kEnergyCharacters);
  energyMinEdit->SetValidator(new TFilterValidator(kEnergyCharacterSet));
  energyMinEdit->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 1, 1});
  (new TStatic(this, -1, "max ="))->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 2, 0});
  energyMaxEdit = new TEdit(this, IDC_FUSION_ENERGY_MAX, kEnergyCharacters);
  energyMaxEdit->SetValidator(new TFilterValidator(kEnergyCharacterSet));
  energyMaxEdit->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 2, 1});
  (new TStatic(this, -1, "Number of points"))->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 3, 0});
  pointsList = new TComboBox(this, IDC_FUSION_POINTS);
  pointsList->SetLayoutCell({IDC_FUSION_ENERGY_GROUP, 3, 1});

  (new TGroupBox(this, IDC_FUSION_OPTIONS_GROUP, "Excitation function"))->SetLayoutCell({0, 2, column, 2, 2});
  oneBarnBox = new TCheckBox(this, IDC_FUSION_ONE_BARN, "Suggest that the fusion cross section is always 1 barn");
  oneBarnBox->SetLayoutCell({IDC_FUSION_OPTIONS_GROUP, 0, 0, 1, 2});
  // The doubled ampersand displays as a single one; one alone would mark a keyboard shortcut.
  showFissionBox = new TCheckBox(this, IDC_FUSION_SHOW_FISSION, "Show fission && breakup channels");
  showFissionBox->SetLayoutCell({IDC_FUSION_OPTIONS_GROUP, 1, 0, 1, 2});
  createFileBox = new TCheckBox(this, IDC_FUSION_CREATE_FILE, "Create excitation function file");
  createFileBox->SetLayoutCell({IDC_FUSION_OPTIONS_GROUP, 2, 0});
  fileButton = new TButton(this, IDC_FUSION_FILE, "");
  fileButton->SetLayoutCell({IDC_FUSION_OPTIONS_GROUP, 2, 1});
  calculatorButton = new TButton(this, IDC_FUSION_CALCULATOR, "Fusion\ncalculator");
  calculatorButton->SetLayoutCell({0, 4, column + 1});

  // The rule handlers wait for ready because they read several controls together, which are
  // consistent only once SetupWindow has loaded them.
  for (int id : {IDC_FUSION_ENERGY_DEPENDENCE, IDC_FUSION_FIXED_ENERGY})
    SetCommandHandler(id, [this] {
      if (ready) ApplyPlotKindRule();
    });
  for (int id : {IDC_FUSION_RESIDUAL_YES, IDC_FUSION_RESIDUAL_NO})
    SetCommandHandler(id, [this] {
      if (ready) ApplyResidualRule();
    });
  SetCommandHandler(IDC_FUSION_CREATE_FILE, [this] {
    if (ready) ApplyFileRule();
  });
  SetCommandHandler(IDC_FUSION_RESIDUE, [this] { ChooseResidue(); });
  SetCommandHandler(IDC_FUSION_FILE, [this] { ChooseFile(); });
  SetCommandHandler(IDC_FUSION_CALCULATOR, [this] { OpenFusionCalculator(this); });
}

void TFusionPlotDlg::SetupWindow() {
  TPlotCSnewDlg::SetupWindow();
  ready = false;
  pointsList->ClearList();
  int preselected = -1;
  for (std::size_t i = 0; i < kExcitationPointCounts.size(); ++i) {
    pointsList->AddString(std::to_string(kExcitationPointCounts[i]));
    // Selects the first count that reaches the current one: if the list held 50, 100 and 200, a
    // current count of 120 would select 200. When no entry is large enough the index stays -1 and
    // nothing is selected.
    if (preselected < 0 && kExcitationPointCounts[i] >= ExcitationPointCount) preselected = static_cast<int>(i);
  }
  pointsList->SetSelIndex(preselected);
  energyDependenceButton->SetChecked(FusionPlotMemory.energyDependence == 1);
  fixedEnergyButton->SetChecked(FusionPlotMemory.energyDependence != 1);
  residualYesButton->SetChecked(FusionPlotMemory.residual == 1);
  residualNoButton->SetChecked(FusionPlotMemory.residual != 1);
  // Without the option the box is both cleared and disabled, whatever the request says.
  const bool oneBarnOffered = FusionOneBarnOption >= 1;
  oneBarnBox->SetChecked(oneBarnOffered && request_[kRequestOneBarn] == 1);
  oneBarnBox->EnableWindow(oneBarnOffered);
  showFissionBox->SetChecked(ShowFissionBreakupFlag == 1);
  // Writing a file has to be asked for anew at each opening.
  createFileBox->SetCheck(BF_UNCHECKED);
  CheckOnly(variableButtons, request_[kRequestVariable]);
  energyMinEdit->SetText(FormattedNumber("%.2f", energies_[0]));
  energyMaxEdit->SetText(FormattedNumber("%.2f", energies_[1]));
  // Comes before UpdateLabels, which puts this name on the file button.
  RebuildFileName();
  ready = true;
  // From here the handlers are live. The rules are run once by hand, so that the enabled state and
  // the variable's name fit the values just loaded.
  ApplyPlotKindRule();
  VariableChanged();
  UpdateLabels();
}

// The name is kept in the shared file-name table, not in the dialog, so it is still there after
// the window closes.
std::string TFusionPlotDlg::FileName() const { return FileNameText(kSlotExcitationFunctionFile); }

void TFusionPlotDlg::RebuildFileName() {
  // Replaces whatever the slot held, including a name picked in ChooseFile, with one derived from
  // the kind of reaction and the current residue.
  SetFileNameText(kSlotExcitationFunctionFile, CurrentExcitationFunctionFileName(IsFusionFission(), residue_.GetName(0)));
}

void TFusionPlotDlg::ApplyPlotKindRule() {
  const bool energyDependence = energyDependenceButton->IsChecked();
  // A coarse first pass over the energy-dependence side. It also enables controls that need
  // further conditions, which the one-barn line and ApplyResidualRule below correct, so those must
  // stay after it.
  for (int id : kEnergyDependenceIds) GetControl(id)->EnableWindow(energyDependence);
  for (TRadioButton* button : variableButtons) button->EnableWindow(energyDependence);
  for (TWindow* control : std::initializer_list<TWindow*>{lowerEdit, upperEdit, lowerLabel, upperLabel, chartButton})
    control->EnableWindow(!energyDependence);
  for (TRadioButton* button : parityButtons) button->EnableWindow(!energyDependence);
  // Enabling the whole set first gives PlotTypeChanged and ParityChanged a clean start for their
  // own restrictions in the fixed-energy case.
  for (TRadioButton* button : typeButtons) button->EnableWindow(!energyDependence);
  for (TRadioButton* button : dimensionButtons) button->EnableWindow(!energyDependence);
  if (energyDependence)
    for (TRadioButton* button : axisButtons) button->EnableWindow(false);
  else {
    PlotTypeChanged();  // the axis and dimension rules of the family
    ParityChanged();
  }
  // The group is null unless a derived class such as TFusFissionPlotDlg has declared it.
  if (state.group) state.Show(!energyDependence);
  // Takes back the loop's enabling when the one-barn option is not offered.
  oneBarnBox->EnableWindow(energyDependence && FusionOneBarnOption >= 1);
  ApplyResidualRule();
}

void TFusionPlotDlg::ApplyResidualRule() {
  // A "Yes" left checked has no effect while fixed energy is selected, hence the test of both
  // buttons.
  const bool residual = residualYesButton->IsChecked() && energyDependenceButton->IsChecked();
  residueButton->EnableWindow(residual);
  showFissionBox->EnableWindow(residual);
  createFileBox->EnableWindow(residual);
  // The file rule depends on the same two buttons, so it is evaluated again after each change of
  // them.
  ApplyFileRule();
}

void TFusionPlotDlg::ApplyFileRule() {
  // The box keeps its check mark when it is disabled, so its state alone is not enough. Switching
  // to fixed energy with the box checked sets the file word to 0, and switching back sets it to 1
  // again.
  const bool file = residualYesButton->IsChecked() && energyDependenceButton->IsChecked() && createFileBox->IsChecked();
  fileButton->EnableWindow(file);
  request_[kRequestFile] = file ? 1 : 0;
}

void TFusionPlotDlg::VariableChanged() {
  const int checked = CheckedIndex(variableButtons);
  // With no radio checked the centre-of-mass variable is used, which also keeps the index in the
  // next line from being negative.
  request_[kRequestVariable] = checked < 0 ? kVariableCentreOfMass : checked;
  variableName->SetText(kExcitationVariableNames[static_cast<std::size_t>(request_[kRequestVariable])]);
}

void TFusionPlotDlg::UpdateLabels() {
  residueButton->SetText(residue_.GetName(0));
  TPlotCSnewDlg::UpdateLabels();
  // Only the last path component is shown: "sub/a.lexf" appears as "a.lexf".
  fileButton->SetText(std::filesystem::path(FileName()).filename().string());
}

void TFusionPlotDlg::ChooseResidue() {
  // Leaving the nucleus dialog without a choice keeps the file name and labels as they are.
  if (!ChooseNucleus(this, residue_, "Residue")) return;
  // The file name contains the residue, so it is rebuilt before the labels are refreshed.
  RebuildFileName();
  UpdateLabels();
}

void TFusionPlotDlg::ChooseFile() {
  const std::string folder = FileNameText(kSlotCrossSectionsFolder);
  win::FileDialogData data;
  data.filter = "Excitation function files (*.lexf)|*.lexf|";
  data.defaultExtension = "lexf";
  data.initialFolder = folder;
  // Joining with the folder works for a relative name; if the stored name is an absolute path, the
  // path operator drops the folder and uses that path.
  data.fileName = (std::filesystem::path(folder) / FileName()).string();
  if (TFileSaveDialog(this, data).Execute() != win::IDOK) return;
  // Stored relative to the cross-sections folder, so that the join above finds the same file next
  // time.
  SetFileNameText(kSlotExcitationFunctionFile, PathRelativeToFolder(data.fileName, folder));
  UpdateLabels();
}

void TFusionPlotDlg::ConfirmChoice() {
  const int energyDependence = energyDependenceButton->IsChecked() ? 1 : 0;
  FusionPlotMemory.energyDependence = energyDependence;
  // The memory keeps the residual choice even with fixed energy, while the request below receives
  // it only together with energy dependence. "Yes" with fixed energy thus gives memory 1 and
  // request 0, and "Yes" is checked again at the next opening.
  FusionPlotMemory.residual = residualYesButton->IsChecked() ? 1 : 0;
  FusionPlotMemory.oneBarn = oneBarnBox->IsChecked() ? 1 : 0;
  request_[kRequestEnergyDependence] = energyDependence;
  request_[kRequestResidual] = FusionPlotMemory.residual && energyDependence ? 1 : 0;
  request_[kRequestOneBarn] = FusionPlotMemory.oneBarn;
  ShowFissionBreakupFlag = showFissionBox->IsChecked() ? 1 : 0;
  const int points = pointsList->GetSelIndex();
  // With nothing selected in the list the previous number of points stays in force.
  if (points >= 0) ExcitationPointCount = kExcitationPointCounts[static_cast<std::size_t>(points)];
  // The range is taken over only at confirmation, so edits made before a Cancel do not reach the
  // energy record.
  energies_[0] = ReadLeadingNumber(energyMinEdit->GetText());
  energies_[1] = ReadLeadingNumber(energyMaxEdit->GetText());
  TPlotCSnewDlg::ConfirmChoice();
}

// ------------------------------------------------------------------------------------------
// TFusFissionPlotDlg

TFusFissionPlotDlg::TFusFissionPlotDlg(TWindow* parent, Celement& residue, CSPlotChoice& choice,
                                       CSPlotRequest& request, PlotEnergyRecord& energies, int resourceId,
                                       FusionFissionComputation compute)
    : TFusionPlotDlg(parent, residue, choice, request, energies, resourceId), compute_(std::move(compute)) {
  // This dialog has no region or manual mode to offer, so the word is reset.
  request_[kRequestMode] = 0;
  quantities.Declare(*this, 4, kPlotCSExtraColumn);
  // Declaring the group makes its pointer non-null, and with that the base class starts to show it
  // for fixed energy and hide it for energy dependence.
  state.Declare(*this, 3, 0);
}

void TFusFissionPlotDlg::SetupWindow() {
  // The base setup already applies the plot-kind rule and may hide the state radios; loading their
  // check marks afterwards does not change that visibility.
  TFusionPlotDlg::SetupWindow();
  const FusionFissionQuantities q = compute_(this, fusionFission_);
  // Slots 2 to 4 take the results, because 0 and 1 hold the energy range of the base dialog.
  energies_[2] = q.fusionFissionCrossSection;
  energies_[3] = q.meanExcitation;
  energies_[4] = q.fissionBarrier;
  quantities.Show(q);
  state.Load(request_);
  methodLabel->Show(false);
  methodList->Show(false);
}

void TFusFissionPlotDlg::ConfirmChoice() {
  // The base class does not store the state word, so it is written before the base confirms.
  state.Store(request_);
  TFusionPlotDlg::ConfirmChoice();
}
