/*
 * Builds and runs the dialog for prefragment search and evaporation settings, in a full form and a
 * brief one without the search part. Many controls act on the global EvaporationSettings and
 * MechanismOptions at once: a handler stores the value, adjusts what is enabled and calls
 * RecomputeGrid, which repeats the search and refills columns A and B. Controls without a handler
 * are stored only by CmOk. A snapshot from SetupWindow undoes the live edits on any end but OK.
 * ready_ silences handlers and the grid while code fills controls.
 */
#include "dialogs/models/ApfDlg.h"

#include <vector>

#include "dialogs/models/ApfExDlg.h"
#include "dialogs/models/FissionBarrierDlg.h"
#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/EvaporationModelPlots.h"
#include "dialogs/models/settings/FragmentationReadouts.h"
#include "models/Fireball.h"
#include "models/FissionBarrierModelList.h"
#include "models/ProductionTarget.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/MechanismNames.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/RecordedPlotWindow.h"
#include "settings/EvaporationSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kHelpPage = "models/evaporation_options.html";
constexpr std::size_t kNumberCharacters = 15;
// The position is the channel number, used alike for the setting, the check box and the id
// IDC_APF_CHANNEL0 + c, so the order can't change on its own.
constexpr std::array<const char*, kEvaporationChannelCount> kChannelLabels{
    "1n", "2n", "1p", "2p", "alpha", "d", "t", "3He", "Fissn", "Brk-up", "gamma"};
constexpr int kFusionResidual = 1;

TStatic* Label(TWindow* parent, const std::string& text, int group, int row, int column, int span = 1) {
  return PlaceLabel(parent, text, {group, row, column, 1, span});
}

TEdit* NumberEdit(TWindow* parent, int id, const char* filter, int group, int row, int column) {
  return PlaceNumberEdit(parent, id, filter, kNumberCharacters, {group, row, column, 1, 1});
}

// Returns a reference into the live settings, so assigning to it takes effect at once. The index
// isn't checked; callers keep it from 0 to kEvaporationChannelCount - 1.
int& Channel(int channel) { return EvaporationSettings.channels[static_cast<std::size_t>(channel)]; }

}  // namespace

