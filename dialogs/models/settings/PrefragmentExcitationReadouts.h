#pragma once
// What the prefragment excitation-energy dialog shows for one nucleus: the mean excitation
// energy and its standard deviation by the four models (A the excess surface of the clean-cut
// geometry with friction, B the holes in the Fermi sea, C the parameterised Gaussian, D the
// exponential distribution of a mean temperature), the intermediate quantities of A and B,
// and the value the calculation uses. Computed on the abrasion fireball with the settings in
// force, except the four choices that the dialog keeps in its own copy until OK. Energies
// [MeV], chords [fm].

#include <array>

#include "settings/ExcitationSettings.h"

class Celement;
class Fireball;

enum ExcitationModel { kExcitationGeometric = 0, kExcitationHoles = 1, kExcitationGaussian = 2,
                       kExcitationTemperature = 3 };
inline constexpr int kExcitationModelCount = 4;

// The choices the dialog edits in a copy and writes only on OK.
struct PrefragmentExcitationChoice {
  int method = kExcitationGaussian;  // "Method"
  double holeDepth = 40;             // "Hole Depth"
  double meanTemperature = 13;       // "MeanTemperature"
  ExcitationEnergySettings cModel;   // the "C" coefficients

  static PrefragmentExcitationChoice FromSettings(const ExcitationSettings& settings);
  void WriteTo(ExcitationSettings& settings) const;
};

struct PrefragmentExcitationReadouts {
  std::array<double, kExcitationModelCount> mean{};
  std::array<double, kExcitationModelCount> sigma{};
  // Model A at the nucleus's mass number.
  double surfaceFactor = 0;     // f
  double chordProjectile = 0;   // Cp
  double chordTarget = 0;       // Ct
  double frictionEnergy = 0;    // E_friction
  // Model B: mean and width of one hole.
  double holeMean = 0;
  double holeSigma = 0;
  // Model D per abraded nucleon: mean / d and sigma / sqrt(d).
  double temperatureMeanPerNucleon = 0;
  double temperatureSigmaPerNucleon = 0;
};

void ComputeGeometricModel(Fireball& fireball, const Celement& nucleus, PrefragmentExcitationReadouts& out);
void ComputeHolesModel(Fireball& fireball, const Celement& nucleus, double holeDepth,
                       PrefragmentExcitationReadouts& out);
void ComputeGaussianModel(Fireball& fireball, const Celement& nucleus, const ExcitationEnergySettings& cModel,
                          PrefragmentExcitationReadouts& out);
void ComputeTemperatureModel(Fireball& fireball, const Celement& nucleus, double meanTemperature,
                             PrefragmentExcitationReadouts& out);

// The abraded nucleons of model D: |Ap - A'|, A' one less than A when the nucleus has the
// projectile's mass number without being the projectile; at least 1.
double TemperatureModelNucleons(const Fireball& fireball, const Celement& nucleus);

struct ExcitationValueInCode {
  double value = 0;   // the selected model's mean times the factor
  double factor = 1;  // the thermalisation factor (1 with thermalisation off)
};
// The chords come from model A (compute it first).
ExcitationValueInCode ValueInCode(const Fireball& fireball, const Celement& nucleus,
                                  const PrefragmentExcitationReadouts& readouts, int method);
