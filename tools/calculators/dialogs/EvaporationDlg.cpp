/*
 * Runs an evaporation calculation from an initial nucleus and shows the cross sections of a final
 * one, with maps and plots of the same run. The input lives in mode_, initial_, window_, shape_
 * and paths_; Calculate turns it into result_, which the maps and plots read through PlotState. A
 * change of input clears resultsValid_ and calls ShowResults, which drops result_ and blanks the
 * cells, so figures go with the input behind them. A new final nucleus only has its figures looked
 * up again. ready_ keeps the dialog's own writes from being taken for the user's.
 */
#include "tools/calculators/dialogs/EvaporationDlg.h"

#include <filesystem>

#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/EvapCalcFileDlg.h"
#include "models/CrossSectionsFolder.h"
#include "models/EPAX.h"
#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/FileNameEntries.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/owl/Validators.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/dialogs/DecayChannelAnalysisDlg.h"
#include "tools/calculators/dialogs/EvaporationPlotWindows.h"
#include "tools/calculators/dialogs/InitialPrefragmentsWindow.h"

namespace {

constexpr std::size_t kNumberCharacters = 15;
const TRect kTextFileFrame(80, 80, 980, 560);  // where an output file is shown (screen pixels)
const char* const kAttention = "\"ORSO++\" -  Attention!";
constexpr int kGaussian = 0, kRectangle = 1;
constexpr int kApfKind = 10;  // the settings dialog's nucleus cells without a chart button

// Groups of the layout.
constexpr int kNucleusRow = 22090, kInitialGroup = 22091, kOutputGroup = 22092, kResultGroup = 22093,
              kRowsGroup = 22094, kButtonsGroup = 22095;

template <class Control>
Control* Place(Control* control, int group, int row, int column, int columnSpan = 1) {
  control->SetLayoutCell({group, row, column, 1, columnSpan});
  return control;
}

TStatic* Label(TWindow* parent, const std::string& text, int group, int row, int column, int span = 1) {
  return Place(new TStatic(parent, -1, text), group, row, column, span);
}

TStatic* Value(TWindow* parent, int id, int group, int row, int column) {
  return Place(new TStatic(parent, id, " "), group, row, column);
}

bool IsFusionMechanism() { return MechanismOptions.reaction == 1 || MechanismOptions.reaction == 2; }

// The target material's first ingredient (A, Z); zeros without a target.
std::pair<int, int> TargetNucleus() {
  if (!BlockLine.target) return {0, 0};
  const Compound& material = BlockLine.target->GetMaterial();
  // A is Z plus N of ingredient 0: with Z = 4 and N = 5 the pair is {9, 4}. Further ingredients do
  // not count.
  return {material.GetIngredientZ(0) + material.GetIngredientN(0), material.GetIngredientZ(0)};
}

}  // namespace

// Bases are constructed in the order of the class's base list, whatever the order written here, so
// EvaporationFinalNucleus has to stand ahead of TCNSDlg there: finalNucleus must exist before its
// address is handed over.
TEvaporationDlg::TEvaporationDlg(TWindow* parent)
    : EvaporationFinalNucleus{SettingFragment},
      TCNSDlg(parent, &finalNucleus, "Evaporation calculator", kNucleusKindNoChart, nullptr, false,
              kEvaporationResource) {
  // Both conditions count: with a fusion mechanism but no compound the initial nucleus is the
  // projectile, though mode_ below is still the evaporation of an excited nucleus.
  const C_fusion_compound* compound = LineFusionCompound();
  if (IsFusionMechanism() && compound)
    SetInitialNucleus(*compound);
  else
    SetInitialNucleus(GlobalProjectile);
  mode_ = IsFusionMechanism() ? kEvaporateExcitedNucleus : kFragmentBeam;
  // The three filters stand in the order of the outputs, because BrowseOutputFile picks filter
  // output + 1.
  outputFileData_.filter =
      "Evaporation cross-sections    (*.lcs)|*.lcs|Parent-Daughter CS-references (*.lpd)|*.lpd|"
      "Fission cross-sections (*.lfcs)|*.lfcs|";
  outputFileData_.flags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY;
  BuildControls();
  RegisterHandlers();
}

// Defined here, where ManagementAbrationAblation is a complete type, as the unique_ptr in result_
// needs when it deletes the run.
TEvaporationDlg::~TEvaporationDlg() = default;

