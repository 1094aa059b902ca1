/*
 * Lets the user edit the secondary-reaction options and fill, clear, save or plot the table of
 * secondary-reaction values. The constructor builds the controls and their handlers, SetupWindow
 * loads them from the global settings, and Apply collects the controls into one edits record that
 * is checked and stored elsewhere. Handlers that react to edits stay silent until SetupWindow sets
 * ready_, so filling the lists does not count as a change. The table commands go around this edit
 * cycle: they work directly on the global table and refresh the buttons from its count.
 */
#include "dialogs/models/SecReactDlg.h"

#include <algorithm>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/DialogColours.h"
#include "dialogs/models/ReducedCrossSectionPlot.h"
#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/CrossSectionListChart.h"
#include "dialogs/models/settings/ReducedCrossSections.h"
#include "dialogs/models/settings/SecondaryReactionOptions.h"
#include "models/CrossSectionsFolder.h"
#include "models/ProductionTarget.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "separator/TransportServices.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryReactionsCalculation.h"

namespace {

constexpr const char* kHelpPage = "7_5/orso++_7_5.pdf#page=18";
constexpr std::size_t kFieldCharacters = 15;
constexpr TColor kBackground(190, 190, 200);
// Frames of the layout.
constexpr int kFilterGroup = 8430;
// The group numbers serve both as control identifiers and as the first member of a TLayoutCell,
// which places a control inside that frame. They must therefore stay distinct from the identifiers
// of the dialog's other controls.
constexpr int kCornerGroup = 8431;
constexpr int kDiagonalGroup = 8432;
constexpr int kModelGroup = 8433;
constexpr int kMemoryGroup = 8434;

// The long labels take two lines, so that the dialog fits a screen of 683 pixels across (a
// laptop's 1366 at scale 2) without scrolling sideways.
const char* const kProcedureLabels[] = {
    "# 0  - Optimum target thickness calculation",
    "# 1 -  To produce all secondary reactions coefficients\n    to be used in transmission calculations (should be fast)",
    "# 2 -  Secondary reactions plots from this dialog"};
// The order is that of the fields array, of the texts SetupWindow loads and of the edits Apply
// hands over: four corner values, then the diagonal width. Reordering one of them means reordering
// the others.
const char* const kFieldLabels[] = {"delta N  top (close to projectile)", "delta Z  top",
                                    "delta N  bottom (close to fragment)", "delta Z  bottom",
                                    "How many isotopes to take into account for calculations\n"
                                    "from the line connecting  Projectile to  Fragment"};

}  // namespace

// Fetched anew at each use instead of being kept in a member, and null when there is no table, so
// callers test the result first.
Base_SR* TSecReactDlg::Table() { return SecondaryReactionTable; }

