/*
 * Edits the conditions of a thin stripper foil in a beam and shows its lifetimes, temperatures and
 * pulse times. Choices and typed values go into the global FoilSettings, while projectile, foil
 * and beam are members of the dialog. Handlers store their input and call Recalculate, which fills
 * calculation_ and writes the labels; the plots then draw from that same calculation_. The flag
 * ready_ separates the user's edits from the program's: the edit handlers return at once while it
 * is false, so a write to an edit field by the program has to be made with it lowered.
 */
#include "tools/utilities/foil/FoilLifeTimeDlg.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "documents/foil/FoilFile.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/foil/FoilSettings.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/Shell.h"
#include "plot/window/RecordedPlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/LineBeam.h"
#include "tools/utilities/foil/FluxSigmaDlg.h"
#include "tools/utilities/foil/FoilFormulaPicture.h"

namespace {

using K = TControlKind;
// One number goes both to the edit rows and to CellDouble, so that typing and reading keep the
// same limit.
constexpr std::size_t kCharacters = 30;
constexpr int kLimit = int(kCharacters);
// Exponent and signs are needed by values such as -0.07 for k11 or 8.12e10 for alpha, which "%.3g"
// writes as 8.12e+10.
constexpr const char* kReal = "0-9.eE+ -";
constexpr const char* kPositive = "0-9. ";

// Groups of the layout.
constexpr int kSetup = IDC_FOIL_GROUP_SETUP, kFlux = IDC_FOIL_GROUP_FLUX, kPulse = IDC_FOIL_GROUP_PULSE,
              kRotation = IDC_FOIL_GROUP_ROTATION, kReduced = IDC_FOIL_GROUP_REDUCED, kShape = IDC_FOIL_GROUP_SHAPE,
              kBeam = IDC_FOIL_GROUP_BEAM, kMaterial = IDC_FOIL_GROUP_MATERIAL,
              kCapacity = IDC_FOIL_GROUP_CAPACITY, kPulsed = IDC_FOIL_GROUP_PULSED,
              kDamage = IDC_FOIL_GROUP_DAMAGE, kStationary = IDC_FOIL_GROUP_STATIONARY, kFile = IDC_FOIL_GROUP_FILE,
              kReferences = IDC_FOIL_GROUP_REFERENCES;

// A cell gives group (0 for the dialog itself), row and column, then optionally the rows and
// columns it spans: {kMaterial, 6, 0, 1, 3} is row 6, one row high and three columns wide. Radio
// buttons of a group must have consecutive ids in the order of the stored setting, because
// CheckedIndex and CheckIndex count up from the first. Captions that are hidden, greyed or
// rewritten later need an id of their own; the others use -1.
const TControlRow kRows[] = {
    {kSetup, K::kGroupBox, "Set-up", {0, 0, 0}},
    {IDC_FOIL_BEAM, K::kButton, "Beam", {kSetup, 0, 0}},
    {IDC_FOIL_PROJECTILE_NAME, K::kStatic, "40Ar", {kSetup, 0, 1}},
    {IDC_FOIL_FOIL, K::kButton, "Foil", {kSetup, 1, 0}},
    {IDC_FOIL_TARGET_NAME, K::kStatic, "181Ta", {kSetup, 1, 1}},
    {IDC_FOIL_ENERGY_BUTTON, K::kButton, "Energy = ", {kSetup, 2, 0}},
    {IDC_FOIL_ENERGY, K::kStatic, "", {kSetup, 2, 1}},
    {IDC_FOIL_INTENSITY_BUTTON, K::kButton, "Intensity = ", {kSetup, 3, 0}},
    {IDC_FOIL_INTENSITY, K::kStatic, "", {kSetup, 3, 1}},
    {IDC_FOIL_THICKNESS_BUTTON, K::kButton, "Thickness = ", {kSetup, 4, 0}},
    {IDC_FOIL_THICKNESS, K::kStatic, "", {kSetup, 4, 1}},

    {kFlux, K::kGroupBox, "Flux structure", {0, 1, 0}},
    {IDC_FOIL_FLUX_STRUCTURE, K::kRadioButton, "Stationary beam", {kFlux, 0, 0}},
    {IDC_FOIL_FLUX_STRUCTURE + 1, K::kRadioButton, "Pulsed beam", {kFlux, 1, 0}},
    {IDC_FOIL_FLUX_STRUCTURE + 2, K::kRadioButton, "Stationary beam && rotating target", {kFlux, 2, 0}},
    {IDC_FOIL_FLUX_STRUCTURE + 3, K::kRadioButton, "Pulsed beam && rotating target", {kFlux, 3, 0}},

    {kPulse, K::kGroupBox, "Pulse structure", {0, 2, 0}},
    {9702, K::kStatic, "Beam pulse length =", {kPulse, 0, 0}},
    {IDC_FOIL_PULSE_LENGTH, K::kEdit, "", {kPulse, 0, 1}, kReal, kLimit},
    {9703, K::kStatic, "sec", {kPulse, 0, 2}},
    {9705, K::kStatic, "Repetition rate =", {kPulse, 1, 0}},
    {IDC_FOIL_REPETITION, K::kEdit, "", {kPulse, 1, 1}, kReal, kLimit},
    {9706, K::kStatic, "Hz", {kPulse, 1, 2}},

    {kRotation, K::kGroupBox, "Rotation target options", {0, 3, 0}},
    {9712, K::kStatic, "Rotation Frequency =", {kRotation, 0, 0}},
    {IDC_FOIL_ROTATION_FREQUENCY, K::kEdit, "", {kRotation, 0, 1}, kReal, kLimit},
    {9713, K::kStatic, "Hz", {kRotation, 0, 2}},
    {9714, K::kStatic, "Radial position   \nof beam spot  =", {kRotation, 1, 0}},
    {IDC_FOIL_ROTATION_RADIUS, K::kEdit, "", {kRotation, 1, 1}, kReal, kLimit},
    {9715, K::kStatic, "cm", {kRotation, 1, 2}},

    {kReduced, K::kGroupBox, "Final reduced structure", {0, 4, 0}},
    {9722, K::kStatic, "Beam pulse length =", {kReduced, 0, 0}},
    {IDC_FOIL_REDUCED_LENGTH, K::kStatic, "", {kReduced, 0, 1}},
    {9723, K::kStatic, "sec", {kReduced, 0, 2}},
    {9724, K::kStatic, "Repetition rate =", {kReduced, 1, 0}},
    {IDC_FOIL_REDUCED_RATE, K::kStatic, "", {kReduced, 1, 1}},
    {9725, K::kStatic, "Hz", {kReduced, 1, 2}},
    {-1, K::kStatic, "Beam on-off   \ntime ratio =", {kReduced, 2, 0}},
    {IDC_FOIL_ON_OFF, K::kStatic, "", {kReduced, 2, 1}},
    {-1, K::kStatic, "%", {kReduced, 2, 2}},

    {kShape, K::kGroupBox, "Shape", {0, 0, 1}},
    {IDC_FOIL_SHAPE, K::kRadioButton, "2-D Gaussian", {kShape, 0, 0}},
    {IDC_FOIL_SHAPE + 1, K::kRadioButton, "Uniform: ellipse", {kShape, 1, 0}},
    {IDC_FOIL_SHAPE + 2, K::kRadioButton, "Uniform: rectangle", {kShape, 2, 0}},
    {IDC_FOIL_FLUX_SIGMA, K::kGlyphButton, "Radius from Interaction Area", {kShape, 3, 0}, nullptr, 0,
     kPictureModelWindow, 0, "The Gaussian spot's sigma from an interaction area and its beam share"},
    {IDC_FOIL_SPOT_LABEL, K::kStatic, "\na =", {kShape, 0, 1}},
    {IDC_FOIL_SPOT_VALUE, K::kStatic, "", {kShape, 0, 2}},
    {IDC_FOIL_SPOT_UNIT, K::kStatic, "mm", {kShape, 0, 3}},
    {IDC_FOIL_SPOT_LABEL + 1, K::kStatic, " \nb =", {kShape, 1, 1}},
    {IDC_FOIL_SPOT_VALUE + 1, K::kStatic, "", {kShape, 1, 2}},
    {-1, K::kStatic, "mm", {kShape, 1, 3}},
    {IDC_FOIL_SPOT_LABEL + 2, K::kStatic, "Area =", {kShape, 2, 1}},
    {IDC_FOIL_SPOT_VALUE + 2, K::kStatic, "", {kShape, 2, 2}},
    {-1, K::kStatic, "mm2", {kShape, 2, 3}},

    {kBeam, K::kGroupBox, "Calculated beam characteristics (during the pulse)", {0, 1, 1}},
    {-1, K::kStatic, "Beam power lost     \n(W/cm2) at the  = \ncenter of target (t=0)    ", {kBeam, 0, 0}},
    {IDC_FOIL_POWER_LOST, K::kStatic, "", {kBeam, 0, 1}},
    {-1, K::kStatic, "Density of    \nparticle flux   \n(at the center) ", {kBeam, 1, 0, 3, 1}},
    {IDC_FOIL_POWER_DENSITY, K::kStatic, "", {kBeam, 1, 1}},
    {-1, K::kStatic, "W   / cm2", {kBeam, 1, 2}},
    {IDC_FOIL_CENTRE_DENSITY, K::kStatic, "", {kBeam, 2, 1}},
    {-1, K::kStatic, "puA / cm2", {kBeam, 2, 2}},
    {IDC_FOIL_FLUX, K::kStatic, "", {kBeam, 3, 1}},
    {-1, K::kStatic, "pps / cm2", {kBeam, 3, 2}},

    {kMaterial, K::kGroupBox, "Material properties", {0, 2, 1, 2, 1}},
    {-1, K::kStatic, "Initial temperature =", {kMaterial, 0, 0}},
    {IDC_FOIL_T0, K::kEdit, "", {kMaterial, 0, 1}, kPositive, kLimit},
    {-1, K::kStatic, "K", {kMaterial, 0, 2}},
    {-1, K::kStatic, "epsilon   \n(emissivity factor) =", {kMaterial, 1, 0}},
    {IDC_FOIL_EMISSIVITY, K::kEdit, "", {kMaterial, 1, 1}, kPositive, kLimit},
    {-1, K::kStatic, "0 .. 1", {kMaterial, 1, 2}},
    {-1, K::kStatic, "target's atom   \ndisplacement energy =", {kMaterial, 2, 0}},
    {IDC_FOIL_ED, K::kEdit, "", {kMaterial, 2, 1}, kReal, kLimit},
    {-1, K::kStatic, "eV", {kMaterial, 2, 2}},
    // Row 3: the formula picture (kFormulaCell).
    {-1, K::kStatic, "k1 =", {kMaterial, 4, 0}},
    {IDC_FOIL_K1, K::kEdit, "", {kMaterial, 4, 1}, kReal, kLimit},
    {IDC_FOIL_K1_NOTE, K::kStatic, "default 50   (Carbon)", {kMaterial, 4, 2}},
    {IDC_FOIL_K1_DOCUMENT, K::kGlyphButton, "", {kMaterial, 4, 3}, nullptr, 0, kPictureShowText, 0,
     "k1: the document on the foil lifetime due to radiation damages"},
    {-1, K::kStatic, "k2 =", {kMaterial, 5, 0}},
    {IDC_FOIL_K2, K::kEdit, "", {kMaterial, 5, 1}, kReal, kLimit},
    {-1, K::kStatic, "K", {kMaterial, 5, 2}},
    {IDC_FOIL_K1_FROM_Z, K::kCheckBox, "Use ORSO++ k1(Z) function ", {kMaterial, 6, 0, 1, 3}},
    {IDC_FOIL_K10_LABEL, K::kStatic, "k10 =", {kMaterial, 7, 0}},
    {IDC_FOIL_K10, K::kEdit, "", {kMaterial, 7, 1}, kReal, kLimit},
    {IDC_FOIL_K10_LABEL + 1, K::kStatic, "default 50", {kMaterial, 7, 2}},
    {IDC_FOIL_K10_LABEL + 2, K::kStatic, "k11 =", {kMaterial, 8, 0}},
    {IDC_FOIL_K11, K::kEdit, "", {kMaterial, 8, 1}, kReal, kLimit},
    {IDC_FOIL_K10_LABEL + 3, K::kStatic, "default -0.07", {kMaterial, 8, 2}},

    {kCapacity, K::kGroupBox, "Heat Capacity [ J / g / K ]     [3]", {0, 0, 2}},
    {IDC_FOIL_CAPACITY_MODE, K::kRadioButton, "Carbon capacity dependence from T", {kCapacity, 0, 0, 1, 2}},
    {IDC_FOIL_CAPACITY_MODE + 1, K::kRadioButton, "manually (constant from T)", {kCapacity, 1, 0, 1, 2}},
    {-1, K::kStatic, "c =", {kCapacity, 2, 0}},
    {IDC_FOIL_CAPACITY, K::kEdit, "", {kCapacity, 2, 1}, kReal, kLimit},
    {IDC_FOIL_CAPACITY_TABLE, K::kGlyphButton, "Table", {kCapacity, 2, 2}, nullptr, 0, kPictureModelWeb, 0,
     "Heat capacities in an online encyclopedia (web page)"},

    {kPulsed, K::kGroupBox, "Sublimation influence (\"Pulsed beam\" case [1] )", {0, 1, 2, 2, 1}},
    {-1, K::kStatic, "alpha      \n(eq.22 for [1] ) =", {kPulsed, 0, 0}},
    {IDC_FOIL_ALPHA_PULSED, K::kEdit, "", {kPulsed, 0, 1}, kReal, kLimit},
    {-1, K::kStatic, "g K^(1/2) /sec/cm2\ndefaul 8.12e10 (Carbon)", {kPulsed, 0, 2}},
    {-1, K::kStatic, "Mode to plot (dimension)", {kPulsed, 1, 0}},
    {IDC_FOIL_PLOT_MODE, K::kRadioButton, "F (N = 1e3)", {kPulsed, 2, 0}},
    {IDC_FOIL_PLOT_MODE + 1, K::kRadioButton, "M (N = 1e4)", {kPulsed, 3, 0}},
    {IDC_FOIL_PLOT_MODE + 2, K::kRadioButton, "S1 (N = 1e5) *", {kPulsed, 4, 0}},
    {IDC_FOIL_PLOT_MODE + 3, K::kRadioButton, "S2 (N = 1e6) *", {kPulsed, 5, 0}},
    {IDC_FOIL_PLOT_MODE + 4, K::kRadioButton, "S3 (N = 1e7) *", {kPulsed, 6, 0}},
    {-1, K::kStatic, "* - with compression", {kPulsed, 7, 0}},
    {-1, K::kStatic, "Rise Time  (dT= +1K) =", {kPulsed, 2, 1}},
    {IDC_FOIL_RISE, K::kStatic, "", {kPulsed, 2, 2}},
    {-1, K::kStatic, "\"Plateau\" (dT= -1K) =", {kPulsed, 3, 1}},
    {IDC_FOIL_PLATEAU, K::kStatic, "", {kPulsed, 3, 2}},
    {-1, K::kStatic, "Fall Time  (dT= -1K) =", {kPulsed, 4, 1}},
    {IDC_FOIL_FALL, K::kStatic, "", {kPulsed, 4, 2}},
    {-1, K::kStatic, "Range to plot =", {kPulsed, 5, 1}},
    {IDC_FOIL_RANGE, K::kStatic, "", {kPulsed, 5, 2}},
    {IDC_FOIL_TIMES_LEGEND, K::kStatic, "", {kPulsed, 6, 1, 2, 2}},
    {IDC_FOIL_PULSED_PLOT, K::kGlyphButton, "Height  && Temperature from Time", {kPulsed, 8, 0, 1, 3}, nullptr, 0,
     kPicturePlotCurve, 0, "Plot the foil's temperature, power and thickness against time under the pulsed beam"},

    {kDamage, K::kGroupBox, "Radiation damages", {0, 3, 2}},
    {-1, K::kStatic, "Kd   (atom   \ndisplacement rate) =", {kDamage, 0, 0}},
    {IDC_FOIL_KD, K::kStatic, "", {kDamage, 0, 1}},
    {-1, K::kStatic, "1 / cm2", {kDamage, 0, 2}},
    {-1, K::kStatic, "Target warming    \nup temperature =", {kDamage, 1, 0}},
    {IDC_FOIL_T_STATIONARY, K::kStatic, "", {kDamage, 1, 1}},
    {-1, K::kStatic, "K      [c]\nstationary beam", {kDamage, 1, 2}},
    {-1, K::kStatic, "Foil lifetime due to   \nradiation damages =", {kDamage, 2, 0, 2, 1}},
    {IDC_FOIL_RADIATION_S, K::kStatic, "", {kDamage, 2, 1}},
    {-1, K::kStatic, "sec", {kDamage, 2, 2}},
    {IDC_FOIL_RADIATION_H, K::kStatic, "", {kDamage, 3, 1}},
    {-1, K::kStatic, "hour", {kDamage, 3, 2}},
    {IDC_FOIL_RADIATION_PLOT, K::kGlyphButton, "Lifetime and Temperature from Beam Current", {kDamage, 4, 0, 1, 3},
     nullptr, 0, kPicturePlotCurve, 0,
     "Plot the radiation-damage lifetime and the temperature against the beam current density"},

    {kStationary, K::kGroupBox, "Sublimation influence (\"Stationary beam\" [2] )", {0, 4, 1}},
    {-1, K::kStatic, "alpha      \n(eq.13 for [2] ) =", {kStationary, 0, 0}},
    {IDC_FOIL_ALPHA_STATIONARY, K::kEdit, "", {kStationary, 0, 1}, kReal, kLimit},
    {-1, K::kStatic, "cm K^(1/2) / sec\ndefault 7.83e10 (C)", {kStationary, 0, 2}},
    {-1, K::kStatic, "ORSOcoef =", {kStationary, 1, 0}},
    {IDC_FOIL_COEFFICIENT, K::kEdit, "", {kStationary, 1, 1}, kPositive, kLimit},
    {-1, K::kStatic, "0.1 ... 10 (deflt 1.7)", {kStationary, 1, 2}},
    {-1, K::kStatic, "\"Stationary beam\"    \nFoil lifetime due to   \nsublimation =", {kStationary, 2, 0, 2, 1}},
    {IDC_FOIL_SUBLIMATION_S, K::kStatic, "", {kStationary, 2, 1}},
    {-1, K::kStatic, "sec", {kStationary, 2, 2}},
    {IDC_FOIL_SUBLIMATION_H, K::kStatic, "", {kStationary, 3, 1}},
    {-1, K::kStatic, "hour", {kStationary, 3, 2}},
    {IDC_FOIL_STATIONARY_PLOT, K::kGlyphButton, "Height (time)  && Lifetime (Beam Current)", {kStationary, 4, 0, 1, 3},
     nullptr, 0, kPicturePlotCurve, 0,
     "Plot the foil thickness against time and the sublimation lifetime against emissivity and current"},

    {kFile, K::kGroupBox, "File: Stripper foil settings", {0, 4, 2}},
    {IDC_FOIL_FILE_NAME, K::kStatic, "File name", {kFile, 0, 0, 1, 2}},
    {IDC_FOIL_OPEN, K::kGlyphButton, "Open", {kFile, 1, 0}, nullptr, 0, kPictureOpenFile, 0,
     "Read the settings of a foil file (*.foil)"},
    {IDC_FOIL_SAVE, K::kGlyphButton, "Save", {kFile, 1, 1}, nullptr, 0, kPictureSaveFile, 0,
     "Save these settings in a foil file (*.foil)"},
    {kReferences, K::kGroupBox, "References", {0, 5, 0, 1, 3}},
    {-1, K::kStatic, "[1]  pulsed-beam sublimation of carbon stripper foils: heat balance and Langmuir evaporation",
     {kReferences, 0, 0}},
    {-1, K::kStatic, "[2]  sublimation of a foil in a stationary beam", {kReferences, 1, 0}},
    {-1, K::kStatic, "[3]  heat capacity of graphite against temperature", {kReferences, 2, 0}},
    {-1, K::kStatic, "pay attention for \"compression\" results in the case of very short pulses. Might be curios.",
     {0, 6, 0, 1, 3}},
    {IDC_FOIL_DOCUMENTATION, K::kGlyphButton, "ORSO-doc", {}, nullptr, 0, kPictureHelp, 0,
     "The program's documents on the foil lifetime"},
    {IDC_FOIL_ARTICLES, K::kGlyphButton, "Articles", {}, nullptr, 0, kPictureShowText, 0,
     "The published articles on the lifetimes of stripper foils"},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// The documents of the foil models, below the documentation base.
constexpr const char* kFoilDocumentation = "doc/foil/";
constexpr const char* kFoilArticles = "paper/foil/";
constexpr const char* kK1Document = "doc/foil/part2_foil_lifetime_v_8_3_13.pdf";
// A full address, so it goes to win::OpenDocument instead of OpenHelpPage, which gets paths below
// the documentation base.
constexpr const char* kHeatCapacityPage = "https://en.wikipedia.org/wiki/Heat_capacity";

// The row of the material properties that shows the formula picture.
constexpr TLayoutCell kFormulaCell{kMaterial, 3, 0, 1, 4};

// Shown only for some choices: (first id, last id).
struct IdRange {
  int first, last;
};
// The captions with written-out ids in kRows must stay inside these ranges, or they would remain
// visible when the fields beside them are hidden.
constexpr IdRange kPulseIds{9701, 9706}, kRotationIds{9710, 9715}, kReducedIds{9720, 9725};

}  // namespace

// The foil built here remains in use only where the beam line has no target block; otherwise
// SetupWindow replaces it. The rest of the constructor creates the controls and ties them to
// handlers, while values are filled in later by SetupWindow.
TFoilLifeTimeDlg::TFoilLifeTimeDlg(TWindow* parent, int)
    : TDialog(parent, " Calculation of the lifetimes of thin stripper targets"),
      projectile_(GlobalProjectile),
      foil_(6, 0.05, kMgCm2AlongBeam) {
  // Registration comes ahead of CreateControls, whose glyph rows refer to these pictures.
  RegisterWedgePictures();        // the plot, file and page glyphs
  RegisterModelDialogPictures();  // the globe of the web page, the window of the spot's sigma
  CreateControls(this, kRows);
  (new TFoilFormulaPicture(this))->SetLayoutCell(kFormulaCell);
  SetCommandHandler(IDC_FOIL_FOIL, [this] { CmFoil(); });
  SetCommandHandler(IDC_FOIL_THICKNESS_BUTTON, [this] { CmFoil(); });
  SetCommandHandler(IDC_FOIL_FLUX_SIGMA, [this] { CmFluxSigma(); });
  // All buttons of a radio group share one handler, which looks up the checked button itself, so
  // no index has to be passed.
  for (int i = 0; i < kFluxStructureCount; ++i) SetCommandHandler(IDC_FOIL_FLUX_STRUCTURE + i, [this] { CmFluxStructure(); });
  for (int i = 0; i < kBeamShapeCount; ++i) SetCommandHandler(IDC_FOIL_SHAPE + i, [this] { CmBeamShape(); });
  for (int i = 0; i < kHeatCapacityModeCount; ++i)
    SetCommandHandler(IDC_FOIL_CAPACITY_MODE + i, [this] { CmHeatCapacityMode(); });
  for (int i = 0; i < kFoilPlotModeCount; ++i) SetCommandHandler(IDC_FOIL_PLOT_MODE + i, [this] { CmPlotMode(); });
  SetCommandHandler(IDC_FOIL_K1_FROM_Z, [this] { CmUseK1Function(); });
  SetChangeHandler(IDC_FOIL_PULSE_LENGTH, [this] { EnPulseChange(); });
  SetChangeHandler(IDC_FOIL_REPETITION, [this] { EnPulseChange(); });
  SetChangeHandler(IDC_FOIL_ROTATION_RADIUS, [this] { EnRotationChange(); });
  SetChangeHandler(IDC_FOIL_ROTATION_FREQUENCY, [this] { EnRotationChange(); });
  SetChangeHandler(IDC_FOIL_CAPACITY, [this] { EnCapacityChange(); });
  // These ten fields share one handler that reads all of them again, whichever was edited. A new
  // material field needs an entry here, a line in EnMaterialChange and one in FillControls.
  for (int id : {IDC_FOIL_EMISSIVITY, IDC_FOIL_ED, IDC_FOIL_K1, IDC_FOIL_K10, IDC_FOIL_K11, IDC_FOIL_K2,
                 IDC_FOIL_ALPHA_STATIONARY, IDC_FOIL_ALPHA_PULSED, IDC_FOIL_COEFFICIENT, IDC_FOIL_T0})
    SetChangeHandler(id, [this] { EnMaterialChange(); });
  SetCommandHandler(IDC_FOIL_OPEN, [this] { ReadFoilFile(); });
  SetCommandHandler(IDC_FOIL_SAVE, [this] { WriteFoilFile(); });
  SetCommandHandler(IDC_FOIL_RADIATION_PLOT, [this] { PlotRadiationDamage(); });
  SetCommandHandler(IDC_FOIL_STATIONARY_PLOT, [this] { PlotStationarySublimation(); });
  SetCommandHandler(IDC_FOIL_PULSED_PLOT, [this] { PlotPulsedSublimation(); });
  for (int id : {IDC_FOIL_BEAM, IDC_FOIL_ENERGY_BUTTON, IDC_FOIL_INTENSITY_BUTTON})
    SetCommandHandler(id, [this] { CmBeam(); });
  SetCommandHandler(IDC_FOIL_DOCUMENTATION, [] { OpenHelpPage(kFoilDocumentation); });
  SetCommandHandler(IDC_FOIL_ARTICLES, [] { OpenHelpPage(kFoilArticles); });
  SetCommandHandler(IDC_FOIL_K1_DOCUMENT, [] { OpenHelpPage(kK1Document); });
  SetCommandHandler(IDC_FOIL_CAPACITY_TABLE, [] { win::OpenDocument(kHeatCapacityPage); });
}

// What the user typed in the edit fields stays: only the results follow the new beam.
void TFoilLifeTimeDlg::CmBeam() {
  // The projectile is edited as a copy, and is taken over only when the beam dialog reports
  // success.
  Cproj copy(projectile_);
  if (RunBeamDialogWithChartPick(*this, copy, &beam_, kBeamDlgFull)) {
    projectile_.Assign(copy);
    projectile_.SetElementFlag(0);  // named as a nuclide ("40Ar"), as at opening
  }
  // Runs whatever the beam dialog returned: beam_ was passed by pointer, and the results have to
  // follow what it holds now.
  Recalculate();
}

// Loads the inputs from the beam line, fills the controls, and only then raises ready_. The order
// matters because CmHeatCapacityMode and CmFluxStructure return at once while it is false; both
// end in Recalculate, so the first results appear without any edit.
void TFoilLifeTimeDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The dialog has no OK: Enter keeps it open and "Quit" closes it.
  if (TWindow* ok = GetControl(win::IDOK)) ok->Show(false);
  projectile_.Assign(GlobalProjectile);
  if (BlockLine.target) foil_ = BlockLine.target->GetMaterial();
  beam_.Assign(LineInitialBeam);
  SetCurrentFoilFile(kNoFoilFileName);
  FillControls();
  ready_ = true;
  UpdateK1Controls();
  CmHeatCapacityMode();
  CmFluxStructure();
}