// autoMassNumber_ starts as the mass number of the given nucleus and is replaced by each completed
// grid search; the AUTO settings dialog uses it for its radius. The handlers are connected last,
// when the controls they read have been created.
TApfDlg::TApfDlg(TWindow* parent, Celement& nucleus, int kind, bool brief, SettingsNotifier notifier)
    : TCNSDlg(parent, &nucleus,
              brief ? "Evaporation calculations settings" : "Prefragment and Evaporation calculations settings",
              kind, nullptr, false, brief ? kApfBriefResource : kApfFullResource),
      brief_(brief),
      notifier_(std::move(notifier)),
      autoMassNumber_(nucleus.GetAReal()) {
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  // The nucleus group of the base heads the dialog on a row of its own.
  Place(new TGroupBox(this, IDC_APF_NUCLEUS_GROUP, ""), 0, 0, 0, 3);
  Place(GetControl(IDC_NUCLEUS_GROUP), IDC_APF_NUCLEUS_GROUP, 0, 0);
  // First row of the three columns. The full form spends row 1 on the search group and goes on at
  // 2; the brief form has its columns start at 1. Everything below is placed relative to row, so
  // both forms share that code.
  int row = 1;
  // The search radios, the reaction texts and the result grid are created only here, so code that
  // touches them must first rule out the brief form.
  if (!brief_) {
    Place(new TGroupBox(this, IDC_APF_SEARCH_GROUP, "Prefragment search options"), 0, row++, 0, 3);
    reactionText = Label(this, "Reaction", IDC_APF_SEARCH_GROUP, 0, 0);
    orsoModeText = Place(new TStatic(this, IDC_APF_ORSO_MODE, "ORSO mode :"), IDC_APF_SEARCH_GROUP, 0, 1);
    Label(this, "Method of prefragment search", IDC_APF_SEARCH_GROUP, 1, 0, 2);
    searchRadios[0] = Place(new TRadioButton(this, IDC_APF_SEARCH0, "A. Search in N/Z beam direction"),
                            IDC_APF_SEARCH_GROUP, 2, 0, 2);
    searchRadios[1] = Place(new TRadioButton(this, IDC_APF_SEARCH0 + 1,
                                             "B. Search a 'mother' nucleus using  emission widths and cross-sections"),
                            IDC_APF_SEARCH_GROUP, 3, 0, 2);
    BuildResultGrid(IDC_APF_SEARCH_GROUP, 4);
    for (int k = 0; k < 2; ++k) SetCommandHandler(IDC_APF_SEARCH0 + k, [this] { EvSearchClick(); });
    SetCommandHandler(IDC_APF_EXCITATION_MODIFY, [this] { EvExcitationModify(); });
  }

  // Left column: distributions and files.
  const int files = IDC_APF_SEARCH_GROUP - 1;  // an unnamed frame
  Place(new TGroupBox(this, files, ""), 0, row, 0);
  Label(this, "Dimension of evaporation distributions [32]", files, 0, 0);
  dimensionCombo = Place(new TComboBox(this, IDC_APF_DIMENSION), files, 0, 1);
  Label(this, "Version of Cross-Section evaporation file", files, 1, 0);
  versionCombo = Place(new TComboBox(this, IDC_APF_VERSION), files, 1, 1);
  Label(this, "Correction dR for the deduced effective Coulomb barrier\nfor the TUNNELLING mode [fm]", files, 2, 0);
  radiusEdit = NumberEdit(this, IDC_APF_RADIUS, " 0-9.eE+-", files, 2, 1);
  tunnellingBox = Place(new TCheckBox(this, IDC_APF_TUNNELLING, "Tunnelling for charge particle evaporation"),
                        files, 3, 0, 2);
  unboundBox = Place(new TCheckBox(this, IDC_APF_UNBOUND, brief_ ? "Take into account unbound nuclei for cascade"
                                                                 : "Take into account unbound nuclei"),
                     files, 4, 0, 2);
  fixedBoxes[0] = Place(new TCheckBox(this, IDC_APF_CREATE_CS, "Create cross-sections file"), files, 5, 0, 2);
  fixedBoxes[1] = Place(new TCheckBox(this, IDC_APF_CREATE_PD, "Create Parent-Daughter references file"), files, 6, 0, 2);
  fixedBoxes[2] = Place(new TCheckBox(this, IDC_APF_ABLATION,
                                      "Use Ablation in Abrasion-Ablation calculations (for plots)"),
                        files, 7, 0, 2);
  avoidUnboundBox = Place(new TCheckBox(this, IDC_APF_AVOID_UNBOUND,
                                        "Avoid residual cross section for nuclei with T1/2 < 1ns"),
                          files, 8, 0, 2);
  // Frame ids are taken downward from IDC_APF_SEARCH_GROUP: files is one below it and velocity two
  // below. Another control given either id would clash with a frame.
  const int velocity = files - 1;
  Place(new TGroupBox(this, velocity, "For \"daughter\" nucleus excitation energy distribution apply:"), files, 9, 0, 2);
  velocityRadios[0] = Place(new TRadioButton(this, IDC_APF_VELOCITY0,
                                             "energy distribution of the emitted light particle (qualitatively)"),
                            velocity, 0, 0);
  velocityRadios[1] = Place(new TRadioButton(this, IDC_APF_VELOCITY0 + 1,
                                             "average energy of the emitted light particle  (fast)"),
                            velocity, 1, 0);

  // Middle column: channels, mode, state density.
  Place(new TGroupBox(this, IDC_APF_CHANNEL_GROUP, "Decay modes"), 0, row, 1);
  // Four boxes to a row: break-up, channel 9, lands in row 2, column 1, and gamma, channel 10, in
  // row 2, column 2. That leaves row 3 for the two mode radios; more than twelve channels would
  // run into them.
  for (int c = 0; c < kEvaporationChannelCount; ++c) {
    const char* label = kChannelLabels[static_cast<std::size_t>(c)];
    if (brief_ && c == kChannelBreakup) label = "Bk-up";
    channelBoxes[static_cast<std::size_t>(c)] =
        Place(new TCheckBox(this, IDC_APF_CHANNEL0 + c, label), IDC_APF_CHANNEL_GROUP, c / 4, c % 4);
    SetCommandHandler(IDC_APF_CHANNEL0 + c, [this] { EvChannelClick(); });
  }
  protectedRadio = Place(new TRadioButton(this, IDC_APF_PROTECTED, "protected mode"), IDC_APF_CHANNEL_GROUP, 3, 0, 2);
  debuggingRadio = Place(new TRadioButton(this, IDC_APF_DEBUGGING, "debugging mode"), IDC_APF_CHANNEL_GROUP, 3, 2, 2);
  Place(new TGroupBox(this, IDC_APF_MODE_GROUP, "Mode"), 0, row + 1, 1);
  manualRadio = Place(new TRadioButton(this, IDC_APF_MANUAL, "manual"), IDC_APF_MODE_GROUP, 0, 0);
  autoRadio = Place(new TRadioButton(this, IDC_APF_AUTO, "auto"), IDC_APF_MODE_GROUP, 0, 1);
  autoSettingsButton = Place(new TButton(this, IDC_APF_AUTO_SETTINGS, "settings"), IDC_APF_MODE_GROUP, 0, 2);
  Place(new TGroupBox(this, IDC_APF_DENSITY_GROUP, "State density"), 0, row + 2, 1);
  constexpr std::array<const char*, 3> kDensityLabels{
      "[A] -  Equidistant model", "[B] - as [A] + pairing corrections", "[C] - as [B] + shell corrections"};
  for (int k = 0; k < 3; ++k) {
    densityRadios[static_cast<std::size_t>(k)] =
        Place(new TRadioButton(this, IDC_APF_DENSITY0 + k, kDensityLabels[static_cast<std::size_t>(k)]),
              IDC_APF_DENSITY_GROUP, k, 0);
    SetCommandHandler(IDC_APF_DENSITY0 + k, [this] { EvDensityClick(); });
  }

  // Right column: fission, deltas, break-up.
  Place(new TGroupBox(this, IDC_APF_BARRIER_GROUP, "Fission Barrier"), 0, row, 2);
  Label(this, "Model =", IDC_APF_BARRIER_GROUP, 0, 0);
  barrierModelText = Place(new TStatic(this, IDC_APF_BARRIER_MODEL, ""), IDC_APF_BARRIER_GROUP, 0, 1);
  Label(this, "BarFac =", IDC_APF_BARRIER_GROUP, 1, 0);
  barrierFactorText = Place(new TStatic(this, IDC_APF_BARRIER_FACTOR, ""), IDC_APF_BARRIER_GROUP, 1, 1);
  Place(new TButton(this, IDC_APF_BARRIER_SETTINGS, "settings"), IDC_APF_BARRIER_GROUP, 2, 0, 2);
  Place(new TGroupBox(this, IDC_APF_DISSIPATION_GROUP, "Dissipative effects in fission"), 0, row + 1, 2);
  kramersBox = Place(new TCheckBox(this, IDC_APF_KRAMERS, brief_ ? "use Kramers factor" : "use Kramers's factor"),
                     IDC_APF_DISSIPATION_GROUP, 0, 0, 2);
  stepFunctionBox = Place(new TCheckBox(this, IDC_APF_STEP_FUNCTION, "use Gamma_f(t) as\n a step function"),
                          IDC_APF_DISSIPATION_GROUP, 1, 0, 2);
  Label(this, "beta =", IDC_APF_DISSIPATION_GROUP, 2, 0);
  betaEdit = NumberEdit(this, IDC_APF_BETA, " 0-9.", IDC_APF_DISSIPATION_GROUP, 2, 1);
  Place(new TGroupBox(this, IDC_APF_DELTA_GROUP, "Odd-Even Delta parameters"), 0, row + 2, 2);
  Label(this, "Evaporation =", IDC_APF_DELTA_GROUP, 0, 0);
  deltaEdit = NumberEdit(this, IDC_APF_DELTA, " 0-9.", IDC_APF_DELTA_GROUP, 0, 1);
  Label(this, "default 12", IDC_APF_DELTA_GROUP, 0, 2);
  Label(this, "Fission =", IDC_APF_DELTA_GROUP, 1, 0);
  deltaFissionEdit = NumberEdit(this, IDC_APF_DELTA_FISSION, " 0-9.", IDC_APF_DELTA_GROUP, 1, 1);
  Label(this, "default 14", IDC_APF_DELTA_GROUP, 1, 2);
  Place(new TGroupBox(this, IDC_APF_BREAKUP_GROUP, "Break-up parameters"), 0, row + 3, 2);
  constexpr std::array<const char*, 4> kBreakupLabels{"T (A=050) =", "T (A=150) =", "T (A=250) =", "Diffuseness ="};
  constexpr std::array<const char*, 4> kBreakupDefaults{"8.0", "5.9", "4.7", "0.05"};
  Label(this, "default", IDC_APF_BREAKUP_GROUP, 0, 2);
  // Row 0 of the group holds the "default" heading, hence k + 1. The order of the edits, three
  // temperatures and then the diffuseness, is the one SetupWindow fills and EvBreakupChange reads.
  for (int k = 0; k < 4; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Label(this, kBreakupLabels[i], IDC_APF_BREAKUP_GROUP, k + 1, 0);
    breakupEdits[i] = NumberEdit(this, IDC_APF_BREAKUP0 + k, " 0-9.", IDC_APF_BREAKUP_GROUP, k + 1, 1);
    Label(this, kBreakupDefaults[i], IDC_APF_BREAKUP_GROUP, k + 1, 2);
    SetChangeHandler(IDC_APF_BREAKUP0 + k, [this] { EvBreakupChange(); });
  }
  Label(this, "limiting temperatures after the\nsystematics of measured caloric curves", IDC_APF_BREAKUP_GROUP, 5, 0, 3);

  Place(new TButton(this, IDC_APF_DENSITY_PLOTS, "State density && T plots"), 0, row + 4, 0);
  Place(new TButton(this, IDC_APF_WIDTH_PLOTS, "Probability && Width plots"), 0, row + 4, 1);
  makeDefaultBox = Place(new TCheckBox(this, IDC_APF_MAKE_DEFAULT, "Make default"), 0, row + 4, 2);
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_APF_HELP, "Help");

  // Both radios of a pair share one handler, which looks at the checked state and not at the id
  // that was clicked.
  for (int id : {IDC_APF_MANUAL, IDC_APF_AUTO}) SetCommandHandler(id, [this] { EvModeClick(); });
  for (int id : {IDC_APF_PROTECTED, IDC_APF_DEBUGGING}) SetCommandHandler(id, [this] { EvProtectedClick(); });
  SetCommandHandler(IDC_APF_TUNNELLING, [this] { EvTunnellingClick(); });
  for (int id : {IDC_APF_KRAMERS, IDC_APF_STEP_FUNCTION}) SetCommandHandler(id, [this] { EvDissipationChange(); });
  SetChangeHandler(IDC_APF_BETA, [this] { EvDissipationChange(); });
  for (int id : {IDC_APF_DELTA, IDC_APF_DELTA_FISSION}) SetChangeHandler(id, [this] { EvDeltaChange(); });
  SetChangeHandler(IDC_APF_RADIUS, [this] { EvRadiusChange(); });
  SetCommandHandler(IDC_APF_AUTO_SETTINGS, [this] { EvAutoSettings(); });
  SetCommandHandler(IDC_APF_BARRIER_SETTINGS, [this] { EvBarrierSettings(); });
  SetCommandHandler(IDC_APF_DENSITY_PLOTS, [this] { PlotLevelDensity(); });
  SetCommandHandler(IDC_APF_WIDTH_PLOTS, [this] { PlotDecayWidths(); });
  SetCommandHandler(IDC_APF_HELP, [] { OpenHelpPage(kHelpPage); });
}

