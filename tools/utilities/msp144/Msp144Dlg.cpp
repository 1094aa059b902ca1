/*
 * Lets the user fix two of landing distance, energy and field for one ion and computes the third.
 * Typed cells, radios and sub-dialogs change the held values, then Recompute derives the chosen
 * quantity through the model functions and refreshes the outputs. The held X_, B_ and
 * energyPerNucleon_ are the working state, not the rounded cell texts. The ready_ flag separates
 * typing from the program's own writes and blocks calculation until SetupWindow has filled the
 * cells. Distance and detector data live in the shared settings record, so they outlast the
 * dialog.
 */
#include "tools/utilities/msp144/Msp144Dlg.h"

#include <algorithm>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "documents/options/Msp144Settings.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "settings/MakeDefaultMask.h"
#include "tools/utilities/msp144/Msp144Model.h"
#include "tools/utilities/msp144/MspDetectorDlg.h"

namespace {

using K = TControlKind;
constexpr int kParticle = IDC_MSP_PARTICLE_GROUP;
constexpr int kDetector = IDC_MSP_DETECTOR_GROUP;
constexpr int kFind = IDC_MSP_FIND_GROUP;  // its radios form one set
constexpr const char* kPositiveNumber = " 0-9.";
// Also the length used when EnCellChange reads a cell back, so the cells and their reader agree.
constexpr int kMspCellCharacters = 14;

// Labels carry -1 because no code looks them up. The first number in the braces ties a row to its
// group box, and each group's row stands before the rows that refer to it. The empty statics are
// filled by RefreshEnergy and Recompute.
const TControlRow kRows[] = {
    {kParticle, K::kGroupBox, "Registered particle", {0, 0, 0, 1, 4}},
    {IDC_MSP_PARTICLE, K::kButton, "Particle", {kParticle, 0, 0}},
    {IDC_MSP_ION, K::kStatic, "", {kParticle, 0, 1, 1, 2}},
    {-1, K::kStatic, "Energy after stripper =", {kParticle, 1, 0}},
    {IDC_MSP_BEAM_ENERGY, K::kStatic, "", {kParticle, 1, 1}},
    {-1, K::kStatic, "MeV/u", {kParticle, 1, 2}},
    {kDetector, K::kGroupBox, "Focal plane detector", {0, 1, 0, 1, 4}},
    {IDC_MSP_DETECTOR, K::kButton, "Detector", {kDetector, 0, 0}},
    {IDC_MSP_DETECTOR_NAME, K::kStatic, "", {kDetector, 0, 1}},
    {IDC_MSP_DETECTOR_LENGTH, K::kStatic, "", {kDetector, 1, 1}},
    {kFind, K::kGroupBox, "FIND VALUE of", {0, 2, 0, 1, 4}},
    {IDC_MSP_FIND_DISTANCE, K::kRadioButton, "Distance", {kFind, 0, 0}},
    {-1, K::kStatic, "X =", {kFind, 0, 1}},
    {IDC_MSP_X, K::kEdit, "", {kFind, 0, 2}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "m", {kFind, 0, 3}},
    {IDC_MSP_FIND_ENERGY, K::kRadioButton, "Energy", {kFind, 1, 0}},
    {-1, K::kStatic, "E =", {kFind, 1, 1}},
    {IDC_MSP_E, K::kEdit, "", {kFind, 1, 2}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "MeV", {kFind, 1, 3}},
    {IDC_MSP_FIND_FIELD, K::kRadioButton, "Magnetic field", {kFind, 2, 0}},
    {-1, K::kStatic, "B =", {kFind, 2, 1}},
    {IDC_MSP_B, K::kEdit, "", {kFind, 2, 2}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "T", {kFind, 2, 3}},
    {IDC_MSP_X_IN_CHANNELS, K::kButton, "X in channels", {0, 3, 0}},
    {IDC_MSP_CHANNEL, K::kStatic, "", {0, 3, 2}},
    {-1, K::kStatic, "chan", {0, 3, 3}},
    {-1, K::kStatic, "E/u =", {0, 4, 1}},
    {IDC_MSP_ENERGY_PER_NUCLEON, K::kStatic, "", {0, 4, 2}},
    {-1, K::kStatic, "MeV/u", {0, 4, 3}},
    {-1, K::kStatic, "Coefficient = ", {0, 5, 1}},
    {IDC_MSP_COEFFICIENT, K::kStatic, "", {0, 5, 2}},
    {-1, K::kStatic, "Gas pressure to stop the particle at the end", {0, 6, 0, 1, 2}},
    {IDC_MSP_PRESSURE, K::kStatic, "", {0, 6, 2}},
    {-1, K::kStatic, "torr", {0, 6, 3}},
    {IDC_MSP_WARNING, K::kStatic, "WARNING !! ", {0, 7, 0}},
    {IDC_MSP_WARNING_TEXT, K::kStatic, "X is out of range!", {0, 7, 1, 1, 3}},
    {win::IDCANCEL, K::kButton, "Quit", {0, 8, 3}},
};

// Both texts share one control; Recompute picks between them each time, so the text in the table
// is just the first content.
constexpr const char* kOutOfRangeText = "X is out of range!";
constexpr const char* kNoFieldText = "No field gives this energy at X!";

}  // namespace

