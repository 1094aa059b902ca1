#pragma once
// TFoilLifeTimeDlg (" Calculation of the lifetimes of thin stripper targets", resource 10602):
// the stripper-foil lifetime utility. It works on its own copies of the projectile, of the
// target block's material (the foil, reduced to its first element) and of the primary beam
// vector, and on the process-wide FoilSettings. Every change of an input reruns the foil
// calculation and refreshes all results; three buttons build the plots, two read and write
// foil files, one opens TFluxSigmaDlg.
//
// A ready flag guards every handler: while the dialog writes its own fields it is false.

#include <functional>
#include <memory>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilCalculation.h"
#include "platform/owl/Dialog.h"
#include "plot/recording/RecordedPlot.h"
#include "tools/utilities/foil/FoilPlots.h"
#include "separator/Beam.h"

inline constexpr int kFoilLifeTimeResource = 10602;
inline constexpr int kCmFoilLifeTime = 7018;

enum FoilLifeTimeDlgIds {
  IDC_FOIL_BEAM = 8910,
  IDC_FOIL_ARTICLES = 9,
  IDC_FOIL_DOCUMENTATION = 9640,
  IDC_FOIL_K1_DOCUMENT = 9620,
  IDC_FOIL_CAPACITY_TABLE = 9594,
  IDC_FOIL_FOIL = 8911,
  IDC_FOIL_PROJECTILE_NAME = 7320,
  IDC_FOIL_TARGET_NAME = 7321,
  IDC_FOIL_ENERGY_BUTTON = 7330,
  IDC_FOIL_INTENSITY_BUTTON = 7331,
  IDC_FOIL_THICKNESS_BUTTON = 7332,
  IDC_FOIL_ENERGY = 7340,
  IDC_FOIL_INTENSITY = 7341,
  IDC_FOIL_THICKNESS = 7342,
  IDC_FOIL_FLUX_STRUCTURE = 9511,  // 9511 .. 9514
  IDC_FOIL_PULSE_LENGTH = 9701,
  IDC_FOIL_REPETITION = 9704,
  IDC_FOIL_ROTATION_RADIUS = 9710,
  IDC_FOIL_ROTATION_FREQUENCY = 9711,
  IDC_FOIL_REDUCED_RATE = 9720,
  IDC_FOIL_REDUCED_LENGTH = 9721,
  IDC_FOIL_SHAPE = 9516,  // 9516 .. 9518
  IDC_FOIL_FLUX_SIGMA = 9508,
  IDC_FOIL_SPOT_VALUE = 9560,  // 9560 .. 9562
  IDC_FOIL_SPOT_LABEL = 9563,  // 9563 .. 9565
  IDC_FOIL_SPOT_UNIT = 9570,
  IDC_FOIL_ON_OFF = 9502,
  IDC_FOIL_CENTRE_DENSITY = 9503,
  IDC_FOIL_FLUX = 9504,
  IDC_FOIL_POWER_LOST = 9505,
  IDC_FOIL_POWER_DENSITY = 9509,
  IDC_FOIL_T0 = 9538,
  IDC_FOIL_TIMES_LEGEND = 9539,
  IDC_FOIL_EMISSIVITY = 9540,
  IDC_FOIL_ED = 9541,
  IDC_FOIL_KD = 9542,
  IDC_FOIL_T_STATIONARY = 9543,
  IDC_FOIL_RADIATION_S = 9544,
  IDC_FOIL_RADIATION_H = 9545,
  IDC_FOIL_K1 = 9551,
  IDC_FOIL_K2 = 9552,
  IDC_FOIL_RADIATION_PLOT = 9553,
  IDC_FOIL_ALPHA_PULSED = 9579,
  IDC_FOIL_ALPHA_STATIONARY = 9580,
  IDC_FOIL_SUBLIMATION_H = 9581,
  IDC_FOIL_SUBLIMATION_S = 9582,
  IDC_FOIL_STATIONARY_PLOT = 9583,
  IDC_FOIL_COEFFICIENT = 9584,
  IDC_FOIL_PLOT_MODE = 9585,  // 9585 .. 9589
  IDC_FOIL_CAPACITY_MODE = 9591,  // 9591, 9592
  IDC_FOIL_CAPACITY = 9593,
  IDC_FOIL_RISE = 9596,
  IDC_FOIL_RANGE = 9597,
  IDC_FOIL_FALL = 9598,
  IDC_FOIL_PLATEAU = 9599,
  IDC_FOIL_FILE_NAME = 9610,
  IDC_FOIL_OPEN = 9611,
  IDC_FOIL_SAVE = 9612,
  IDC_FOIL_K1_FROM_Z = 9621,
  IDC_FOIL_K10 = 9622,
  IDC_FOIL_K11 = 9623,
  IDC_FOIL_K1_NOTE = 9624,
  IDC_FOIL_K10_LABEL = 9626,  // 9626 .. 9629
  IDC_FOIL_PULSED_PLOT = 7980,
  // Group boxes without a resource number of their own.
  IDC_FOIL_GROUP_SETUP = 96000,
  IDC_FOIL_GROUP_FLUX,
  IDC_FOIL_GROUP_PULSE,
  IDC_FOIL_GROUP_ROTATION,
  IDC_FOIL_GROUP_REDUCED,
  IDC_FOIL_GROUP_SHAPE,
  IDC_FOIL_GROUP_BEAM,
  IDC_FOIL_GROUP_MATERIAL,
  IDC_FOIL_GROUP_CAPACITY,
  IDC_FOIL_GROUP_PULSED,
  IDC_FOIL_GROUP_DAMAGE,
  IDC_FOIL_GROUP_STATIONARY,
  IDC_FOIL_GROUP_FILE,
  IDC_FOIL_GROUP_REFERENCES,
};