// The id of a box doubles as the group number of the cells placed in it; group 0 is the dialog.
// ShowResults and UpdateModeControls find the cells by the ids given here, so a changed id has to
// change there too.
void TEvaporationDlg::BuildControls() {
  // The final nucleus of the base heads the dialog beside the modes.
  Place(new TGroupBox(this, kNucleusRow, "Final nucleus"), 0, 0, 0);
  // This box was made by the TCNSDlg constructor and is only moved into the row here, so
  // BuildControls cannot run before the base is built.
  Place(GetControl(IDC_NUCLEUS_GROUP), kNucleusRow, 0, 0);
  Place(new TGroupBox(this, IDC_EVAP_MODE_GROUP, "Modes"), 0, 0, 1, 2);
  Place(new TRadioButton(this, IDC_EVAP_MODE0, "Excited nucleus evaporation "), IDC_EVAP_MODE_GROUP, 0, 0);
  Place(new TRadioButton(this, IDC_EVAP_MODE0 + 1, "Fragmentation of beam (Abrasion-Ablation)"), IDC_EVAP_MODE_GROUP,
        1, 0);
  Place(new TRadioButton(this, IDC_EVAP_MODE0 + 2, "Load initial conditions from file"), IDC_EVAP_MODE_GROUP, 2, 0);

  Place(new TGroupBox(this, kInitialGroup, "Initial nucleus"), 0, 1, 0, 3);
  Place(new TButton(this, IDC_EVAP_INITIAL_BUTTON, "Initial nucleus"), kInitialGroup, 0, 0);
  Value(this, IDC_EVAP_INITIAL_NAME, kInitialGroup, 0, 1);
  Place(new TGroupBox(this, IDC_EVAP_SHAPE_GROUP, "Excitation energy window"), kInitialGroup, 0, 2, 2);
  Place(new TRadioButton(this, IDC_EVAP_GAUSSIAN, "gaussian"), IDC_EVAP_SHAPE_GROUP, 0, 0);
  Place(new TRadioButton(this, IDC_EVAP_RECTANGLE, "rectangle"), IDC_EVAP_SHAPE_GROUP, 0, 1);
  Label(this, "Lower =", kInitialGroup, 1, 0);
  // The filter lets a space through because UpdateModeControls writes a single blank into this
  // cell outside the evaporation mode.
  Place(new TEdit(this, IDC_EVAP_LOWER, kNumberCharacters), kInitialGroup, 1, 1)
      ->SetValidator(new TFilterValidator("0-9. "));
  Label(this, "Upper =", kInitialGroup, 1, 2);
  Place(new TEdit(this, IDC_EVAP_UPPER, kNumberCharacters), kInitialGroup, 1, 3)
      ->SetValidator(new TFilterValidator("0-9. "));
  Label(this, "MeV", kInitialGroup, 1, 4);
  Label(this, "Initial  nucleus production cross-section =", kInitialGroup, 2, 0, 2);
  // Exponents are allowed, as %.3g prints 0.0000123 as 1.23e-05 and the user may edit that text.
  Place(new TEdit(this, IDC_EVAP_CROSS_SECTION, kNumberCharacters), kInitialGroup, 2, 2)
      ->SetValidator(new TFilterValidator("0-9.eE+ -"));
  Label(this, "mb", kInitialGroup, 2, 3);
  Label(this, "make calculations down to Z =", kInitialGroup, 3, 0, 2);
  Place(new TEdit(this, IDC_EVAP_LOWEST_Z, kNumberCharacters), kInitialGroup, 3, 2)
      ->SetValidator(new TFilterValidator("0-9"));

  Place(new TGroupBox(this, kOutputGroup, "Output files"), 0, 2, 0, 3);
  constexpr const char* kBoxTexts[] = {"Output cross-section file", "Output file of parent - daughter references",
                                       "Fission CS output file"};
  for (int k = 0; k < kEvaporationOutputs; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Place(new TCheckBox(this, kEvapOutputBox[i], kBoxTexts[i]), kOutputGroup, k, 0);
    Value(this, kEvapOutputName[i], kOutputGroup, k, 1);
    Place(new TButton(this, kEvapOutputBrowse[i], "Browse"), kOutputGroup, k, 2);
    Place(new TButton(this, kEvapOutputShow[i], "Show"), kOutputGroup, k, 3);
  }

  Place(new TGroupBox(this, kResultGroup, "Results"), 0, 3, 0, 3);
  Label(this, "Final fragment production cross-section", kResultGroup, 0, 0);
  Value(this, IDC_EVAP_FINAL_CS, kResultGroup, 0, 1);
  Label(this, "mb", kResultGroup, 0, 2);
  Place(new TStatic(this, IDC_EVAP_FINAL_INITIAL_LABEL,
                    "Initial production CS of Final fragment\n(for fragmentation or file options)"),
        kResultGroup, 1, 0);
  Value(this, IDC_EVAP_FINAL_INITIAL_CS, kResultGroup, 1, 1);
  Place(new TStatic(this, IDC_EVAP_FINAL_INITIAL_UNIT, "mb"), kResultGroup, 1, 2);
  Place(new TStatic(this, IDC_EVAP_EPAX_LABEL, "Cross section from EPAX 2.15"), kResultGroup, 2, 0);
  Value(this, IDC_EVAP_EPAX, kResultGroup, 2, 1);
  Place(new TStatic(this, IDC_EVAP_EPAX_UNIT, "mb"), kResultGroup, 2, 2);
  Label(this, "N` of  all calculated nuclei", kResultGroup, 3, 0);
  Value(this, IDC_EVAP_COUNT, kResultGroup, 3, 1);
  // Energies of the final nucleus, each with its unit.
  Label(this, "Minimum separation energy (SE)", kResultGroup, 0, 3);
  Value(this, IDC_EVAP_MIN_SEPARATION, kResultGroup, 0, 4);
  Label(this, "MeV", kResultGroup, 0, 5);
  Label(this, "Minimum sum of ( SE + deduced effective Coulomb barrier)", kResultGroup, 1, 3);
  Value(this, IDC_EVAP_MIN_BARRIER, kResultGroup, 1, 4);
  Label(this, "MeV", kResultGroup, 1, 5);
  Label(this, "Fission barrier at L=0", kResultGroup, 2, 3);
  Value(this, IDC_EVAP_FISSION_BARRIER, kResultGroup, 2, 4);
  Label(this, "MeV", kResultGroup, 2, 5);
  Place(new TStatic(this, IDC_EVAP_NEGATIVE_WARNING,
                    "!!!!!   Minimum sum of separation energy and CB is less than 0   !!!!!!!"),
        kResultGroup, 4, 0, 6);
  Label(this, "< Ex > =", kResultGroup, 3, 3);
  Value(this, IDC_EVAP_MEAN_EXCITATION, kResultGroup, 3, 4);
  Label(this, "MeV", kResultGroup, 3, 5);
  Label(this, "< T > =", kResultGroup, 5, 0);
  Value(this, IDC_EVAP_TEMPERATURE, kResultGroup, 5, 1);
  Label(this, "MeV", kResultGroup, 5, 2);
  Place(new TStatic(this, IDC_EVAP_FISSION_EXCITATION_LABEL, "<Ex_fis> ="), kResultGroup, 5, 3);
  Value(this, IDC_EVAP_FISSION_EXCITATION, kResultGroup, 5, 4);
  Place(new TStatic(this, IDC_EVAP_FISSION_EXCITATION_UNIT, "MeV"), kResultGroup, 5, 5);

  // The channel rows: headings, "PARENT", "DAUGHTER", "Sum", then the column of the totals.
  Place(new TGroupBox(this, kRowsGroup, "Cross sections (mb) of the decay channels"), 0, 4, 0, 3);
  // Column 0 is left for the row names, so channel k goes into column k + 1. Ids +10 and +11 of
  // the parent and daughter rows belong to the sum and the maximum, which limits the channels to
  // ten.
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel) {
    Place(new TStatic(this, IDC_EVAP_HEADING0 + channel, EvaporationChannelHeading(channel)), kRowsGroup, 0,
          channel + 1);
    Value(this, IDC_EVAP_PARENT0 + channel, kRowsGroup, 1, channel + 1);
    Value(this, IDC_EVAP_DAUGHTER0 + channel, kRowsGroup, 2, channel + 1);
    Value(this, IDC_EVAP_SUM0 + channel, kRowsGroup, 3, channel + 1);
  }
  Label(this, "PARENT", kRowsGroup, 1, 0);
  Label(this, "DAUGHTER", kRowsGroup, 2, 0);
  Label(this, "Sum", kRowsGroup, 3, 0);
  Label(this, "sum", kRowsGroup, 0, 11);
  Label(this, "max", kRowsGroup, 0, 12);
  Value(this, IDC_EVAP_PARENT0 + 10, kRowsGroup, 1, 11);
  Value(this, IDC_EVAP_PARENT0 + 11, kRowsGroup, 1, 12);
  Value(this, IDC_EVAP_DAUGHTER0 + 10, kRowsGroup, 2, 11);
  Value(this, IDC_EVAP_DAUGHTER0 + 11, kRowsGroup, 2, 12);
  Label(this, "Initial", kRowsGroup, 4, 1);
  Value(this, IDC_EVAP_INITIAL_TOTAL, kRowsGroup, 4, 2);
  Label(this, "Residues", kRowsGroup, 4, 3);
  Value(this, IDC_EVAP_RESIDUE_TOTAL, kRowsGroup, 4, 4);

  Place(new TGroupBox(this, kButtonsGroup, ""), 0, 5, 0, 3);
  Place(new TButton(this, IDC_EVAP_CALCULATE, "CALCULATE"), kButtonsGroup, 0, 0);
  Place(new TButton(this, IDC_EVAP_SETTINGS, "Evaporation settings"), kButtonsGroup, 1, 0);
  Place(new TButton(this, IDC_EVAP_PLOT_RESIDUES, "Final Evap.Residue CS"), kButtonsGroup, 0, 1);
  Place(new TButton(this, IDC_EVAP_PLOT_FISSION, "Fission channel CS"), kButtonsGroup, 1, 1);
  Place(new TButton(this, IDC_EVAP_PLOT_BREAKUP, "Break-up channel CS"), kButtonsGroup, 0, 2);
  Place(new TButton(this, IDC_EVAP_DECAY_CHANNELS, "Decay channel analysis"), kButtonsGroup, 1, 2);
  Place(new TButton(this, IDC_EVAP_PLOT_TEMPERATURE, "Temperature "), kButtonsGroup, 0, 3);
  Place(new TButton(this, IDC_EVAP_PLOT_FISSION_EXCITATION, "Fission Excitation Energy"), kButtonsGroup, 1, 3);
  Place(new TButton(this, IDC_EVAP_PLOT_EXCITATION, "Excitation\nenergy plot"), kButtonsGroup, 0, 4);
  Place(new TButton(this, IDC_EVAP_PLOT_PREFRAGMENTS, "Initial Prefragments Plot\nfor final nucleus"),
        kButtonsGroup, 1, 4);
  Place(new TButton(this, IDC_EVAP_HELP_ABRASION, "?"), kButtonsGroup, 1, 5);
  Place(new TButton(this, IDC_EVAP_HELP, "Help"), kButtonsGroup, 0, 6);
  Place(new TButton(this, win::IDOK, "Ok", true), kButtonsGroup, 0, 7);
  Place(new TButton(this, win::IDCANCEL, "Quit"), kButtonsGroup, 1, 7);
}

