#include "dialogs/models/AbrasionFissionDlg.h"

#include "dialogs/models/AbrasionFissionPlotWindow.h"
#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ApfExDlg.h"
#include "dialogs/models/FissionPropertiesDlg.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/settings/AbrasionFissionSettings.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "physics/Globals.h"
#include "documents/setup/SetupFile.h"
#include "models/AbrasionFissionRegion.h"
#include "physics/FileNameEntries.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/RadioGroup.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kHelpPage = "7_5/orso++_7_5.pdf";
constexpr std::size_t kCellCharacters = EditCharacters(20);
constexpr int kClearSecondaryTables = 19057;
constexpr int kFirstAbrasionFissionMechanism = 4;
constexpr const char* kRegionNames[] = {"LOW", "MIDDLE", "HIGH", "EM fission"};

void Place(TControl* control, const TLayoutCell& cell) { control->SetLayoutCell(cell); }

TStatic* Label(TWindow* parent, const std::string& text, const TLayoutCell& cell, int id = -1) {
  auto* label = new TStatic(parent, id, text);
  label->SetLayoutCell(cell);
  return label;
}

TEdit* Cell(TWindow* parent, int id, const char* filter, const TLayoutCell& cell) {
  auto* edit = new TEdit(parent, id, kCellCharacters);
  edit->SetValidator(new TFilterValidator(filter));
  edit->SetLayoutCell(cell);
  return edit;
}

// The region block of both dialogs: primary buttons, calculate boxes, nucleus buttons and the
// two value cells per region, in the group box `group` from row 0.
struct RegionBlock {
  std::array<TRadioButton*, kRegions> primary{};
  std::array<TCheckBox*, kRegions> calculate{};
  std::array<TButton*, kRegions> nucleus{};
  std::array<TEdit*, kRegions> excitation{};
  std::array<TEdit*, kRegions> crossSection{};
};

RegionBlock MakeRegionBlock(TWindow* parent, int group) {
  RegionBlock block;
  Label(parent, "Excitation energy region", {group, 0, 0});
  for (int i = 0; i < kRegions; ++i) Label(parent, kRegionNames[i], {group, 0, 1 + i});
  Label(parent, "Choose a primary reaction", {group, 1, 0});
  Label(parent, "Perform transmission calculations for this energy region", {group, 2, 0});
  Label(parent, "Choose FISSILE nucleus", {group, 3, 0});
  Label(parent, "Excitation energy (MeV)", {group, 4, 0});
  Label(parent, "Cross section (mb)", {group, 5, 0});
  for (int i = 0; i < kRegions; ++i) {
    const auto k = static_cast<std::size_t>(i);
    block.primary[k] = new TRadioButton(parent, IDC_AF_PRIMARY0 + i, "");
    Place(block.primary[k], {group, 1, 1 + i});
  }
  for (int i = 0; i < kRegions; ++i) {
    const auto k = static_cast<std::size_t>(i);
    block.calculate[k] = new TCheckBox(parent, IDC_AF_CALCULATE0 + i, "");
    Place(block.calculate[k], {group, 2, 1 + i});
    block.nucleus[k] = new TButton(parent, IDC_AF_NUCLEUS0 + i, "");
    Place(block.nucleus[k], {group, 3, 1 + i});
    block.excitation[k] = Cell(parent, IDC_AF_EXCITATION0 + i, " 0-9.+eE ", {group, 4, 1 + i});
    block.crossSection[k] = Cell(parent, IDC_AF_CROSS_SECTION0 + i, " 0-9.eE+ -", {group, 5, 1 + i});
  }
  return block;
}

void ShowRegion(const RegionBlock& block, int i, const AF_FissileNucleus& region) {
  const auto k = static_cast<std::size_t>(i);
  block.crossSection[k]->SetText(RegionCrossSectionText(region.GetCrossSection()));
  block.excitation[k]->SetText(OneDecimalText(region.GetExcitationEnergy()));
  block.nucleus[k]->SetText(region.GetName(0));
}

}  // namespace

