#include "dialogs/nuclides/decay/IsotopDlg.h"

#include <algorithm>

#include "dialogs/nuclides/decay/DecayCalculatorDlg.h"
#include "dialogs/nuclides/decay/DecayPictures.h"
#include "dialogs/nuclides/decay/IsotopBranchDlg.h"
#include "dialogs/nuclides/decay/IsotopExDlg.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "models/IsoTableFiles.h"
#include "models/IsotopeTableEdits.h"
#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "physics/ElementNames.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/owl/ColorControl.h"
#include "platform/owl/ColorDialog.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "settings/DecayColourTables.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kCmNavigatorToggle = 19024;  // twice: an open navigation window is rebuilt
constexpr int kSelectedGroup = IDC_ISO_SELECTED_GROUP;
constexpr int kPropertiesGroup = IDC_ISO_PROPERTIES_GROUP;
constexpr int kDisplayGroup = IDC_ISO_DISPLAY_GROUP;
constexpr int kDiscoveryGroup = IDC_ISO_DISCOVERY_GROUP;
constexpr int kUnknownGroup = IDC_ISO_UNKNOWN_GROUP;
constexpr int kSearchOptionsGroup = IDC_ISO_SEARCH_OPTIONS_GROUP;
constexpr int kColoursGroup = IDC_ISO_COLOURS_GROUP;
constexpr int kCellCharacters = 15;
constexpr double kLowestThreshold_s = 1e-20;

DecayColourTable& ColourTableOf(int swatchId) {
  switch (swatchId) {
    case IDC_ISO_FONT: return DecayColourTables.font;
    case IDC_ISO_LABEL: return DecayColourTables.label;
    default: return DecayColourTables.background;
  }
}

bool Checked(const TDialog& d, int id) { return d.ControlById<TCheckBox>(id)->IsChecked(); }
void SetChecked(const TDialog& d, int id, bool on) { d.ControlById<TCheckBox>(id)->SetChecked(on); }

}  // namespace