// saved_ is empty when SetupWindow never ran or when CmCancel has already restored and dropped it,
// so the settings aren't put back twice.
TApfDlg::~TApfDlg() {
  // Any end but OK (a closed window too) undoes the live edits.
  if (saved_ && !closedWithOk_) saved_->Restore();
}

// Works in three steps: take the snapshot, fill the controls with the handlers paused, then apply
// the enabling rules once with the handlers live. The rules may write to the settings, so the
// snapshot has to come before them.
void TApfDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  const EvaporationSettingsRecord& e = EvaporationSettings;
  const MechanismOptionsRecord& m = MechanismOptions;
  saved_ = EvaporationCancelSnapshot(!brief_);
  {
    // Without the pause, setting one control could run a handler that reads its neighbours before
    // they are filled and stores their contents as settings.
    const ReadyFlag::Pause filling(ready_);
    if (brief_) {
      ShowGroup(false);
      GetControl(IDC_APF_NUCLEUS_GROUP)->Show(false);
    } else {
      for (int k = 0; k < 2; ++k)
        searchRadios[static_cast<std::size_t>(k)]->SetChecked(k == e.methodSearchApf);
      reactionText->SetText(BeamOnTargetText());
      orsoModeText->SetText(FormatText("ORSO mode: %s", MechanismName(m.reaction).c_str()));
    }
    // The list must keep the order of kEvaporationDimensions, because CmOk turns the selected
    // index straight back into an entry of that table.
    for (int points : kEvaporationDimensions) dimensionCombo->AddString(FormattedNumber("%d", points));
    dimensionCombo->SetSelIndex(EvaporationDimensionIndex(e.pointCount));
    versionCombo->AddString("brief");
    versionCombo->AddString("detailed");
    // The setting doubles as the list index: 0 is "brief" and 1 is "detailed", so the two
    // AddString calls can't be swapped.
    versionCombo->SetSelIndex(e.fullCrossSectionFile);
    const std::array<int, 3> fixed{e.createCrossSectionReferences, e.createParentDaughterReferences,
                                   e.calculateAblation};
    // These three are shown but can't be changed by the user. CmOk still writes them back from the
    // boxes, so a stored value other than 1 becomes 0 on OK.
    for (std::size_t k = 0; k < fixed.size(); ++k) {
      fixedBoxes[k]->SetChecked(fixed[k] == 1);
      fixedBoxes[k]->EnableWindow(false);
    }
    unboundBox->SetChecked(e.takeAccountUnstable == 1);
    tunnellingBox->SetChecked(e.tunnelling == 1);
    avoidUnboundBox->SetChecked(e.avoidUnboundCS == 1);
    for (int c = 0; c < kEvaporationChannelCount; ++c)
      channelBoxes[static_cast<std::size_t>(c)]->SetChecked(Channel(c) == 1);
    protectedRadio->SetChecked(e.protectedChannels == 1);
    debuggingRadio->SetChecked(e.protectedChannels != 1);
    velocityRadios[0]->SetChecked(e.evaporationVelocity == 0);
    velocityRadios[1]->SetChecked(e.evaporationVelocity != 0);
    manualRadio->SetChecked(e.modeManual == 1);
    autoRadio->SetChecked(e.modeManual != 1);
    deltaEdit->SetText(FormattedNumber("%.3f", e.deltaOddEven));
    deltaFissionEdit->SetText(FormattedNumber("%.3f", e.deltaOddEvenFission));
    const std::array<double, 4> breakup{m.breakupTemperature050, m.breakupTemperature150,
                                        m.breakupTemperature250, m.breakupDiffuseness};
    for (std::size_t k = 0; k < breakup.size(); ++k) breakupEdits[k]->SetText(FormattedNumber("%.3f", breakup[k]));
    for (int k = 0; k < 3; ++k)
      densityRadios[static_cast<std::size_t>(k)]->SetChecked(k == e.stateDensityMode);
    makeDefaultBox->Uncheck();
    ShowBarrier();
    kramersBox->SetChecked(m.dissipationKramers == 1);
    stepFunctionBox->SetChecked(m.dissipationStepFunction == 1);
    betaEdit->SetText(FormattedNumber("%.3f", m.dissipationBeta));
  }
  // Has to come before the rules, since ApplyModeRule and RecomputeGrid return at once while the
  // flag is down. The rules also give the grid its first contents. The warning comes last so that
  // it judges the channels after protected mode has set its own.
  ready_.Set();
  ApplyModeRule();
  ApplyChannelEnabling();
  ApplyProtectedRule();
  WarnOfClosedChannel();
}