void TEvaporationDlg::RegisterHandlers() {
  for (int k = 0; k < 3; ++k) SetCommandHandler(IDC_EVAP_MODE0 + k, [this] { ModeChanged(); });
  SetCommandHandler(IDC_EVAP_CALCULATE, [this] { Calculate(); });
  SetCommandHandler(IDC_EVAP_SETTINGS, [this] { EvaporationSettings(); });
  // The boxes are part of the run's input, so a tick drops the results like an edited number does,
  // and another run is needed.
  for (int id : kEvapOutputBox) SetCommandHandler(id, [this] { InputChanged(); });
  for (int id : {IDC_EVAP_UPPER, IDC_EVAP_LOWER, IDC_EVAP_CROSS_SECTION, IDC_EVAP_LOWEST_Z})
    SetChangeHandler(id, [this] { InputChanged(); });
  for (int k = 0; k < kEvaporationOutputs; ++k) {
    SetCommandHandler(kEvapOutputBrowse[static_cast<std::size_t>(k)], [this, k] { BrowseOutputFile(k); });
    SetCommandHandler(kEvapOutputShow[static_cast<std::size_t>(k)], [this, k] { ShowOutputFile(k); });
  }
  SetCommandHandler(IDC_EVAP_INITIAL_BUTTON, [this] { ChooseInitialNucleus(); });
  for (int id : {IDC_EVAP_GAUSSIAN, IDC_EVAP_RECTANGLE}) SetCommandHandler(id, [this] { WindowShapeChanged(); });
  SetCommandHandler(IDC_EVAP_PLOT_RESIDUES, [this] { PlotMap(kMapFinalResidues); });
  SetCommandHandler(IDC_EVAP_PLOT_TEMPERATURE, [this] { PlotMap(kMapTemperature); });
  SetCommandHandler(IDC_EVAP_PLOT_FISSION_EXCITATION, [this] { PlotMap(kMapFissionExcitation); });
  SetCommandHandler(IDC_EVAP_PLOT_FISSION, [this] { PlotMap(kMapFissionChannel); });
  SetCommandHandler(IDC_EVAP_PLOT_BREAKUP, [this] { PlotMap(kMapBreakupChannel); });
  SetCommandHandler(IDC_EVAP_PLOT_EXCITATION, [this] { PlotExcitation(); });
  SetCommandHandler(IDC_EVAP_PLOT_PREFRAGMENTS, [this] { InitialPrefragmentsPlot(*this); });
  SetCommandHandler(IDC_EVAP_DECAY_CHANNELS, [this] {
    if (result_) RunDecayChannelAnalysis(this, PlotState());
  });
  SetCommandHandler(IDC_EVAP_HELP, [] { OpenHelpPage("6_4/orso++_6_4.pdf#page=7"); });
  SetCommandHandler(IDC_EVAP_HELP_ABRASION, [] { OpenHelpPage("9_4/94_AA.pdf#page=10"); });
}