class TFoilLifeTimeDlg : public TDialog {
 public:
  explicit TFoilLifeTimeDlg(TWindow* parent, int resourceId = kFoilLifeTimeResource);

  void SetupWindow() override;
  void CmOk() override {}  // Enter keeps the dialog open; "Quit" closes it

  void FillControls();
  void Recalculate();

  // Edits the dialog's projectile and beam vector (the chart pick reopens the editor).
  void CmBeam();
  void CmFoil();
  void CmFluxSigma();
  void CmFluxStructure();
  void CmBeamShape();
  void CmHeatCapacityMode();
  void CmPlotMode();
  void CmUseK1Function();
  void UpdateK1Controls();
  void EnPulseChange();
  void EnRotationChange();
  void EnCapacityChange();
  void EnMaterialChange();
  void ReadFoilFile();
  void WriteFoilFile();
  void PlotRadiationDamage();
  void PlotStationarySublimation();
  void PlotPulsedSublimation();
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  const FoilCalculation& Calculation() const { return calculation_; }
  const Cproj& Projectile() const { return projectile_; }
  const Compound& Foil() const { return foil_; }
  const BEAM& Beam() const { return beam_; }
  // The plot built last (the plot windows show it).
  const RecordedPlot& LastPlot() const { return lastPlot_; }

 private:
  std::string Text(int id) const;
  double Number(int id) const;
  void SetText(int id, const std::string& text);
  void SetEdit(int id, const char* format, double value);
  int CheckedIndex(int firstId, int count, int current) const;
  void CheckIndex(int firstId, int count, int index);
  void ShowIds(int first, int last, bool show);
  FoilPlotInputs PlotInputs() const;
  // The window of the plot that build records, open (maximised) while it computes.
  void OpenPlot(const std::function<bool(RecordedPlot&)>& build);

  bool ready_ = false;
  Cproj projectile_;
  Compound foil_;
  Celement targetElement_;
  BEAM beam_;
  FoilCalculation calculation_;
  RecordedPlot lastPlot_;
};

// Opens the dialog modally on the main window (command 7018).
void RunFoilLifeTimeDialog(TWindow* parent);
