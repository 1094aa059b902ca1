/*
 * Runs the dialog that sends a beam through one dipole and an optional drift, and shows where the
 * nine rays end and the dispersions. geometry_ holds the inputs as well as the traced results, and
 * the edit handlers keep it in step with the cells. One of four field settings, selection_, is
 * typed by the user and the others are derived from it. calculated_ tells whether the results
 * shown belong to the present inputs: a change of input clears them, Calculate fills them again,
 * and Plot works just while they stand. ready_ silences the handlers while the dialog fills its
 * own cells.
 */
#include "tools/utilities/beamanalyzer/BeamAnalyzerDlg.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "physics/Globals.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/LineBeam.h"
#include "separator/PrimaryBeam.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerPlot.h"

namespace {

using K = TControlKind;
// The signed set alone contains a minus sign, so the field settings can be negative while radius,
// angle and drift length cannot be typed so. The unsigned set also leaves out the exponent
// letters.
constexpr const char* kSigned = "0-9.eE+ -";
constexpr const char* kUnsigned = "0-9. ";
constexpr const char* kLength = "0-9.eE+ ";
constexpr int kMag = IDC_BA_MAGNETIC_GROUP, kEl = IDC_BA_ELECTROSTATIC_GROUP, kDip = IDC_BA_DIPOLE_GROUP,
              kDrift = IDC_BA_DRIFT_GROUP, kBeam = IDC_BA_BEAM_GROUP, kShift = IDC_BA_SHIFT_GROUP;
constexpr double kMegaVolt = 1e6;  // Erho_0 is typed in MJ/C

// Rows with the id -1 are fixed labels that the code does not address later. The radio buttons,
// the setting edits and the shift cells use consecutive ids, from which the handlers compute their
// index: Brho_0, B_0, Erho_0, E_0 are 0 to 3, and the shifts run three to a momentum row. Changing
// one of these ids means changing that arithmetic too.
const TControlRow kRows[] = {
    {kMag, K::kGroupBox, "Magnetic", {0, 0, 0}},
    {IDC_BA_BRHO0, K::kRadioButton, "Brho_0", {kMag, 0, 0}},
    {IDC_BA_SETTING, K::kEdit, "", {kMag, 0, 1}, kSigned, 14},
    {-1, K::kStatic, "Tm", {kMag, 0, 2}},
    {IDC_BA_BRHO0 + 1, K::kRadioButton, "B_0", {kMag, 1, 0}},
    {IDC_BA_SETTING + 1, K::kEdit, "", {kMag, 1, 1}, kSigned, 14},
    {-1, K::kStatic, "T", {kMag, 1, 2}},
    {kEl, K::kGroupBox, "Electrostatic", {0, 0, 1}},
    {IDC_BA_BRHO0 + 2, K::kRadioButton, "Erho_0", {kEl, 0, 0}},
    {IDC_BA_SETTING + 2, K::kEdit, "", {kEl, 0, 1}, kSigned, 14},
    {-1, K::kStatic, "MJ/C", {kEl, 0, 2}},
    {IDC_BA_BRHO0 + 3, K::kRadioButton, "E_0", {kEl, 1, 0}},
    {IDC_BA_SETTING + 3, K::kEdit, "", {kEl, 1, 1}, kSigned, 14},
    {-1, K::kStatic, "KV/m", {kEl, 1, 2}},
    {kDip, K::kGroupBox, "Dipole", {0, 1, 0}},
    {IDC_BA_KIND, K::kStatic, "MAGNETIC", {kDip, 0, 0, 1, 3}},
    {-1, K::kStatic, "Radius", {kDip, 1, 0}},
    {IDC_BA_RADIUS, K::kEdit, "", {kDip, 1, 1}, kUnsigned, 14},
    {-1, K::kStatic, "m", {kDip, 1, 2}},
    {-1, K::kStatic, "d Radius\n(for Plot only)", {kDip, 2, 0}},
    {IDC_BA_DRADIUS, K::kEdit, "", {kDip, 2, 1}, kUnsigned, 14},
    {-1, K::kStatic, "m", {kDip, 2, 2}},
    {-1, K::kStatic, "Angle", {kDip, 3, 0}},
    {IDC_BA_ANGLE, K::kEdit, "", {kDip, 3, 1}, kUnsigned, 14},
    {-1, K::kStatic, "deg", {kDip, 3, 2}},
    {kDrift, K::kGroupBox, "Drift block after the dipole", {0, 1, 1}},
    {IDC_BA_USE_DRIFT, K::kCheckBox, "Use the drift block", {kDrift, 0, 0, 1, 3}},
    {-1, K::kStatic, "Length", {kDrift, 1, 0}},
    {IDC_BA_DRIFT_LENGTH, K::kEdit, "", {kDrift, 1, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kDrift, 1, 2}},
    {-1, K::kStatic,
     "Local*  -- at the beam position; \n For dispersion calculation:  \nX corresponds to V (Brho, Erho), \n"
     "position 0 mm to V_0  (Brho_0,Erho_0)",
     {kDrift, 2, 0, 1, 3}},
    {kBeam, K::kGroupBox, "Beam", {0, 2, 0, 1, 2}},
    {IDC_BA_PROJECTILE_BUTTON, K::kButton, "Projectile", {kBeam, 0, 0}},
    {IDC_BA_PROJECTILE, K::kStatic, "", {kBeam, 0, 1}},
    {IDC_BA_RADIUS_INVALID, K::kStatic, "", {kBeam, 0, 5}, nullptr, 0, kPictureError},
    {IDC_BA_ENERGY_BUTTON, K::kButton, "Energy", {kBeam, 1, 0}},
    {IDC_BA_ENERGY, K::kStatic, "", {kBeam, 1, 1}},
    {-1, K::kStatic, "MeV/u", {kBeam, 1, 2}},
    {-1, K::kStatic, "Brho", {kBeam, 1, 3}},
    {IDC_BA_BEAM_BRHO, K::kStatic, "", {kBeam, 1, 4}},
    {-1, K::kStatic, "Tm", {kBeam, 1, 5}},
    {IDC_BA_DPP_BUTTON, K::kButton, "d P / P ", {kBeam, 2, 0}},
    {IDC_BA_DPP, K::kStatic, "", {kBeam, 2, 1}},
    {-1, K::kStatic, "(+/-)  %", {kBeam, 2, 2}},
    {-1, K::kStatic, "Erho", {kBeam, 2, 3}},
    {IDC_BA_BEAM_ERHO, K::kStatic, "", {kBeam, 2, 4}},
    {-1, K::kStatic, "MJ/C", {kBeam, 2, 5}},
    {IDC_BA_DX_BUTTON, K::kButton, "d X", {kBeam, 3, 0}},
    {IDC_BA_DX, K::kStatic, "", {kBeam, 3, 1}},
    {-1, K::kStatic, "(+/-)  mm", {kBeam, 3, 2}},
    {-1, K::kStatic, "dErho / Erho", {kBeam, 3, 3}},
    {IDC_BA_DERHO, K::kStatic, "", {kBeam, 3, 4}},
    {-1, K::kStatic, "%", {kBeam, 3, 5}},
    {kShift, K::kGroupBox, "Shift(mm) from central axis at the end of DIPOLE", {0, 3, 0, 1, 2}},
    {-1, K::kStatic, "- d X", {kShift, 0, 1}},
    {-1, K::kStatic, "0", {kShift, 0, 2}},
    {-1, K::kStatic, "+ d X", {kShift, 0, 3}},
    {-1, K::kStatic, "- d P / P", {kShift, 1, 0}},
    {IDC_BA_SHIFT + 0, K::kStatic, " ", {kShift, 1, 1}},
    {IDC_BA_SHIFT + 1, K::kStatic, " ", {kShift, 1, 2}},
    {IDC_BA_SHIFT + 2, K::kStatic, " ", {kShift, 1, 3}},
    {-1, K::kStatic, "0", {kShift, 2, 0}},
    {IDC_BA_SHIFT + 3, K::kStatic, " ", {kShift, 2, 1}},
    {IDC_BA_SHIFT + 4, K::kStatic, " ", {kShift, 2, 2}},
    {IDC_BA_SHIFT + 5, K::kStatic, " ", {kShift, 2, 3}},
    {-1, K::kStatic, "+ d P / P", {kShift, 3, 0}},
    {IDC_BA_SHIFT + 6, K::kStatic, " ", {kShift, 3, 1}},
    {IDC_BA_SHIFT + 7, K::kStatic, " ", {kShift, 3, 2}},
    {IDC_BA_SHIFT + 8, K::kStatic, " ", {kShift, 3, 3}},
    {-1, K::kStatic, "Local*  Brho dispersion", {kShift, 4, 0, 1, 2}},
    {IDC_BA_BRHO_DISPERSION, K::kStatic, "---", {kShift, 4, 2}},
    {-1, K::kStatic, "mm/%", {kShift, 4, 3}},
    {-1, K::kStatic, "Local*  Erho dispersion", {kShift, 5, 0, 1, 2}},
    {IDC_BA_ERHO_DISPERSION, K::kStatic, "---", {kShift, 5, 2}},
    {-1, K::kStatic, "mm/%", {kShift, 5, 3}},
    {IDC_BA_CALCULATE, K::kGlyphButton, "Calculate", {}, nullptr, 0, kPictureOk},
    {IDC_BA_PLOT, K::kGlyphButton, "Plot", {}, nullptr, 0, kPictureModelPlot, kPictureModelPlotDisabled},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
    {win::IDOK, K::kButton, "OK", {}},  // hidden: Enter reaches CmOk, which calculates
};

}  // namespace