// Without a notifier, the commands sent after a change go to the window that opened the dialog.
// Lists and texts are still empty here; SetupWindow fills them.
TSecReactDlg::TSecReactDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Secondary reactions in target"), notifier_(notifier ? std::move(notifier) : NotifierToOpener(parent)) {
  switchBox = Place(new TCheckBox(this, IDC_SECREACT_SWITCH,
                                  "use the contribution of secondary reactions for fragment\n"
                                  "output calculations (recommended for relativistic energies)"),
                    TLayoutCell{0, 0, 0, 1, 2});
  PlaceLabel(this, "Dimension of secondary reaction contribution distributions (default 16)", {0, 1, 0});
  dimensionList = Place(new TComboBox(this, IDC_SECREACT_DIMENSION), 0, 1, 1);

  // The filter of the nuclei that feed a fragment, for each procedure.
  Place(new TGroupBox(this, kFilterGroup, ""), TLayoutCell{0, 2, 0, 1, 2});
  modeText = Place(new TStatic(this, IDC_SECREACT_MODE, ""), TLayoutCell{kFilterGroup, 0, 0, 1, 2});
  for (std::size_t i = 0; i < filterLists.size(); ++i) {
    const int row = 1 + static_cast<int>(i);
    PlaceLabel(this, kProcedureLabels[i], {kFilterGroup, row, 0});
    // The identifiers run on from IDC_SECREACT_FILTER0, so procedure 2 has 8406. The next free
    // number belongs to the first field, so a fourth procedure would need new identifiers.
    filterLists[i] = Place(new TComboBox(this, IDC_SECREACT_FILTER0 + static_cast<int>(i)), kFilterGroup, row, 1);
  }
  Place(new TGroupBox(this, kCornerGroup, "Corner Rectangle Filter"), TLayoutCell{0, 3, 0, 1, 2});
  Place(new TGroupBox(this, kDiagonalGroup, "Diagonal Filter"), TLayoutCell{0, 4, 0, 1, 2});
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The corner fields two a row; the diagonal width alone in its group.
    const int k = static_cast<int>(i);
    // Each corner field takes two columns, the label and then its edit box. Field 1 gives row 0,
    // column 2 with its box in column 3; field 2 gives row 1, column 0 with its box in column 1.
    // Field 4 goes to the diagonal frame.
    const TLayoutCell label = i < 4 ? TLayoutCell{kCornerGroup, k / 2, 2 * (k % 2)} : TLayoutCell{kDiagonalGroup, 0, 0};
    PlaceLabel(this, kFieldLabels[i], label);
    fields[i] = Place(new TEdit(this, IDC_SECREACT_FIELD0 + k, kFieldCharacters),
                      TLayoutCell{label.group, label.row, label.column + 1});
  }
  Place(new TGroupBox(this, kModelGroup, "Production Cross Section for Secondary reactions in target"),
        TLayoutCell{0, 5, 0, 1, 2});
  modelList = Place(new TComboBox(this, IDC_SECREACT_MODEL), kModelGroup, 0, 0);

  // The secondary-reaction values in memory and what can be done with them.
  Place(new TGroupBox(this, kMemoryGroup, ""), TLayoutCell{0, 6, 0, 1, 2});
  PlaceLabel(this, "Secondary reactions values in memory", {kMemoryGroup, 0, 0});
  countText = Place(new TStatic(this, IDC_SECREACT_COUNT, "0"), kMemoryGroup, 0, 1);
  Place(new TButton(this, IDC_SECREACT_CALCULATE, "Calculate down to Z=1"), kMemoryGroup, 1, 0);
  clearButton = Place(new TButton(this, IDC_SECREACT_CLEAR, "Clear SR memory"), kMemoryGroup, 1, 1);
  saveButton = Place(new TButton(this, IDC_SECREACT_SAVE, "Save Reduced CS"), kMemoryGroup, 1, 2);
  coefficientPlotsButton =
      Place(new TButton(this, IDC_SECREACT_COEFFICIENT_PLOTS, "SR coefficient plots"), kMemoryGroup, 2, 0);
  reducedPlotsButton = Place(new TButton(this, IDC_SECREACT_REDUCED_PLOTS, "Reduced CS plots"), kMemoryGroup, 2, 1);
  Place(new TButton(this, IDC_SECREACT_ANALYSIS_PLOTS, "Secondary Reactions Analysis Plots"), kMemoryGroup, 2, 2);
  // This box and the closing buttons get no layout cell, unlike the controls above.
  makeDefaultBox = new TCheckBox(this, IDC_SECREACT_MAKE_DEFAULT, "Make default");
  new TButton(this, win::IDOK, "OK", true);
  applyButton = new TButton(this, IDC_SECREACT_APPLY, "Apply");
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_SECREACT_HELP, "Help");

  // Edits of the switch, fields, dimension and filters only mark the dialog as modified; their
  // values are read from the controls in Apply. The model list has a handler of its own because it
  // writes its setting at once.
  SetCommandHandler(IDC_SECREACT_SWITCH, [this] { MarkModified(); });
  for (const TEdit* field : fields) SetChangeHandler(field->GetId(), [this] { MarkModified(); });
  // A list reports a selection by its command.
  SetCommandHandler(IDC_SECREACT_DIMENSION, [this] { MarkModified(); });
  for (const TComboBox* list : filterLists) SetCommandHandler(list->GetId(), [this] { MarkModified(); });
  SetCommandHandler(IDC_SECREACT_MODEL, [this] { EvCrossSectionModelChanged(); });
  SetCommandHandler(IDC_SECREACT_APPLY, [this] { Apply(); });
  SetCommandHandler(IDC_SECREACT_CALCULATE, [this] { CalculateDownToZ1(); });
  SetCommandHandler(IDC_SECREACT_CLEAR, [this] { ClearMemory(); });
  SetCommandHandler(IDC_SECREACT_SAVE, [this] { SaveReducedCS(); });
  SetCommandHandler(IDC_SECREACT_COEFFICIENT_PLOTS, [this] { PlotCoefficients(); });
  SetCommandHandler(IDC_SECREACT_REDUCED_PLOTS, [this] { PlotReducedCS(); });
  SetCommandHandler(IDC_SECREACT_ANALYSIS_PLOTS, [this] { ShowAnalysisPlots(); });
  SetCommandHandler(IDC_SECREACT_HELP, [this] { CmHelp(); });

  // Kept in a member so that the file name chosen last survives between saves and can be asked for
  // by GetSavedFileName.
  fileData_.flags = win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST;
  fileData_.filter = "Reduced CS files (*.cs2)|*.cs2|";
  fileData_.defaultExtension = "cs2";
  fileData_.initialFolder = CrossSectionsFolder();
}