TIsotopDlg::TIsotopDlg(TWindow* parent, int resource)
    : TCNSDlg(parent, &CurrentNucleus, "Isotopes", kNucleusKindWaitingPick, &resultWord, false, resource) {
  RegisterDecayPictures();
  auto& o = MechanismOptions;
  restores_.Watch(o.includeUnbound);
  restores_.Watch(o.halfLifeThresholdUnbound);
  restores_.Watch(o.halfLifeThresholdStable);
  restores_.Watch(o.decayBranchRatio);
  restores_.Watch(o.showUnbound);
  restores_.Watch(o.showUnknown);
  restores_.Watch(o.discoveryHistory);

  Place(new TGroupBox(this, kSelectedGroup, "Selected isotope"), 0, 0, 1);
  Place(new TStatic(this, IDC_ISO_ELEMENT_NAME, ""), kSelectedGroup, 0, 0, 3);
  Place(new TComboBox(this, IDC_ISO_DECAY_MODE), kSelectedGroup, 1, 0, 2);
  Place(new TButton(this, IDC_ISO_CHANGE, "Change"), kSelectedGroup, 1, 2);
  PlaceLabel(this, "Atomic Mass", {kSelectedGroup, 2, 0}, IDC_ISO_ATOMIC_MASS_LABEL);
  Place(new TStatic(this, IDC_ISO_ATOMIC_MASS, ""), kSelectedGroup, 2, 1);
  PlaceLabel(this, "amu", {kSelectedGroup, 2, 2}, IDC_ISO_ATOMIC_MASS_UNIT);

  Place(new TGroupBox(this, kPropertiesGroup, "Properties from Database / Mass formula"), 0, 1, 0);
  Place(new TStatic(this, IDC_ISO_DECAY_TEXT, ""), kPropertiesGroup, 0, 0, 2);
  PlaceLabel(this, "Masses from :", {kPropertiesGroup, 1, 0});
  Place(new TStatic(this, IDC_ISO_MASSES_TEXT, ""), kPropertiesGroup, 1, 1);
  auto* analysis = new TGlyphButton(this, IDC_ISO_DECAY_ANALYSIS, "Decay mode analysis", kPictureDecayAnalysis);
  analysis->SetHint("Compares the decay mode of the table with the one the half-lives and masses predict");
  Place(analysis, kPropertiesGroup, 2, 0);
  auto* branching = new TGlyphButton(this, IDC_ISO_BRANCHING, "Decay branch ratio database", kPictureDecayBranching);
  branching->SetHint("Shows and edits the shares of the two decay branches of the nuclide");
  Place(branching, kPropertiesGroup, 2, 1);
  Place(new TButton(this, IDC_ISO_LOAD_MODES, "Load Ascii file. Private"), kPropertiesGroup, 3, 0);

  Place(new TGroupBox(this, kDisplayGroup, "General properties to show isotopes"), 0, 1, 1);
  Place(new TCheckBox(this, IDC_ISO_SHOW_UNBOUND, "Show UnBound isotopes in the chart of nuclides"), kDisplayGroup, 0, 0);
  Place(new TCheckBox(this, IDC_ISO_SHOW_UNKNOWN, "Show UnKnown isotopes in the chart of nuclides"), kDisplayGroup, 1, 0);

  Place(new TGroupBox(this, kDiscoveryGroup, "Discovery History"), 0, 2, 0);
  Place(new TCheckBox(this, IDC_ISO_DISCOVERY, "Discovery History is Available for this isotope"), kDiscoveryGroup, 0, 0);
  Place(new TButton(this, IDC_ISO_SEE_HISTORY, "See its history"), kDiscoveryGroup, 1, 0);
  Place(new TCheckBox(this, IDC_ISO_SHOW_DISCOVERY, "Show Discovery History availability in the chart"), kDiscoveryGroup,
        2, 0);

  Place(new TGroupBox(this, kUnknownGroup, "\"Unknown\" isotopes"), 0, 2, 1);
  Place(new TGlyphButton(this, IDC_ISO_FORGET_UNKNOWN, "Turn \"Unknown\" into \"Doesn't exist\"", kPictureCancel),
        kUnknownGroup, 0, 0, 3);
  Place(new TGlyphButton(this, IDC_ISO_SEARCH_BOUND, "Mark particle-bound \"Doesn't exist\" isotopes \"Unknown\"",
                         kPictureOk),
        kUnknownGroup, 1, 0, 3);
  Place(new TGroupBox(this, kSearchOptionsGroup, "Options of the search"), kUnknownGroup, 2, 0, 3);
  Place(new TCheckBox(this, IDC_ISO_INCLUDE_PROTON, "Include proton emitters if their halflives exceed the next threshold"),
        kSearchOptionsGroup, 0, 0, 3);
  PlaceLabel(this, "T_1/2 threshold =", {kSearchOptionsGroup, 1, 0});
  PlaceNumberEdit(this, IDC_ISO_THRESHOLD, "0-9.Ee+ -", kCellCharacters, {kSearchOptionsGroup, 1, 1});
  PlaceLabel(this, "sec", {kSearchOptionsGroup, 1, 2});

  Place(new TGroupBox(this, kColoursGroup, "Colors: Fonts and background"), 0, 3, 0, 1);
  PlaceLabel(this, "Choose decay mode", {kColoursGroup, 0, 0});
  Place(new TComboBox(this, IDC_ISO_COLOUR_MODE), kColoursGroup, 0, 1, 2);
  PlaceLabel(this, "Text: Element", {kColoursGroup, 1, 0});
  PlaceLabel(this, "Background", {kColoursGroup, 1, 1});
  PlaceLabel(this, "Text: Rates", {kColoursGroup, 1, 2});
  Place(new TColorControl(this, IDC_ISO_FONT, TColor()), kColoursGroup, 2, 0);
  Place(new TColorControl(this, IDC_ISO_BACKGROUND, TColor()), kColoursGroup, 2, 1);
  Place(new TColorControl(this, IDC_ISO_LABEL, TColor()), kColoursGroup, 2, 2);
  Place(new TCheckBox(this, IDC_ISO_MAKE_DEFAULT, "Make it default"), 0, 3, 1);
  new TGlyphButton(this, win::IDOK, "Ok", kPictureOk);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);

  SetCommandHandler(IDC_ISO_CHANGE, [this] { CmChangeDecayMode(); });
  SetCommandHandler(IDC_ISO_FORGET_UNKNOWN, [this] { CmForgetUnknown(); });
  SetCommandHandler(IDC_ISO_SEARCH_BOUND, [this] { SearchParticleBound(); });
  SetCommandHandler(IDC_ISO_SHOW_UNBOUND, [this] { CmShowSwitches(); });
  SetCommandHandler(IDC_ISO_SHOW_UNKNOWN, [this] { CmShowSwitches(); });
  SetCommandHandler(IDC_ISO_INCLUDE_PROTON, [this] { CmIncludeProton(); });
  SetChangeHandler(IDC_ISO_THRESHOLD, [this] { EvThresholdChange(); });
  SetCommandHandler(IDC_ISO_LOAD_MODES, [this] { LoadDecayModeTable(); });
  SetCommandHandler(IDC_ISO_DISCOVERY, [this] { CmDiscoveryFlag(); });
  SetCommandHandler(IDC_ISO_SEE_HISTORY, [this] { CmSeeHistory(); });
  SetCommandHandler(IDC_ISO_SHOW_DISCOVERY, [this] { CmShowDiscovery(); });
  SetCommandHandler(IDC_ISO_DECAY_ANALYSIS, [this] { CmDecayAnalysis(); });
  SetCommandHandler(IDC_ISO_BRANCHING, [this] { CmBranching(); });
  SetCommandHandler(IDC_ISO_COLOUR_MODE, [this] { ShowColours(); });
  for (int swatch : {IDC_ISO_FONT, IDC_ISO_BACKGROUND, IDC_ISO_LABEL})
    SetCommandHandler(swatch, [this, swatch] { CmColour(swatch); });
}

void TIsotopDlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  GetControl(IDC_ISO_LOAD_MODES)->Show(false);
  stateText->Show(false);
  const auto& o = MechanismOptions;
  SetChecked(*this, IDC_ISO_SHOW_UNBOUND, o.showUnbound == 1);
  SetChecked(*this, IDC_ISO_SHOW_UNKNOWN, o.showUnknown == 1);
  SetChecked(*this, IDC_ISO_INCLUDE_PROTON, o.includeUnbound == 1);
  SetChecked(*this, IDC_ISO_SHOW_DISCOVERY, o.discoveryHistory == 1);
  SetChecked(*this, IDC_ISO_MAKE_DEFAULT, false);
  GetControl(IDC_ISO_THRESHOLD)->EnableWindow(o.includeUnbound == 1);
  ControlById<TEdit>(IDC_ISO_THRESHOLD)->SetText(FormatText("%.2e", o.halfLifeThresholdUnbound));
  ControlById<TStatic>(IDC_ISO_MASSES_TEXT)->SetText(DecayMassesText());
  for (int id : {IDC_ISO_DECAY_MODE, IDC_ISO_COLOUR_MODE}) {
    auto* list = ControlById<TComboBox>(id);
    list->ClearList();
    for (int code = 0; code < kDecayClassCount; ++code) list->AddString(NucleusStateText(code));
  }
  ready = true;
  CheckNucleus(0);
  ControlById<TComboBox>(IDC_ISO_COLOUR_MODE)->SetSelIndex(decayCode);
  ShowColours();
}

