#pragma once
// TBeamDlg ("Beam", resource 1003): the primary beam. The projectile nucleus and its charge
// state, its energy typed in one of five equivalent quantities, its intensity in one of four
// units, RF frequency and bunch length, the emittance vector with the shapes and links of its
// distributions, and the beam's offset from the spectrometer axis. The dialog edits the
// caller's projectile in place (callers pass a scratch copy) and private copies of the two
// beam vectors, which OK writes back in millimetres.
//
// Calling protocol: Execute; IDOK, the caller copies the projectile where it belongs. Result
// word kExitPickOnChart: the chart button closed the dialog, the caller runs the pick, gives
// the picked nucleus to the projectile and opens a new dialog.

#include <memory>

#include "dialogs/nuclides/CN1Dlg.h"
#include "physics/Cproj.h"
#include "separator/Beam.h"

inline constexpr int kBeamDialogResource = 1003;

// What the caller needs of the dialog.
enum BeamDlgMode : int {
  kBeamDlgFull = 0,
  kBeamDlgXAndDOnly = 1,  // only the X and D emittance cells, no intensity
  kBeamDlgNoIntensity = 2,
};

enum BeamDlgIds {
  IDC_BEAM_ENERGY_GROUP = 17520,
  IDC_BEAM_ENERGY_MODE = 17530,  // + energy mode: the radio buttons
  IDC_BEAM_ENERGY = 17541,       // + energy mode: the cells
  IDC_BEAM_INTENSITY_GROUP = 17550,
  IDC_BEAM_INTENSITY_UNIT = 17551,  // + unit: the radio buttons
  IDC_BEAM_INTENSITY = 17561,       // + unit: the cells
  IDC_BEAM_EMITTANCE_GROUP = 1200,
  IDC_BEAM_SHAPES_HELP = 1201,
  IDC_BEAM_EMITTANCE = 1204,    // + coordinate 0..5 (X T Y P L D)
  IDC_BEAM_SHAPE_1D = 1210,     // + coordinate
  IDC_BEAM_SHAPE_2D = 1220,     // + coordinate
  IDC_BEAM_LINK = 1230,         // + coordinate
  IDC_BEAM_MODE_2D = 1240,      // + coordinate
  IDC_BEAM_EMITTANCE_UNIT = 1250,  // + coordinate: the unit labels
  IDC_BEAM_MM = 1257,
  IDC_BEAM_CM = 1258,
  IDC_BEAM_OFFSET_GROUP = 1260,
  IDC_BEAM_SHIFT_X = 1261,
  IDC_BEAM_ANGLE_X = 1262,
  IDC_BEAM_SHIFT_Y = 1263,
  IDC_BEAM_ANGLE_Y = 1264,
  IDC_BEAM_ANGLE_X_DEGREES = 1265,
  IDC_BEAM_ANGLE_Y_DEGREES = 1266,
  IDC_BEAM_SHIFT_X_UNIT = 1267,
  IDC_BEAM_SHIFT_Y_UNIT = 1268,
  IDC_BEAM_DEPOSITED_POWER = 1270,
  IDC_BEAM_RF_FREQUENCY = 1271,
  IDC_BEAM_BUNCH_LENGTH = 1272,
  IDC_BEAM_BRHO_CHARGE = 1273,
  IDC_BEAM_BRHO_AFTER = 1274,
  IDC_BEAM_OPTIMISATION_VECTOR = 1275,
  IDC_BEAM_LOSS_AND_TIMING_GROUP = 1276,  // the frame of the target's energy loss, RF and bunch
};

class TBeamDlg : public TCN1Dlg {
 public:
  // emittance, offset: the caller's vectors or null; result: the caller's result word;
  // warnIfNotStable: after OK a nucleus that is not stable is reported.
  TBeamDlg(TWindow* parent, Cproj* projectile, BEAM* emittance, BEAM* offset, int kind, int* result,
           int warnIfNotStable, int mode, int resource = kBeamDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void NucleusAccepted() override;

  int GetEnergyMode() const { return energyMode_; }
  int GetUnitSystem() const { return unitSystem_; }
  TEdit* EnergyCell(int mode) const { return ControlById<TEdit>(IDC_BEAM_ENERGY + mode); }
  TRadioButton* EnergyButton(int mode) const { return ControlById<TRadioButton>(IDC_BEAM_ENERGY_MODE + mode); }
  TEdit* IntensityCell(int unit) const { return ControlById<TEdit>(IDC_BEAM_INTENSITY + unit); }
  TRadioButton* IntensityButton(int unit) const {
    return ControlById<TRadioButton>(IDC_BEAM_INTENSITY_UNIT + unit);
  }
  TEdit* EmittanceCell(int coordinate) const { return ControlById<TEdit>(IDC_BEAM_EMITTANCE + coordinate); }
  TComboBox* Shape1D(int coordinate) const { return ControlById<TComboBox>(IDC_BEAM_SHAPE_1D + coordinate); }
  TComboBox* Shape2D(int coordinate) const { return ControlById<TComboBox>(IDC_BEAM_SHAPE_2D + coordinate); }
  TComboBox* Link(int coordinate) const { return ControlById<TComboBox>(IDC_BEAM_LINK + coordinate); }
  TCheckBox* Mode2DBox(int coordinate) const { return ControlById<TCheckBox>(IDC_BEAM_MODE_2D + coordinate); }
  TRadioButton* MmButton() const { return ControlById<TRadioButton>(IDC_BEAM_MM); }
  TRadioButton* CmButton() const { return ControlById<TRadioButton>(IDC_BEAM_CM); }
  // The dialog's own copy of the emittance vector (null without one).
  const BEAM* LocalEmittance() const { return emittance_.get(); }
  // The projectile is the line's beam: OK refuses a beam that could not cross the line's layers
  // crossed backwards (separator/LayerThickness.h: such a layer gives back at most the beam's
  // energy), which the document's reader would refuse.
  void HoldToTheLinesBackwardLayers() { lineBeam_ = true; }

 private:
  void CreateEnergyAndIntensityControls();
  void CreateEmittanceControls();
  void CreateOffsetAndBeamControls();

  // Rewrites a cell without any handler acting on it.
  void Write(TEdit* cell, const std::string& text);
  void FillEmittanceCells();
  void ReadEmittanceCells();
  void RecomputeEnergy();
  void RefreshIntensities();
  void EvEnergyChange(int mode);
  void EvIntensityChange(int unit);
  void CmEnergyMode(int mode);
  void CmIntensityUnit(int unit);
  void EvAngleChange(int id);
  void CmUnitSystem();

  // Shapes and links of the emittance vector.
  void CmShape1D(int coordinate);
  void CmMode2D(int coordinate);
  void CmShape2D(int coordinate);
  void CmLink(int coordinate);
  void RefreshShapeControls();
  void ShowBeamShapes();

  bool intensityReady_ = false;
  bool linksReady_ = false;
  int warnIfNotStable_;
  int mode_;
  bool lineBeam_ = false;
  int unitSystem_ = -1;
  int energyMode_ = -1;
  Cproj* projectile_;
  BEAM* callerEmittance_;
  BEAM* callerOffset_;
  std::unique_ptr<BEAM> emittance_;
  std::unique_ptr<BEAM> offset_;
};

// The beam dialog of a tool window on a copy of its beam (and emittance, or null) until OK or a
// plain Cancel; the dialog's chart button hides owner while the main window's chart picks a
// nuclide, which the dialog then shows. On OK the current nucleus becomes the chosen beam,
// fully stripped, and true is returned.
bool RunBeamDialogWithChartPick(TDialog& owner, Cproj& beam, BEAM* emittance, int mode);