// Reads an edit field or, failing that, a label. The second lookup is used unchecked, so the id
// must belong to one of the two kinds.
std::string TFoilLifeTimeDlg::Text(int id) const {
  if (auto* edit = ControlById<TEdit>(id)) return edit->GetText();
  return ControlById<TStatic>(id)->GetText();
}

double TFoilLifeTimeDlg::Number(int id) const { return CellDouble(Text(id), kCharacters); }

void TFoilLifeTimeDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id)) return edit->SetText(text);
  ControlById<TStatic>(id)->SetText(text);
}

// Writes a field without its change handler taking the text for user input. ScopedValue puts back
// the former state of ready_, so inside FillControls the flag stays false from one field to the
// next.
void TFoilLifeTimeDlg::SetEdit(int id, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  const ScopedValue<bool> programWrite(ready_, false);
  SetText(id, text);
}

// Returns the offset of the first checked button, or current when none is checked, so that the
// stored setting survives an empty group.
int TFoilLifeTimeDlg::CheckedIndex(int firstId, int count, int current) const {
  for (int i = 0; i < count; ++i)
    if (ControlById<TCheckBox>(firstId + i)->IsChecked()) return i;
  return current;
}

// Also unchecks the others. An index outside the group leaves every button unchecked.
void TFoilLifeTimeDlg::CheckIndex(int firstId, int count, int index) {
  for (int i = 0; i < count; ++i) ControlById<TCheckBox>(firstId + i)->SetChecked(i == index);
}