// Takes three rows of the group from row on: the cross section, the excitation energy frame and
// the grid. The caller passes 4 because rows 0 to 3 hold the reaction texts and the search radios.
void TApfDlg::BuildResultGrid(int group, int row) {
  Label(this, "CS (EPAX 2.15) =", group, row, 0);
  crossSectionText = Place(new TStatic(this, IDC_APF_CROSS_SECTION, ""), group, row, 1);
  Label(this, "mb", group, row, 2);
  Place(new TGroupBox(this, IDC_APF_EXCITATION_GROUP, "Excitation energy"), group, row + 1, 0, 3);
  ownExcitationText = Place(new TStatic(this, IDC_APF_OWN_EXCITATION, ""), IDC_APF_EXCITATION_GROUP, 0, 0);
  Label(this, "MeV", IDC_APF_EXCITATION_GROUP, 0, 1);
  Place(new TButton(this, IDC_APF_EXCITATION_MODIFY, "Modify"), IDC_APF_EXCITATION_GROUP, 0, 2);
  const int grid = IDC_APF_GRID_GROUP;
  Place(new TGroupBox(this, grid, ""), group, row + 2, 0, 3);
  Label(this, "A", grid, 0, 1);
  Label(this, "B", grid, 0, 2);
  constexpr std::array<const char*, kPrefragmentGridRows> kRowLabels{
      "Last Prefragment", "Previous Prefragment", "Final prefragment mass", "Energy excitation (MeV)",
      "Probability",      "Corrected Probability"};
  // Row 0 carries the column headings, so result r sits in grid row 1 + r. gridCells is indexed by
  // method first (0 for A, 1 for B) and then by result.
  for (int r = 0; r < kPrefragmentGridRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    Label(this, kRowLabels[i], grid, 1 + r, 0);
    gridCells[0][i] = Place(new TStatic(this, IDC_APF_GRID_A0 + r, ""), grid, 1 + r, 1);
    gridCells[1][i] = Place(new TStatic(this, IDC_APF_GRID_B0 + r, ""), grid, 1 + r, 2);
  }
}