// Only the ground and the static texts get colours here; other kinds return nothing. The focal
// detector dialog calls this too, which keeps the two windows alike.
std::optional<TCtlColors> MspDialogColors(TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, TColor(213, 213, 255)};
  if (kind == CTLCOLOR_STATIC) return TCtlColors{TColor(85, 0, 0), std::nullopt};
  return std::nullopt;
}

TMSP144Dlg::TMSP144Dlg(TWindow* parent, int) : TDialog(parent, " MSP144"), ion_(GlobalProjectile) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_MSP_PARTICLE, [this] { CmParticle(); });
  SetCommandHandler(IDC_MSP_DETECTOR, [this] { CmDetector(); });
  SetCommandHandler(IDC_MSP_X_IN_CHANNELS, [this] { CmXInChannels(); });
  for (int id : {IDC_MSP_FIND_DISTANCE, IDC_MSP_FIND_ENERGY, IDC_MSP_FIND_FIELD})
    SetCommandHandler(id, [this] { CmFindMode(); });
  // The id is captured by value, because the handler outlives the loop. Changes that arrive before
  // SetupWindow has finished are dropped by the ready_ test in EnCellChange.
  for (int id : {IDC_MSP_X, IDC_MSP_E, IDC_MSP_B}) SetChangeHandler(id, [this, id] { EnCellChange(id); });
}

void TMSP144Dlg::SetupWindow() {
  TDialog::SetupWindow();
  // "Quit" is the only way out: the dialog has no OK, Enter keeps it open.
  if (TWindow* ok = GetControl(win::IDOK)) ok->Show(false);
  // No mode is chosen yet, so RefreshEnergy below also writes the E cell, which it skips while
  // energy is the computed quantity.
  mode_ = -1;
  RefreshEnergy();
  // Only a starting value: the dialog opens in field mode, so the CmFindMode call at the end
  // replaces it with the field found for the stored X and the beam energy.
  B_ = 1.0;
  WriteCell(IDC_MSP_B, "%.3f", B_);
  X_ = Msp144Settings().positionXm;
  WriteCell(IDC_MSP_X, "%.3f", X_);
  ControlById<TRadioButton>(IDC_MSP_FIND_FIELD)->Check();
  ControlById<TRadioButton>(IDC_MSP_FIND_DISTANCE)->Uncheck();
  ControlById<TRadioButton>(IDC_MSP_FIND_ENERGY)->Uncheck();
  // Set once the cells and radios are filled; an earlier Recompute would work on half-set values.
  // CmFindMode then makes the first calculation.
  ready_ = true;
  CmFindMode();
}