TBeamAnalyzer::TBeamAnalyzer(TWindow* parent, int)
    : TDialog(parent, "Brho(Erho) Analyzer") {
  // Registered before the controls are created, because the table refers to pictures for the glyph
  // buttons.
  RegisterModelDialogPictures();
  CreateControls(this, kRows);
  geometry_.L = 1.0;
  geometry_.useDrift = false;
  SetCommandHandler(IDC_BA_CALCULATE, [this] { Calculate(); });
  SetCommandHandler(IDC_BA_PLOT, [this] { Plot(); });
  // The four settings are one choice across both group boxes.
  SetCommandRangeHandler(IDC_BA_BRHO0, IDC_BA_BRHO0 + 3, [this](int id) {
    // Checks the clicked button and clears the other three by hand. This has to precede
    // SelectionChanged, which finds the choice by reading the buttons back.
    for (int i = 0; i < kAnalyzerSettingCount; ++i)
      ControlById<TRadioButton>(IDC_BA_BRHO0 + i)->SetChecked(IDC_BA_BRHO0 + i == id);
    SelectionChanged();
  });
  // Each handler carries the index of its setting, which lets UpdateReferenceValues tell the
  // selected cell from the derived ones.
  for (int i = 0; i < kAnalyzerSettingCount; ++i)
    SetChangeHandler(IDC_BA_SETTING + i, [this, i] { UpdateReferenceValues(i); });
  SetChangeHandler(IDC_BA_RADIUS, [this] { RadiusChanged(); });
  SetChangeHandler(IDC_BA_ANGLE, [this] { AngleChanged(); });
  SetChangeHandler(IDC_BA_DRIFT_LENGTH, [this] { DriftLengthChanged(); });
  SetCommandHandler(IDC_BA_USE_DRIFT, [this] { DriftFlagChanged(); });
  // Projectile, energy and both spreads belong to one beam, so the four buttons open the same
  // dialog.
  for (const int button : {IDC_BA_PROJECTILE_BUTTON, IDC_BA_ENERGY_BUTTON, IDC_BA_DPP_BUTTON, IDC_BA_DX_BUTTON})
    SetCommandHandler(button, [this] { RunBeamDialog(); });
}