// Loads the controls from the global settings. The mechanism is read once here and used for the
// filter set, the mode text and later Apply, so the dialog keeps editing the same filter set while
// it is open.
void TSecReactDlg::SetupWindow() {
  TDialog::SetupWindow();
  mechanism_ = MechanismOptions.reaction;
  // Taken before the user can touch the model list, since CmCancel writes this value back.
  savedModel_ = MechanismOptions.secondaryReactionCrossSection;
  for (int points : kSecondaryReactionDimensions) dimensionList->AddString(std::to_string(points));
  dimensionList->SetSelIndex(SecondaryDimensionIndex(DistributionSizes.secondaryReactions));
  const SecondaryReactionFilter& filter = SecondaryFilterInUse(mechanism_);
  for (std::size_t i = 0; i < filterLists.size(); ++i) {
    // The names go in before the selection is set, because an index can only select an entry that
    // exists.
    for (const char* name : kSecondaryReactionFilterNames) filterLists[i]->AddString(name);
    filterLists[i]->SetSelIndex(filter.use[i]);
  }
  for (const char* model : kSecondaryReactionCrossSectionModels) modelList->AddString(model);
  modelList->SetSelIndex(savedModel_);
  const auto texts = SecondaryFilterFieldTexts(filter);
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(texts[i]);
  switchBox->SetChecked(TransportServices.secondaryReactionsOption != 0);
  modeText->SetText(SecondaryFilterModeText(mechanism_));
  // These two come after the controls are filled: change handlers fired by the filling return
  // early while ready_ is false, and the dialog starts with Apply disabled.
  modified_ = false;
  ready_ = true;
  UpdateButtons();
}

std::optional<TCtlColors> TSecReactDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return TintedDialogColours(kind, kBackground);
}

// Brings the Apply button, the table buttons and the shown count in line with modified_ and the
// table. It has to be called after either of them changes. A missing table counts as 0, which
// disables clearing, saving and both table plots.
void TSecReactDlg::UpdateButtons() {
  applyButton->EnableWindow(modified_);
  const int count = Table() ? Table()->GetCount() : 0;
  for (TButton* button : {clearButton, reducedPlotsButton, coefficientPlotsButton, saveButton})
    button->EnableWindow(count > 0);
  countText->SetText(std::to_string(count));
}

void TSecReactDlg::MarkModified() {
  if (!ready_) return;
  modified_ = true;
  UpdateButtons();
}

// Writes the chosen model straight into the global options, so a calculation started from this
// dialog already uses it. With no selection the index is negative and the stored model stays, but
// the dialog still counts as modified.
void TSecReactDlg::EvCrossSectionModelChanged() {
  if (!ready_) return;
  if (const int model = modelList->GetSelIndex(); model >= 0) MechanismOptions.secondaryReactionCrossSection = model;
  modified_ = true;
  UpdateButtons();
}

// Stores the edits and tells the opener. The dialog stays open, so it can run many times; CmOk
// uses it too.
void TSecReactDlg::Apply() {
  // From here on the current model is the one Cancel goes back to: change A to B, apply, change to
  // C, cancel, and B remains.
  savedModel_ = MechanismOptions.secondaryReactionCrossSection;
  SecondaryReactionEdits edits;
  edits.secondaryReactions = switchBox->IsChecked();
  for (std::size_t i = 0; i < fields.size(); ++i) edits.fields[i] = fields[i]->GetText();
  // A list without a selection reports a negative index, which is raised to 0, the first filter
  // choice.
  for (std::size_t i = 0; i < filterLists.size(); ++i) edits.filterUse[i] = std::max(filterLists[i]->GetSelIndex(), 0);
  edits.dimensionIndex = dimensionList->GetSelIndex();
  const SecondaryReactionApplied applied = ApplySecondaryReactionEdits(edits, mechanism_);
  // The tick is used up by one Apply; the next one sets the bit again only if the user ticks the
  // box again.
  if (makeDefaultBox->IsChecked()) {
    SetMakeDefaultBit(kMakeDefaultSecondaryReactions);
    makeDefaultBox->Uncheck();
  }
  modified_ = false;
  // Sent after the settings are stored, so the receiver finds the new values. The message about
  // negative values comes after the notifications.
  for (int command : applied.Commands()) notifier_.Notify({command});
  if (applied.negativeValue)
    MessageBox(kNegativeValuesMessage, kNegativeValuesCaption, win::MB_OK | win::MB_ICONINFORMATION);
  UpdateButtons();
}

