#include "tools/utilities/twinsol/TwinsolDlg.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"
#include "dialogs/blocks/matrix/OpticMatrixDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "physics/CalculationRun.h"
#include "physics/Kinematics.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/PictureWindows.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"
#include "separator/BlockSolenoid.h"
#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/SolenoidDlg.h"
#include "tools/utilities/twinsol/TwinsolFile.h"
#include "tools/utilities/twinsol/TwinsolFromBlock.h"
#include "tools/utilities/twinsol/TwinsolPlotWindows.h"
#include "tools/utilities/twinsol/TwinsolResultPlot.h"
#include "tools/utilities/twinsol/TwinsolScan.h"

namespace {

using K = TControlKind;
constexpr const char* kLength = "0-9. ";
constexpr const char* kStep = "0-9.eE -";
constexpr const char* kSigned = "0-9. -";
constexpr const char* kDigits = "0-9";
constexpr int kPictureKindTwinsolScheme = 5;
constexpr int kSys = IDC_TW_SYSTEM_GROUP, kMode = IDC_TW_MODE_GROUP, kAbs = IDC_TW_ABSORBER_GROUP,
              kBeam = IDC_TW_BEAM_GROUP, kTrack = IDC_TW_TRACKING_GROUP, kFile = IDC_TW_FILE_GROUP,
              kPlot = IDC_TW_PLOT_GROUP, kUtil = IDC_TW_UTILITY_GROUP;
constexpr const char* kCoordinateRows[kTwinCoordinates] = {"X", "T", "Y", "P", "R", "A"};
constexpr const char* kSelectedPlot[kTwinCoordinates] = {"1. X", "2. T (X')", "3. Y", "4. P (Y')", "5. R (X&Y)",
                                                         "6. A (P&T)"};

std::vector<TControlRow> Rows() {
  std::vector<TControlRow> rows = {
      {kSys, K::kGroupBox, "Twinsol", {0, 0, 0}},
      {IDC_TW_USE_SECOND, K::kCheckBox, "Use the second solenoid", {kSys, 0, 0, 1, 3}},
      {kMode, K::kGroupBox, "Twinsol operation mode", {kSys, 1, 0, 1, 3}},
      {IDC_TW_ANTIPARALLEL, K::kRadioButton, "Antiparallel", {kMode, 0, 0}},
      {IDC_TW_PARALLEL, K::kRadioButton, "Parallel", {kMode, 0, 1}},
      {IDC_TW_USE_DEFOCUSING, K::kCheckBox, "Use the defocusing solenoid", {kSys, 2, 0, 1, 3}},
      {IDC_TW_USE_ABSORBER, K::kCheckBox, "Use the absorber", {kSys, 3, 0, 1, 3}},
      {IDC_TW_SOFT_EDGES, K::kCheckBox, "Use the \"soft-edge\" corrections for solenoid matrix calculations",
       {kSys, 4, 0, 1, 3}},
      {IDC_TW_GLOBAL_MATRIX, K::kButton, "Twinsol optical matrix", {kSys, 5, 0}},
      {IDC_TW_SCHEME, K::kButton, "Twinsol scheme", {kSys, 5, 1}},
      {-1, K::kStatic, "Twinsol Length =", {kSys, 6, 0}},
      {IDC_TW_LENGTH, K::kStatic, "", {kSys, 6, 1}},
      {-1, K::kStatic, "m", {kSys, 6, 2}},
      {-1, K::kStatic, "Distance to plot rays =", {kSys, 7, 0}},
      {IDC_TW_DISTANCE, K::kEdit, "", {kSys, 7, 1}, kLength, 12},
      {-1, K::kStatic, "m", {kSys, 7, 2}},
      {-1, K::kStatic, "Integration Step =", {kSys, 8, 0}},
      {IDC_TW_STEP, K::kEdit, "", {kSys, 8, 1}, kStep, 12},
      {-1, K::kStatic, "m", {kSys, 8, 2}},
  };
  const char* solenoidTitles[3] = {"1-st solenoid", "2-nd solenoid", "Defocusing solenoid"};
  const char* settingsTexts[3] = {"1-st solenoid block settings", "2-nd solenoid lock settings", "Settings"};
  const char* matrixTexts[3] = {"Optical Matrix for setting fragment", "Optical Matrix for setting fragment",
                                "Optical Matrix"};
  for (int i = 0; i < 3; ++i) {
    const int g = IDC_TW_SOLENOID_GROUP + i;
    rows.push_back({g, K::kGroupBox, solenoidTitles[i], {0, 1 + i, 0}});
    rows.push_back({IDC_TW_SOLENOID_SETTINGS + i, K::kButton, settingsTexts[i], {g, 0, 0, 1, 2}});
    rows.push_back({IDC_TW_SOLENOID_MATRIX + i, K::kButton, matrixTexts[i], {g, 0, 2, 1, 4}});
    rows.push_back({IDC_TW_LABEL + i, K::kStatic, "Block Length =", {g, 1, 0}});
    rows.push_back({IDC_TW_BLOCK_LENGTH + i, K::kStatic, "", {g, 1, 1}});
    rows.push_back({IDC_TW_LABEL + 6 + i, K::kStatic, "m", {g, 1, 2}});
    rows.push_back({IDC_TW_LABEL + 3 + i, K::kStatic, "B =", {g, 1, 3}});
    rows.push_back({IDC_TW_FIELD + i, K::kStatic, "", {g, 1, 4}});
    rows.push_back({IDC_TW_LABEL + 9 + i, K::kStatic, "T", {g, 1, 5}});
  }
  const std::vector<TControlRow> more = {
      {kAbs, K::kGroupBox, "Midplane absorber", {0, 4, 0}},
      {IDC_TW_ABSORBER_SETTINGS, K::kButton, "Absorber settings", {kAbs, 0, 0}},
      {IDC_TW_ABSORBER, K::kStatic, "", {kAbs, 0, 1, 1, 2}},
      {IDC_TW_ABSORBER_LABEL, K::kStatic, "Distance from target to absorber", {kAbs, 1, 0}},
      {IDC_TW_ABSORBER_DISTANCE, K::kEdit, "", {kAbs, 1, 1}, kLength, 12},
      {IDC_TW_ABSORBER_LABEL + 1, K::kStatic, "m", {kAbs, 1, 2}},
      {IDC_TW_ABSORBER_LABEL + 2, K::kStatic, "Charge state after absorber (Z-Q)", {kAbs, 2, 0}},
      {IDC_TW_ZMQ, K::kEdit, "", {kAbs, 2, 1}, kDigits, 4},
      // Beam.
      {kBeam, K::kGroupBox, "Beam", {0, 0, 1}},
      {IDC_TW_PROJECTILE_BUTTON, K::kButton, "Projectile", {kBeam, 0, 0}},
      {IDC_TW_PROJECTILE, K::kStatic, "", {kBeam, 0, 1, 1, 6}},
      {-1, K::kStatic, "P trnsprt", {kBeam, 1, 0}},
      {IDC_TW_RIGIDITY, K::kStatic, "", {kBeam, 1, 1}},
      {-1, K::kStatic, "GeV/c", {kBeam, 1, 2}},
      {-1, K::kStatic, "", {kBeam, 2, 0}},
      {-1, K::kStatic, "Beam emittance", {kBeam, 3, 0}},
      {-1, K::kStatic, "Initial ray values", {kBeam, 4, 0}},
      // Tracking.
      {kTrack, K::kGroupBox, "Beam tracking", {0, 1, 1, 3, 1}},
      {-1, K::kStatic, "Place", {kTrack, 0, 0}},
      {IDC_TW_PLACE, K::kComboBox, "", {kTrack, 0, 1, 1, 2}},
      {IDC_TW_PLACE_Z, K::kStatic, "", {kTrack, 0, 3}},
      {-1, K::kStatic, "Beam\nsigmas", {kTrack, 1, 1}},
      {-1, K::kStatic, "Ray\nValues", {kTrack, 1, 2}},
      {-1, K::kStatic, "Ray TRACE", {kTrack, 1, 3}},
      {IDC_TW_PLACE_MATRIX, K::kButton, "Matr", {kTrack, 8, 0}},
      {-1, K::kStatic, "Energy (MeV/u) =", {kTrack, 8, 1, 1, 2}},
      {IDC_TW_ENERGY, K::kStatic, "", {kTrack, 8, 3}},
      {-1, K::kStatic, "Time of flight (ns) =", {kTrack, 9, 1, 1, 2}},
      {IDC_TW_TIME, K::kStatic, "", {kTrack, 9, 3}},
      // File.
      {kFile, K::kGroupBox, "File", {0, 4, 1}},
      {IDC_TW_FILE_TITLE, K::kStatic, "", {kFile, 0, 0, 1, 3}},
      {IDC_TW_SAVE_AS, K::kButton, "Save file as", {kFile, 1, 0}},
      {IDC_TW_LOAD, K::kButton, "Load file", {kFile, 1, 1}},
      {IDC_TW_SAVE_MULTI, K::kButton, "Save for multidisplay", {kFile, 1, 2}},
      // Plot.
      {kPlot, K::kGroupBox, "Plot", {0, 0, 2}},
      {IDC_TW_SET_FLAG, K::kCheckBox, "Transport: Beam Sigmas", {kPlot, 0, 0, 1, 2}},
      {IDC_TW_SET_FLAG + 1, K::kCheckBox, "Transport: Ray Values", {kPlot, 1, 0, 1, 2}},
      {IDC_TW_SET_FLAG + 2, K::kCheckBox, "Ray Trace", {kPlot, 2, 0, 1, 2}},
      {IDC_TW_SET_FLAG + 3, K::kCheckBox, "Scratch file data", {kPlot, 3, 0, 1, 2}},
      {-1, K::kStatic, "Selected plot", {kPlot, 4, 0}},
      {IDC_TW_SELECTED_PLOT, K::kComboBox, "", {kPlot, 4, 1}},
      {IDC_TW_CALCULATE, K::kButton, "Calculate", {kPlot, 5, 0}},
      {IDC_TW_PLOT, K::kButton, "Plot", {kPlot, 5, 1}},
      // Utility.
      {kUtil, K::kGroupBox, "Utility", {0, 1, 2, 3, 1}},
      {-1, K::kStatic, "Function of", {kUtil, 0, 0}},
      {IDC_TW_QUANTITY, K::kComboBox, "", {kUtil, 1, 0, 1, 2}},
      {-1, K::kStatic, "from", {kUtil, 2, 0}},
      {IDC_TW_PARAMETER, K::kComboBox, "", {kUtil, 3, 0, 1, 2}},
      {-1, K::kStatic, "at", {kUtil, 4, 0}},
      {IDC_TW_SCAN_PLACE, K::kComboBox, "", {kUtil, 5, 0, 1, 2}},
      {IDC_TW_SCAN_Z, K::kStatic, "", {kUtil, 6, 0}},
      {IDC_TW_SCAN, K::kButton, "Calculate ", {kUtil, 6, 1}},
      {IDC_TW_SAVE_EXIT, K::kButton, "Save && Exit", {}},
      {win::IDCANCEL, K::kButton, "Quit", {}},
      {win::IDOK, K::kButton, "OK", {}},  // hidden: Enter calculates
  };
  rows.insert(rows.end(), more.begin(), more.end());
  // The initial beam: sigmas X, T, Y, P, R, A and the initial ray.
  for (int c = 0; c < kTwinCoordinates; ++c) {
    rows.push_back({-1, K::kStatic, kCoordinateRows[c], {kBeam, 2, 1 + c}});
    rows.push_back({IDC_TW_EMITTANCE + c, K::kStatic, "", {kBeam, 3, 1 + c}});
    rows.push_back({IDC_TW_RAY + c, c < 4 ? K::kEdit : K::kStatic, "", {kBeam, 4, 1 + c}, kSigned, 8});
    rows.push_back({-1, K::kStatic, kCoordinateRows[c], {kTrack, 2 + c, 0}});
    for (int set = 0; set < kTwinSets; ++set)
      rows.push_back({IDC_TW_VALUE + 10 * set + c, K::kStatic, "", {kTrack, 2 + c, 1 + set}});
  }
  return rows;
}

std::string Trimmed(const char* format, double value) { return CellNumber(format, value); }

}  // namespace

