/*
 * Edits the pick-up settings, computes the table of candidate nuclei for the chosen mode and
 * writes it as the initial-set file that the viewer and the plots then read. The input handlers
 * write straight into the global MechanismOptions, and the calculation reads them back through
 * Reaction and Parameters. Four flags carry the state: Ready holds the handlers back until the
 * controls are filled, Calculated and Saved follow the results, and FileSet tells whether a stored
 * file name counts. Refresh turns these flags into enabled buttons and texts, so a handler that
 * changes one of them calls it afterwards. The order is therefore calculate, save, then view or
 * plot.
 */
#include "tools/calculators/dialogs/PickupDlg.h"

#include <filesystem>

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "dialogs/models/DialogColours.h"
#include "dialogs/models/settings/CrossSectionListChart.h"
#include "models/CrossSectionsFolder.h"
#include "models/Fireball.h"
#include "models/InitialSetFile.h"
#include "models/PrefragmentExcitation.h"
#include "models/PrefragmentModel.h"
#include "physics/Ctarget.h"
#include "physics/FileNameEntries.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/owl/Validators.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr std::size_t kEditCharacters = 30;
const TColor kBackground(195, 195, 200);
const TRect kTextFileFrame(80, 80, 980, 560);
const char* const kNoFile = "no file";
// SetupWindow fills these edits and the constructor gives each its change handler; an edit left
// out here would show no value and ignore typing.
constexpr std::array<int, 6> kEdits = {IDC_PICKUP_ABRASION, IDC_PICKUP_ENERGY, IDC_PICKUP_START,
                                       IDC_PICKUP_WIDTH,    IDC_PICKUP_LAMBDA, IDC_PICKUP_MANUAL_CS};

// Returns the control so that a validator can be chained to the call. Group 0 places a control
// directly in the dialog, other values inside the group box of that id.
template <class Control>
Control* Place(Control* control, int group, int row, int column, int columnSpan = 1) {
  control->SetLayoutCell({group, row, column, 1, columnSpan});
  return control;
}

constexpr int kExcitationGroup = 12560, kFileGroup = 12561, kButtonsGroup = 12562;

// The settings field of an edit (the manual total is the dialog's own).
double* SettingOf(int id) {
  // The pointer leads into the global record, so a value written through it takes effect at once
  // and Quit does not undo it. A null result tells the callers to use manualCS_ instead.
  MechanismOptionsRecord& o = MechanismOptions;
  switch (id) {
    case IDC_PICKUP_ABRASION: return &o.pickupAbrasion;
    case IDC_PICKUP_ENERGY: return &o.pickupEnergy;
    case IDC_PICKUP_START: return &o.pickupStart;
    case IDC_PICKUP_WIDTH: return &o.pickupWidth;
    case IDC_PICKUP_LAMBDA: return &o.pickupLambda;
    default: return nullptr;
  }
}

}  // namespace

