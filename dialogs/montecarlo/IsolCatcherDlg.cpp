#include "dialogs/montecarlo/IsolCatcherDlg.h"

#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/montecarlo/CatcherPictures.h"
#include "dialogs/montecarlo/CatcherSetupPicture.h"
#include "dialogs/montecarlo/ExcitationFileDlg.h"
#include "dialogs/montecarlo/MonteCarloDialogColours.h"
#include "dialogs/montecarlo/IsolCatcherPlot.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "documents/catcher/CatcherFile.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "platform/win/WriteFailure.h"

namespace {

constexpr const char* kHelpPage = "8_5/2009_catcher.pdf";
constexpr const char* kNumberCharacters = "0-9. ";
constexpr int kChooseNucleusCommand = 209;     // the main window's choose-a-nucleus dialog
constexpr int kPickOnChartCommand = 26205;     // the main window's pick on the chart

constexpr int kLengthIds[] = {IDC_CATCHER_SOURCE_TARGET, IDC_CATCHER_TARGET_CATCHER, IDC_CATCHER_TARGET_RADIUS,
                              IDC_CATCHER_RADIUS1, IDC_CATCHER_RADIUS2};
constexpr double o_isol_catcher::*kLengths[] = {
    &o_isol_catcher::sourceTargetDistance, &o_isol_catcher::targetCatcherDistance, &o_isol_catcher::targetRadius,
    &o_isol_catcher::catcherRadius1, &o_isol_catcher::catcherRadius2};

TEdit* LengthEdit(TWindow* parent, int id, const TLayoutCell& cell) {
  return PlaceNumberEdit(parent, id, kNumberCharacters, 50, cell);
}

TGlyphButton* GlyphButton(TWindow* parent, int id, const std::string& text, int picture, const std::string& hint,
                          int disabledPicture = 0, bool isDefault = false) {
  auto* button = new TGlyphButton(parent, id, text, picture, disabledPicture, isDefault);
  button->SetHint(hint);
  return button;
}

}  // namespace

