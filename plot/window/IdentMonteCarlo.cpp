/*
 * Supplies the arithmetic for preparing an identification Monte Carlo: choosing the entries of a
 * run and small kinematic conversions. Apart from RangeUnitFactor, which briefly alters the
 * material it is given, the functions need no state beyond their arguments. Velocities are
 * fractions of the speed of light. The selection appends to parallel vectors, so entry u has the
 * same index in each of them.
 */
#include "plot/window/IdentMonteCarlo.h"

#include <algorithm>
#include <cmath>

#include "physics/Ctarget.h"

IdentMcSelection SelectIdentMcRecords(int recordCount, int lastIndex, int multiplicity,
                                      const std::function<bool(int)>& selected,
                                      const std::function<double(int)>& rate,
                                      const std::function<void(int, double[3])>& peak) {
  IdentMcSelection s;
  if (recordCount < 1) return s;
  int perPass = 0;
  for (int i = 0; i <= lastIndex; ++i)
    if (selected(i % recordCount)) ++perPass;
  const int m = perPass * std::max(multiplicity, 1);
  int i = 0;
  // With 3 records, 0 and 2 selected, lastIndex 2 and multiplicity 2, m is 4 and i visits 0, 2, 3,
  // 5: records 0, 2, 0, 2 in bunches 0, 0, 1, 1. The inner search ends because m above 0 means
  // that some record is selected.
  for (int u = 0; u < m; ++u, ++i) {
    while (!selected(i % recordCount)) ++i;
    const int record = i % recordCount;
    const double r = rate(record);
    if (i < recordCount) s.totalRate += r;
    double columns[3] = {0, 0, 0};
    peak(u, columns);
    const bool weighted = columns[0] > 1e-90;
    s.records.push_back(record);
    s.bunches.push_back(i / recordCount);
    s.rate.push_back(r);
    s.second.push_back(weighted ? r / columns[0] * columns[1] : 0);
    s.third.push_back(weighted ? r / columns[0] * columns[2] : 0);
    s.indexCount = i + 1;
  }
  return s;
}

namespace {
constexpr double kBrhoToAq = 0.3218404559244938;  // 299.792458 / 931.494
constexpr double kAtomicMassMeV = 931.494;

double Gamma(double beta) {
  const double b = std::min(beta, 1 - 1e-15);
  return std::max(1 / std::sqrt(1 - b * b), 1.000001);
}
}  // namespace

IdentMassOverCharge MassOverChargeAtStop(double brho, double beta, double betaPrime) {
  beta = std::max(beta, 1e-10);
  betaPrime = std::max(betaPrime, 1e-10);
  const double gamma = Gamma(beta), gammaPrime = Gamma(betaPrime);
  IdentMassOverCharge r;
  r.aq = std::max(brho * kBrhoToAq / beta / gamma, 0.0001);
  r.aqPrime = brho * kBrhoToAq / betaPrime / gammaPrime;
  r.width = std::abs(r.aq - r.aqPrime);
  // The kinetic energy in MeV times g gives Q; the division needs gamma to stay above 1.
  r.g = 1 / ((gamma - 1) * kAtomicMassMeV * r.aq);
  return r;
}

double TimeAfterFlight(double t, double length, double beta) {
  // 1e9 / c [ns/m].
  return t + 3.335640951981521 * length / beta;
}

void CoordinatesBeforeRotation(double angle, double& x, double& y) {
  if (std::abs(angle) == 90) std::swap(x, y);
  if (angle == -90 || angle == 180) {
    x = -x;
    y = -y;
  }
}

double RfTimeOfFlight(double tof, double offset, double frequency, int bunch) {
  const double period = 1000 / std::max(frequency, 1e-6);
  return std::fmod(tof + offset, period) + bunch * period;
}

IdentVelocityUncertainty VelocityUncertainty(double stopResolution, double startResolution,
                                             double betaStop, double tm, double beta,
                                             double betaPrime) {
  IdentVelocityUncertainty v;
  // Velocity goes as 1/t, so 0.5 ns at tm = 100 ns and betaStop = 0.4 gives db = 0.002.
  if (tm > 0) v.db = std::hypot(stopResolution, startResolution) * betaStop / tm;
  v.total = std::hypot(v.db, betaPrime - beta);
  return v;
}

double RangeUnitFactor(Ctarget& material) {
  const double own = material.GetThickness();
  const bool empty = material.GetBeamPathThickness() < 1e-8;
  // Thickness 1 holds only while the ratio is formed; the caller's material must get its own
  // thickness back before the return.
  if (empty) material.SetThickness(1);
  const double mgcm2 = material.GetBeamThicknessMgCm2();
  const double f = mgcm2 > 0 ? material.GetBeamPathThickness() / mgcm2 : 0;
  if (empty) material.SetThickness(own);
  return f;
}