void TApfDlg::NucleusAccepted() { RecomputeGrid(); }

// Searches with both methods, whichever radio is chosen, and shows them side by side. The call
// passes only the fireball and the typed nucleus, so a handler must store its setting before
// calling this.
void TApfDlg::RecomputeGrid() {
  Fireball* fireball = AbrasionFireball();
  // The brief form has no cells to fill. In the other cases, such as an invalid nucleus or no
  // fireball, the previous results and autoMassNumber_ stay as they were.
  if (brief_ || !ready_.IsReady() || fireball == nullptr || GetNucleusState() == kNucleusInvalid) return;
  const PrefragmentSearchGrid grid = SearchPrefragmentsByBothMethods(*fireball, GetTypedNucleus());
  crossSectionText->SetText(FormatText("%.2e", grid.crossSection));
  ownExcitationText->SetText(FormatText("%.2f", grid.ownExcitation));
  for (int m = 0; m < 2; ++m) {
    // PrefragmentGridCells must return no more texts than kPrefragmentGridRows, since its size
    // alone bounds the loop over the cells.
    const auto cells = PrefragmentGridCells(grid.columns[static_cast<std::size_t>(m)], m);
    for (std::size_t r = 0; r < cells.size(); ++r) gridCells[static_cast<std::size_t>(m)][r]->SetText(cells[r]);
  }
  autoMassNumber_ = grid.autoMassNumber;
}