TTwinsolDlg::TTwinsolDlg(TWindow* parent, int)
    : TDialog(parent, "TwinSol"), system_(std::make_unique<G_twinsol>()) {
  const std::vector<TControlRow> rows = Rows();
  CreateControls(this, rows);
  state_.folder = TwinsolFolder();
  fileData_.filter = std::string(kTwinsolFileFilter) + "|";
  fileData_.defaultExtension = kTwinsolFileExtension;

  SetCommandHandler(IDC_TW_CALCULATE, [this] { CmCalculate(); });
  SetCommandHandler(IDC_TW_PLOT, [this] { PlotResults(); });
  SetCommandHandler(IDC_TW_SCAN, [this] { PlotParameterScan(); });
  SetCommandHandler(IDC_TW_USE_SECOND, [this] { UseChanged(IDC_TW_USE_SECOND); });
  SetCommandHandler(IDC_TW_USE_DEFOCUSING, [this] { UseChanged(IDC_TW_USE_DEFOCUSING); });
  SetCommandHandler(IDC_TW_USE_ABSORBER, [this] { AbsorberUseChanged(); });
  SetCommandHandler(IDC_TW_ABSORBER_SETTINGS, [this] { CmAbsorberSettings(); });
  SetCommandHandler(IDC_TW_GLOBAL_MATRIX, [this] { CmGlobalMatrix(); });
  SetCommandHandler(IDC_TW_SCHEME, [this] { CmScheme(); });
  SetCommandHandler(IDC_TW_PROJECTILE_BUTTON, [this] { CmProjectile(); });
  for (int i = 0; i < 3; ++i) {
    SetCommandHandler(IDC_TW_SOLENOID_SETTINGS + i, [this, i] { EditSolenoid(i); });
    SetCommandHandler(IDC_TW_SOLENOID_MATRIX + i, [this, i] { ShowSolenoidMatrix(i); });
  }
  SetCommandHandler(IDC_TW_SAVE_AS, [this] { CmSaveFileAs(); });
  SetCommandHandler(IDC_TW_LOAD, [this] { CmLoadFile(); });
  SetCommandHandler(IDC_TW_SAVE_MULTI, [] {});  // hidden: no comparison system is made
  SetCommandHandler(IDC_TW_ANTIPARALLEL, [this] { DirectionChanged(); });
  SetCommandHandler(IDC_TW_PARALLEL, [this] { DirectionChanged(); });
  SetCommandHandler(IDC_TW_SOFT_EDGES, [this] { SoftEdgesChanged(); });
  for (int c = 0; c < 4; ++c) SetChangeHandler(IDC_TW_RAY + c, [this] { RayChanged(); });
  SetChangeHandler(IDC_TW_DISTANCE, [this] { StepOrDistanceChanged(); });
  SetChangeHandler(IDC_TW_STEP, [this] { StepOrDistanceChanged(); });
  SetChangeHandler(IDC_TW_ABSORBER_DISTANCE, [this] { AbsorberValuesChanged(); });
  SetChangeHandler(IDC_TW_ZMQ, [this] { AbsorberValuesChanged(); });
  SetCommandHandler(IDC_TW_PLACE, [this] {
    if (!ready_) return;
    placeIndex_ = ControlById<TComboBox>(IDC_TW_PLACE)->GetSelIndex();
    UpdateDisplay();
  });
  SetCommandHandler(IDC_TW_SCAN_PLACE, [this] {
    if (!ready_) return;
    scanPlaceIndex_ = ControlById<TComboBox>(IDC_TW_SCAN_PLACE)->GetSelIndex();
    UpdateDisplay();
  });
  SetCommandHandler(IDC_TW_SELECTED_PLOT, [this] {
    if (ready_) state_.selectedCoordinate = std::max(ControlById<TComboBox>(IDC_TW_SELECTED_PLOT)->GetSelIndex(), 0);
  });
  for (int flag = 0; flag < 4; ++flag) SetCommandHandler(IDC_TW_SET_FLAG + flag, [this, flag] { SetFlagChanged(flag); });
  SetCommandHandler(IDC_TW_PLACE_MATRIX, [this] { CmPlaceMatrix(); });
  SetCommandHandler(IDC_TW_SAVE_EXIT, [this] { CmSaveAndExit(); });
  SetEnterRoutedToOk(true);
}