TIsolCatcherDlg::TIsolCatcherDlg(TWindow* parent, int) : TDialog(parent, "CATCHER utility") {
  RegisterCatcherPictures();
  RegisterWedgePictures();        // the file glyphs: a folder, a disc, a page with lines
  RegisterModelDialogPictures();  // the map of Calculate

  // Beam and product.
  Place(GlyphButton(this, IDC_CATCHER_PROJECTILE, "Projectile", kPictureCatcherProjectile,
                    "The primary beam: nucleus, energy and emittance"),
        0, 0, 0);
  Place(new TStatic(this, IDC_CATCHER_PROJECTILE_TEXT, " "), 0, 0, 1, 3);
  Place(GlyphButton(this, IDC_CATCHER_PRODUCT, "Reaction Product", kPictureCatcherProduct,
                    "The nucleus whose places are plotted, chosen on the chart of nuclides"),
        0, 1, 0);
  Place(new TStatic(this, IDC_CATCHER_PRODUCT_TEXT, " "), 0, 1, 1, 3);

  // Geometry.
  Place(new TGroupBox(this, IDC_CATCHER_GEOMETRY_GROUP, "Geometry (mm)"), 0, 2, 0, 4);
  PlaceLabel(this, "#1  Distance from the source to the target block =", {IDC_CATCHER_GEOMETRY_GROUP, 0, 0, 1, 3});
  LengthEdit(this, IDC_CATCHER_SOURCE_TARGET, {IDC_CATCHER_GEOMETRY_GROUP, 0, 3});
  PlaceLabel(this, "#2 Distance from the target block to the catcher =", {IDC_CATCHER_GEOMETRY_GROUP, 1, 0, 1, 3});
  LengthEdit(this, IDC_CATCHER_TARGET_CATCHER, {IDC_CATCHER_GEOMETRY_GROUP, 1, 3});
  Place(GlyphButton(this, IDC_CATCHER_TARGET, "Target", kPictureCatcherTarget,
                    "Material and thickness of the target"),
        IDC_CATCHER_GEOMETRY_GROUP, 2, 0, 2);
  PlaceLabel(this, "Radius =", {IDC_CATCHER_GEOMETRY_GROUP, 2, 2});
  LengthEdit(this, IDC_CATCHER_TARGET_RADIUS, {IDC_CATCHER_GEOMETRY_GROUP, 2, 3});
  Place(GlyphButton(this, IDC_CATCHER_CATCHER, "Catcher", kPictureCatcherCone,
                    "Material and thickness of the ISOL catcher"),
        IDC_CATCHER_GEOMETRY_GROUP, 3, 0, 2);
  PlaceLabel(this, "Radius 1 =", {IDC_CATCHER_GEOMETRY_GROUP, 3, 2});
  LengthEdit(this, IDC_CATCHER_RADIUS1, {IDC_CATCHER_GEOMETRY_GROUP, 3, 3});
  PlaceLabel(this, "Radius 2 =", {IDC_CATCHER_GEOMETRY_GROUP, 4, 2});
  LengthEdit(this, IDC_CATCHER_RADIUS2, {IDC_CATCHER_GEOMETRY_GROUP, 4, 3});

  // Layers.
  const int layerGroups[] = {IDC_CATCHER_FRONT_GROUP, IDC_CATCHER_BACK_GROUP};
  Place(new TGroupBox(this, IDC_CATCHER_FRONT_GROUP, "Materials  #1-3"), 0, 3, 0, 2);
  Place(new TGroupBox(this, IDC_CATCHER_BACK_GROUP, "Materials  #4-6"), 0, 3, 2, 2);
  for (int i = 0; i < kCatcherLayerCount; ++i) {
    const int group = layerGroups[i / kCatcherFrontLayerCount];
    const int row = i % kCatcherFrontLayerCount;
    Place(new TCheckBox(this, IDC_CATCHER_USE + i, "use"), group, row, 0);
    Place(GlyphButton(this, IDC_CATCHER_LAYER + i, " ", kPictureCatcherLayer,
                      "Material and thickness of layer #" + std::to_string(i + 1),
                      kPictureCatcherLayerDisabled),
          group, row, 1);
  }

  // Reaction and cross sections.
  Place(new TGroupBox(this, IDC_CATCHER_REACTION_GROUP, "Reaction"), 0, 4, 0, 2);
  Place(new TRadioButton(this, IDC_CATCHER_FRAGMENTATION, "Projectile\nFragmentation"), IDC_CATCHER_REACTION_GROUP, 0, 0);
  Place(new TRadioButton(this, IDC_CATCHER_FUSION, "Fusion ->\nResidual"), IDC_CATCHER_REACTION_GROUP, 0, 1);
  Place(new TGroupBox(this, IDC_CATCHER_CROSS_SECTION_GROUP, "Cross sections"), 0, 4, 2, 2);
  Place(new TRadioButton(this, IDC_CATCHER_BUILT_IN, "ORSO++ built-in for selected reaction"),
        IDC_CATCHER_CROSS_SECTION_GROUP, 0, 0, 2);
  Place(new TRadioButton(this, IDC_CATCHER_FROM_FILE, "FILE: Excitation function (see Help)"),
        IDC_CATCHER_CROSS_SECTION_GROUP, 1, 0);
  Place(GlyphButton(this, IDC_CATCHER_EXCITATION_FILE, "--- absent ---", kPictureShowText,
                    "The excitation function file: cross section against beam energy", kPictureShowTextDisabled),
        IDC_CATCHER_CROSS_SECTION_GROUP, 1, 1);

  // Mode and plot options.
  Place(new TGroupBox(this, IDC_CATCHER_MODE_GROUP, "Mode"), 0, 5, 0, 2);
  const char* modes[] = {"Reaction place", "Fragment stopping place", "Projectile stopping place"};
  for (int i = 0; i < 3; ++i) Place(new TRadioButton(this, IDC_CATCHER_MODE + i, modes[i]), IDC_CATCHER_MODE_GROUP, i, 0);
  Place(new TGroupBox(this, IDC_CATCHER_OPTION_GROUP, "Options"), 0, 5, 2, 2);
  const char* options[] = {"Z && R(X,Y)", "Z && R(X,Y,Z)", "Z && X", "Z && Y", "X && Y"};
  for (int i = 0; i < 5; ++i)
    Place(new TRadioButton(this, IDC_CATCHER_OPTION + i, options[i]), IDC_CATCHER_OPTION_GROUP, i % 3, i / 3);
  PlaceLabel(this, "Minimum detector size to plot (mm)", {0, 6, 0, 1, 2});
  LengthEdit(this, IDC_CATCHER_MINIMUM_SIZE, {0, 6, 2});

  // Files and commands.
  Place(new TGroupBox(this, IDC_CATCHER_FILE_GROUP, "Configuration Files"), 0, 7, 0, 4);
  PlaceLabel(this, "current file", {IDC_CATCHER_FILE_GROUP, 0, 0});
  Place(new TStatic(this, IDC_CATCHER_FILE_TITLE, " "), IDC_CATCHER_FILE_GROUP, 0, 1);
  Place(GlyphButton(this, IDC_CATCHER_SAVE_AS, "Save file as", kPictureSaveFile,
                    "Save these settings in a new catcher file (*.isol)"),
        IDC_CATCHER_FILE_GROUP, 0, 2);
  Place(GlyphButton(this, IDC_CATCHER_LOAD, "Load file", kPictureOpenFile, "Load the settings of a catcher file (*.isol)"),
        IDC_CATCHER_FILE_GROUP, 0, 3);
  Place(GlyphButton(this, IDC_CATCHER_CALCULATE, "Calculate", kPictureModelMap,
                    "Run the catcher Monte Carlo in a new plot window", 0, true),
        0, 8, 0);
  Place(GlyphButton(this, IDC_CATCHER_HELP, "Help", kPictureHelp, "The manual page of the CATCHER utility"), 0, 8, 1);
  Place(GlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel, "Close without saving"), 0, 8, 2);
  Place(GlyphButton(this, win::IDOK, "Save && Exit", kPictureOk,
                    "Save the settings in the current catcher file and close"),  // CmOk
        0, 8, 3);
  Place(new TCatcherSetupPicture(this), 0, 9, 0, 4);

  SetCommandHandler(IDC_CATCHER_PROJECTILE, [this] { CmProjectile(); });
  SetCommandHandler(IDC_CATCHER_PRODUCT, [this] { CmReactionProduct(); });
  for (int id : kLengthIds) SetChangeHandler(id, [this] { EvLengthChanged(); });
  SetChangeHandler(IDC_CATCHER_MINIMUM_SIZE, [this] { EvMinimumSizeChanged(); });
  SetCommandHandler(IDC_CATCHER_TARGET, [this] { CmTargetMaterial(); });
  SetCommandHandler(IDC_CATCHER_CATCHER, [this] { CmCatcherMaterial(); });
  SetCommandHandler(IDC_CATCHER_SAVE_AS, [this] { CmSaveFileAs(); });
  SetCommandHandler(IDC_CATCHER_LOAD, [this] { CmLoadFile(); });
  SetCommandHandler(IDC_CATCHER_CALCULATE, [this] { RunIsolCatcher(); });
  for (int i = 0; i < 3; ++i) SetCommandHandler(IDC_CATCHER_MODE + i, [this] { CmMode(); });
  for (int i = 0; i < 5; ++i) SetCommandHandler(IDC_CATCHER_OPTION + i, [this] { CmPlotOption(); });
  for (int i = 0; i < kCatcherLayerCount; ++i) {
    SetCommandHandler(IDC_CATCHER_USE + i, [this, i] { UpdateMaterialRow(i); });
    SetCommandHandler(IDC_CATCHER_LAYER + i, [this, i] { CmMaterial(i); });
  }
  SetCommandHandler(IDC_CATCHER_FRAGMENTATION, [this] { CmReactionMode(); });
  SetCommandHandler(IDC_CATCHER_FUSION, [this] { CmReactionMode(); });
  SetCommandHandler(IDC_CATCHER_BUILT_IN, [this] { CmCrossSectionMode(); });
  SetCommandHandler(IDC_CATCHER_FROM_FILE, [this] { CmCrossSectionMode(); });
  SetCommandHandler(IDC_CATCHER_EXCITATION_FILE, [this] { CmExcitationFile(); });
  SetCommandHandler(IDC_CATCHER_HELP, [this] { CmHelp(); });

  fileData_.filter = "IsolCatcher files (*.isol)|*.isol";
  fileData_.defaultExtension = "isol";
  fileData_.initialFolder = CatcherFilesFolder();
  fileData_.flags = win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY;
}