TBeamAnalyzer::~TBeamAnalyzer() = default;

// The order matters: the beam comes first because TakeSetupDipole may fall back on its rigidity,
// then the cells are filled while ready_ is still false, and the handlers are run by hand at the
// end to bring selection, derived values and enabled states into line.
void TBeamAnalyzer::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TButton>(win::IDOK)->Show(false);
  // The projectile behind the target and the stripper.
  projectile_ = std::make_unique<Cproj>(GlobalProjectile);
  const double energy = PowerInTargetAndStripper(*projectile_, LineTarget(), LineStripper()).energyAfter;
  // If no energy is left behind the target and the stripper, the projectile keeps the energy it
  // had in front of them.
  if (energy > 0) projectile_->SetEnergy(energy);
  // The spreads are stored before UpdateBeamValues, which carries them over into the beam it
  // rebuilds.
  geometry_.beam.dX = LineInitialBeam[0][0];
  geometry_.beam.dPP = LineInitialBeam[5][0];
  UpdateBeamValues();

  for (int i = 0; i < kAnalyzerSettingCount; ++i)
    ControlById<TRadioButton>(IDC_BA_BRHO0 + i)->SetChecked(i == kSettingBrho);
  ControlById<TCheckBox>(IDC_BA_USE_DRIFT)->SetChecked(geometry_.useDrift);
  SetText(IDC_BA_DRIFT_LENGTH, CellNumber("%.4f", geometry_.L));
  TakeSetupDipole();
  geometry_.dRho = 0.1;
  // Just the selected setting is written here; the other three cells are filled by
  // UpdateReferenceValues below.
  SetText(IDC_BA_SETTING + static_cast<int>(kSettingBrho), SettingText(kSettingBrho));
  SetText(IDC_BA_RADIUS, CellNumber("%.4f", geometry_.rho));
  SetText(IDC_BA_DRADIUS, CellNumber("%.4f", geometry_.dRho));
  SetText(IDC_BA_ANGLE, CellNumber("%.2f", geometry_.theta));

  ready_ = true;
  // SelectionChanged goes first because UpdateReferenceValues ignores a cell that is not the
  // selected one, and RadiusChanged next because an invalid radius stops the derivation as well.
  SelectionChanged();
  RadiusChanged();
  UpdateReferenceValues(kSettingBrho);
  ClearResults();
  DriftFlagChanged();
}