TPickupDlg::TPickupDlg(TWindow* parent)
    : TDialog(parent, "File with initial settings for the Evaporation calculator  (CSEV)") {
  tables_ = {MakePickupTable(kPickupProtons), MakePickupTable(kPickupNeutrons), MakePickupTable(kPickupBoth)};
  // The stored entry holds the words "no file" when no initial set has been chosen, so it is
  // compared with that text and not with an empty string.
  FileSet = EvaporationInitialSetFile() != kNoFile;
  saveData_.flags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST;
  saveData_.filter = "EvapCS files (*.csev)|*.csev|";
  saveData_.defaultExtension = "csev";

  Place(new TGroupBox(this, kExcitationGroup, "Excitation Energy"), 0, 0, 0, 2);
  const auto edit = [this](int id, const char* label, const char* unit, int row) {
    Place(new TStatic(this, -1, label), kExcitationGroup, row, 0);
    // The filter limits the characters, not their order: "e-" can be typed, and EditChanged reads
    // whatever number the text begins with.
    Place(new TEdit(this, id, kEditCharacters), kExcitationGroup, row, 1)->SetValidator(
        new TFilterValidator("0-9. eE+-"));
    Place(new TStatic(this, -1, unit), kExcitationGroup, row, 2);
  };
  edit(IDC_PICKUP_ABRASION, "for Abrasion =", "MeV/dA", 0);
  edit(IDC_PICKUP_ENERGY, "for Pick-up =", "MeV/dA", 1);
  edit(IDC_PICKUP_START, "Start =", "MeV", 2);
  edit(IDC_PICKUP_WIDTH, "Sigma / Mean =", "", 3);
  Place(new TStatic(this, -1, "ExEnergy = Start + \nEabrasion*dA(abraded) +\nEpickup*dA(pickup)"), kExcitationGroup,
        4, 0, 3);
  edit(IDC_PICKUP_LAMBDA, "Lambda =", "1/s", 5);
  Place(new TGroupBox(this, IDC_PICKUP_MODE_GROUP, "Pick-up Mode"), 0, 1, 0);
  Place(new TRadioButton(this, IDC_PICKUP_MODE1, "proton"), IDC_PICKUP_MODE_GROUP, 0, 0);
  Place(new TRadioButton(this, IDC_PICKUP_MODE1 + 1, "neutron"), IDC_PICKUP_MODE_GROUP, 1, 0);
  Place(new TRadioButton(this, IDC_PICKUP_MODE1 + 2, "proton && neutron"), IDC_PICKUP_MODE_GROUP, 2, 0);
  Place(new TGroupBox(this, IDC_PICKUP_CS_GROUP, "Cross sections"), 0, 1, 1);
  Place(new TRadioButton(this, IDC_PICKUP_CS0, "Geometrical overlapping (from AA)"), IDC_PICKUP_CS_GROUP, 0, 0, 3);
  Place(new TRadioButton(this, IDC_PICKUP_CS0 + 1, "Manually :"), IDC_PICKUP_CS_GROUP, 1, 0, 3);
  Place(new TStatic(this, IDC_PICKUP_MANUAL_LABEL, "Total pick-up cross section (mb) ="), IDC_PICKUP_CS_GROUP, 2, 0);
  Place(new TEdit(this, IDC_PICKUP_MANUAL_CS, kEditCharacters), IDC_PICKUP_CS_GROUP, 2, 1)
      ->SetValidator(new TFilterValidator("0-9. eE+-"));
  Place(new TGroupBox(this, kFileGroup, "File with initial set of excited nuclei"), 0, 2, 0, 2);
  Place(new TStatic(this, IDC_PICKUP_FILE_NAME, " "), kFileGroup, 0, 0, 2);
  Place(new TStatic(this, -1, "Number of initial excited nuclei ="), kFileGroup, 1, 0);
  Place(new TStatic(this, IDC_PICKUP_COUNT, " "), kFileGroup, 1, 1);
  Place(new TStatic(this, -1, "Sum of CS ="), kFileGroup, 2, 0);
  Place(new TStatic(this, IDC_PICKUP_SUM, " "), kFileGroup, 2, 1);
  Place(new TGroupBox(this, kButtonsGroup, ""), 0, 3, 0, 2);
  Place(new TGlyphButton(this, win::IDOK, "Calculate ", kPictureOk, 0, true), kButtonsGroup, 0, 0);
  Place(new TButton(this, IDC_PICKUP_SAVE, "Save"), kButtonsGroup, 0, 1);
  Place(new TButton(this, IDC_PICKUP_VIEW, "View"), kButtonsGroup, 0, 2);
  Place(new TButton(this, IDC_PICKUP_PLOT_CS, "2D-Plot of initial CS of excited nuclei"), kButtonsGroup, 1, 0, 2);
  Place(new TButton(this, IDC_PICKUP_PLOT_EXCITATION, "2D-Plot of excitation energy"), kButtonsGroup, 1, 2);
  Place(new TCheckBox(this, IDC_PICKUP_MAKE_DEFAULT, "Make default"), kButtonsGroup, 2, 0);
  Place(new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel), kButtonsGroup, 2, 2);

  SetCommandHandler(IDC_PICKUP_SAVE, [this] { Save(); });
  SetCommandHandler(IDC_PICKUP_VIEW, [this] { View(); });
  SetCommandHandler(IDC_PICKUP_PLOT_CS, [this] { Plot(kChartCrossSections); });
  SetCommandHandler(IDC_PICKUP_PLOT_EXCITATION, [this] { Plot(kChartExcitationEnergies); });
  // The radio buttons of a group have consecutive ids, which the loops here and in SetupWindow
  // rely on: k = 2 gives 12583, the mode for both nucleons.
  for (int k = 0; k < 3; ++k) SetCommandHandler(IDC_PICKUP_MODE1 + k, [this] { ModeChanged(); });
  for (int k = 0; k < 2; ++k) SetCommandHandler(IDC_PICKUP_CS0 + k, [this] { CrossSectionModeChanged(); });
  for (int id : kEdits) SetChangeHandler(id, [this, id] { EditChanged(id); });
  BuildInvertedFireball();
}

