#pragma once
// The cuts of a block as its editors handle them: the slit sliders, the dispersions of the line
// at the block, the shapes that cannot hold with one plane in use, and a value typed within
// optional bounds.

#include <optional>
#include <string>

class BLOCK;
class s_slit_one;

// --- Slit sliders ---
// A slider runs over the slit's limits truncated to whole mm; its tick step is the
// SliderTickStep of half the limits' span. A horizontal slider stands at the truncated slit
// value; a vertical one runs upside down, mirrored about the middle of its range, so that its
// top stands for the top limit: position = (min + max) - value.
struct SliderRange {
  int min;
  int max;
};
SliderRange SlitSliderRange(const s_slit_one& slit);
int SlitSliderTick(const s_slit_one& slit);
int SliderPositionOf(double value, const s_slit_one& slit, bool upsideDown);
// The slit value [mm] a slider position stands for.
int SliderValueAt(int position, const s_slit_one& slit, bool upsideDown);

// --- Dispersions ---
// R16 (x|delta) and R36 (y|delta) [mm/%], R26 (x'|delta) and R46 (y'|delta) [mrad/%] of the
// cumulative matrix of the nearest enabled block with optics at or before the block; a
// magnitude below 0.001 is taken as 0, and all four are 0 without such a block.
struct BlockDispersions {
  double r16 = 0;
  double r36 = 0;
  double r26 = 0;
  double r46 = 0;
};
BlockDispersions DispersionsAtBlock(const BLOCK& block);

// --- Shapes ---
// An elliptical shape spans both planes: with only one of its two planes in use it cannot hold.
bool OnlyOneOf(bool a, bool b);
// The refusal of elliptical cuts with one plane in use.
inline constexpr const char* kEllipticalCutsRefusal =
    "X and Y slits in the\nElliptical mode should\nbe together turned on,\nor turned off.\nCheck settings!";
// The cuts a dialog is about to store; the caption of the first elliptical shape with only one
// plane in use ("frame: Slits", "frame: Angular Acceptance", "frame: Apertures"), or null.
struct CutChoice {
  bool slitsEllipse;
  bool xSlitUsed;
  bool ySlitUsed;
  bool hasAngularShape;  // the block carries optics
  bool angularEllipse;
  bool horizontalAngleUsed;
  bool verticalAngleUsed;
  bool aperturesEllipse;
  bool xApertureUsed;
  bool yApertureUsed;
};
const char* EllipticalCutsConflict(const CutChoice& choice);
// Makes rectangular, on the block, every elliptical shape (angular acceptance of a block with
// optics, apertures, slits) with only one of its planes in use.
void CorrectUnmatchedShapes(BLOCK& block);

// --- Bounded values ---
// The value given for "no bound".
inline constexpr double kNoBound = -777;
// The message that refuses v outside [lower, upper] (bounds included; kNoBound for none):
// "Check the input value!\nShould be: \"Value\" >= L" below the lower bound, "... <= U" above
// the upper one, each bound printed with "%.2f" and trimmed; none when v is accepted.
std::optional<std::string> BoundedValueRefusal(double v, double lower, double upper);
inline constexpr const char* kBoundedValueCaption = "\"ORSO++\" -  Attention!";