void TEvaporationDlg::SetText(int id, const std::string& text) {
  if (auto* label = ControlById<TStatic>(id))
    label->SetText(text);
  else if (auto* edit = ControlById<TEdit>(id))
    edit->SetText(text);
}

void TEvaporationDlg::ShowControl(int id, bool show) {
  if (TWindow* control = GetControl(id)) control->Show(show);
}

void TEvaporationDlg::EnableControl(int id, bool enable) {
  if (TWindow* control = GetControl(id)) control->EnableWindow(enable);
}

bool TEvaporationDlg::IsOutputChecked(int output) const {
  return ControlById<TCheckBox>(kEvapOutputBox[static_cast<std::size_t>(output)])->IsChecked();
}

void TEvaporationDlg::InvalidateResults() { resultsValid_ = false; }

void TEvaporationDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  // The order matters: the window is read from the fusion table after the computation through the
  // target, and UpdateModeControls then prints it.
  ComputeFusionThroughTarget();
  window_ = ExcitationWindowFromFusionTable();
  SetText(IDC_EVAP_LOWEST_Z, FormatText("%.0f", static_cast<double>(EvaporationLowestZ(
                                                    FinalNucleus().GetZ(), initial_.GetZ()))));
  for (int k = 0; k < 3; ++k)
    ControlById<TRadioButton>(IDC_EVAP_MODE0 + k)->SetChecked(k == mode_);
  ControlById<TRadioButton>(IDC_EVAP_GAUSSIAN)->SetChecked(shape_ == kGaussian);
  ControlById<TRadioButton>(IDC_EVAP_RECTANGLE)->SetChecked(shape_ == kRectangle);
  // The leading :: reaches the global settings; inside this class the plain name means the method
  // EvaporationSettings. The array follows the order of the outputs, and the fission file starts
  // unticked.
  const bool boxes[] = {::EvaporationSettings.createCrossSectionReferences == 1,
                        ::EvaporationSettings.createParentDaughterReferences == 1, false};
  for (int k = 0; k < kEvaporationOutputs; ++k)
    ControlById<TCheckBox>(kEvapOutputBox[static_cast<std::size_t>(k)])->SetCheck(boxes[k] ? BF_CHECKED
                                                                                           : BF_UNCHECKED);
  outputFileData_.initialFolder = CrossSectionsFolder();
  MakeOutputFileNames(false);
  UpdateModeControls();
  // From here on the handlers that test ready_ react to the user. The first ShowResults runs
  // without results and so blanks the cells.
  ready_ = true;
  resultsValid_ = false;
  ShowResults();
}