TAbrasionFissionDlg::TAbrasionFissionDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Abrasion-Fission"), notifier_(std::move(notifier)) {
  if (!notifier_) notifier_ = SettingsNotifier([](int command) { SendMainWindowCommand(command); });
  RegisterModelDialogPictures();
  if (!AbrasionFissionRegions) CreateAbrasionFissionRegions();
  atConstruction_ = std::make_unique<AF_FissileRegion>();
  atConstruction_->CopyFrom(*AbrasionFissionRegions);

  Label(this, "Reaction", {0, 0, 0, 1, 2}, IDC_AF_REACTION);
  const int g = IDC_AF_REGION_GROUP;
  Place(new TGroupBox(this, g, "Energy region definitions"), {0, 1, 0, 1, 2});
  const RegionBlock block = MakeRegionBlock(this, g);
  primaryRadios = block.primary;
  calculateBoxes = block.calculate;
  nucleusButtons = block.nucleus;
  excitationEdits = block.excitation;
  crossSectionEdits = block.crossSection;
  Place(new TButton(this, IDC_AF_RESTORE, "Restore previous settings"), {g, 6, 0});
  Label(this, "Cross sections sum (mb)", {g, 6, 1, 1, 2});
  Label(this, "", {g, 6, 3}, IDC_AF_SUM);
  for (int i = 0; i < kRegions; ++i) {
    SetCommandHandler(IDC_AF_PRIMARY0 + i, [this] { SelectPrimaryRegion(); });
    SetCommandHandler(IDC_AF_CALCULATE0 + i, [this] { UpdateRegionControls(); });
    SetCommandHandler(IDC_AF_NUCLEUS0 + i, [this, i] { ChooseFissileNucleus(i); });
    SetChangeHandler(IDC_AF_EXCITATION0 + i, [this] { ReadRegionCells(); });
    SetChangeHandler(IDC_AF_CROSS_SECTION0 + i, [this] { ReadRegionCells(); });
  }

  Place(new TGlyphButton(this, IDC_AF_LOAD, "Load Fission, Evaporation, Excit.Energy Region settings from file",
                         kPictureBlockSettings),
        {0, 2, 0, 1, 2});
  Place(new TGlyphButton(this, IDC_AF_PROPERTIES, "Fission properties", kPictureBlockSettings), {0, 3, 0});
  Place(new TGlyphButton(this, IDC_AF_EVAPORATION, "Evaporation settings", kPictureBlockSettings), {0, 3, 1});
  Place(new TGlyphButton(this, IDC_AF_PREFRAGMENT, "Prefragment excit.energy", kPictureBlockSettings), {0, 4, 0});
  velocityBox = new TCheckBox(this, IDC_AF_VELOCITY,
                              "Calculate Fissile nuclei velocity based on the Projectile Fragmentation model (DJM)");
  Place(velocityBox, {0, 5, 0, 1, 2});

  const int h = IDC_AF_ESTIMATE_GROUP;
  Place(new TGroupBox(this, h, "ORSO++ Abrasion-Ablation calculations to estimate excitation energy regions"),
        {0, 6, 0, 1, 2});
  Place(new TGlyphButton(this, IDC_AF_COMBINED,
                         "   1. Calculate.      2. Use \"All\" hints in code.      3. Plot", kPictureModelPlot,
                         kPictureModelPlotDisabled),
        {h, 0, 0, 1, 5});
  Place(new TGlyphButton(this, IDC_AF_RUN, "Calculate *", kPictureBlockSettings), {h, 1, 0});
  Label(this, "", {h, 1, 1, 1, 2}, IDC_AF_STATUS);
  Place(new TGlyphButton(this, IDC_AF_PLOT, "Plot", kPictureModelPlot, kPictureModelPlotDisabled), {h, 1, 3});
  Place(new TButton(this, IDC_AF_USE_ALL, "use  \"ALL\" hints  in code"), {h, 1, 4});
  for (int k = 0; k < 4; ++k) Label(this, kRegionNames[k], {h, 2, 1 + k});
  Label(this, "ORSO++ hint for the fissile nucleus from excitation energy", {h, 3, 0});
  Label(this, "Excitation energy (MeV)", {h, 4, 0});
  Label(this, "Cross section (mb)", {h, 5, 0});
  for (int k = 0; k < 4; ++k) {
    Label(this, "", {h, 3, 1 + k}, IDC_AF_HINT_NUCLEUS0 + k);
    Label(this, "", {h, 4, 1 + k}, IDC_AF_HINT_EXCITATION0 + k);
    Label(this, "", {h, 5, 1 + k}, IDC_AF_HINT_CROSS0 + k);
  }
  for (int i = 0; i < kRegions; ++i) {
    Place(new TButton(this, IDC_AF_USE0 + i, i == 0 ? "use in code **" : "use in code"), {h, 6, 1 + i});
    SetCommandHandler(IDC_AF_USE0 + i, [this, i] { UseHints(i); });
  }
  Label(this, "L+M+H", {h, 7, 1}, IDC_AF_SUM_REGIONS_LABEL);
  Label(this, "", {h, 7, 2}, IDC_AF_SUM_REGIONS);
  Label(this, "L+M+H+EM", {h, 7, 3}, IDC_AF_SUM_ALL_LABEL);
  Label(this, "", {h, 7, 4}, IDC_AF_SUM_ALL);
  Label(this, "Fission barrier  <  LOW  < ", {h, 8, 0});
  boundaryEdits[0] = Cell(this, IDC_AF_BOUNDARY1, "0-9. ", {h, 8, 1});
  Label(this, "< MIDDLE <", {h, 8, 2});
  boundaryEdits[1] = Cell(this, IDC_AF_BOUNDARY2, "0-9. ", {h, 8, 3});
  Label(this, "<   HIGH", {h, 8, 4});
  Label(this, "LOW  <", {h, 9, 0});
  Label(this, "", {h, 9, 1}, IDC_AF_BOUNDARY1_TEXT);
  Label(this, "MeV  < MIDDLE <", {h, 9, 2});
  Label(this, "", {h, 9, 3}, IDC_AF_BOUNDARY2_TEXT);
  Label(this, "MeV  <  HIGH", {h, 9, 4});
  Label(this,
        "Boundary energies for mean values of prefragment excitation energy distributions to split low, middle\n"
        "and high energy regions. Recommendation: 2.3 * dEx , where dEx is excitation energy per abraded nucleon.\n"
        "Default values are equal to 40 && 180 MeV",
        {h, 10, 0, 1, 5});
  Label(this, "coef for Zb =", {h, 11, 0});
  zbEdit = Cell(this, IDC_AF_ZB, "0-9. ", {h, 11, 1});
  Label(this, "0.1 < coef < 0.9;    recommendation: 0.75", {h, 11, 2, 1, 3});
  Label(this, "determine low Z (element number) where Abrasion-Ablation stops.   Zstop = coef * Zbeam",
        {h, 12, 0, 1, 5});
  Label(this, "* -   takes about 0.5 - 1 minute", {h, 13, 0, 1, 5});
  Label(this, "** - Low-excitation Abrasion-Fission and EM fission results will be used together", {h, 14, 0, 1, 5});
  for (int id : std::initializer_list<int>{IDC_AF_BOUNDARY1, IDC_AF_BOUNDARY2})
    SetChangeHandler(id, [this] { EvBoundaryChanged(); });
  SetChangeHandler(IDC_AF_ZB, [this] { EvZbChanged(); });

  makeDefaultBox = new TCheckBox(this, IDC_AF_MAKE_DEFAULT, "Make default");
  Place(makeDefaultBox, {0, 7, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TGlyphButton(this, IDC_AF_HELP, "Help", kPictureModelHelp);
  SetCommandHandler(IDC_AF_HELP, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(IDC_AF_RESTORE, [this] { RestorePrevious(); });
  SetCommandHandler(IDC_AF_LOAD, [this] { LoadFromFile(); });
  for (int id : std::initializer_list<int>{IDC_AF_PROPERTIES, IDC_AF_EVAPORATION, IDC_AF_PREFRAGMENT})
    SetCommandHandler(id, [this, id] { RunSubDialog(id); });
  SetCommandHandler(IDC_AF_COMBINED, [this] { CombinedRun(); });
  SetCommandHandler(IDC_AF_RUN, [this] { Calculate(); });
  SetCommandHandler(IDC_AF_PLOT, [this] { Plot(); });
  SetCommandHandler(IDC_AF_USE_ALL, [this] { UseHints(-1); });
}

TAbrasionFissionDlg::~TAbrasionFissionDlg() {
  if (!closed_) AbrasionFissionDlgOpen = false;
}

void TAbrasionFissionDlg::SetupWindow() {
  TDialog::SetupWindow();
  MechanismOptionsRecord& o = MechanismOptions;
  AbrasionFissionDlgOpen = true;
  saved_ = {o.abrasionFissionRegions, o.reaction, o.abrasionFissionZb, o.abrasionFissionBoundary1,
            o.abrasionFissionBoundary2};
  SetButtonsFromSettings();
  Text(IDC_AF_REACTION)->SetText(CurrentAbrasionFissionReactionText());
  boundaryEdits[0]->SetText(OneDecimalText(o.abrasionFissionBoundary1));
  boundaryEdits[1]->SetText(OneDecimalText(o.abrasionFissionBoundary2));
  Text(IDC_AF_BOUNDARY1_TEXT)->SetText(OneDecimalText(o.abrasionFissionBoundary1));
  Text(IDC_AF_BOUNDARY2_TEXT)->SetText(OneDecimalText(o.abrasionFissionBoundary2));
  zbEdit->SetText(FormattedNumber("%.3f", o.abrasionFissionZb));
  AbrasionFissionRegions->Refresh(1);
  FillRegionCells();
  velocityBox->SetChecked(o.abrasionFissionVelocity != 0);
  GetControl(IDC_AF_RESTORE)->EnableWindow(AbrasionFissionRegions->SavedRegion(0) != nullptr);
  ready_.Set();
  RefreshHintPanel();
  SelectPrimaryRegion();
}

void TAbrasionFissionDlg::SetButtonsFromSettings() {
  const ReadyFlag::Pause filling(ready_);
  const MechanismOptionsRecord& o = MechanismOptions;
  for (int i = 0; i < kRegions; ++i) {
    const auto k = static_cast<std::size_t>(i);
    primaryRadios[k]->SetChecked(o.reaction == kFirstAbrasionFissionMechanism + i);
    calculateBoxes[k]->SetChecked(o.abrasionFissionRegions & (1 << i));
  }
}

void TAbrasionFissionDlg::FillRegionCells() {
  {
    const ReadyFlag::Pause filling(ready_);
    RegionBlock block{primaryRadios, calculateBoxes, nucleusButtons, excitationEdits, crossSectionEdits};
    for (int i = 0; i < kRegions; ++i) ShowRegion(block, i, *AbrasionFissionRegions->Region(i));
  }
  UpdateRegionControls();
}

void TAbrasionFissionDlg::UpdateRegionControls() {
  int& mask = MechanismOptions.abrasionFissionRegions;
  for (int i = 0; i < kRegions; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool calculated = calculateBoxes[k]->IsChecked();
    mask = calculated ? mask | (1 << i) : mask & ~(1 << i);
    nucleusButtons[k]->EnableWindow(calculated);
    excitationEdits[k]->EnableWindow(calculated);
    crossSectionEdits[k]->Show(calculated);
  }
  Text(IDC_AF_SUM)->SetText(OneDecimalText(CalculatedCrossSection(*AbrasionFissionRegions, mask)));
}

void TAbrasionFissionDlg::SelectPrimaryRegion() {
  if (!ready_.IsReady()) return;
  const int region = PrimaryRegionOf(primaryRadios[1]->IsChecked(),
                                     primaryRadios[2]->IsChecked());
  MechanismOptions.reaction = kFirstAbrasionFissionMechanism + region;
  MechanismOptions.abrasionFissionRegions |= 1 << region;
  for (int i = 0; i < kRegions; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i == region) {
      primaryRadios[k]->Check();  // shows LOW as primary when none was
      calculateBoxes[k]->Check();
    }
    calculateBoxes[k]->EnableWindow(i != region);
  }
  UpdateRegionControls();
}

void TAbrasionFissionDlg::ReadRegionCells() {
  if (!ready_.IsReady()) return;
  for (int i = 0; i < kRegions; ++i) {
    const auto k = static_cast<std::size_t>(i);
    AF_FissileNucleus& region = *AbrasionFissionRegions->Region(i);
    region.SetValues(ReadLeadingNumber(crossSectionEdits[k]->GetText()),
                     ReadLeadingNumber(excitationEdits[k]->GetText()), region.GetWidth());
  }
  UpdateRegionControls();
}

void TAbrasionFissionDlg::EvBoundaryChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptionsRecord& o = MechanismOptions;
  o.abrasionFissionBoundary1 = ReadLeadingNumber(boundaryEdits[0]->GetText());
  o.abrasionFissionBoundary2 = ReadLeadingNumber(boundaryEdits[1]->GetText());
  Text(IDC_AF_BOUNDARY1_TEXT)->SetText(OneDecimalText(o.abrasionFissionBoundary1));
  Text(IDC_AF_BOUNDARY2_TEXT)->SetText(OneDecimalText(o.abrasionFissionBoundary2));
  resultsCurrent_ = false;
  RefreshHintPanel();
}