TPickupDlg::~TPickupDlg() = default;

// Fireball::SetReaction takes no arguments, so the reaction is inverted by swapping the global
// projectile and the target material for the length of the call. With 48Ca on 9Be, the projectile
// becomes Z = 4, N = 5 and the target becomes calcium. Without a target or an abrasion fireball,
// targetFireball_ stays null and CmOk gives no target rings.
void TPickupDlg::BuildInvertedFireball() {
  if (!BlockLine.target || !AbrasionFireball()) return;
  Compound& material = BlockLine.target->GetMaterial();
  // Full copies, taken before anything is changed, because material is a reference to the line's
  // own target.
  const Compound savedMaterial(material);
  const Cproj savedProjectile(GlobalProjectile);
  const int Zt = material.GetIngredientZ(0), Nt = material.GetIngredientN(0);
  Compound inverted(GlobalProjectile.GetZ(), 1, kMgCm2);
  // The compound is made from the element number alone; this puts the weight of the actual
  // projectile nuclide in its place.
  inverted.SetIngredientWeight(0, GlobalProjectile.GetAReal());
  material = inverted;
  GlobalProjectile.SetNuclide(Zt, Nt, Zt);
  targetFireball_ = std::make_unique<Fireball>(&AbrasionFireball()->Settings());
  targetFireball_->SetReaction();
  // Both globals have to be put back before returning, since the rest of the program works with
  // them. A return added between the swap and these lines would leave the reaction inverted.
  material = savedMaterial;
  GlobalProjectile = savedProjectile;
}

// Modes run from 1 to 3 and the tables from 0 to 2. A mode outside the range is clamped, so 0
// gives the proton table and 7 the one for both. CurrentTable uses the same rule, which makes Save
// write the table that CmOk filled.
std::vector<PickupCandidate>& TPickupDlg::Table(int mode) {
  return tables_[static_cast<std::size_t>(std::clamp(mode, 1, 3) - 1)];
}

const std::vector<PickupCandidate>& TPickupDlg::CurrentTable() const {
  return tables_[static_cast<std::size_t>(std::clamp(MechanismOptions.pickupMode, 1, 3) - 1)];
}

