#pragma once
// Small fixtures of the block-step tests: the fragment's component set filled point by point.

#include <functional>

#include "physics/Celement.h"
#include "transport/TargetComponentSets.h"
#include "transport/distrFour.h"

// One point of the set: energy [MeV/u] with its lower and upper widths, intensity, positions
// [mm].
struct SetPoint {
  double energy;
  double lowWidth;
  double highWidth;
  double intensity;
  double x = 0.0;
  double y = 0.0;
};

// The target's first component set of the nucleus with the energy as abscissa, each point from
// point(j), momenta derived from the energies, then the momentum made the abscissa.
inline distrFour& FillFragmentSet(const Celement& nucleus,
                                  const std::function<SetPoint(int j, int n)>& point) {
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  set.SetNuclide(nucleus);
  set.SetComponentIndex(kFourEnergy);
  const int n = set.GetLastIndex();
  for (int j = 0; j <= n; ++j) {
    const SetPoint p = point(j, n);
    for (int c = 0; c < set.GetCount(); ++c) set.Component(c).SetPoint(j, p.energy, 0.0);
    set.Component(kFourEnergy).SetPoint(j, p.energy, p.energy);
    set.Component(kFourIntensity).SetPoint(j, p.energy, p.intensity);
    set.Component(kFourEnergyLow).SetPoint(j, p.energy, p.lowWidth);
    set.Component(kFourEnergyHigh).SetPoint(j, p.energy, p.highWidth);
    set.Component(kFourX).SetPoint(j, p.energy, p.x);
    set.Component(kFourY).SetPoint(j, p.energy, p.y);
  }
  for (int c = 0; c < set.GetCount(); ++c) set.Component(c).UpdateRangeFromX();
  set.ClearFourierReady();
  set.EnergyToMomentum(false);
  set.SelectComponent(kFourMomentum, false);
  return set;
}

// A Gaussian energy spectrum of n + 1 points over mean +- 3 sigma, each point with the given
// widths.
inline distrFour& FillGaussianSpectrum(const Celement& nucleus, double mean, double sigma,
                                       double width) {
  return FillFragmentSet(nucleus, [=](int j, int n) {
    const double E = mean - 3 * sigma + 6 * sigma * j / n;
    const double u = (E - mean) / sigma;
    return SetPoint{E, width, width, std::exp(-u * u / 2)};
  });
}