// Both ends of the range are included, and ids without a control are passed over, so a range may
// have gaps.
void TFoilLifeTimeDlg::ShowIds(int first, int last, bool show) {
  for (int id = first; id <= last; ++id)
    if (TControl* control = GetControl(id)) control->Show(show);
}

void TFoilLifeTimeDlg::FillControls() {
  // The program's own writes: no handler takes them for the user's, and the dialog is as ready
  // afterwards as before (a new beam is recalculated at once).
  const ScopedValue<bool> programWrite(ready_, false);
  // The extra ingredients go first, since targetElement_ is then derived from what is left in
  // foil_.
  foil_.ClearExtraIngredients();
  targetElement_.SetFromCompound(foil_);
  targetElement_.SetElementFlag(0);
  projectile_.SetElementFlag(0);
  const FoilSettingsRecord& s = FoilSettings;
  // The fields show rounded text while FoilSettings keeps the full value: 1.2345 appears as 1.23
  // under "%.3g". The stored value changes only once a handler reads the field back.
  SetEdit(IDC_FOIL_PULSE_LENGTH, "%.3e", s.pulseDuration);
  SetEdit(IDC_FOIL_REPETITION, "%.3g", s.repetitionFrequency);
  SetEdit(IDC_FOIL_ROTATION_RADIUS, "%.3g", s.rotationRadius);
  SetEdit(IDC_FOIL_ROTATION_FREQUENCY, "%.3g", s.rotationFrequency);
  SetEdit(IDC_FOIL_EMISSIVITY, "%.3g", s.emissivity);
  SetEdit(IDC_FOIL_ED, "%.3g", s.displacementEnergy);
  SetEdit(IDC_FOIL_K1, "%.3g", s.k1);
  SetEdit(IDC_FOIL_K2, "%.3g", s.k2);
  SetEdit(IDC_FOIL_K10, "%.3g", s.k10);
  SetEdit(IDC_FOIL_K11, "%.3g", s.k11);
  SetEdit(IDC_FOIL_ALPHA_STATIONARY, "%.3g", s.alphaStationary);
  SetEdit(IDC_FOIL_ALPHA_PULSED, "%.3g", s.alphaPulsed);
  SetEdit(IDC_FOIL_CAPACITY, "%.3g", s.heatCapacity);
  // This field and the initial temperature accept only digits, points and spaces. "%.3f" keeps to
  // that, as it writes no exponent: 1.7 becomes 1.700.
  SetEdit(IDC_FOIL_COEFFICIENT, "%.3f", s.stationaryPowerCoefficient);
  SetEdit(IDC_FOIL_T0, "%.3f", s.initialTemperature);
  CheckIndex(IDC_FOIL_FLUX_STRUCTURE, kFluxStructureCount, s.fluxStructure);
  CheckIndex(IDC_FOIL_SHAPE, kBeamShapeCount, s.beamShape);
  CheckIndex(IDC_FOIL_CAPACITY_MODE, kHeatCapacityModeCount, s.heatCapacityMode);
  CheckIndex(IDC_FOIL_PLOT_MODE, kFoilPlotModeCount, s.plotMode);
  ControlById<TCheckBox>(IDC_FOIL_K1_FROM_Z)->SetChecked(s.k1FromZ);
}