TTwinsolDlg::~TTwinsolDlg() {
  // The matrix windows show the system's beam and put it back in millimetres when they close:
  // they go before the system does.
  const std::vector<TWindow*> children = Children();  // a deleted child leaves the list
  for (TWindow* child : children)
    if (dynamic_cast<TOpticMatrixSimpleDlg*>(child)) delete child;
}

// --- Small helpers

void TTwinsolDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id))
    edit->SetText(text);
  else if (auto* label = ControlById<TStatic>(id))
    label->SetText(text);
}

double TTwinsolDlg::Value(int id) const { return CellDouble(ControlById<TEdit>(id)->GetText(), 32); }
void TTwinsolDlg::Check(int id, bool on) { ControlById<TCheckBox>(id)->SetChecked(on); }
bool TTwinsolDlg::IsChecked(int id) const { return ControlById<TCheckBox>(id)->IsChecked(); }
void TTwinsolDlg::Enable(int id, bool on) {
  if (TControl* control = GetControl(id)) control->EnableWindow(on);
}

// --- Set-up

void TTwinsolDlg::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TButton>(win::IDOK)->Show(false);
  ControlById<TButton>(IDC_TW_SAVE_MULTI)->Show(false);
  system_->beam = BEAM(1.0, 20.0, 1.0, 20.0, 0.0, 0.0);
  system_->initialRay = BEAM(5.0, 20.0, -5.0, 25.0, 0.0, 0.0);
  state_.setFlags = {0, 1, 1, 0};
  std::string name = CurrentTwinsolFile();
  ReadTwinsolFile(state_, *system_, name);  // a missing file keeps the defaults
  SetText(IDC_TW_FILE_TITLE, FileTitle(name, true));
  auto* selected = ControlById<TComboBox>(IDC_TW_SELECTED_PLOT);
  for (const char* text : kSelectedPlot) selected->AddString(text);
  auto* quantities = ControlById<TComboBox>(IDC_TW_QUANTITY);
  for (const std::string& text : TwinsolQuantityNames()) quantities->AddString(text);
  quantities->SetSelIndex(quantityIndex_);
  ShowSystemControls();
  ready_ = true;
  SolenoidUseChanged(1);
  SolenoidUseChanged(2);
  AbsorberUseChanged();
  ShowProjectile();
  ShowInitialRay();
  ShowStepAndDistance();
}