void TAbrasionFissionDlg::EvZbChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptions.abrasionFissionZb = ReadLeadingNumber(zbEdit->GetText());
  resultsCurrent_ = false;
  NotifyMainWindow();
}

bool TAbrasionFissionDlg::CheckEnergyBoundaries() {
  const std::string error =
      EnergyBoundariesError(MechanismOptions.abrasionFissionBoundary1, MechanismOptions.abrasionFissionBoundary2);
  if (!error.empty()) MessageBox(error, kCheckCellsCaption, win::MB_OK | win::MB_ICONSTOP);
  return error.empty();
}

bool TAbrasionFissionDlg::CheckZbCoefficient() {
  const std::string error = ZbCoefficientError(MechanismOptions.abrasionFissionZb);
  if (!error.empty()) MessageBox(error, kCheckCellsCaption, win::MB_OK | win::MB_ICONSTOP);
  return error.empty();
}

void TAbrasionFissionDlg::RefreshHintPanel() {
  const HintPanel panel = BuildHintPanel(*AbrasionFissionRegions, resultsCurrent_);
  TStatic* status = Text(IDC_AF_STATUS);
  status->SetText(panel.status);
  status->Show(panel.statusShown);
  GetControl(IDC_AF_RUN)->EnableWindow(panel.calculateEnabled);
  GetControl(IDC_AF_PLOT)->EnableWindow(panel.plotEnabled);
  for (int id : std::initializer_list<int>{IDC_AF_USE0, IDC_AF_USE0 + 1, IDC_AF_USE0 + 2, IDC_AF_USE_ALL})
    GetControl(id)->EnableWindow(panel.useEnabled);
  FillRegionCells();
  for (int k = 0; k < 4; ++k) {
    const HintColumn& column = panel.columns[static_cast<std::size_t>(k)];
    Text(IDC_AF_HINT_NUCLEUS0 + k)->SetText(column.nucleus);
    Text(IDC_AF_HINT_EXCITATION0 + k)->SetText(column.excitation);
    Text(IDC_AF_HINT_CROSS0 + k)->SetText(column.crossSection);
  }
  Text(IDC_AF_SUM_REGIONS)->SetText(panel.sumRegions);
  Text(IDC_AF_SUM_ALL)->SetText(panel.sumAll);
  for (int id :
       std::initializer_list<int>{IDC_AF_SUM_REGIONS_LABEL, IDC_AF_SUM_REGIONS, IDC_AF_SUM_ALL_LABEL, IDC_AF_SUM_ALL})
    GetControl(id)->Show(panel.sumsShown);
}