// Apply runs first because it reads the controls and may show a message over the dialog, both of
// which need the window to exist.
void TSecReactDlg::CmOk() {
  Apply();
  Destroy(win::IDOK);
}

// Only the model has to be put back, because the other edits live in the controls until Apply.
// Whatever was applied earlier stays.
void TSecReactDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  MechanismOptions.secondaryReactionCrossSection = savedModel_;
}

// Fills the table for the nuclei between the projectile's surroundings and 1H, then refreshes the
// buttons and reports a stop by the user.
void TSecReactDlg::CalculateDownToZ1() {
  // One command at a time: the run refuses to start inside another calculation, and the Esc
  // it hears stops this fill only (a stop left from before does not void it).
  const CalculationRun run(GetHandle());
  // Leaves before the current nucleus or the table is touched.
  if (run.Refused()) return;
  // The fill runs down to 1H as its current nucleus; the chart of nuclides, which follows the
  // current nucleus, stays where the user left it.
  const ScopedValue<Creglage> current(CurrentNucleus, Creglage(1, 0, 1));
  // The guard above is declared after run, so on leaving the method the current nucleus is
  // restored before run ends.
  Base_SR* table = Table();
  const Compound* material = ProductionTargetMaterial();
  // Without a target block there is no matter to react in.
  if (table && material) {
    // The upper corner lies one proton and two neutrons beyond the projectile: for a projectile
    // with Z = 20 and N = 28 it is Z = 21, N = 30. The lower corner, Z = 1 and N = 0, is 1H.
    const Celement upper(GlobalProjectile.GetZ() + 1, GlobalProjectile.GetN() + 2);
    const Celement lower(1, 0);
    // Handed to the calculation but not read afterwards; the count on screen comes from the table
    // itself.
    int rows = 0;
    SecondaryReactionsCalculation(*table, GetHandle(), *material, kSecondaryArea, rows, &upper, &lower);
  }
  // Done before the message below, so the count and buttons behind it already match the table
  // after a stop.
  UpdateButtons();
  if (run.Stopped())
    TellCalculationStopped(GetHandle(), "The calculation of the secondary reactions was stopped: the values in "
                                        "memory are cleared.");
}

// The table is emptied before the notification, so whoever refreshes on it sees no old values. The
// notification goes out even when there is no table.
void TSecReactDlg::ClearMemory() {
  if (Base_SR* table = Table()) table->Reset();
  notifier_.Notify({kCmMechanismRefresh});
  UpdateButtons();
}

// Sent to the main window rather than through notifier_, because the plot is a command of the main
// window even when another dialog opened this one.
void TSecReactDlg::ShowAnalysisPlots() {
  RunHidden([] { SendMainWindowCommand(kCmTargetFragmentsPlot); });
}

// The table is tested first, so without one no file dialog appears; cancelling that dialog also
// ends the command. The reduced cross sections are computed from the table at each save, and the
// whole text is ready before the file is written.
void TSecReactDlg::SaveReducedCS() {
  const Base_SR* table = Table();
  if (!table || !win::ChooseFileToSave(GetHandle(), fileData_)) return;
  const std::string text =
      ReducedCrossSectionFileText(*table, ComputeReducedCrossSections(kReducedCrossSections, *table),
                                  SecondaryReactionTitleText(2, 0), MechanismOptions.reaction);
  if (!win::WriteFileAtomically(fileData_.fileName, text))
    MessageBox(win::WriteFailureText("error: open file", fileData_.fileName), fileData_.fileName,
               win::MB_OK | win::MB_ICONSTOP);
}

// Uses the same computation as the saved file, but asks for the correction factors instead of the
// reduced cross sections. The chart window gets this dialog as its parent.
void TSecReactDlg::PlotCoefficients() {
  const Base_SR* table = Table();
  if (!table) return;
  OpenNuclideChartWindow(SecondaryCoefficientChart(*table, ComputeReducedCrossSections(kCorrectionFactors, *table),
                                                   SecondaryTableTitleText(*table)),
                         this);
}

// The returned window is not needed here, so a cancelled plot-type dialog, which gives null, takes
// no extra handling.
void TSecReactDlg::PlotReducedCS() {
  if (const Base_SR* table = Table()) PlotReducedCrossSections(this, *table);
}

void TSecReactDlg::CmHelp() { OpenHelpPage(kHelpPage); }

// The dialog object is a temporary that lives until Execute returns, so nothing may keep a pointer
// to it or to its controls afterwards.
int RunSecondaryReactions(TWindow* parent) { return TSecReactDlg(parent).Execute(); }