TIsolCatcherDlg::~TIsolCatcherDlg() = default;

void TIsolCatcherDlg::SetupWindow() {
  TDialog::SetupWindow();
  ready_ = false;
  ReadCatcherFile(CurrentCatcherFile(), settings_);  // a missing file leaves the defaults
  ShowFileTitle();
  ready_ = true;
  ShowAll();
}

void TIsolCatcherDlg::ShowAll() {
  {
    // The boxes and buttons the refresh below reads back into the record show it first.
    const ScopedValue<bool> quiet(ready_, false);
    for (int i = 0; i < kCatcherLayerCount; ++i) Check(IDC_CATCHER_USE + i, settings_.layerInUse[i] != 0);
    SetText(IDC_CATCHER_MINIMUM_SIZE, FormattedNumber("%.4f", settings_.minimumSize));
    Check(IDC_CATCHER_FRAGMENTATION, settings_.reaction == kCatcherFragmentation);
    Check(IDC_CATCHER_FUSION, settings_.reaction != kCatcherFragmentation);
    Check(IDC_CATCHER_BUILT_IN, settings_.crossSectionSource == kCatcherBuiltInCrossSection);
    Check(IDC_CATCHER_FROM_FILE, settings_.crossSectionSource != kCatcherBuiltInCrossSection);
  }
  for (int i = 0; i < kCatcherLayerCount; ++i) UpdateMaterialRow(i);
  CmCrossSectionMode();
  ShowLengths();
  ShowMaterialNames();
  ShowBeamTexts();
  ShowModeAndOption();
}

void TIsolCatcherDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id)) {
    edit->SetText(text);
  } else if (auto* label = ControlById<TStatic>(id)) {
    label->SetText(text);
  } else if (auto* button = ControlById<TButton>(id)) {
    button->SetText(text);
  }
}

double TIsolCatcherDlg::EditValue(int id) const { return ReadLeadingNumber(ControlById<TEdit>(id)->GetText(), 50); }

void TIsolCatcherDlg::Check(int id, bool on) { ControlById<TCheckBox>(id)->SetChecked(on); }

bool TIsolCatcherDlg::IsChecked(int id) const { return ControlById<TCheckBox>(id)->IsChecked(); }

void TIsolCatcherDlg::ShowFileTitle() { SetText(IDC_CATCHER_FILE_TITLE, CurrentCatcherFileTitle()); }

void TIsolCatcherDlg::UpdateMaterialRow(int i) {
  if (!ready_) return;
  settings_.layerInUse[i] = IsChecked(IDC_CATCHER_USE + i) ? 1 : 0;
  const Compound& layer = settings_.layers[i];
  std::string text = "#" + std::to_string(i + 1);
  if (settings_.layerInUse[i] != 0)
    text += ": " + layer.GetName(layer.GetBeamThicknessMgCm2() > 0.0 ? 1 : 0);
  else
    text += std::string(33, ' ') + ".";
  SetText(IDC_CATCHER_LAYER + i, text);
  ControlById<TButton>(IDC_CATCHER_LAYER + i)->EnableWindow(settings_.layerInUse[i] != 0);
}

void TIsolCatcherDlg::CmCrossSectionMode() {
  if (!ready_) return;
  settings_.crossSectionSource = IsChecked(IDC_CATCHER_BUILT_IN) ? kCatcherBuiltInCrossSection : kCatcherExcitationFile;
  ControlById<TButton>(IDC_CATCHER_EXCITATION_FILE)->EnableWindow(settings_.crossSectionSource == kCatcherExcitationFile);
}

void TIsolCatcherDlg::ShowLengths() {
  // Each text set notifies a change, which would read the edits not yet filled.
  const ScopedValue<bool> quiet(ready_, false);
  for (int k = 0; k < 5; ++k) SetText(kLengthIds[k], FormattedNumber("%.2f", settings_.*kLengths[k]));
}

void TIsolCatcherDlg::ShowMaterialNames() {
  SetText(IDC_CATCHER_TARGET, settings_.target.GetName(1));
  SetText(IDC_CATCHER_CATCHER, settings_.catcher.GetName(1));
}

void TIsolCatcherDlg::ShowBeamTexts() {
  SetText(IDC_CATCHER_PROJECTILE_TEXT, FormatText("%s  (%.2f MeV/u; 1pnA)", settings_.projectile.GetName(0).c_str(),
                                                 settings_.projectile.GetEnergy()));
  SetText(IDC_CATCHER_PRODUCT_TEXT, settings_.product.GetName(0));
  SetText(IDC_CATCHER_EXCITATION_FILE,
          settings_.HasExcitationFile() ? FileTitle(settings_.ExcitationFileName(), true) : "--- absent ---");
}

void TIsolCatcherDlg::ShowModeAndOption() {
  for (int i = 0; i < 3; ++i) Check(IDC_CATCHER_MODE + i, settings_.mode == i);
  for (int i = 0; i < 5; ++i) Check(IDC_CATCHER_OPTION + i, settings_.plotOption == i);
}

void TIsolCatcherDlg::EvLengthChanged() {
  if (!ready_) return;
  for (int k = 0; k < 5; ++k) settings_.*kLengths[k] = EditValue(kLengthIds[k]);
}

void TIsolCatcherDlg::EvMinimumSizeChanged() {
  if (ready_) settings_.minimumSize = EditValue(IDC_CATCHER_MINIMUM_SIZE);
}

void TIsolCatcherDlg::CmMode() {
  if (!ready_) return;
  for (int i = 0; i < 3; ++i)
    if (IsChecked(IDC_CATCHER_MODE + i)) settings_.mode = i;
}