void TAbrasionFissionDlg::Calculate() {
  if (!CheckEnergyBoundaries() || !CheckZbCoefficient()) return;
  resultsCurrent_ = RunAbrasionFissionEstimate(*AbrasionFissionRegions, GetHandle());
  RefreshHintPanel();
}

void TAbrasionFissionDlg::UseHints(int region) {
  if (region < 0)
    for (int i = 0; i < kRegions; ++i) AbrasionFissionRegions->TakeResult(i);
  else
    AbrasionFissionRegions->TakeResult(region);
  FillRegionCells();
}

void TAbrasionFissionDlg::CombinedRun() {
  if (!CheckEnergyBoundaries() || !CheckZbCoefficient()) return;
  Calculate();
  if (!resultsCurrent_) return;  // stopped: the previous hints stay
  UseHints(-1);
  ApplyMaskAndNotify();
  Plot();
}

void TAbrasionFissionDlg::Plot() { PlotAbrasionFissionExcitationFunctions(this); }

void TAbrasionFissionDlg::ApplyMaskAndNotify() {
  int mask = 0;
  for (int i = 0; i < kRegions; ++i)
    if (calculateBoxes[static_cast<std::size_t>(i)]->IsChecked()) mask |= 1 << i;
  MechanismOptions.abrasionFissionRegions = mask;
  if (makeDefaultBox->IsChecked()) {
    SetMakeDefaultBit(kMakeDefaultAbrasionFission);
    makeDefaultBox->Uncheck();
  }
  NotifyMainWindow();
}