// The first enabled magnetic dipole behind the stripper; without one, 45 degrees and 3 m set
// to the beam's own rigidity.
void TBeamAnalyzer::TakeSetupDipole() {
  // Without a stripper the loop does not run and the default dipole is used.
  for (BLOCK* b = LineStripper() ? NextActiveBlock(LineStripper()) : nullptr; b; b = NextActiveBlock(b)) {
    if (b->GetType() != kBlockDipole) continue;
    auto* dipole = static_cast<BLOCK_D*>(b);
    // The sign of the bend is dropped: a setup dipole of -30 degrees is treated as one of 30
    // degrees.
    geometry_.theta = std::fabs(dipole->GetAngle());
    geometry_.rho = dipole->GetRadius();
    geometry_.V[kSettingBrho] = dipole->GetBrho();
    return;
  }
  geometry_.theta = 45;
  geometry_.rho = 3.0;
  geometry_.V[kSettingBrho] = geometry_.beam.brho;
  geometry_.V[kSettingErho] = geometry_.beam.erho;
}

// Statics, the group box and edits: each control kind has its own SetText.
void TBeamAnalyzer::SetText(int id, const std::string& text) {
  // A lookup that does not match the control's kind falls through to the next one; an id of none
  // of the three kinds changes nothing.
  if (auto* edit = ControlById<TEdit>(id))
    edit->SetText(text);
  else if (auto* box = ControlById<TGroupBox>(id))
    box->SetText(text);
  else if (auto* label = ControlById<TStatic>(id))
    label->SetText(text);
}

// The id must belong to an edit, since the pointer is used without a check.
double TBeamAnalyzer::ReadDouble(int id) const { return CellDouble(ControlById<TEdit>(id)->GetText(), 20); }

void TBeamAnalyzer::UpdateBeamValues() {
  // This refers to the very object that is replaced next. Its spreads are passed as arguments
  // before the assignment takes place, so they survive a change of projectile or energy.
  const AnalyzerBeam& old = geometry_.beam;
  geometry_.beam = AnalyzerBeamOf(*projectile_, projectile_->GetEnergy(), old.dPP, old.dX);
  const AnalyzerBeam& beam = geometry_.beam;
  SetText(IDC_BA_PROJECTILE, projectile_->GetName(1));
  SetText(IDC_BA_ENERGY, CellNumber("%.3f", beam.energy));
  SetText(IDC_BA_DPP, CellNumber("%.2f", beam.dPP));
  SetText(IDC_BA_DX, CellNumber("%.2f", beam.dX));
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", beam.brho);
  SetText(IDC_BA_BEAM_BRHO, text);
  // Scaled by 1e-6 to match the MJ/C label: 3.2e7 is shown as 32.
  std::snprintf(text, sizeof text, "%7.4g", beam.erhoShown * 1e-6);
  SetText(IDC_BA_BEAM_ERHO, text);
  // The relative Erho spread is shown with separate values upwards and downwards, as in "+1.2  &
  // -1.3".
  SetText(IDC_BA_DERHO, "+" + CellNumber("%.1f", beam.dErhoUp) + "  &  -" + CellNumber("%.1f", beam.dErhoDown));
}