void TPickupDlg::SetupWindow() {
  TDialog::SetupWindow();
  const MechanismOptionsRecord& o = MechanismOptions;
  ControlById<TCheckBox>(IDC_PICKUP_MAKE_DEFAULT)->SetCheck(BF_UNCHECKED);
  for (int id : kEdits) {
    const double* setting = SettingOf(id);
    // Setting the text may call EditChanged, which does nothing while Ready is false. Otherwise a
    // setting of 0.123456 would be replaced by its displayed form 0.1235 just by opening the
    // window.
    ControlById<TEdit>(id)->SetText(FormattedNumber("%.4g", setting ? *setting : manualCS_));
  }
  for (int k = 0; k < 3; ++k)
    ControlById<TRadioButton>(IDC_PICKUP_MODE1 + k)->SetChecked(k + 1 == o.pickupMode);
  for (int k = 0; k < 2; ++k)
    ControlById<TRadioButton>(IDC_PICKUP_CS0 + k)->SetChecked(k == o.pickupCrossSection);
  GetControl(IDC_PICKUP_CS0)->EnableWindow(false);
  statistics_ = {};
  tables_ = {MakePickupTable(kPickupProtons), MakePickupTable(kPickupNeutrons), MakePickupTable(kPickupBoth)};
  // Set only after all controls hold their values; the call that follows then enables the manual
  // edit to suit the mode and does the first Refresh.
  Ready = true;
  CrossSectionModeChanged();
}

// A changed number makes both the table and the saved file out of date, so the user has to
// calculate and save again before viewing or plotting.
void TPickupDlg::EditChanged(int id) {
  if (!Ready) return;
  const double value = ReadLeadingNumber(ControlById<TEdit>(id)->GetText(), kEditCharacters);
  if (double* setting = SettingOf(id))
    *setting = value;
  else
    manualCS_ = value;
  Calculated = false;
  Saved = false;
  Refresh();
}

void TPickupDlg::ModeChanged() {
  if (!Ready) return;
  for (int k = 0; k < 3; ++k)
    if (ControlById<TRadioButton>(IDC_PICKUP_MODE1 + k)->IsChecked()) MechanismOptions.pickupMode = k + 1;
  // The table of the newly chosen mode may never have been calculated, so Save stays disabled
  // until Calculate has run for it.
  Calculated = false;
  Refresh();
}

void TPickupDlg::CrossSectionModeChanged() {
  if (!Ready) return;
  MechanismOptions.pickupCrossSection =
      ControlById<TRadioButton>(IDC_PICKUP_CS0 + 1)->IsChecked() ? kPickupManualTotal
                                                                               : kPickupGeometricalOverlap;
  const bool manual = MechanismOptions.pickupCrossSection == kPickupManualTotal;
  GetControl(IDC_PICKUP_MANUAL_CS)->EnableWindow(manual);
  GetControl(IDC_PICKUP_MANUAL_LABEL)->EnableWindow(manual);
  Calculated = false;
  Refresh();
}

// Only the first ingredient of the target material takes part. Without a target, Zt and Nt stay 0.
PickupReaction TPickupDlg::Reaction() const {
  PickupReaction reaction{GlobalProjectile.GetZ(), GlobalProjectile.GetN(), 0, 0, GlobalProjectile.GetEnergy()};
  if (BlockLine.target) {
    const Compound& material = BlockLine.target->GetMaterial();
    reaction.Zt = material.GetIngredientZ(0);
    reaction.Nt = material.GetIngredientN(0);
  }
  return reaction;
}

PickupParameters TPickupDlg::Parameters() const {
  const MechanismOptionsRecord& o = MechanismOptions;
  return {o.pickupStart, o.pickupAbrasion, o.pickupEnergy, o.pickupWidth, o.pickupLambda, o.pickupCrossSection,
          manualCS_};
}

// Does not call the base class, so the window stays open with the results. The table is filled in
// place and the statistics are taken from it afterwards.
void TPickupDlg::CmOk() {
  std::vector<PickupCandidate>& table = Table(MechanismOptions.pickupMode);
  PickupRingCrossSections rings;
  rings.projectile = [](double A) { return AbrasionFireballModel().PrefragmentRingCrossSection(A); };
  if (targetFireball_)
    rings.target = [this](double A) {
      // The two widths are required by the call but dropped; only the returned value serves as the
      // ring's cross section.
      double upper = 0, lower = 0;
      return PrefragmentExcitationEnergyAndWidth(*targetFireball_, A, upper, lower, false);
    };
  CalculatePickupCandidates(table, Reaction(), Parameters(), rings);
  statistics_ = PickupStatisticsOf(table);
  Calculated = true;
  Saved = false;
  Refresh();
}