// Manual mode opens the density radios and the tunnelling box; auto mode opens the button of its
// own settings instead. The mode is stored first because OddEvenDeltasEnabled takes no argument
// and so can't be told of a mode that is still only in the radio. The call at the end brings the
// radius edit into line and refreshes the grid.
void TApfDlg::ApplyModeRule() {
  if (!ready_.IsReady()) return;
  EvaporationSettings.modeManual = manualRadio->IsChecked() ? 1 : 0;
  const bool manual = EvaporationSettings.modeManual == 1;
  for (TRadioButton* radio : densityRadios) radio->EnableWindow(manual);
  tunnellingBox->EnableWindow(manual);
  autoSettingsButton->EnableWindow(!manual);
  deltaEdit->EnableWindow(OddEvenDeltasEnabled());
  deltaFissionEdit->EnableWindow(OddEvenDeltasEnabled());
  ApplyTunnellingRule();
}

void TApfDlg::ApplyTunnellingRule() {
  {
    // Putting text into radiusEdit could run EvRadiusChange, which would store the displayed
    // figure: a radius of 0.1236 appears as 0.124 and would lose its last digit merely by being
    // shown.
    const ReadyFlag::Pause setting(ready_);
    EvaporationSettings.tunnelling = tunnellingBox->IsChecked() ? 1 : 0;
    const bool shown = TunnellingRadiusEnabled();
    radiusEdit->EnableWindow(shown);
    radiusEdit->SetText(shown ? FormattedNumber("%.3f", EvaporationSettings.radiusEvaporation) : " ");
  }
  // Outside the block on purpose: RecomputeGrid does nothing while the flag is paused.
  // ApplyProtectedRule is arranged the same way.
  RecomputeGrid();
}

// Entering protected mode sets the channels it governs, copies them to their boxes and locks those
// boxes. Going back to debugging mode only unlocks them; the channel values stay as protection
// left them. There is no ready check here, so EvProtectedClick makes it.
void TApfDlg::ApplyProtectedRule() {
  EvaporationSettings.protectedChannels = protectedRadio->IsChecked() ? 1 : 0;
  const bool protectedMode = EvaporationSettings.protectedChannels == 1;
  {
    const ReadyFlag::Pause setting(ready_);
    if (protectedMode) ApplyProtectedChannels();
    for (int c = 0; c < kEvaporationChannelCount; ++c) {
      // A negative value marks a channel that protected mode doesn't govern; its box keeps its
      // state and stays as accessible as before.
      if (ProtectedChannelValue(c) < 0) continue;
      TCheckBox* box = channelBoxes[static_cast<std::size_t>(c)];
      if (protectedMode) box->SetChecked(Channel(c) == 1);
      box->EnableWindow(!protectedMode);
    }
    // Repeated here because the channels may just have changed, and the break-up and dissipation
    // controls must match them.
    ApplyChannelEnabling();
  }
  RecomputeGrid();
}