// Runs the calculation on the current inputs and writes its outcome in two stages. The spot's
// captions, the visibility of the input groups and the file name are set in any case; the result
// figures follow only when the spot is usable, and otherwise keep their earlier text.
void TFoilLifeTimeDlg::Recalculate() {
  if (!ready_) return;
  ready_ = false;  // the program's own writes below change no input
  const FoilSettingsRecord& s = FoilSettings;
  const FoilResults& r = calculation_.results;
  // The spot's two half sizes in mm. CmFluxSigma writes the same two entries of beam_.
  const BeamSpotHalfSizes spot{beam_[0][0], beam_[2][0]};
  const bool spotUsable = RunFoilCalculation(calculation_, projectile_, foil_, targetElement_, spot, s);
  const double X = spot.x, Y = spot.y;
  char area[32];
  // The share becomes part of the caption: 95 gives "Area (95.0%) =". Only the Gaussian shape uses
  // it, as the uniform shapes have a definite edge.
  std::snprintf(area, sizeof area, "Area (%.1f%%) =", s.beamPercent);
  switch (s.beamShape) {
    // A Gaussian spot is described by sigma alone, shown in the second line; the first line is
    // hidden further down.
    case 0:
      SetText(IDC_FOIL_SPOT_LABEL + 1, "Reduced beam spot\nradius(sigma) =");
      SetText(IDC_FOIL_SPOT_LABEL + 2, area);
      SetText(IDC_FOIL_SPOT_VALUE + 1, CellNumber("%.2f", r.sigma));
      break;
    case 1:
      SetText(IDC_FOIL_SPOT_LABEL, "\nseminor axis \"x\" =");
      SetText(IDC_FOIL_SPOT_LABEL + 1, "\nseminor axis \"y\" =");
      SetText(IDC_FOIL_SPOT_LABEL + 2, "Area =");
      SetText(IDC_FOIL_SPOT_VALUE, CellNumber("%.2f", X));
      SetText(IDC_FOIL_SPOT_VALUE + 1, CellNumber("%.2f", Y));
      break;
    default:
      SetText(IDC_FOIL_SPOT_LABEL, "\nWidth \"W\" =");
      SetText(IDC_FOIL_SPOT_LABEL + 1, "\nHeight \"H\" =");
      SetText(IDC_FOIL_SPOT_LABEL + 2, "Area =");
      // A rectangle is labelled by its full sides, so the half sizes are doubled: a half width of
      // 3 mm is shown as 6.00.
      SetText(IDC_FOIL_SPOT_VALUE, CellNumber("%.2f", 2 * X));
      SetText(IDC_FOIL_SPOT_VALUE + 1, CellNumber("%.2f", 2 * Y));
  }
  const bool gaussian = s.beamShape == 0;
  // The button that derives sigma from an interaction area makes sense only for a Gaussian, so it
  // and the first spot line are never visible together.
  for (int id : {IDC_FOIL_SPOT_VALUE, IDC_FOIL_SPOT_LABEL, IDC_FOIL_SPOT_UNIT}) GetControl(id)->Show(!gaussian);
  GetControl(IDC_FOIL_FLUX_SIGMA)->Show(gaussian);
  // The structures are 0 stationary, 1 pulsed, 2 stationary on a rotating target and 3 pulsed on a
  // rotating target. Structure 2, for example, hides the pulse fields but shows the rotation
  // fields and the reduced structure, since rotation alone already makes the beam intermittent at
  // a given spot of the foil.
  ShowIds(kPulseIds.first, kPulseIds.last, s.fluxStructure == 1 || s.fluxStructure == 3);
  ShowIds(kRotationIds.first, kRotationIds.last, s.fluxStructure >= 2);
  ShowIds(kReducedIds.first, kReducedIds.last, s.fluxStructure > 0);
  SetText(IDC_FOIL_FILE_NAME, CurrentFoilFileTitle());
  if (!spotUsable) {
    // ready_ is lowered by hand in this method, so each way out has to raise it again; otherwise
    // all later edits would be ignored.
    ready_ = true;
    return;
  }
  auto show = [this](int id, const char* format, double value) { SetText(id, CellNumber(format, value)); };
  // For a stationary beam these two labels are hidden, so their text is left alone.
  if (s.fluxStructure > 0) {
    show(IDC_FOIL_REDUCED_LENGTH, "%.3g", r.pulse.pulseLength);
    show(IDC_FOIL_REDUCED_RATE, "%.3g", r.pulse.repetitionRate);
  }
  // The ratio is a fraction and the label is in percent: 0.25 is shown as 25.
  show(IDC_FOIL_ON_OFF, "%.3g", 100 * r.pulse.onOffRatio);
  SetText(IDC_FOIL_PROJECTILE_NAME, projectile_.GetName(0));
  SetText(IDC_FOIL_TARGET_NAME, targetElement_.GetName(0));
  char text[160];
  std::snprintf(text, sizeof text, "%.1f MeV/u", projectile_.GetEnergy());
  SetText(IDC_FOIL_ENERGY, text);
  SetText(IDC_FOIL_INTENSITY, projectile_.FormatIntensity());
  SetText(IDC_FOIL_THICKNESS, foil_.FormatThickness(0, -1));
  // The area is held in cm2 and shown in mm2, so 0.5 appears as 50.00.
  show(IDC_FOIL_SPOT_VALUE + 2, "%.2f", 100 * r.area);
  show(IDC_FOIL_POWER_LOST, "%.3g", r.powerLost);
  // The field then displays the k1 derived from Z, while FoilSettings.k1 keeps the user's own
  // value. With ready_ false, this write does not reach EnMaterialChange.
  if (s.k1FromZ) show(IDC_FOIL_K1, "%.3g", r.k1);
  show(IDC_FOIL_CENTRE_DENSITY, "%.3g", r.centreDensity);
  show(IDC_FOIL_FLUX, "%.2e", r.particleFlux);
  show(IDC_FOIL_POWER_DENSITY, "%.2g", r.powerDensity);
  show(IDC_FOIL_KD, "%.2e", r.displacementRate);
  // The temperature is that of a stationary beam, so it gets a mark whenever the beam is on for
  // less than the whole time.
  SetText(IDC_FOIL_T_STATIONARY,
          CellNumber("%.1f", r.stationaryTemperature) + (r.pulse.onOffRatio < 1 ? " *!*" : ""));
  show(IDC_FOIL_RADIATION_S, "%.2e", r.radiationLifetime);
  show(IDC_FOIL_RADIATION_H, "%.2g", r.radiationLifetime / 3600);
  // A negative lifetime is a marker and not a time: it stands for a foil without a sublimation
  // limit and is shown as INF in both units.
  if (r.sublimationLifetime < 0) {
    SetText(IDC_FOIL_SUBLIMATION_S, "INF");
    SetText(IDC_FOIL_SUBLIMATION_H, "INF");
  } else {
    show(IDC_FOIL_SUBLIMATION_S, "%.2e", r.sublimationLifetime);
    show(IDC_FOIL_SUBLIMATION_H, "%.2g", r.sublimationLifetime / 3600);
  }
  show(IDC_FOIL_RISE, "%.2e", r.times.rise);
  show(IDC_FOIL_FALL, "%.2e", r.times.fall);
  show(IDC_FOIL_PLATEAU, "%.2e", r.times.plateau);
  show(IDC_FOIL_RANGE, "%.2e", calculation_.plan.range);
  // Case [a] starts from the temperature the user set. Cases [b] and [c] both start from the
  // stationary temperature, with the beam power on and off, which is why the same value is passed
  // twice.
  std::snprintf(text, sizeof text, "[a]  T0 = %.1fK     \n[b]  T0 = %.1f K, P>0\n[c]  T0 = %.1f K, P=0",
                s.initialTemperature, r.stationaryTemperature, r.stationaryTemperature);
  SetText(IDC_FOIL_TIMES_LEGEND, text);
  ready_ = true;
}