int ChangeIsotopeCode(TDialog& dialog, const Celement& nuclide, int code) {
  const int previous = GetIsoTableCode(nuclide);
  SetIsoTableCode(nuclide, code);
  if (WriteIsoTable() != 1) SetIsoTableCode(nuclide, previous);  // the user was told; the file is unchanged
  CurrentNucleus.SetFullyStripped(nuclide.GetZ(), nuclide.GetN(), nuclide.GetZ());
  SendMainWindowCommand(kCmIsoTableChanged);
  // The chart comes to the front to show the new code, then the dialog, to go on from.
  if (TWindow* parent = dialog.GetParentO()) parent->BringWindowToTop();
  dialog.BringWindowToTop();
  return GetIsoTableCode(nuclide);
}

void TIsotopDlg::RefreshMainWindow() {
  SendMainWindowCommand(kCmIsoTableChanged);
  SendMainWindowCommand(kCmNavigatorToggle);
  SendMainWindowCommand(kCmNavigatorToggle);
}

void TIsotopDlg::MakeCurrent() {
  const Celement& n = GetTypedNucleus();
  CurrentNucleus.SetFullyStripped(n.GetZ(), n.GetN(), n.GetZ());
}

void TIsotopDlg::CheckNucleus(int forceReject) {
  cellsActive = false;
  const Celement& n = GetTypedNucleus();
  ControlById<TStatic>(IDC_ISO_ELEMENT_NAME)->SetText(std::string(ElementFullName(n.GetZ())));
  const bool discovered = GetIsoTableCode2(n) > 0;
  SetChecked(*this, IDC_ISO_DISCOVERY, discovered);
  cellsActive = true;
  GetControl(IDC_ISO_SEE_HISTORY)->Show(discovered);
  TCNSDlg::CheckNucleus(forceReject);
}

void TIsotopDlg::NucleusAccepted() {
  if (!ready) return;
  decayCode = GetNucleusState();
  ControlById<TComboBox>(IDC_ISO_DECAY_MODE)->SetSelIndex(decayCode);
  const Celement& n = GetTypedNucleus();
  ControlById<TStatic>(IDC_ISO_ATOMIC_MASS)->SetText(FormatText("%.4f", n.GetAtomicMass()));
  std::string text;
  massDecayCode = GetDecayModeText(n, &text, nullptr);
  ControlById<TStatic>(IDC_ISO_DECAY_TEXT)->SetText(text);
}

void TIsotopDlg::CmChangeDecayMode() {
  if (!ready) return;
  const int chosen = ControlById<TComboBox>(IDC_ISO_DECAY_MODE)->GetSelIndex();
  if (chosen < 0) return;
  decayCode = ChangeIsotopeCode(*this, GetTypedNucleus(), chosen);
  CheckNucleus(0);
}

void TIsotopDlg::CmShowSwitches() {
  if (!ready) return;
  MechanismOptions.showUnbound = Checked(*this, IDC_ISO_SHOW_UNBOUND) ? 1 : 0;
  MechanismOptions.showUnknown = Checked(*this, IDC_ISO_SHOW_UNKNOWN) ? 1 : 0;
  RefreshMainWindow();
}

void TIsotopDlg::CmShowDiscovery() {
  if (!ready || !cellsActive) return;
  MechanismOptions.discoveryHistory = Checked(*this, IDC_ISO_SHOW_DISCOVERY) ? 1 : 0;
  SendMainWindowCommand(kCmIsoTableChanged);
}

void TIsotopDlg::CmIncludeProton() {
  if (!ready) return;
  MechanismOptions.includeUnbound = Checked(*this, IDC_ISO_INCLUDE_PROTON) ? 1 : 0;
  GetControl(IDC_ISO_THRESHOLD)->EnableWindow(MechanismOptions.includeUnbound == 1);
}

void TIsotopDlg::EvThresholdChange() {
  if (!ready) return;
  const double typed = ReadLeadingNumber(ControlById<TEdit>(IDC_ISO_THRESHOLD)->GetText());
  MechanismOptions.halfLifeThresholdUnbound = std::max(typed, kLowestThreshold_s);
}