// The check boxes, radio buttons and absorber edits from the system (the set-up flag cleared).
void TTwinsolDlg::ShowSystemControls() {
  const bool wasReady = ready_;
  ready_ = false;
  const G_twinsol& s = *system_;
  Check(IDC_TW_USE_SECOND, s.coils[1].inUse);
  Check(IDC_TW_USE_DEFOCUSING, s.coils[2].inUse);
  Check(IDC_TW_USE_ABSORBER, s.absorberInUse);
  Check(IDC_TW_PARALLEL, s.coils[1].fieldSign == 1);
  Check(IDC_TW_ANTIPARALLEL, s.coils[1].fieldSign == -1);
  Check(IDC_TW_SOFT_EDGES, s.fringe);
  for (int flag = 0; flag < 4; ++flag) Check(IDC_TW_SET_FLAG + flag, state_.setFlags[flag] >= 1);
  ControlById<TComboBox>(IDC_TW_SELECTED_PLOT)->SetSelIndex(state_.selectedCoordinate);
  SetText(IDC_TW_ZMQ, std::to_string(s.chargeChange));
  SetText(IDC_TW_ABSORBER_DISTANCE, Trimmed("%.3f", s.absorberPosition));
  ready_ = wasReady;
}

void TTwinsolDlg::SettingChanged() { state_.calculated = false; }