void TAbrasionFissionDlg::NotifyMainWindow() {
  notifier_.Notify({kClearSecondaryTables, kCmMechanismChanged, kCmSetupChanged});
  RefreshHintPanel();
}

void TAbrasionFissionDlg::RunSubDialog(int id) {
  int result = win::IDCANCEL;
  if (id == IDC_AF_PROPERTIES)
    result = TFissionPropertiesDlg(this).Execute();
  else if (id == IDC_AF_EVAPORATION)
    result = RunPrefragmentEvaporationSettings(this, true);
  else
    result = RunPrefragmentExcitationOfAbrasion();
  if (result != win::IDOK) return;
  resultsCurrent_ = false;
  NotifyMainWindow();
}

// The prefragment one proton and one neutron lighter than the beam, fully stripped.
int TAbrasionFissionDlg::RunPrefragmentExcitationOfAbrasion() {
  CurrentNucleus.AssignFullyStripped(Celement(GlobalProjectile.GetZ() - 1, GlobalProjectile.GetN() - 1));
  return TApfExDlg(this, CurrentNucleus, kNucleusKindNoChart).Execute();
}

void TAbrasionFissionDlg::ChooseFissileNucleus(int region) {
  TCNSDlg chooser(this, AbrasionFissionRegions->Region(region), "Choose Fissile nucleus", kNucleusKindNoChart,
                  nullptr, false, kChooseNucleusResource);
  if (chooser.Execute() == win::IDOK) FillRegionCells();
}