// Serves both the "Foil" and the "Thickness" button. After an accepted edit targetElement_ must be
// derived from foil_ again, because the displayed name and the calculation use it; a cancelled one
// leaves the results as they are.
void TFoilLifeTimeDlg::CmFoil() {
  if (!ready_) return;
  TThicknessDlg editor(this, foil_, "Target", kThicknessModeFull);
  if (editor.Execute() != win::IDOK) return;
  targetElement_.SetFromCompound(foil_);
  targetElement_.SetElementFlag(0);
  Recalculate();
}

// The local sigma starts from the last result and receives the new one, while the beam share is
// written directly into FoilSettings. An accepted sigma is stored as both half sizes, a round
// spot, because Recalculate takes the spot from beam_ and would not see a change to the results
// record.
void TFoilLifeTimeDlg::CmFluxSigma() {
  if (!ready_) return;
  double sigma = calculation_.results.sigma;
  TFluxSigmaDlg flux(this, &sigma, &FoilSettings.beamPercent);
  if (flux.Execute() != win::IDOK) return;
  beam_[0][0] = beam_[2][0] = sigma;
  Recalculate();
}

// Stores the choice; the matching input groups are shown or hidden by Recalculate.
void TFoilLifeTimeDlg::CmFluxStructure() {
  if (!ready_) return;
  FoilSettings.fluxStructure = CheckedIndex(IDC_FOIL_FLUX_STRUCTURE, kFluxStructureCount, FoilSettings.fluxStructure);
  Recalculate();
}

