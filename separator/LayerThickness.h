#pragma once
// The one rule for the thickness of a layer of matter, wherever it is given: a field of an
// editor, a line of a document or configuration, a command that sets it. A layer crossed
// forwards holds a thickness of 0 or more. A layer crossed backwards (a wedge or a material block
// that a reversal of the line turned around, "DirectReverse" 1 or 2) gives back the energy it
// takes: its thickness is 0 or below, and no thicker than it can give back
// (ThickestBackwardLayer).

#include <limits>

class BLOCK;
class Celement;
class Compound;

// Whether the block is a wedge or a material block: a layer that a reversal of the line turns
// around.
bool IsReversibleLayer(const BLOCK& block);
// Whether the block is a layer crossed backwards: a wedge or a material block marked reversed.
bool IsCrossedBackwards(const BLOCK& block);

// The thickest layer of the material that an ion of the energy can cross backwards [mg/cm2
// along the beam]. Crossed forwards, a layer takes from an ion at most all the energy it has;
// crossed backwards, it gives back at most as much: the ion reaching it with `energy` [MeV/u]
// leaves it with at most twice that energy. The bound is the ion's range at twice the energy
// less its range at the energy; 0 for an ion without energy.
double ThickestBackwardLayer(const Celement& ion, double energy, const Compound& material);
// The same for the line's beam (GlobalProjectile at its energy): the ion a reversal of the line
// follows back, which reaches each layer crossed backwards with the beam's energy or more.
double ThickestBackwardLayer(const Compound& material);

// The least energy [MeV/u] at which the ion may cross backwards a layer of the material of the
// thickness [mg/cm2 along the beam, its magnitude]: where ThickestBackwardLayer reaches it.
double LeastEnergyCrossingBackwards(const Celement& ion, const Compound& material, double thickness);
// The first layer crossed backwards among the blocks from `first` that the ion of the energy may
// not cross backwards (a beam that would make the line's document one its reader refuses); null
// when there is none.
const BLOCK* BackwardLayerBeyondTheBeam(const BLOCK* first, const Celement& ion, double energy);

// The thicknesses a layer may hold, in one unit: lowest to highest, each bound included.
struct ThicknessRange {
  double lowest = 0.0;
  double highest = std::numeric_limits<double>::infinity();  // no bound

  bool Holds(double thickness) const { return thickness >= lowest && thickness <= highest; }
};

// A thickness [mg/cm2 along the beam] of a layer of the material in the unit (a unit code of
// Ctarget), through the material's density and tilt.
double ThicknessInUnit(const Compound& material, double mgCm2AlongBeam, int unit);

// What the material may hold in the unit (a unit code of Ctarget) as the layer of the block
// (null: a layer outside the line, crossed forwards): from 0 up, or, crossed backwards, from
// minus ThickestBackwardLayer to 0.
ThicknessRange AllowedThickness(const BLOCK* block, const Compound& material, int unit);
// Whether the material's own thickness (in its current unit) is one of them.
bool HoldsAllowedThickness(const BLOCK* block, const Compound& material);