// Brings the cells, the buttons and the initial nucleus into line with mode_. It does not touch
// resultsValid_; callers that changed an input clear it and call ShowResults themselves.
void TEvaporationDlg::UpdateModeControls() {
  const bool wasReady = ready_;
  ready_ = false;  // the writes below are the dialog's own
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel)
    ShowControl(IDC_EVAP_HEADING0 + channel, IsEvaporationChannelOn(channel));
  const bool evaporation = mode_ == kEvaporateExcitedNucleus;
  // The read-only cells are blanked below, but window_ keeps its numbers, so they come back with
  // the evaporation mode.
  for (int id : {IDC_EVAP_UPPER, IDC_EVAP_LOWER, IDC_EVAP_CROSS_SECTION})
    ControlById<TEdit>(id)->SetReadOnly(!evaporation);
  // One decimal is shown: an upper limit of 45.67 reads 45.7, and window_ takes over the rounded
  // figure only when InputChanged reads the cells back.
  SetText(IDC_EVAP_UPPER, evaporation ? FormatText("%.1f", window_.upper) : " ");
  SetText(IDC_EVAP_LOWER, evaporation ? FormatText("%.1f", window_.lower) : " ");
  SetText(IDC_EVAP_CROSS_SECTION, evaporation ? FormatText("%.3g", window_.crossSection) : " ");
  // Fragmentation starts from the beam, so a nucleus chosen earlier is replaced here; going back
  // to the evaporation mode keeps the projectile until another nucleus is picked.
  if (mode_ == kFragmentBeam) SetInitialNucleus(GlobalProjectile);
  SetText(IDC_EVAP_INITIAL_NAME, initial_.GetName(0));
  ShowControl(IDC_EVAP_INITIAL_NAME, mode_ != kInitialSetFromFile);
  for (int id : {IDC_EVAP_INITIAL_BUTTON, IDC_EVAP_GAUSSIAN, IDC_EVAP_RECTANGLE}) EnableControl(id, evaporation);
  for (int id : {IDC_EVAP_EPAX, IDC_EVAP_EPAX_UNIT, IDC_EVAP_EPAX_LABEL}) ShowControl(id, mode_ == kFragmentBeam);
  for (int id : {IDC_EVAP_FINAL_INITIAL_CS, IDC_EVAP_FINAL_INITIAL_UNIT, IDC_EVAP_FINAL_INITIAL_LABEL})
    ShowControl(id, mode_ != kEvaporateExcitedNucleus);
  ShowControl(IDC_EVAP_PLOT_PREFRAGMENTS, true);
  // Put back, not set to true: ModeChanged calls this with ready_ down and raises it only at its
  // own end.
  ready_ = wasReady;
}