void TFoilLifeTimeDlg::CmBeamShape() {
  if (!ready_) return;
  FoilSettings.beamShape = CheckedIndex(IDC_FOIL_SHAPE, kBeamShapeCount, FoilSettings.beamShape);
  Recalculate();
}

void TFoilLifeTimeDlg::CmHeatCapacityMode() {
  if (!ready_) return;
  FoilSettings.heatCapacityMode =
      CheckedIndex(IDC_FOIL_CAPACITY_MODE, kHeatCapacityModeCount, FoilSettings.heatCapacityMode);
  // Only mode 1, the constant entered by hand, uses the typed capacity. SetupWindow and
  // ReadFoilFile call this handler so that the field's state matches the stored mode.
  GetControl(IDC_FOIL_CAPACITY)->EnableWindow(FoilSettings.heatCapacityMode == 1);
  Recalculate();
}

void TFoilLifeTimeDlg::CmPlotMode() {
  if (!ready_) return;
  FoilSettings.plotMode = CheckedIndex(IDC_FOIL_PLOT_MODE, kFoilPlotModeCount, FoilSettings.plotMode);
  Recalculate();
}

void TFoilLifeTimeDlg::CmUseK1Function() {
  if (!ready_) return;
  FoilSettings.k1FromZ = ControlById<TCheckBox>(IDC_FOIL_K1_FROM_Z)->IsChecked();
  // While the function was in use, Recalculate wrote the derived k1 into the field. The user's
  // value has to be put back here, before EnMaterialChange reads the field as input again.
  if (!FoilSettings.k1FromZ) SetEdit(IDC_FOIL_K1, "%.3g", FoilSettings.k1);
  UpdateK1Controls();
  Recalculate();
}

