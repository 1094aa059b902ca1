/*
 * Computes the figures shown beside the four excitation models, with one function per model
 * filling its own mean and sigma in a common record. Details such as chords and hole energies are
 * read from the fireball right after the model has run. ValueInCode uses the chords in the record,
 * so ComputeGeometricModel has to fill it first.
 */
#include "dialogs/models/settings/PrefragmentExcitationReadouts.h"

#include <algorithm>
#include <cmath>

#include "models/Fireball.h"
#include "models/GaimardDistribution.h"
#include "models/PrefragmentExcitation.h"
#include "physics/Celement.h"

PrefragmentExcitationChoice PrefragmentExcitationChoice::FromSettings(const ExcitationSettings& settings) {
  // The values go in by position, so their order has to follow the members of the struct.
  return {settings.method, settings.holeDepth, settings.meanTemperature, settings.cModel};
}

// Changes these four settings alone; others, such as the geometric correction, keep their values.
void PrefragmentExcitationChoice::WriteTo(ExcitationSettings& settings) const {
  settings.method = method;
  settings.holeDepth = holeDepth;
  settings.meanTemperature = meanTemperature;
  settings.cModel = cModel;
}

void ComputeGeometricModel(Fireball& fireball, const Celement& nucleus, PrefragmentExcitationReadouts& out) {
  const double A = nucleus.GetAReal();
  out.mean[kExcitationGeometric] = PrefragmentExcitationEnergy(fireball, A, true, false, true, false);
  // At least one abraded nucleon is counted, so the width does not vanish for the projectile's
  // mass. Ap = 40 and A = 36 give twice the coefficient.
  const double abraded = std::max(std::fabs(A - fireball.ProjectileMass()), 1.0);
  out.sigma[kExcitationGeometric] = fireball.Settings().sigmaCoefA * std::sqrt(abraded);
  // These getters report what the energy calculation above left in the fireball, so they have to
  // follow it.
  out.surfaceFactor = fireball.GetSurfaceFactor();
  out.chordProjectile = fireball.GetChordProjectile();
  out.chordTarget = fireball.GetChordTarget();
  out.frictionEnergy = fireball.GetFrictionEnergy();
}

void ComputeHolesModel(Fireball& fireball, const Celement& nucleus, double holeDepth,
                       PrefragmentExcitationReadouts& out) {
  PrefragmentExcitationMoments(fireball, nucleus, out.mean[kExcitationHoles], out.sigma[kExcitationHoles], holeDepth,
                               false);
  out.holeMean = fireball.Holes().GetOneHoleMean();
  out.holeSigma = fireball.Holes().GetOneHoleSigma();
}

void ComputeGaussianModel(Fireball& fireball, const Celement& nucleus, const ExcitationEnergySettings& cModel,
                          PrefragmentExcitationReadouts& out) {
  ExcitationEnergyCModel(fireball, nucleus, out.mean[kExcitationGaussian], out.sigma[kExcitationGaussian], &cModel,
                         false);
}

// The number of removed nucleons that the readouts are divided by: 40 and 37 give 3. Equal masses
// give 1, so the divisor is never zero.
double TemperatureModelNucleons(const Fireball& fireball, const Celement& nucleus) {
  const double Ap = fireball.ProjectileMass();
  double A = nucleus.GetAReal();
  if (A == Ap && !nucleus.IsSameNuclide(fireball.Projectile())) A -= 1;
  return std::max(std::fabs(Ap - A), 1.0);
}

void ComputeTemperatureModel(Fireball& fireball, const Celement& nucleus, double meanTemperature,
                             PrefragmentExcitationReadouts& out) {
  double& mean = out.mean[kExcitationTemperature];
  double& sigma = out.sigma[kExcitationTemperature];
  ExcitationEnergyTemperatureModel(fireball, nucleus, mean, sigma, meanTemperature, false);
  const double d = TemperatureModelNucleons(fireball, nucleus);
  // The mean is shared out over d and the width over its square root: with d = 4, a mean of 40 and
  // a sigma of 6 give 10 and 3.
  out.temperatureMeanPerNucleon = mean / d;
  out.temperatureSigmaPerNucleon = sigma / std::sqrt(d);
}

ExcitationValueInCode ValueInCode(const Fireball& fireball, const Celement& nucleus,
                                  const PrefragmentExcitationReadouts& readouts, int method) {
  // Clamping keeps the index inside the array: -1 reads the first model, a code too large the
  // last.
  const double mean = readouts.mean[static_cast<std::size_t>(std::clamp(method, 0, kExcitationModelCount - 1))];
  ExcitationValueInCode result;
  // With thermalization off the factor keeps its initial value.
  if (fireball.Settings().thermalization != 0)
    result.factor =
        ThermalizationFactor(fireball, mean, nucleus.GetAReal(), readouts.chordTarget, readouts.chordProjectile);
  result.value = mean * result.factor;
  return result;
}
