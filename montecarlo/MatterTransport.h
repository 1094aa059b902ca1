#pragma once
// A Monte Carlo ion through a layer of matter: slices with energy loss, energy straggling,
// multiple (or, for the unreacted beam, Rutherford single) scattering, lateral straggling,
// time and path; survival against nuclear reactions; the charge state behind the layer; the
// range left. The layer is the material with a thickness t [mg/cm2 along the beam] passed as
// an argument: nothing is copied per layer or slice.

class BLOCK;
class Celement;
class Compound;
class MC_TransPlot;

// Codes of the transport through matter (a result >= 0 is the energy lost [MeV]).
inline constexpr int kMatterReacted = -777;  // lost by a nuclear reaction, or no velocity
inline constexpr int kMatterStopped = -2;
inline constexpr int kMatterStoppedAfterScattering = -78;
inline constexpr int kMatterNoEnergy = -101;  // energy not positive without straggling
inline constexpr int kMatterNoEnergyStraggled = -102;
inline constexpr int kMatterBackwards = -374;  // flying backwards at a slice
inline constexpr int kMatterNoForwardVelocity = -377;
inline constexpr int kMatterGainedEnergy = -378;

// The multiple scattering of one passage through a layer, carried from slice to slice. The
// angular spread of a layer grows more slowly than the square root of its thickness (the
// reduced-thickness law as t^0.55, Highland's by its logarithm): slices drawn each as a layer
// of their own would scatter too little, the more so the more slices. A slice therefore adds
// the growth of the whole passage's variance, for the energy the ion entered with, from the
// depth reached to the slice's end; the slices of a layer add up to the layer's spread.
struct LayerScattering {
  double entryEnergy = 0.0;  // [MeV/u]
  double entryRange = 0.0;   // [mg/cm2], or a lower bound of it
  double depth = 0.0;        // path thickness reached [mg/cm2]
  double variance = 0.0;     // of the projected angle over that depth [mrad^2]
};

// Slices of a layer of t mg/cm2 whose path is pathMm [mm] and pathThickness [mg/cm2]: one
// (two for the beam), times 50 when the path exceeds 100 mm or half the range, times 10 over
// 10 mm or a tenth of it, times 3 over 1 mm or 3 %; one for a layer of negative thickness.
int MaterialSliceCount(double t, double pathMm, double pathThickness, double range, bool beamFlag);
// Millimetres along the beam of 1 mg/cm2 of the material.
double MillimetresPerMgCm2(const Compound& material);

// The energy lost [MeV] or a code; updates E, velocity, position, time, path and q. Charge
// mode bit 0: draw the charge behind the layer; bit 1: q must equal the charge of the record's
// section (else q = -1). The passage scatters as a layer of its own unless `scattering` carries
// the scattering of a passage through a thicker layer of which this is a part.
double TransportThroughMaterial(MC_TransPlot& record, const Celement& ion, const Compound& material,
                                double t, int chargeMode, bool beamFlag,
                                LayerScattering* scattering = nullptr);
// One slice of s mg/cm2 of the passage `scattering`: 1 or a code.
int TransportSlice(MC_TransPlot& record, const Celement& ion, const Compound& material, double s,
                   bool beamFlag, LayerScattering& scattering);
// One draw against the reaction probability over a path of pathThickness mg/cm2 from
// entryEnergy, taken in ten steps (cross sections from the record's tables).
bool SurvivesNuclearReactions(MC_TransPlot& record, const Celement& ion, const Compound& material,
                              double pathThickness, double entryEnergy);
// The range [mm along the path] of the ion at the record's E (straggled with "strag_ene").
double RangeInMaterial(MC_TransPlot& record, const Celement& ion, const Compound& material);
// -1 when charge states are not drawn, else the charge mode of a layer in block B (may store
// the section of the next optical element in the record).
int ChargeStateModeForLayer(MC_TransPlot& record, const BLOCK* block);
// A charge-changing matter block between the previous optical element (or the target) and B.
bool HasChargeChangerBefore(const BLOCK* block);
// The ion through the energy-deposition block in 8 NP slices, its two plotted values put at
// every depth point of the record's profiles. An ion that stops leaves the rest of its energy
// in the slice where it stopped; the slices behind it get nothing.
void TrackMaterialSlices(MC_TransPlot& record, BLOCK* block, const Compound& material, double t);
// A matter block used for charge states with a positive thickness, or a gas-filled block with
// gas.
bool ChangesChargeState(const BLOCK* block);