void TApfDlg::ApplyChannelEnabling() {
  for (TEdit* edit : breakupEdits) edit->EnableWindow(BreakupParametersEnabled());
  const bool dissipation = DissipationEnabled();
  kramersBox->EnableWindow(dissipation);
  stepFunctionBox->EnableWindow(dissipation);
  betaEdit->EnableWindow(dissipation);
}

void TApfDlg::ShowBarrier() {
  const MechanismOptionsRecord& m = MechanismOptions;
  // A negative mode turns into a huge unsigned number, so the single comparison below rejects it
  // along with one past the end of the table. With -1 the name is left blank.
  const auto mode = static_cast<std::size_t>(m.fissionBarrierMode);
  barrierModelText->SetText(mode < kFissionBarrierModels.size() ? kFissionBarrierModels[mode].shortName : "");
  barrierFactorText->SetText(FormattedNumber("%.3f", m.fissionBarrierFactor));
}

// Only informs: neither the opening of the dialog nor OK is stopped by it.
void TApfDlg::WarnOfClosedChannel() {
  if (NecessaryChannelClosed())
    MessageBox(kNecessaryChannelMessage, kNecessaryChannelCaption, win::MB_OK | win::MB_ICONINFORMATION);
}

void TApfDlg::EvSearchClick() {
  if (!ready_.IsReady()) return;
  EvaporationSettings.methodSearchApf = searchRadios[1]->IsChecked() ? 1 : 0;
  RecomputeGrid();
}

// Needs no ready check of its own, as ApplyModeRule begins with one.
void TApfDlg::EvModeClick() { ApplyModeRule(); }

void TApfDlg::EvTunnellingClick() {
  if (ready_.IsReady()) ApplyTunnellingRule();
}

void TApfDlg::EvProtectedClick() {
  if (ready_.IsReady()) ApplyProtectedRule();
}

// Stores the whole set on any click, including boxes locked by protected mode. This relies on the
// boxes agreeing with the settings, which SetupWindow and ApplyProtectedRule see to.
void TApfDlg::EvChannelClick() {
  if (!ready_.IsReady()) return;
  for (int c = 0; c < kEvaporationChannelCount; ++c) Channel(c) = channelBoxes[static_cast<std::size_t>(c)]->IsChecked() ? 1 : 0;
  ApplyChannelEnabling();
  RecomputeGrid();
}

// The mode changes only if one of the radios is checked; otherwise the old one stays. The delta
// edits are then enabled anew, after the mode is stored.
void TApfDlg::EvDensityClick() {
  if (!ready_.IsReady()) return;
  for (int k = 0; k < 3; ++k)
    if (densityRadios[static_cast<std::size_t>(k)]->IsChecked()) EvaporationSettings.stateDensityMode = k;
  deltaEdit->EnableWindow(OddEvenDeltasEnabled());
  deltaFissionEdit->EnableWindow(OddEvenDeltasEnabled());
  RecomputeGrid();
}

// Either edit triggers the reading of both, so both must have been filled before the handler is
// let through.
void TApfDlg::EvDeltaChange() {
  if (!ready_.IsReady()) return;
  EvaporationSettings.deltaOddEven = ReadLeadingNumber(deltaEdit->GetText());
  EvaporationSettings.deltaOddEvenFission = ReadLeadingNumber(deltaFissionEdit->GetText());
  RecomputeGrid();
}

void TApfDlg::EvBreakupChange() {
  if (!ready_.IsReady()) return;
  StoreBreakupParameters(ReadLeadingNumber(breakupEdits[0]->GetText()), ReadLeadingNumber(breakupEdits[1]->GetText()),
                         ReadLeadingNumber(breakupEdits[2]->GetText()), ReadLeadingNumber(breakupEdits[3]->GetText()));
  RecomputeGrid();
}

void TApfDlg::EvDissipationChange() {
  if (!ready_.IsReady()) return;
  MechanismOptionsRecord& m = MechanismOptions;
  m.dissipationKramers = kramersBox->IsChecked() ? 1 : 0;
  m.dissipationStepFunction = stepFunctionBox->IsChecked() ? 1 : 0;
  m.dissipationBeta = ReadLeadingNumber(betaEdit->GetText());
  RecomputeGrid();
}

void TApfDlg::EvRadiusChange() {
  // While the radius doesn't apply, ApplyTunnellingRule leaves a lone blank in the edit. The
  // second test keeps that blank from replacing the stored radius.
  if (!ready_.IsReady() || !TunnellingRadiusEnabled()) return;
  EvaporationSettings.radiusEvaporation = ReadLeadingNumber(radiusEdit->GetText());
  RecomputeGrid();
}