void TAbrasionFissionDlg::RestorePrevious() {
  if (TAbrasionFissionRestoreDlg(this, *AbrasionFissionRegions).Execute() != win::IDOK) return;
  AbrasionFissionRegions->Refresh(1);
  AbrasionFissionRegions->Restore(&MechanismOptions);
  SetButtonsFromSettings();
  FillRegionCells();
  RefreshHintPanel();
  SelectPrimaryRegion();
}

void TAbrasionFissionDlg::LoadFromFile() {
  win::FileDialogData data;
  data.filter = "ORSO++ files (*.opp)|*.opp|";
  data.defaultExtension = "opp";
  data.initialFolder = LastFolderUsed();
  data.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  if (TFileOpenDialog(this, data).Execute() != win::IDOK) return;
  if (ReadSetupFromPath(data.fileName) <= 0) return;
  SetButtonsFromSettings();
  FillRegionCells();
  RefreshHintPanel();
  SelectPrimaryRegion();
  velocityBox->SetChecked(MechanismOptions.abrasionFissionVelocity != 0);
}

void TAbrasionFissionDlg::CmOk() {
  if (!CheckEnergyBoundaries() || !CheckZbCoefficient()) return;
  ApplyMaskAndNotify();
  TDialog::CmOk();
  MechanismOptionsRecord& o = MechanismOptions;
  // The region set takes the settings: its class bits follow the calculated regions.
  AbrasionFissionRegions->SetClassBits(o.abrasionFissionRegions);
  AbrasionFissionRegions->CurrentBeamState().SetFromCurrent();
  AbrasionFissionRegions->ClearRegions();
  closed_ = true;
  AbrasionFissionDlgOpen = false;
  o.abrasionFissionVelocity = velocityBox->IsChecked() ? 1 : 0;
  SelectAbrasionFissionReactions(o.abrasionFissionRegions);
}