void TIsotopDlg::CmDiscoveryFlag() {
  if (!ready || !cellsActive) return;
  const Celement& n = GetTypedNucleus();
  const int previous = GetIsoTableCode2(n);
  const bool on = Checked(*this, IDC_ISO_DISCOVERY);
  // The file holds discovery epochs: a nuclide that has one keeps it.
  SetIsoTableCode2(n, on ? std::max(previous, 1) : 0);
  if (WriteDiscoveryIso() != 1) {  // the user was told; memory follows the unchanged file
    SetIsoTableCode2(n, previous);
    SetChecked(*this, IDC_ISO_DISCOVERY, previous > 0);
  }
  GetControl(IDC_ISO_SEE_HISTORY)->Show(GetIsoTableCode2(n) > 0);
}

void TIsotopDlg::CmSeeHistory() {
  MakeCurrent();
  SendMainWindowCommand(kCmDiscoveryHistory);
}

void TIsotopDlg::ShowColours() {
  if (!ready) return;
  colourMode = std::clamp(ControlById<TComboBox>(IDC_ISO_COLOUR_MODE)->GetSelIndex(), 0, kDecayClassCount - 1);
  for (int swatch : {IDC_ISO_FONT, IDC_ISO_BACKGROUND, IDC_ISO_LABEL})
    ControlById<TColorControl>(swatch)->SetColor(TColor(ColourTableOf(swatch)[static_cast<std::size_t>(colourMode)]));
}

void TIsotopDlg::CmColour(int swatchId) {
  if (!ready) return;
  TChooseColorDialog::TData data;
  data.Flags = CC_RGBINIT | CC_FULLOPEN;
  data.Color = ControlById<TColorControl>(swatchId)->GetColor();
  if (TChooseColorDialog(this, data).Execute() != win::IDOK) return;
  ColourTableOf(swatchId)[static_cast<std::size_t>(colourMode)] = data.Color.GetValue();
  ShowColours();
  RefreshMainWindow();
}

void TIsotopDlg::CmForgetUnknown() {
  ForgetUnknownNuclides();
  WriteIsoTable();
  RefreshMainWindow();
}

void TIsotopDlg::SearchParticleBound() {
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  {
    win::Progress progress("Search particle bound isotopes");
    MarkParticleBoundUnknown(MechanismOptions.includeUnbound == 1, MechanismOptions.halfLifeThresholdUnbound,
                             [&progress](int percent) {
                               progress.SetPercent(percent);
                               return !CheckEscapeKey();
                             });
  }
  WriteIsoTable();
  RefreshMainWindow();
}

void TIsotopDlg::LoadDecayModeTable() {
  if (LoadDecayModeFile(IsoTableFilePath(kDecayModeFileName))) RefreshMainWindow();
}

void TIsotopDlg::CmOk() {
  if (!AcceptNucleus()) return;
  restores_.Keep();
  if (Checked(*this, IDC_ISO_MAKE_DEFAULT)) WriteProgramSettings();
  Destroy(win::IDOK);
}

void TIsotopDlg::CmQuit() {
  restores_.Restore();
  RefreshMainWindow();
  Destroy(win::IDCANCEL);
}

void TIsotopDlg::CmCancel() {
  restores_.Keep();
  RefreshMainWindow();
  Destroy(win::IDCANCEL);
}

void TIsotopDlg::EvCommand(int id) {
  if (id == win::IDCANCEL)
    CmQuit();
  else
    TCNSDlg::EvCommand(id);
}

void TIsotopDlg::HandOver(TDialog* next) {
  next->SetDeleteOnClose(true);
  if (!next->CreateModeless()) delete next;
  CloseWindow(win::IDCANCEL);
}

void TIsotopDlg::CmDecayAnalysis() {
  MakeCurrent();  // the new dialog opens on the current nucleus
  HandOver(new TIsotopExDlg(GetParentO(), kIsotopesExtendedResource));
}

void TIsotopDlg::CmBranching() {
  MakeCurrent();
  HandOver(new TIsotopBranchDlg(GetParentO(), kIsotopeBranchResource));
}