// Proposes the stored file when there is one. The entry, FileSet and Saved change only after the
// write has succeeded, so a failed write leaves the stored name as it was and the results can be
// saved again.
void TPickupDlg::Save() {
  if (FileSet) saveData_.fileName = CrossSectionsFilePath(EvaporationInitialSetFile(), true);
  saveData_.initialFolder = CrossSectionsFolder();
  if (!win::ChooseFileToSave(GetHandle(), saveData_)) {
    // After a cancelled choice the stored name is no longer proposed or shown; the calculated
    // table is kept.
    FileSet = false;
    Refresh();
    return;
  }
  const std::string& path = saveData_.fileName;
  const std::string targetName = BlockLine.target ? BlockLine.target->GetMaterial().GetName(0) : "";
  const std::string text =
      PickupFileText(CurrentTable(), Reaction(), Parameters(), GlobalProjectile.GetName(0), targetName);
  if (!win::WriteFileAtomically(path, text)) {
    MessageBox(win::WriteFailureText("The file could not be written:", path) + "\nThe initial set is not saved.",
               "\"ORSO++\" -  Attention!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  SetEvaporationInitialSetFile(CrossSectionsFilePath(path, false));
  FileSet = true;
  Saved = true;
  Refresh();
}

// View and Plot work from the file on disk, not from the tables in memory, which is why Refresh
// enables their buttons only when Saved is set.
void TPickupDlg::View() { OpenTextFileWindow(this, InitialSetFilePath(), kTextFileFrame); }

void TPickupDlg::Plot(int chartKind) { ReadEvaporationCodeFile(this, InitialSetFilePath(), chartKind, true); }

// After an edit, Calculate is enabled while Save, View and the plots are not. Calculating swaps
// the first two, and saving enables the rest.
void TPickupDlg::Refresh() {
  if (!Ready) return;
  for (int id : {IDC_PICKUP_VIEW, IDC_PICKUP_PLOT_CS, IDC_PICKUP_PLOT_EXCITATION}) GetControl(id)->EnableWindow(Saved);
  GetControl(win::IDOK)->EnableWindow(!Calculated);
  GetControl(IDC_PICKUP_SAVE)->EnableWindow(Calculated);
  ControlById<TStatic>(IDC_PICKUP_COUNT)->SetText(FormatText("%d", statistics_.Count));
  ControlById<TStatic>(IDC_PICKUP_SUM)->SetText(FormattedNumber("%.4g", statistics_.SumCS));
  std::string file = " ";
  // Unsaved results take precedence over the file name, because the stored file does not hold them
  // yet.
  if (Calculated && !Saved)
    file = "it is necessary to write results to file!";
  else if (FileSet || Calculated)
    file = std::filesystem::path(EvaporationInitialSetFile()).filename().string();
  ControlById<TStatic>(IDC_PICKUP_FILE_NAME)->SetText(file);
}

// The settings are already in MechanismOptions whether the box is checked or not; the bit only
// marks them for the default option file.
void TPickupDlg::CmCancel() {
  if (ControlById<TCheckBox>(IDC_PICKUP_MAKE_DEFAULT)->IsChecked()) SetMakeDefaultBit(kMakeDefaultPickup);
  TDialog::CmCancel();
}

std::optional<TCtlColors> TPickupDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return TintedDialogColours(kind, kBackground);
}

// The dialog object ends with this statement, and its tables and manual total go with it. What
// remains is the changed settings and the written file.
void RunPickupDialog(TWindow* parent) { TPickupDlg(parent).Execute(); }