// --- Handlers of the settings

void TTwinsolDlg::UseChanged(int id) {
  if (!ready_) return;
  const int i = id == IDC_TW_USE_SECOND ? 1 : 2;
  system_->coils[i].inUse = IsChecked(id);
  SolenoidUseChanged(i);
}

void TTwinsolDlg::SolenoidUseChanged(int i) {
  const bool used = system_->coils[i].inUse;
  if (i == 1) {
    Enable(IDC_TW_ANTIPARALLEL, used);
    Enable(IDC_TW_PARALLEL, used);
  }
  Enable(IDC_TW_SOLENOID_MATRIX + i, used);
  Enable(IDC_TW_SOLENOID_SETTINGS + i, used);
  SettingChanged();
  FillPlaceLists();
  UpdateDisplay();
}

void TTwinsolDlg::FillPlaceLists() {
  system_->UpdatePositions();
  places_ = TwinsolPlaces(*system_);
  const int lastPlace = static_cast<int>(places_.size()) - 1;
  const bool wasReady = ready_;
  ready_ = false;
  for (int id : std::initializer_list<int>{IDC_TW_PLACE, IDC_TW_SCAN_PLACE}) {
    auto* list = ControlById<TComboBox>(id);
    list->ClearList();
    for (const TwinsolPlace& place : places_) list->AddString(place.text);
  }
  placeIndex_ = std::min(placeIndex_, lastPlace);
  scanPlaceIndex_ = std::min(scanPlaceIndex_, lastPlace);
  auto* parameters = ControlById<TComboBox>(IDC_TW_PARAMETER);
  parameters->ClearList();
  const std::vector<std::string> names = TwinsolParameterNames(*system_);
  for (const std::string& text : names) parameters->AddString(text);
  parameterIndex_ = std::min(parameterIndex_, static_cast<int>(names.size()) - 1);
  ControlById<TComboBox>(IDC_TW_PLACE)->SetSelIndex(placeIndex_);
  ControlById<TComboBox>(IDC_TW_SCAN_PLACE)->SetSelIndex(scanPlaceIndex_);
  parameters->SetSelIndex(parameterIndex_);
  ready_ = wasReady;
}

void TTwinsolDlg::AbsorberUseChanged() {
  if (!ready_) return;
  const bool used = IsChecked(IDC_TW_USE_ABSORBER);
  for (int id : std::initializer_list<int>{IDC_TW_ABSORBER_SETTINGS, IDC_TW_ABSORBER_DISTANCE, IDC_TW_ZMQ, IDC_TW_ABSORBER_LABEL,
                 IDC_TW_ABSORBER_LABEL + 1, IDC_TW_ABSORBER_LABEL + 2})
    Enable(id, used);
  if (used != system_->absorberInUse) SettingChanged();
  system_->absorberInUse = used;
  UpdateDisplay();
}