void TAbrasionFissionDlg::CmCancel() {
  MechanismOptionsRecord& o = MechanismOptions;
  o.abrasionFissionZb = saved_.zb;
  o.abrasionFissionBoundary1 = saved_.boundary1;
  o.abrasionFissionBoundary2 = saved_.boundary2;
  o.abrasionFissionRegions = saved_.mask;
  o.reaction = saved_.mechanism;
  AbrasionFissionRegions->CopyFrom(*atConstruction_);
  TDialog::CmCancel();
  closed_ = true;
  AbrasionFissionDlgOpen = false;
}

// --- The previous settings

TAbrasionFissionRestoreDlg::TAbrasionFissionRestoreDlg(TWindow* parent, const AF_FissileRegion& set)
    : TDialog(parent, "Abrasion-Fission: restore previous settings"), set_(set) {
  Label(this, "previous settings were  for", {0, 0, 0});
  Label(this, "", {0, 0, 1}, IDC_AF_REACTION);
  const int g = IDC_AF_REGION_GROUP;
  Place(new TGroupBox(this, g, "Energy region definitions"), {0, 1, 0, 1, 2});
  MakeRegionBlock(this, g);
  Label(this, "Cross sections sum (mb)", {g, 6, 1, 1, 2});
  Label(this, "", {g, 6, 3}, IDC_AF_SUM);
  new TButton(this, win::IDOK, "Accept", true);
  new TButton(this, win::IDCANCEL, "Quit");
}

void TAbrasionFissionRestoreDlg::SetupWindow() {
  TDialog::SetupWindow();
  const int mechanism = set_.ClassIndex();
  const int mask = set_.ClassBits();
  double sum = 0;
  for (int i = 0; i < kRegions; ++i) {
    auto* primary = ControlById<TRadioButton>(IDC_AF_PRIMARY0 + i);
    auto* calculate = ControlById<TCheckBox>(IDC_AF_CALCULATE0 + i);
    primary->SetChecked(i == mechanism);
    calculate->SetChecked(mask & (1 << i));
    primary->EnableWindow(false);
    calculate->EnableWindow(false);
    GetControl(IDC_AF_NUCLEUS0 + i)->EnableWindow(false);
    const AF_FissileNucleus* region = set_.SavedRegion(i);
    if (!region) continue;
    ControlById<TButton>(IDC_AF_NUCLEUS0 + i)->SetText(region->GetName(0));
    auto* excitation = ControlById<TEdit>(IDC_AF_EXCITATION0 + i);
    auto* crossSection = ControlById<TEdit>(IDC_AF_CROSS_SECTION0 + i);
    excitation->SetText(OneDecimalText(region->GetExcitationEnergy()));
    crossSection->SetText(RegionCrossSectionText(region->GetCrossSection()));
    excitation->SetReadOnly(true);
    crossSection->SetReadOnly(true);
    if (mask & (1 << i)) sum += region->GetCrossSection();
  }
  ControlById<TStatic>(IDC_AF_SUM)->SetText(FormattedNumber("%.3f", sum));
  ControlById<TStatic>(IDC_AF_REACTION)->SetText(AbrasionFissionReactionText(set_.SavedBeamState()));
}

int RunAbrasionFissionSettings(TWindow* parent) { return TAbrasionFissionDlg(parent).Execute(); }