// The one mass used for E = M * E/u in both directions, so the energy cell and the energy per
// nucleon agree.
double TMSP144Dlg::IonMass() const { return ion_.GetIonMassAtQ(); }

void TMSP144Dlg::WriteCell(int id, const char* format, double value) {
  // The former state is restored rather than set to true: during SetupWindow it is false and must
  // stay so until all cells are filled.
  const bool ready = ready_;
  ready_ = false;
  ControlById<TEdit>(id)->SetText(CellNumber(format, value));
  ready_ = ready;
}

void TMSP144Dlg::RefreshEnergy() {
  energyPerNucleon_ = ion_.GetEnergy();
  ControlById<TStatic>(IDC_MSP_BEAM_ENERGY)->SetText(FormatText("%.2f", energyPerNucleon_));
  // For a mass of 40 and 10 MeV/u the cell shows 400.000. In energy mode the cell is an output,
  // and the Recompute that follows in CmParticle writes it.
  if (mode_ != kMspFindEnergy) WriteCell(IDC_MSP_E, "%.3f", IonMass() * energyPerNucleon_);
}

// Changing the mode keeps all three values: a field just found becomes the input when the user
// switches to distance. Only the computed quantity's cell is locked.
void TMSP144Dlg::CmFindMode() {
  if (ControlById<TRadioButton>(IDC_MSP_FIND_DISTANCE)->IsChecked())
    mode_ = kMspFindDistance;
  else if (ControlById<TRadioButton>(IDC_MSP_FIND_ENERGY)->IsChecked())
    mode_ = kMspFindEnergy;
  else
    mode_ = kMspFindField;
  ControlById<TEdit>(IDC_MSP_X)->SetReadOnly(mode_ == kMspFindDistance);
  ControlById<TEdit>(IDC_MSP_E)->SetReadOnly(mode_ == kMspFindEnergy);
  ControlById<TEdit>(IDC_MSP_B)->SetReadOnly(mode_ == kMspFindField);
  Recompute();
}

void TMSP144Dlg::EnCellChange(int id) {
  if (!ready_) return;
  // The order must match the values of MspFindMode, since mode_ is the index: 0 is X, 1 is E and 2
  // is B.
  const int computed[] = {IDC_MSP_X, IDC_MSP_E, IDC_MSP_B};
  if (mode_ >= 0 && computed[mode_] == id) return;
  const double value = CellDouble(ControlById<TEdit>(id)->GetText(), kMspCellCharacters);
  // A typed 400 MeV at mass 40 is held as 10 MeV/u. The mass floor avoids a division by zero, and
  // the floors on the three values keep them positive, as the model divides by B and cannot search
  // for a field at X of 0. The typed text is left as it is even when a floor applies.
  if (id == IDC_MSP_E) energyPerNucleon_ = std::max(value / std::max(IonMass(), 0.01), 1e-6);
  if (id == IDC_MSP_B) B_ = std::max(value, 1e-6);
  if (id == IDC_MSP_X) X_ = std::max(value, 0.0001);
  Recompute();
}