void TEvaporationDlg::ShowResults() {
  // Dropping the run here keeps PlotMap and PlotExcitation, which test result_, from starting on
  // outdated results.
  if (!resultsValid_) result_.reset();
  const bool valid = resultsValid_ && result_;
  const bool fissionOn = IsEvaporationChannelOn(kChannelFission);
  const bool breakupOn = IsEvaporationChannelOn(kChannelBreakup);
  for (int id : {IDC_EVAP_PLOT_RESIDUES, IDC_EVAP_PLOT_TEMPERATURE, IDC_EVAP_PLOT_EXCITATION,
                 IDC_EVAP_DECAY_CHANNELS})
    EnableControl(id, valid);
  EnableControl(IDC_EVAP_PLOT_FISSION_EXCITATION, valid && fissionOn);
  EnableControl(IDC_EVAP_PLOT_FISSION, valid && fissionOn);
  EnableControl(IDC_EVAP_PLOT_BREAKUP, valid && breakupOn);
  // Off while the shown results already match the input; in file mode it stays on, so that another
  // file can be chosen for the next run.
  EnableControl(IDC_EVAP_CALCULATE, !(valid && mode_ != kInitialSetFromFile));
  auto* fissionBox = ControlById<TCheckBox>(kEvapOutputBox[2]);
  // Unticked before the loop, so that output 2 is seen as off and its Browse and Show buttons are
  // disabled with it.
  if (!fissionOn) fissionBox->SetCheck(BF_UNCHECKED);
  fissionBox->EnableWindow(fissionOn);
  for (int k = 0; k < kEvaporationOutputs; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EnableControl(kEvapOutputShow[i], valid && IsOutputChecked(k));
    EnableControl(kEvapOutputBrowse[i], IsOutputChecked(k));
  }
  ShowControl(IDC_EVAP_FISSION_EXCITATION, fissionOn);
  ShowControl(IDC_EVAP_FISSION_EXCITATION_LABEL, fissionOn);
  ShowControl(IDC_EVAP_FISSION_EXCITATION_UNIT, fissionOn);
  ShowControl(IDC_EVAP_NEGATIVE_WARNING, false);

  // CrossSection below takes Z and then A, so Z = 20 and N = 28 go in as 20 and 48.
  const int finalZ = FinalNucleus().GetZ(), finalN = FinalNucleus().GetN();
  // The published EPAX 2.15 on the production target of the line, evaluated for this nucleus
  // (not with the projectile and target left behind by the last cross section asked for).
  const double epax = valid && mode_ == kFragmentBeam
                          ? GlobalEPAX.CrossSection(finalZ, finalZ + finalN, kModelEpax215, false)
                          : 0.0;
  EvaporationResultTexts texts;
  if (valid) texts = EvaporationResultTextsOf(*result_, finalZ, finalN, mode_, epax);
  // An empty text goes out as one blank, so a cell with nothing to show is wiped and does not keep
  // its old figure.
  const auto show = [this](int id, const std::string& text) { SetText(id, text.empty() ? " " : text); };
  show(IDC_EVAP_COUNT, texts.count);
  show(IDC_EVAP_EPAX, texts.epax);
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel) {
    const auto i = static_cast<std::size_t>(channel);
    show(IDC_EVAP_SUM0 + channel, texts.sum[i]);
    show(IDC_EVAP_PARENT0 + channel, texts.parent[i]);
    show(IDC_EVAP_DAUGHTER0 + channel, texts.daughter[i]);
  }
  show(IDC_EVAP_INITIAL_TOTAL, texts.initialTotal);
  show(IDC_EVAP_RESIDUE_TOTAL, texts.residueTotal);
  show(IDC_EVAP_FINAL_INITIAL_CS, texts.initialCrossSection);
  show(IDC_EVAP_FINAL_CS, texts.finalCrossSection);
  show(IDC_EVAP_PARENT0 + 10, texts.parentSum);
  show(IDC_EVAP_PARENT0 + 11, texts.parentMax);
  show(IDC_EVAP_DAUGHTER0 + 10, texts.daughterSum);
  show(IDC_EVAP_DAUGHTER0 + 11, texts.daughterMax);
  show(IDC_EVAP_MEAN_EXCITATION, texts.meanExcitation);
  show(IDC_EVAP_TEMPERATURE, texts.temperature);
  show(IDC_EVAP_FISSION_EXCITATION, texts.fissionExcitation);
  show(IDC_EVAP_MIN_SEPARATION, texts.minSeparation);
  show(IDC_EVAP_MIN_BARRIER, texts.minSeparationBarrier);
  show(IDC_EVAP_FISSION_BARRIER, texts.fissionBarrier);
  ShowControl(IDC_EVAP_NEGATIVE_WARNING, texts.negativeThreshold);
}

// The Ok button calculates and leaves the dialog open, and it does so even while the CALCULATE
// button is disabled.
void TEvaporationDlg::CmOk() { Calculate(); }

// One run covers all the nuclei it reached, so a new final nucleus needs only a new lookup in
// result_; the excitation plot alone may calculate again for it.
void TEvaporationDlg::NucleusAccepted() {
  if (ready_) ShowResults();
}

