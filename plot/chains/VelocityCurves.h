#pragma once
// The comparison of the fragment-velocity models: the ratio of the fragment's velocity to the
// beam velocity after the reaction, by eight models, along a row of the chart at the beam
// energy (left pane) and for one fragment against the beam energy (right pane).
// Energies [MeV/u].

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "distributions/distribution.h"
#include "physics/Celement.h"

class Compound;

inline constexpr int kVelocityCurves = 8;

struct VelocityInputs {
  Celement projectile;
  double energy = 0;          // of the projectile [MeV/u]
  Celement targetNucleus;     // the first ingredient of the target
  const Compound* target = nullptr;
  double beamAngle_deg = 0;   // the beam's angle to the spectrometer axis
  double centreOfMassRatio = 0;  // m_p / (m_p + M_t)
};

// The partner of a fragment in the two-body reaction; a partner outside Z 1..130 or N 0..200
// makes the reaction elastic: the fragment becomes the projectile, the partner the target.
struct TwoBodyPair {
  Celement fragment;
  Celement partner;
};
TwoBodyPair TwoBodyPartners(const VelocityInputs& inputs, const Celement& fragment);

// Curve i at a fragment and energy; the right pane's curve 7 is the centre-of-mass ratio.
double VelocityCurveValue(int curve, const VelocityInputs& inputs, const Celement& fragment, double E,
                          bool rightPane);

struct VelocityPlot {
  std::array<std::unique_ptr<distribution>, kVelocityCurves> left, right;
  std::array<std::string, kVelocityCurves> leftNames, rightNames;
  double leftLow = 1e50, leftHigh = -1e50, rightLow = 1e50, rightHigh = -1e50;
  double rightEnd = 15;  // the right pane runs from 5 MeV/u to here
  std::array<std::string, 3> header;
};

// The row: chain type and value, abscissa kind and its range first..last (nuclides present).
struct VelocityRow {
  int chainType = 0;
  int chainValue = 0;
  int axis = 2;
  int first = 0;
  int last = 0;
};

// progress (may be empty) hears the percent done before each of the curves.
VelocityPlot BuildVelocityPlot(const VelocityInputs& inputs, const VelocityRow& row, const Celement& settingFragment,
                               int intervals, const std::function<void(int percent)>& progress = {});