void TBeamAnalyzer::UpdateReferenceValues(int index) {
  // Stands before the checks, so results are dropped even when the new value cannot be taken yet,
  // for instance while the radius is invalid.
  if (calculated_) ClearResults();
  // Cells other than the selected one hold derived values, so a change in them is not input. Text
  // typed while the radius is invalid is picked up later, when RadiusChanged calls this method
  // with a valid one.
  if (!ready_ || radiusInvalid_ || index != selection_) return;
  // A cell that still shows the stored value keeps its full precision (the beam's own rigidity
  // at the start stays exactly the setting).
  const std::string typed = ControlById<TEdit>(IDC_BA_SETTING + index)->GetText();
  // A stored Brho_0 of 2.123456 shows as 2.12346; reading that text back would round the setting,
  // so it is read just when it differs. Erho_0 is converted on the way: 5 typed becomes 5e6.
  if (typed != SettingText(index))
    geometry_.V[index] = CellDouble(typed, 20) * (index == kSettingErho ? kMegaVolt : 1);
  // Derives the other three from the value just stored, so it has to follow the assignment above.
  geometry_.DeriveSettings(index);
  ready_ = false;  // the writes below must not call back
  for (int i = 0; i < kAnalyzerSettingCount; ++i)
    if (i != index) SetText(IDC_BA_SETTING + i, SettingText(i));
  ready_ = true;
}

// Brho_0 and B_0 with "%.5f", Erho_0 (in MJ/C) and E_0 with "%7.3g", tidied.
std::string TBeamAnalyzer::SettingText(int index) const {
  // The same text is used for display and for the comparison in UpdateReferenceValues. Formatting
  // a cell in another way would make an untouched value look edited and cost its precision.
  const double v = geometry_.V[index];
  switch (index) {
    case kSettingErho: return CellNumber("%7.3g", v / kMegaVolt);
    case kSettingE: return CellNumber("%7.3g", v);
    default: return CellNumber("%.5f", v);
  }
}

// Cells, Plot button and flag change together here, so old numbers cannot stay visible next to new
// inputs. The rays remain in geometry_, but Plot refuses to use them once calculated_ is false.
void TBeamAnalyzer::ClearResults() {
  for (int cell = 0; cell < 9; ++cell) SetText(IDC_BA_SHIFT + cell, " ");
  SetText(IDC_BA_BRHO_DISPERSION, "---");
  SetText(IDC_BA_ERHO_DISPERSION, "---");
  GetControl(IDC_BA_PLOT)->EnableWindow(false);
  calculated_ = false;
}

void TBeamAnalyzer::Calculate() {
  // When the trace fails, the cells, the Plot button and calculated_ stay as they were.
  if (!geometry_.Trace()) return;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)  // entry positions run from right to left
      SetText(IDC_BA_SHIFT + 3 * j + (2 - i), ShiftText(geometry_.rays[j][i]));
  SetText(IDC_BA_BRHO_DISPERSION, DispersionText(geometry_.brhoDispersion));
  SetText(IDC_BA_ERHO_DISPERSION, DispersionText(geometry_.erhoDispersion));
  // With an invalid radius in the cell the trace has used the last valid one, so the numbers
  // appear but the plot stays blocked.
  GetControl(IDC_BA_PLOT)->EnableWindow(!radiusInvalid_);
  calculated_ = true;
}

TGraph* TBeamAnalyzer::Plot() {
  // Callers get null when there is nothing to plot.
  if (!calculated_) return nullptr;
  // The half width affects just the drawn outline, so it is read at this moment; its edit has no
  // change handler and editing it does not discard the results.
  geometry_.dRho = ReadDouble(IDC_BA_DRADIUS);
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {.owner = this});
  BuildBeamAnalyzerPlot(window, geometry_);
  // Requested after the window has been filled, so that the repaint shows the new curves.
  window.Invalidate(true);
  return &window;
}