// Returns false at the first answer other than Yes, before the run has begun. Unticked outputs are
// passed over, and so are browsed ones, for which the save dialog has its own overwrite prompt.
// With outputs 0 and 2 ticked and 2 browsed, only output 0 can raise the question.
bool TEvaporationDlg::ConfirmReplacingOutputs() {
  for (int k = 0; k < kEvaporationOutputs; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (!IsOutputChecked(k) || browsed_[i] || !AskBeforeReplacing(paths_[i])) continue;
    const std::string question =
        FormatText("The file \"%s\" already exists and is not one of the calculator's own files.\n"
                   "Replace it with the results of this calculation?",
                   paths_[i].c_str());
    if (MessageBox(question, kAttention, win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) return false;
  }
  return true;
}

// Checks the lowest Z, takes the file in file mode, asks about replacing outputs and only then
// runs. Each early exit leaves resultsValid_ false, which PlotExcitation relies on to see that no
// run was made.
void TEvaporationDlg::Calculate() {
  const double lowestZ = ReadLeadingNumber(ControlById<TEdit>(IDC_EVAP_LOWEST_Z)->GetText());
  // For an initial nucleus of Z = 20 the message asks for 1 to 20; file mode skips this check.
  if (mode_ != kInitialSetFromFile && !IsValidLowestZ(lowestZ, initial_.GetZ())) {
    MessageBox(FormatText("Last Z must be >= 1 and  =< %d !", initial_.GetZ()), kAttention,
               win::MB_OK | win::MB_ICONINFORMATION);
    resultsValid_ = false;
    ShowResults();
    return;
  }
  // The previous run is released before the new one is built, so the two are not held in memory
  // together; pointers handed out by PlotState end here.
  result_.reset();
  if (mode_ == kInitialSetFromFile) {
    TEvapCalcFileDlg fileDialog(this, fileSummary_);
    if (fileDialog.Execute() != win::IDOK) {
      // Cancel takes the same path as a click on a mode: results are cleared and the default
      // output names made again.
      ModeChanged();
      return;
    }
    // The new names have to be made before ConfirmReplacingOutputs, which looks at paths_; they
    // also replace browsed ones.
    if (fileDialog.IsFileRead()) MakeOutputFileNames(true);
  }
  if (!ConfirmReplacingOutputs()) {
    resultsValid_ = false;
    ShowResults();
    return;
  }
  EvaporationRunInput input;
  input.mode = mode_;
  input.lowestZ = static_cast<int>(lowestZ);
  for (int k = 0; k < kEvaporationOutputs; ++k) input.write[static_cast<std::size_t>(k)] = IsOutputChecked(k);
  input.paths = paths_;
  input.window = window_;
  input.shapeCode = shape_;
  // No separate start call follows: the run is complete once the object is built, and ShowResults
  // can read it.
  result_ = std::make_unique<ManagementAbrationAblation>(
      initial_, EvaporationRunArguments(input, FinalNucleus(), GetHandle()));
  // In file mode initial_ is set to the projectile once the run is done, so ShowResults and the
  // plots see that nucleus.
  if (mode_ == kInitialSetFromFile) SetInitialNucleus(GlobalProjectile);
  resultsValid_ = true;
  ShowResults();
}

void TEvaporationDlg::InputChanged() {
  if (!ready_) return;
  // Outside the evaporation mode the cells are blank, and reading them would overwrite the limits
  // kept in window_.
  if (mode_ == kEvaporateExcitedNucleus) {
    window_.upper = ReadLeadingNumber(ControlById<TEdit>(IDC_EVAP_UPPER)->GetText());
    window_.lower = ReadLeadingNumber(ControlById<TEdit>(IDC_EVAP_LOWER)->GetText());
    window_.crossSection = ReadLeadingNumber(ControlById<TEdit>(IDC_EVAP_CROSS_SECTION)->GetText());
  }
  resultsValid_ = false;
  ShowResults();
}

void TEvaporationDlg::ModeChanged() {
  if (!ready_) return;
  // Held down to the end, so that texts and checks set by the calls below cannot come back in as
  // input.
  ready_ = false;
  // File mode is the fallback: it stands when neither of the first two radios is checked.
  mode_ = kInitialSetFromFile;
  for (int k = 0; k < 2; ++k)
    if (ControlById<TRadioButton>(IDC_EVAP_MODE0 + k)->IsChecked()) {
      mode_ = k;
      break;
    }
  UpdateModeControls();
  resultsValid_ = false;
  ShowResults();
  MakeOutputFileNames(false);
  ready_ = true;
}

void TEvaporationDlg::WindowShapeChanged() {
  if (!ready_) return;
  shape_ = ControlById<TRadioButton>(IDC_EVAP_GAUSSIAN)->IsChecked() ? kGaussian : kRectangle;
  resultsValid_ = false;
  UpdateModeControls();
  ShowResults();
}

// The picker hands its result back through CurrentNucleus, so that global is loaded with the
// present nucleus first. The picker itself gets a copy, and initial_ changes only on Ok.
void TEvaporationDlg::ChooseInitialNucleus() {
  if (!ready_) return;
  Show(false);
  CurrentNucleus.Set(initial_.GetZ(), initial_.GetN(), initial_.GetZ());
  Celement chosen = initial_;
  TCNSDlg choice(this, &chosen, "Choose initial nucleus", kNucleusKindWaitingPick, nullptr, false,
                 kChooseNucleusInPlaceResource);
  if (choice.Execute() == win::IDOK) {
    SetInitialNucleus(CurrentNucleus);
    resultsValid_ = false;
    ShowResults();
    SetText(IDC_EVAP_INITIAL_NAME, initial_.GetName(0));
    // The initial nucleus goes into the default names, so they are made again, and names picked
    // with Browse are replaced too.
    MakeOutputFileNames(false);
  }
  Show(true);
  BringWindowToTop();
}

// The settings decide which channels are on, hence both refreshes after Ok: the headings first,
// then the buttons and cells. The dialog works on a copy, so the final nucleus is not altered
// through it.
void TEvaporationDlg::EvaporationSettings() {
  if (!ready_) return;
  Show(false);
  Celement nucleus = FinalNucleus();
  TApfDlg settings(this, nucleus, kApfKind, mode_ != kFragmentBeam);
  if (settings.Execute() == win::IDOK) {
    resultsValid_ = false;
    UpdateModeControls();
    ShowResults();
  }
  Show(true);
  BringWindowToTop();
}

// Builds the default paths from the mode, the nuclei, the initial-set file and the local time, and
// forgets which names were browsed. A call after Browse therefore discards the user's name;
// editing a limit does not lead here.
void TEvaporationDlg::MakeOutputFileNames(bool fromFile) {
  EvaporationNamingInput naming;
  naming.mode = mode_;
  naming.fromFile = fromFile;
  naming.initialName = initial_.GetName(0);
  naming.projectileA = GlobalProjectile.GetAInt();
  naming.projectileZ = GlobalProjectile.GetZ();
  std::tie(naming.targetA, naming.targetZ) = TargetNucleus();
  naming.initialSetFile = EvaporationInitialSetFile();
  const std::time_t now = std::time(nullptr);
  // localtime can return null; naming.now then keeps its initial value.
  if (const std::tm* local = std::localtime(&now)) naming.now = *local;
  paths_ = EvaporationOutputPathsOf(EvaporationOutputBase(naming));
  browsed_.fill(false);
  for (int k = 0; k < kEvaporationOutputs; ++k) {
    const auto i = static_cast<std::size_t>(k);
    SetText(kEvapOutputName[i], std::filesystem::path(paths_[i]).filename().string());
  }
}

void TEvaporationDlg::BrowseOutputFile(int output) {
  const auto i = static_cast<std::size_t>(output);
  outputFileData_.fileName = paths_[i];
  // Filter numbers start at 1: output 1, the parent-daughter file, gets filter 2, *.lpd.
  outputFileData_.filterIndex = output + 1;
  if (!win::ChooseFileToSave(GetHandle(), outputFileData_)) return;
  paths_[i] = outputFileData_.fileName;
  browsed_[i] = true;
  SetText(kEvapOutputName[i], std::filesystem::path(paths_[i]).filename().string());
  // A run writes to the paths it was given, so a new path calls for another run.
  resultsValid_ = false;
  ShowResults();
}

void TEvaporationDlg::ShowOutputFile(int output) {
  OpenTextFileWindow(this, paths_[static_cast<std::size_t>(output)], kTextFileFrame);
}

// The state borrows the run through a raw pointer, null without one, and stays usable only until
// result_ is reset or replaced.
EvaporationCalculatorState TEvaporationDlg::PlotState() const {
  return {mode_, initial_, FinalNucleus(), window_, fileSummary_, result_.get()};
}

void TEvaporationDlg::PlotMap(int kind) {
  if (!result_) return;
  // The dialog's window, on the screen with its title and gauge while the results are walked.
  TGraph& window = OpenNuclideChartWindow(this, EvaporationMapTitle(kind), true);
  ShowNuclideChart(window, ComputeWithGauge(window, [&](const PlotProgress& progress) {
                     return BuildEvaporationMap(PlotState(), kind, progress);
                   }));
}

void TEvaporationDlg::PlotExcitation() {
  // A run inspects one nucleus, the final one at the time of Calculate. If the final nucleus has
  // changed since, say from A to B, the run still holds A's distributions, and Calculate has to
  // run again for B before they can be drawn.
  if (result_ && !(result_->Inspected() && result_->Inspected()->IsSameNuclide(FinalNucleus()))) {
    Calculate();
    // Calculate can end without a run, for example on a refused question or a cancelled file
    // dialog.
    if (!resultsValid_) return;
  }
  if (!result_) return;
  // The run may not have reached the chosen nucleus, and then there is nothing to plot.
  if (!result_->FindFragment(FinalNucleus().GetZ(), FinalNucleus().GetN(), false)) {
    MessageBox("Cross sections for this isotop have not been calculated!", kAttention,
               win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  OpenExcitationDistributionsWindow(this, BuildExcitationDistributionsPlot(PlotState()));
}

void RunEvaporationCalculator(TWindow* parent) { TEvaporationDlg(parent).Execute(); }