// The chosen quantity comes first, because coefficient, pressure, channel and warning below all
// read the updated values. WriteCell keeps the result from coming back through EnCellChange and
// starting another round.
void TMSP144Dlg::Recompute() {
  if (!ready_) return;
  const double Q = ion_.GetQ();
  const double M = IonMass();
  bool fieldFound = true;
  if (mode_ == kMspFindEnergy) {
    energyPerNucleon_ = MspEnergyPerNucleon(B_, X_, Q, M);
    WriteCell(IDC_MSP_E, "%.3f", M * energyPerNucleon_);
  } else if (mode_ == kMspFindDistance) {
    X_ = MspDistance(energyPerNucleon_, B_, Q, M);
    WriteCell(IDC_MSP_X, "%.3f", X_);
  } else if (mode_ == kMspFindField) {
    // A failed search still gives the last field tried. It is shown and used for the coefficient,
    // with the warning beside it.
    const MspFieldSearch search = MspFieldForEnergy(energyPerNucleon_, X_, Q, M);
    B_ = search.B;
    fieldFound = search.met;
    WriteCell(IDC_MSP_B, "%.4f", B_);
  }
  // Taken from B_ after the search, so in field mode it belongs to the field found.
  ControlById<TStatic>(IDC_MSP_COEFFICIENT)->SetText(CellNumber("%.4f", MspCoefficient(B_)));
  ControlById<TStatic>(IDC_MSP_PRESSURE)->SetText(FormatText("%.2f", MspStoppingPressure(ion_, energyPerNucleon_)));
  ControlById<TStatic>(IDC_MSP_ION)->SetText(ion_.GetName(2));
  const Compound& detector = Msp144Settings().detector;
  ControlById<TStatic>(IDC_MSP_DETECTOR_NAME)->SetText(detector.GetName(0));
  ControlById<TStatic>(IDC_MSP_DETECTOR_LENGTH)
      ->SetText(FormatText("Effective Length = %.1f cm", detector.GetThicknessInUnit(kMicronAlongBeam) * 0.0001));
  // The length above turns microns into centimetres with the factor 0.0001: 500000 microns read
  // 50.0 cm.
  ControlById<TStatic>(IDC_MSP_ENERGY_PER_NUCLEON)->SetText(CellNumber("%.2f", energyPerNucleon_));
  ControlById<TStatic>(IDC_MSP_CHANNEL)->SetText(CellNumber("%.1f", MspChannelFromMetres(X_)));
  // One warning line: the search that found no field, else a landing outside the detector.
  ControlById<TStatic>(IDC_MSP_WARNING_TEXT)->SetText(fieldFound ? kOutOfRangeText : kNoFieldText);
  const bool warn = !fieldFound || !MspInsideDetector(X_);
  GetControl(IDC_MSP_WARNING)->Show(warn);
  GetControl(IDC_MSP_WARNING_TEXT)->Show(warn);
}

void TMSP144Dlg::CmParticle() {
  // The beam dialog edits a copy, so cancelling leaves ion_ as it was.
  Cproj copy(ion_);
  if (!RunBeamDialogWithChartPick(*this, copy, nullptr, kBeamDlgFull)) return;
  ion_.Assign(copy);
  // Must precede Recompute, which takes the energy from energyPerNucleon_ and not from the ion;
  // otherwise the new ion would be calculated with the old one's energy.
  RefreshEnergy();
  Recompute();
}

// The dialog is given the detector of the settings record itself. Recompute reads the same record
// for name, length and stopping pressure, so nothing has to be copied back.
void TMSP144Dlg::CmDetector() {
  if (TThicknessDlg(this, Msp144Settings().detector, "Detector in the focal plane", kThicknessModeDetector).Execute() ==
      win::IDOK)
    Recompute();
  SetMakeDefaultBit(kMakeDefaultMsp144);
}

void TMSP144Dlg::CmXInChannels() {
  // A local value receives the position, so X_ changes only after OK. Cancel needs no Recompute,
  // because the detector dialog puts the calibration back itself.
  double X = X_;
  if (TMSP_det_Dlg(this, X).Execute() != win::IDOK) return;
  X_ = X;
  WriteCell(IDC_MSP_X, "%.3f", X_);
  // Needed even for an unchanged X, as the calibration may have changed and with it channel and
  // warning. In distance mode the position taken over is replaced by the computed distance.
  Recompute();
}

void TMSP144Dlg::CmCancel() {
  // Only the distance is kept; the next opening takes energy from the beam and searches for the
  // field again.
  Msp144Settings().positionXm = X_;
  SetMakeDefaultBit(kMakeDefaultMsp144);
  TDialog::CmCancel();
}