// Makes either k1 or the pair k10 and k11 editable, together with their captions, and changes the
// note beside k1 to match. FillControls sets only the check mark, so this has to be called after
// it.
void TFoilLifeTimeDlg::UpdateK1Controls() {
  const bool fromZ = FoilSettings.k1FromZ != 0;
  GetControl(IDC_FOIL_K1)->EnableWindow(!fromZ);
  // An enumerator plus a number is already an int, so the two plain enumerators are cast: a braced
  // list in a range-based for needs a single type.
  for (int id : {int(IDC_FOIL_K10), int(IDC_FOIL_K11), IDC_FOIL_K10_LABEL + 0, IDC_FOIL_K10_LABEL + 1, IDC_FOIL_K10_LABEL + 2,
                 IDC_FOIL_K10_LABEL + 3})
    GetControl(id)->EnableWindow(fromZ);
  SetText(IDC_FOIL_K1_NOTE, fromZ ? "ORSO reduced value" : "default 50   (Carbon)");
}

// Edits count only for the two pulsed structures, the ones that show these fields. Both fields are
// read again whichever changed.
void TFoilLifeTimeDlg::EnPulseChange() {
  if (!ready_ || !(FoilSettings.fluxStructure == 1 || FoilSettings.fluxStructure == 3)) return;
  FoilSettings.repetitionFrequency = Number(IDC_FOIL_REPETITION);
  FoilSettings.pulseDuration = Number(IDC_FOIL_PULSE_LENGTH);
  Recalculate();
}