void TTwinsolDlg::DirectionChanged() {
  if (!ready_) return;
  system_->coils[1].fieldSign = IsChecked(IDC_TW_ANTIPARALLEL) ? -1 : 1;
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::SoftEdgesChanged() {
  if (!ready_) return;
  system_->fringe = IsChecked(IDC_TW_SOFT_EDGES);
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::RayChanged() {
  if (!ready_) return;
  for (int c = 0; c < 4; ++c) system_->initialRay[c][0] = Value(IDC_TW_RAY + c);
  ShowRaySizes();
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::StepOrDistanceChanged() {
  if (!ready_) return;
  system_->rayStep = std::max(Value(IDC_TW_STEP), 0.00001);
  system_->utilityValue = Value(IDC_TW_DISTANCE);
  FillPlaceLists();  // the last place is the distance
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::AbsorberValuesChanged() {
  if (!ready_) return;
  system_->chargeChange = static_cast<int>(CellLong(ControlById<TEdit>(IDC_TW_ZMQ)->GetText()));
  system_->absorberPosition = Value(IDC_TW_ABSORBER_DISTANCE);
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::SetFlagChanged(int flag) {
  if (ready_) state_.setFlags[flag] = IsChecked(IDC_TW_SET_FLAG + flag) ? 1 : 0;
}

// --- Display

void TTwinsolDlg::UpdateDisplay() {
  const G_twinsol& s = *system_;
  // Plot first: the Calculate button, disabled after its calculation, hands the keyboard to it.
  Enable(IDC_TW_PLOT, state_.calculated);
  Enable(IDC_TW_CALCULATE, !state_.calculated);
  Enable(IDC_TW_SET_FLAG + kFlagScratchData, false);  // no comparison system is ever made
  Check(IDC_TW_SET_FLAG + kFlagScratchData, false);
  for (int i = 1; i < 3; ++i) {
    const bool used = s.coils[i].inUse;
    for (int id : std::initializer_list<int>{IDC_TW_FIELD + i, IDC_TW_BLOCK_LENGTH + i, IDC_TW_LABEL + i, IDC_TW_LABEL + 3 + i,
                   IDC_TW_LABEL + 6 + i, IDC_TW_LABEL + 9 + i})
      Enable(id, used);
  }
  for (int i = 0; i < 3; ++i) {
    SetText(IDC_TW_BLOCK_LENGTH + i, Trimmed("%.3f", s.coils[i].GetLength()));
    char field[32];
    std::snprintf(field, sizeof field, "%.4f", s.coils[i].BfieldMax);
    SetText(IDC_TW_FIELD + i, field);
  }
  SetText(IDC_TW_LENGTH, Trimmed("%.3f", s.GetLength()));
  SetText(IDC_TW_ABSORBER, s.absorberInUse ? s.absorber->GetName(2) : " ");

  if (places_.empty()) return;
  const TwinsolPlace& place = places_[std::clamp(placeIndex_, 0, static_cast<int>(places_.size()) - 1)];
  placeZ_ = place.z;
  char z[32];
  std::snprintf(z, sizeof z, "%.3f m", placeZ_);
  SetText(IDC_TW_PLACE_Z, z);
  const bool show = state_.calculated && placeZ_ <= s.utilityValue;
  for (int set = 0; set < kTwinSets; ++set)
    for (int c = 0; c < kTwinCoordinates; ++c)
      SetText(IDC_TW_VALUE + 10 * set + c,
              show ? Trimmed("%.2f", state_.curves.Coordinate(set, c).ValueAtX(placeZ_, 2)) : " ");
  SetText(IDC_TW_TIME, show ? Trimmed("%.2f", state_.curves.time->ValueAtX(placeZ_, 2)) : " ");
  SetText(IDC_TW_ENERGY, show ? Trimmed("%.2f", EnergyFromBeta(state_.curves.beta->ValueAtX(placeZ_, 2))) : " ");
  Enable(IDC_TW_PLACE_MATRIX, show);

  const TwinsolPlace& scanPlace = places_[std::clamp(scanPlaceIndex_, 0, static_cast<int>(places_.size()) - 1)];
  scanPlaceZ_ = scanPlace.z;
  placeInsideCoil_ = scanPlace.insideCoil;
  std::snprintf(z, sizeof z, "%.3f m", scanPlaceZ_);
  SetText(IDC_TW_SCAN_Z, z);
}

void TTwinsolDlg::ShowProjectile() {
  const Cproj& p = system_->projectile;
  char text[128];
  std::snprintf(text, sizeof text, "%s   (%.2f MeV/u)", p.GetName(1).c_str(), p.GetEnergy());
  SetText(IDC_TW_PROJECTILE, text);
  for (int c = 0; c < 4; ++c) SetText(IDC_TW_EMITTANCE + c, Trimmed("%.2f", system_->beam[c][0]));
  SetText(IDC_TW_EMITTANCE + kTwinR, Trimmed("%.2f", system_->beam.TransverseSize()));
  SetText(IDC_TW_EMITTANCE + kTwinA, Trimmed("%.2f", system_->beam.AngularSize()));
  SetText(IDC_TW_RIGIDITY, Trimmed("%.4f", RigidityFromEnergy(p, p.GetEnergy(), 0.0)));
}

void TTwinsolDlg::ShowInitialRay() {
  const bool wasReady = ready_;
  ready_ = false;
  for (int c = 0; c < 4; ++c) SetText(IDC_TW_RAY + c, Trimmed("%.2f", system_->initialRay[c][0]));
  ready_ = wasReady;
  ShowRaySizes();
}

void TTwinsolDlg::ShowRaySizes() {
  SetText(IDC_TW_RAY + kTwinR, Trimmed("%.2f", system_->initialRay.TransverseSize()));
  SetText(IDC_TW_RAY + kTwinA, Trimmed("%.2f", system_->initialRay.AngularSize()));
}

void TTwinsolDlg::ShowStepAndDistance() {
  const bool wasReady = ready_;
  ready_ = false;
  SetText(IDC_TW_STEP, Trimmed("%.5f", system_->rayStep));
  SetText(IDC_TW_DISTANCE, Trimmed("%.3f", system_->utilityValue));
  ready_ = wasReady;
}

std::optional<TCtlColors> TTwinsolDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  const TColor face(193, 193, 199);
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, face};
    case CTLCOLOR_STATIC: return TCtlColors{TColor(40, 0, 0), face};
    default: return std::nullopt;
  }
}

// --- Commands

void TTwinsolDlg::CmCalculate() {
  if (!ready_ || state_.calculated) return;
  TraceTwinsolRay(state_, *system_, kTwinsolUser);
  ShowStepAndDistance();  // a capped grid raised nothing, but the step shown is the one used
  UpdateDisplay();
}

void TTwinsolDlg::PlotResults() {
  if (!ready_ || !state_.calculated) return;
  const TwinsolResultPlot plot = BuildTwinsolResultPlot(state_, *system_);
  if (plot.rayTraceForced) Check(IDC_TW_SET_FLAG + kFlagRayTrace, true);
  OpenTwinsolResultWindow(plot);
}

void TTwinsolDlg::PlotParameterScan() {
  if (!ready_ || places_.empty()) return;
  parameterIndex_ = std::max(ControlById<TComboBox>(IDC_TW_PARAMETER)->GetSelIndex(), 0);
  quantityIndex_ = std::max(ControlById<TComboBox>(IDC_TW_QUANTITY)->GetSelIndex(), 0);
  if (!TwinsolScanHasRange(*system_, parameterIndex_)) {
    win::MessageBox(GetHandle(),
                    "\"" + ControlById<TComboBox>(IDC_TW_PARAMETER)->GetText() +
                        "\" has no range to scan: the coil leaves its ends no room.",
                    "TwinSol Utility", win::MB_ICONWARNING);
    return;
  }
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  RunTwinsolScanWindow(state_, *system_, parameterIndex_, quantityIndex_,
                       places_[std::clamp(scanPlaceIndex_, 0, static_cast<int>(places_.size()) - 1)]);
  UpdateDisplay();  // the results held the last step: blanks until the next calculation
}

void TTwinsolDlg::ShowMatrixWindow(const MATRIX& matrix, bool withBeam, const std::string& caption) {
  TDialog* window = withBeam ? new TOpticMatrixAndBeamDlg(this, &matrix, &system_->beam, caption, true)
                             : new TOpticMatrixSimpleDlg(this, &matrix, caption, true);
  window->SetDeleteOnClose(true);
  if (!window->CreateModeless()) delete window;
}

void TTwinsolDlg::ShowSolenoidMatrix(int i) {
  ShowMatrixWindow(system_->SolenoidMatrix(i), i == 0, "Solenoid block matrix");
}

void TTwinsolDlg::CmGlobalMatrix() { ShowMatrixWindow(system_->MatrixUpTo(-1.0), true, "Twinsol global matrix"); }

void TTwinsolDlg::CmPlaceMatrix() {
  if (!state_.calculated || placeZ_ > system_->utilityValue) return;
  ShowMatrixWindow(system_->MatrixUpTo(placeZ_), true, "Twinsol global matrix");
}

void TTwinsolDlg::CmScheme() { OpenPictureWindow(this, "Twinsol scheme", kPictureKindTwinsolScheme); }

void TTwinsolDlg::CmAbsorberSettings() {
  if (TThicknessDlg(this, *system_->absorber, "Choose material: Midplane Absorber", 0).Execute() != win::IDOK) return;
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::CmProjectile() {
  Cproj projectile(system_->projectile);
  BEAM beam;
  beam.Assign(system_->beam);
  if (!RunBeamDialogWithChartPick(*this, projectile, &beam, kBeamDlgNoIntensity)) return;
  system_->projectile.Assign(projectile);
  system_->beam.Assign(beam);
  ShowProjectile();
  SettingChanged();
  UpdateDisplay();
}

void TTwinsolDlg::EditSolenoid(int i) {
  TSolenoidDlg dialog(this, system_->coils[i], system_->projectile, system_->fringe);
  if (dialog.Execute() != win::IDOK) return;
  SettingChanged();
  FillPlaceLists();
  UpdateDisplay();
}

void TTwinsolDlg::FillFileData() {
  const FileDialogPaths paths = FillFileDialogPaths(state_.folder, CurrentTwinsolFile());
  fileData_.fileName = paths.fileName;
  fileData_.initialFolder = paths.initialFolder;
}

void TTwinsolDlg::CmLoadFile() {
  FillFileData();
  if (TFileOpenDialog(this, fileData_).Execute() != win::IDOK) return;
  std::string name = fileData_.fileName;
  RemovePathPrefix(name, state_.folder);
  SetCurrentTwinsolFile(name);
  if (!ReadTwinsolFile(state_, *system_, name)) {
    win::MessageBox(GetHandle(), "error: open file", FileTitle(name, true), win::MB_ICONSTOP);
    return;
  }
  SetCurrentTwinsolFile(name);
  SetText(IDC_TW_FILE_TITLE, FileTitle(name, true));
  WriteProgramSettings();
  ShowSystemControls();
  SolenoidUseChanged(1);
  SolenoidUseChanged(2);
  AbsorberUseChanged();
  ShowProjectile();
  ShowInitialRay();
  ShowStepAndDistance();
  UpdateDisplay();
}

void TTwinsolDlg::CmSaveFileAs() {
  FillFileData();
  if (TFileSaveDialog(this, fileData_).Execute() != win::IDOK) return;
  std::string name = fileData_.fileName;
  if (WriteTwinsolFile(state_, system_.get(), name) < 0) {
    win::MessageBox(GetHandle(), win::WriteFailureText("error: open file", name),
                    FileTitle(name, true), win::MB_ICONSTOP);
    return;
  }
  SetCurrentTwinsolFile(name);
  SetText(IDC_TW_FILE_TITLE, FileTitle(name, true));
  WriteProgramSettings();
}

void TTwinsolDlg::CmSaveAndExit() {
  std::string name = CurrentTwinsolFile();
  if (WriteTwinsolFile(state_, system_.get(), name) < 0) {
    win::MessageBox(GetHandle(), win::WriteFailureText("error: open file", name),
                    FileTitle(name, true), win::MB_ICONSTOP);
    return;  // nothing is lost: the dialog stays open
  }
  CloseWindow(win::IDOK);
}

// --- The solenoid block's offer

int RunTwinsolForSolenoid(TWindow* parent, const G_twinsol& system) {
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  char name[96];
  std::snprintf(name, sizeof name, "SolBlock %d-%0d-%0d_%2d-%02d.twnsl", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                t->tm_hour, t->tm_min);
  TwinsolState state;
  state.folder = TwinsolFolder();
  state.setFlags = {0, 1, 1, 0};
  std::string file = name;
  const int written = WriteTwinsolFile(state, &system, file);
  if (written < 1) {
    AppendPath(file, state.folder);
    win::MessageBox(parent ? parent->GetHandle() : nullptr,
                    win::WriteFailureText("The twin-solenoid file could not be written: the utility is not opened.",
                                          file),
                    "Twin solenoid", win::MB_OK | win::MB_ICONSTOP);
    return written;
  }
  SetCurrentTwinsolFile(file);
  TTwinsolDlg(parent).Execute();
  return written;
}

void RegisterTwinsolDialogs() {
  RegisterSharedBlockDialog(SharedBlockDialog::kTwinsolUtility, [](const BlockDialogRequest& request) {
    auto* block = dynamic_cast<BLOCK_Sol*>(request.block);
    if (!block) return win::IDCANCEL;
    G_twinsol system;
    FillTwinsolFromSolenoidBlock(*block, system);
    return RunTwinsolForSolenoid(request.parent, system) >= 1 ? win::IDOK : win::IDCANCEL;
  });
}
