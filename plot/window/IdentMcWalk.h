#pragma once
// The backward walk of the identification Monte Carlo without the separator: one momentum point
// of a nuclide, known at the downstream end of the detector region, is followed upstream block
// by block (energy before each layer of matter, coordinates before each optical element, time
// of flight over each drift), and the plotted quantities and their widths follow from the
// states it leaves at the blocks.

#include <functional>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "plot/window/IdentMonteCarlo.h"

// The ion at one block of the detector region (the block's trace area).
struct IdentWalkState {
  double E = 0, Eprime = 0;      // [MeV/u] at p and at p + dp
  double p = 0;                  // [MeV/c]
  double dE = 0, dESpread = 0;   // energy loss in the block and its spread [MeV]
  double t = 0, tSpread = 0;     // time before the later block [ns]
  double x = 0, y = 0;           // [mm]
  double beta = 0, betaPrime = 0;
};

// One block of the detector region as the walk sees it.
struct IdentWalkBlock {
  enum Kind { kMatter, kRotation, kOptics };
  Kind kind = kOptics;
  bool tofStop = false;
  bool beforeTofStop = true;  // an upstream drift adds its flight time
  double length = 0;          // [m]
  double angle = 0;           // rotation [degree]
  double dp = 0;              // the larger momentum width of the previous active block [MeV/c]
  double charge = 1;          // the ion's charge in this block's section
  // Matter: the energy [MeV/u] after the block's layer at (x, y) for an ion entering with E;
  // thickness -1 gives the energy before it for an ion leaving with E.
  std::function<double(double E, double x, double y, int thickness)> energyThrough;
  // Optics: the coordinates before the block from those after it at momentum p; null keeps them.
  std::function<void(double p, double& x, double& y)> positionBefore;
  IdentWalkState state;  // written by the walk
};

// The ion: its mass at its charge [u] (kinematics) and its bare mass [u] (energies in MeV).
struct IdentWalkIon {
  double mass = 1, bareMass = 1;
};

struct IdentWalkResult {
  bool lost = false;         // a velocity not above 0 somewhere: the point gets weight 0
  bool hasMassOverCharge = false;
  IdentMassOverCharge aq;    // at the TOF stop
};

// blocks[0] is the later block, the last one the earliest. The point starts at the later block
// with momentum p [MeV/c] and coordinates (x, y) [mm]; A/Q is computed at the TOF stop when
// wantMassOverCharge. A/Q keeps its lower bounds at every TOF stop.
IdentWalkResult WalkIdentPointBack(std::vector<IdentWalkBlock>& blocks, const IdentWalkIon& ion,
                                   double p, double x, double y, bool wantMassOverCharge);

// Walks every point M of a momentum distribution (weights over p [MeV/c]) back, starting at
// the positions xValues.GetX(M) and yValues.GetX(M). A lost point gets weight 0 in the three
// distributions; for every other point valuesOf gives the time of flight and the two axis
// values from the walked line, which replace the x of M in tofs, xValues and yValues.
void WalkIdentMomentumPoints(
    distribution& weights, distribution2& xValues, distribution2& yValues, distribution2& tofs,
    std::vector<IdentWalkBlock>& line, const IdentWalkIon& ion, bool wantMassOverCharge,
    const std::function<void(const IdentWalkResult&, double& tof, double& x, double& y)>& valuesOf);

// What the value of a quantity code needs besides the state of its axis block.
struct IdentValueInputs {
  double bareMass = 1;
  IdentMassOverCharge aq;
  double tof = 0;  // t of the TOF start - t of the TOF stop [ns]
  bool rf = false;
  double rfOffset = 0, rfFrequency = 0;  // [ns], [MHz]
  int bunch = 0;
  double betaStop = 0, energyLoss = 0, zFactor = 0;  // Z from the dE detector
  std::function<double(double E)> range;  // range of the range detector (times its unit factor)
};

// The value of quantity code (IdentQuantity) at the axis block's state.
double IdentPointValue(int code, const IdentWalkState& axis, const IdentValueInputs& in);

// What the widths of an axis need besides the state of its axis block.
struct IdentWidthInputs {
  double stopResolution = 0, startResolution = 0;  // time resolutions [ns] (RF: of the bunch)
  double startTimeSpread = 0;                      // of the TOF start block [ns]
  IdentVelocityUncertainty velocity;
  double betaStop = 0;
  double massAtQ = 1, charge = 1;  // [u], [e]
  IdentMassOverCharge aq;
  double valueMax = 0;  // value at the maximum of the axis' value distribution
  double value = 0;     // the axis value (A - kQ)
  // Energy resolution [MeV] at energy e [MeV] of the TKE detector and of the axis block.
  std::function<double(double e)> tkeResolution, axisResolution;
  double positionSpread = 0, positionWindow = 0, positionResolution = 0;  // [mm]
  double rangeAtE = 0, rangeAtEprime = 0, rangeStraggling = 0;
  double lossStraggling = 0;  // energy-loss straggling in the axis block [MeV]
  double energyLoss0 = 0, zFactor = 0, atomicNumber = 0;  // Z from the dE detector
};
struct IdentAxisWidths {
  double resolution = 0, spread = 0;
};
IdentAxisWidths IdentWidths(int code, const IdentWalkState& axis, const IdentWidthInputs& in);

// Whether the values of an axis stay non-negative (the run raises a negative minimum to 0).
bool IdentAxisHasLowerBound(int code);