// Structures 2 and 3 are the rotating ones; for the others these fields are hidden and their
// settings stay untouched.
void TFoilLifeTimeDlg::EnRotationChange() {
  if (!ready_ || FoilSettings.fluxStructure < 2) return;
  FoilSettings.rotationRadius = Number(IDC_FOIL_ROTATION_RADIUS);
  FoilSettings.rotationFrequency = Number(IDC_FOIL_ROTATION_FREQUENCY);
  Recalculate();
}

void TFoilLifeTimeDlg::EnCapacityChange() {
  if (!ready_) return;
  FoilSettings.heatCapacity = Number(IDC_FOIL_CAPACITY);
  Recalculate();
}

// Stores all material fields at once. Emissivity and the power coefficient are clamped in the
// settings only, and the field keeps the text as typed: a "0" on the way to "0.5" in the
// coefficient counts as 0.1 for the moment and does not disturb the typing.
void TFoilLifeTimeDlg::EnMaterialChange() {
  if (!ready_) return;
  FoilSettingsRecord& s = FoilSettings;
  s.emissivity = std::clamp(Number(IDC_FOIL_EMISSIVITY), 0.0, 1.0);
  s.displacementEnergy = Number(IDC_FOIL_ED);
  // With k1 taken from Z, the field holds the rounded derived value; reading it would replace the
  // user's k1, which CmUseK1Function needs later.
  if (!s.k1FromZ) s.k1 = Number(IDC_FOIL_K1);
  s.k2 = Number(IDC_FOIL_K2);
  s.k10 = Number(IDC_FOIL_K10);
  s.k11 = Number(IDC_FOIL_K11);
  s.alphaStationary = Number(IDC_FOIL_ALPHA_STATIONARY);
  s.alphaPulsed = Number(IDC_FOIL_ALPHA_PULSED);
  s.stationaryPowerCoefficient = std::clamp(Number(IDC_FOIL_COEFFICIENT), 0.1, 10.0);
  s.initialTemperature = Number(IDC_FOIL_T0);
  Recalculate();
}

// The leading :: selects the free function, as the plain name would find this method. Nothing is
// copied back after the call, so FoilFileData has to refer to the members and to FoilSettings
// themselves.
void TFoilLifeTimeDlg::ReadFoilFile() {
  FoilFileData data{projectile_, foil_, targetElement_, beam_, FoilSettings};
  if (!::ReadFoilFile(GetHandle(), data)) {
    // When no file was read, only the title is renewed; the controls and results stay.
    SetText(IDC_FOIL_FILE_NAME, CurrentFoilFileTitle());
    return;
  }
  // The same sequence as in SetupWindow: fill the controls, raise ready_, then bring the enabled
  // fields, visible groups and results into line with the new settings.
  FillControls();
  ready_ = true;
  UpdateK1Controls();
  CmHeatCapacityMode();
  CmFluxStructure();
}

void TFoilLifeTimeDlg::WriteFoilFile() {
  ::WriteFoilFile(GetHandle(), {projectile_, foil_, targetElement_, beam_, FoilSettings});
  // Nothing in the inputs has changed, but Recalculate also writes the current file title into its
  // label.
  Recalculate();
}

// Put together at the moment of plotting, so a plot uses the present settings along with
// calculation_ as the last Recalculate left it.
FoilPlotInputs TFoilLifeTimeDlg::PlotInputs() const {
  return {projectile_, foil_, targetElement_, calculation_, FoilSettings};
}

// The record is emptied first, so nothing of the previous plot remains in the one passed on.
void TFoilLifeTimeDlg::OpenPlot(const std::function<bool(RecordedPlot&)>& build) {
  lastPlot_ = {};
  OpenRecordedPlot(lastPlot_, build, {.maximised = true});
}

void TFoilLifeTimeDlg::PlotRadiationDamage() {
  OpenPlot([this](RecordedPlot& plot) {
    BuildRadiationDamagePlot(PlotInputs(), plot);
    return true;
  });
}

void TFoilLifeTimeDlg::PlotStationarySublimation() {
  OpenPlot([this](RecordedPlot& plot) {
    BuildStationarySublimationPlot(PlotInputs(), plot);
    return true;
  });
}

// Unlike the other two plots, this one is guarded by a CalculationRun. If the run is refused, no
// plot is opened and lastPlot_ keeps its content; otherwise run stays in scope until OpenPlot has
// returned.
void TFoilLifeTimeDlg::PlotPulsedSublimation() {
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  // Esc, or closing the plot window, ends a long run; the plot shows the steps made.
  OpenPlot([this](RecordedPlot& plot) {
    // The callback ignores its argument and only polls for a stop request. It raises PlotAbortFlag
    // instead of breaking off by itself, so the steps already made are kept.
    BuildPulsedSublimationPlot(PlotInputs(), plot, [](int) {
      if (PollStopRequest()) PlotAbortFlag = true;
    });
    return true;
  });
}

std::optional<TCtlColors> TFoilLifeTimeDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  // The text colour equals the pen of the formula picture, so the drawn formula matches the labels
  // around it. Changing one calls for changing the other.
  constexpr TColor kBackground{195, 198, 198}, kText{50, 0, 50};
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, kBackground};
    case CTLCOLOR_STATIC: return TCtlColors{kText, kBackground};
    case CTLCOLOR_BTN: return TCtlColors{};  // on the dialog's ground
    default: return std::nullopt;
  }
}

// The dialog is a temporary that lives until Execute returns. Its members go with it, while the
// entered settings remain in FoilSettings for the next opening.
void RunFoilLifeTimeDialog(TWindow* parent) { TFoilLifeTimeDlg(parent).Execute(); }