void TIsolCatcherDlg::CmPlotOption() {
  if (!ready_) return;
  for (int i = 0; i < 5; ++i)
    if (IsChecked(IDC_CATCHER_OPTION + i)) settings_.plotOption = i;
}

void TIsolCatcherDlg::CmReactionMode() {
  if (ready_) settings_.reaction = IsChecked(IDC_CATCHER_FRAGMENTATION) ? kCatcherFragmentation : kCatcherFusionResidue;
}

void TIsolCatcherDlg::CmProjectile() {
  Cproj projectile(settings_.projectile);
  BEAM emittance;
  emittance.Assign(settings_.emittance);
  // The catcher's own beam: no intensity to choose, and no power deposited in the main line's
  // target and stripper nor Brho behind them; an unstable beam is the user's choice.
  if (!RunBeamDialogWithChartPick(*this, projectile, &emittance, kBeamDlgNoIntensity)) return;
  settings_.projectile.Assign(projectile);
  settings_.emittance.Assign(emittance);
  ShowBeamTexts();
}

void TIsolCatcherDlg::CmReactionProduct() {
  if (GetParentO() == nullptr) return;
  Show(false);
  CurrentNucleus.AssignFullyStripped(settings_.product);
  GetParentO()->EvCommand(kChooseNucleusCommand);
  settings_.product.Set(CurrentNucleus.GetZ(), CurrentNucleus.GetN(), CurrentNucleus.GetZ());
  Show(true);
  ShowBeamTexts();
}

void TIsolCatcherDlg::CmTargetMaterial() {
  settings_.target.EnableMixture();
  TThicknessDlg(this, settings_.target, "Choose material: target", kThicknessModeFull).Execute();
  ShowMaterialNames();
}

void TIsolCatcherDlg::CmCatcherMaterial() {
  settings_.catcher.EnableMixture();
  TThicknessDlg(this, settings_.catcher, "Choose material: ISOL catcher", kThicknessModeFull).Execute();
  ShowMaterialNames();
}

void TIsolCatcherDlg::CmMaterial(int i) {
  Compound& layer = settings_.layers[i];
  layer.EnableMixture();
  TThicknessDlg(this, layer, "material #" + std::to_string(i + 1), kThicknessModeFull).Execute();
  UpdateMaterialRow(i);
}

void TIsolCatcherDlg::CmExcitationFile() {
  if (TExcitationFileDlg(this, settings_).Execute() == win::IDOK) ShowBeamTexts();
}

void TIsolCatcherDlg::CmLoadFile() {
  fileData_.fileName = CatcherFilePath(CurrentCatcherFile());
  fileData_.initialFolder = FolderOfPath(fileData_.fileName);
  if (!win::ChooseFileToOpen(GetHandle(), fileData_)) return;
  const std::string chosen = fileData_.fileName;
  if (!ReadCatcherFile(chosen, settings_, [this](const o_isol_catcher&) { ShowAll(); })) {
    MessageBox("error: open file", FileTitle(chosen, false), win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  SetCurrentCatcherFile(chosen);
  ShowFileTitle();
  WriteProgramSettings();
}

void TIsolCatcherDlg::CmSaveFileAs() {
  fileData_.fileName = CatcherFilePath(CurrentCatcherFile());
  fileData_.initialFolder = FolderOfPath(fileData_.fileName);
  if (!win::ChooseFileToSave(GetHandle(), fileData_)) return;
  const std::string chosen = fileData_.fileName;
  if (!WriteCatcherFile(chosen, settings_)) {
    // Nothing changes: the former file, the title and the program INI file stay.
    MessageBox(win::WriteFailureText("The catcher file could not be written:", chosen), "error: write file",
               win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  SetCurrentCatcherFile(chosen);
  ShowFileTitle();
  WriteProgramSettings();
}

void TIsolCatcherDlg::CmHelp() { OpenHelpPage(kHelpPage); }

void TIsolCatcherDlg::CmOk() {
  const std::string current = CurrentCatcherFile();
  if (!WriteCatcherFile(current, settings_)) {
    MessageBox(win::WriteFailureText("The catcher file could not be written:", CatcherFilePath(current)) +
                   "\nThe settings stay in this window; save them with \"Save file as\".",
               "error: write file", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  Destroy(win::IDOK);
}

TGraph* TIsolCatcherDlg::RunIsolCatcher() {
  if (!ready_) return nullptr;
  return OpenIsolCatcherPlot(this, settings_);
}

std::optional<TCtlColors> TIsolCatcherDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  return MonteCarloDialogColours(kind);
}