// On Cancel the inner dialog puts its coefficients back, so the grid needs a new search only after
// OK.
void TApfDlg::EvAutoSettings() {
  if (TApfAutoDlg(this, autoMassNumber_).Execute() == win::IDOK) RecomputeGrid();
}

void TApfDlg::EvBarrierSettings() {
  // The barrier dialog shows the nucleus that fissions: the compound nucleus of fusion, else
  // the projectile, fully stripped.
  const C_fusion_compound* compound = LineFusionCompound();
  // The compound pointer may be null, so it is tested before use; a fusion reaction without a
  // compound falls through to the projectile.
  if (MechanismOptions.reaction == kFusionResidual && compound)
    CurrentNucleus.AssignFullyStripped(*compound);
  else
    CurrentNucleus.AssignFullyStripped(GlobalProjectile);
  TFissionBarrierDlg barriers(this, CurrentNucleus);
  if (barriers.Execute() == win::IDOK) RecomputeGrid();
  // Done whatever the result, so that the model and factor shown are read afresh from the
  // settings.
  ShowBarrier();
}

void TApfDlg::EvExcitationModify() {
  // The excitation dialog works on a local copy that lasts only for this call, so the nucleus
  // typed in this dialog isn't changed through it.
  Celement nucleus(GetTypedNucleus());
  if (TApfExDlg(this, nucleus, kNucleusKindNoChart).Execute() == win::IDOK) RecomputeGrid();
}

// The choice is made in the global CurrentNucleus, which both plot builders read. False means the
// user backed out, and the callers then open no window.
bool TApfDlg::ChooseNucleusToPlot() {
  return TCNSDlg(this, &CurrentNucleus, "Choose isotope", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource)
             .Execute() == win::IDOK;
}

void TApfDlg::PlotLevelDensity() {
  if (!ChooseNucleusToPlot()) return;
  OpenRecordedPlot([](RecordedPlot& plot) { BuildLevelDensityPlot(plot, CurrentNucleus); }, {.owner = this});
}

void TApfDlg::PlotDecayWidths() {
  if (!ChooseNucleusToPlot()) return;
  // Tested before the window is opened, so that an empty channel list gives a message and not a
  // blank plot.
  if (OpenDecayChannels().empty()) {
    MessageBox("No de-excitation channel is open: there are no widths to plot.", "Attention!",
               win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  OpenRecordedPlot([](RecordedPlot& plot) { return BuildDecayWidthPlot(plot, CurrentNucleus); }, {.owner = this});
}

// Stores the controls that have no handler: dimension, file version, the fixed boxes, unbound
// nuclei, velocity and the lifetime limit. The rest is in the settings already. The messages only
// inform and don't keep the dialog open.
void TApfDlg::CmOk() {
  EvaporationSettingsRecord& e = EvaporationSettings;
  const int selected = dimensionCombo->GetSelIndex();
  // No selection is a negative index: the dimension then keeps its old value, while the file
  // version below falls back to 0, "brief".
  if (selected >= 0) e.pointCount = kEvaporationDimensions[static_cast<std::size_t>(selected)];
  e.fullCrossSectionFile = std::max(versionCombo->GetSelIndex(), 0);
  e.createCrossSectionReferences = fixedBoxes[0]->IsChecked() ? 1 : 0;
  e.createParentDaughterReferences = fixedBoxes[1]->IsChecked() ? 1 : 0;
  e.calculateAblation = fixedBoxes[2]->IsChecked() ? 1 : 0;
  e.takeAccountUnstable = unboundBox->IsChecked() ? 1 : 0;
  e.evaporationVelocity = velocityRadios[0]->IsChecked() ? 0 : 1;
  e.avoidUnboundCS = avoidUnboundBox->IsChecked() ? 1 : 0;
  if (e.pointCount == kEvaporationDimensions[0])
    MessageBox(kDimension16Message, kDimension16Caption, win::MB_OK | win::MB_ICONINFORMATION);
  WarnOfClosedChannel();
  // Set before the window goes, so that the destructor leaves the new settings in place.
  closedWithOk_ = true;
  Destroy(win::IDOK);
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultEvaporation);
  // Sent last, when the settings and the default bit are both in place for whoever receives it.
  notifier_.Notify({kCmSetupChanged});
}

// Restores the snapshot and drops it, which leaves the destructor nothing to undo. No notification
// is sent.
void TApfDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  if (saved_) saved_->Restore();
  saved_.reset();
}

int RunPrefragmentEvaporationSettings(TWindow* parent, bool brief) {
  return TApfDlg(parent, CurrentNucleus, kNucleusKindNoChart, brief).Execute();
}