void TBeamAnalyzer::SelectionChanged() {
  if (!ready_) return;
  // -1 matches no cell index, so without a checked button the four edits all become read-only.
  selection_ = -1;
  for (int i = 0; i < kAnalyzerSettingCount; ++i)
    if (ControlById<TRadioButton>(IDC_BA_BRHO0 + i)->IsChecked()) selection_ = i;
  for (int i = 0; i < kAnalyzerSettingCount; ++i) ControlById<TEdit>(IDC_BA_SETTING + i)->SetReadOnly(i != selection_);
  // Relies on the order of the settings: 0 and 1 are magnetic, 2 and 3 electrostatic.
  geometry_.magnetic = selection_ < kSettingErho;
  SetText(IDC_BA_KIND, geometry_.magnetic ? "MAGNETIC" : "ELECTROSTATIC");
  ClearResults();
}

void TBeamAnalyzer::RadiusChanged() {
  if (!ready_) return;
  const double radius = ReadDouble(IDC_BA_RADIUS);
  radiusInvalid_ = radius < kMinimumRadius;
  if (!radiusInvalid_) geometry_.rho = radius;  // an invalid one keeps the last valid radius
  // The error picture is shown exactly while the typed radius is below the minimum.
  GetControl(IDC_BA_RADIUS_INVALID)->Show(radiusInvalid_);
  GetControl(IDC_BA_PLOT)->EnableWindow(!radiusInvalid_ && calculated_);
  // The selected setting keeps its value and the other three are derived again for the new radius;
  // results obtained with the former radius are cleared on the way.
  UpdateReferenceValues(selection_);
}

void TBeamAnalyzer::AngleChanged() {
  if (!ready_) return;
  geometry_.theta = ReadDouble(IDC_BA_ANGLE);
  // The derivation of the settings is not repeated here, as it is for the radius; just the traced
  // results become stale.
  if (calculated_) ClearResults();
}

void TBeamAnalyzer::DriftFlagChanged() {
  if (!ready_) return;
  const bool useDrift = ControlById<TCheckBox>(IDC_BA_USE_DRIFT)->IsChecked();
  GetControl(IDC_BA_DRIFT_LENGTH)->EnableWindow(useDrift);
  SetText(IDC_BA_SHIFT_GROUP,
          std::string("Shift(mm) from central axis at the end of ") + (useDrift ? "DRIFT" : "DIPOLE"));
  // Compared before the stored flag is overwritten. The call from SetupWindow finds both equal and
  // merely sets the title and the state of the length cell.
  if (useDrift != geometry_.useDrift) ClearResults();
  geometry_.useDrift = useDrift;
}

void TBeamAnalyzer::DriftLengthChanged() {
  if (!ready_) return;
  geometry_.L = ReadDouble(IDC_BA_DRIFT_LENGTH);
  // The length cell is enabled just while the drift is in use, so a length typed there affects the
  // traced rays.
  ClearResults();
}

// The primary-beam dialog on a copy of the projectile and its X and D spreads; OK takes them
// (the current nucleus becomes the projectile, fully stripped); its chart button lets the
// user pick the nucleus on the chart and opens the dialog again.
void TBeamAnalyzer::RunBeamDialog() {
  Cproj copy = *projectile_;
  // Just the two entries the dialog is asked to show are filled, X at index 0 and D at index 5,
  // and the same two are read back.
  BEAM spreads;
  spreads[0][0] = geometry_.beam.dX;
  spreads[5][0] = geometry_.beam.dPP;
  // Leaving without OK returns before projectile, spreads or results have been touched.
  if (!RunBeamDialogWithChartPick(*this, copy, &spreads, kBeamDlgXAndDOnly)) return;
  projectile_->Assign(copy);
  // The spreads must be stored before UpdateBeamValues runs, as it rebuilds the beam from them.
  // The field settings are left alone, so the new beam is traced through the same dipole.
  geometry_.beam.dX = spreads[0][0];
  geometry_.beam.dPP = spreads[5][0];
  if (calculated_) ClearResults();
  UpdateBeamValues();
}
