#pragma once
// Settings of the prefragment excitation-energy models (option file, section "Excitation",
// and two keys of section "Evaporation"). The member initializers are the values taken when
// a key is missing.

// The polynomial c0 + c1 x + c2 x^2 of one excitation quantity [MeV].
struct ExcitationPolynomial {
  double c0 = 0;
  double c1 = 0;
  double c2 = 0;

  double At(double x) const { return c0 + c1 * x + c2 * x * x; }
  bool operator==(const ExcitationPolynomial&) const = default;
};

// The "C" parameterisation of the prefragment excitation energy: a mean and a sigma from the
// fragment's mass (A, sqrt(A)) or from the abraded nucleons (dA, sqrt(dA)).
class ExcitationEnergySettings {
 public:
  // "EE_C_mode": 0 always the abrasion pair, 1 the abrasion pair when Z reaches zLimit,
  // 2 when A reaches aLimit (otherwise the fragment pair).
  int mode = 0;
  int zLimit = 0;
  int aLimit = 0;
  ExcitationPolynomial fragmentMean{0, 3.0, 0};   // x = A
  ExcitationPolynomial fragmentSigma{0, 2.0, 0};  // x = sqrt(A)
  ExcitationPolynomial abrasionMean{0, 13.3, 0};  // x = dA: "EnergyCoef_CB0".."EnergyCoef_CB2"
  ExcitationPolynomial abrasionSigma{0, 9.6, 0};  // x = sqrt(dA): "SigmaCoef_CB0".."SigmaCoef_CB2"

  void CopyFrom(const ExcitationEnergySettings& other) { *this = other; }
  void Assign(const ExcitationEnergySettings& other) { *this = other; }
  // Every field equal (exact comparison of the doubles).
  bool Equals(const ExcitationEnergySettings& other) const { return *this == other; }
  bool operator==(const ExcitationEnergySettings&) const = default;
};

// "Excitation" "Method": 0 abrasion geometry .. 3 temperature model.
inline constexpr int kLastExcitationModel = 3;

// The settings block of a prefragment model (a Fireball): one record from the option file and a
// second one with fixed values for the velocity models.
struct ExcitationSettings {
  int method = 2;                   // "Method": 0 abrasion geometry (excess surface), 1 hole
                                    // energies, 2 "C" parameterisation, 3 temperature model
  int thermalization = 0;           // "Thermalization": apply the thermalisation factor
  double thermaTimeCoef = 3e-22;    // "ThermaTimeCoef" [s], used clamped to 1e-25 .. 1e-15
  double sigmaCoefA = 9.6;          // "SigmaCoef_A" [MeV]: sigma = SigmaCoef_A sqrt(dA), method 0
  double factorCoef1 = 1.5;         // "FactorCoef1": surface factor 1 + c1 t + c2 t^2, t = dA/Ap
  double factorCoef2 = 2.5;         // "FactorCoef2"
  int friction = 1;                 // "Friction": add the friction energy
  double frictionCoef1 = 6.5;       // "FrictionCoef1" [MeV/fm]: friction = c1 ChP + c2 ChP ChT
  double frictionCoef2 = 0;         // "FrictionCoef2" [MeV/fm^2]
  double gammaSurface = 0.95;       // "Gamma_Surface" (section "Evaporation") [MeV/fm^2]
  int geomAACorrection = 1;         // "GeomAA_Correction" (section "Evaporation"): central-
                                    // collision correction of the abraded-nucleon curve
  double holeDepth = 40;            // "Hole Depth" [MeV]: V of the hole-energy model
  ExcitationEnergySettings cModel;  // "EE_C_mode" and the coefficients of method 2
  double meanTemperature = 13;      // "MeanTemperature" [MeV]: T of method 3

  bool operator==(const ExcitationSettings&) const = default;
};

// The fixed settings of the velocity models' prefragment model: correction on, SigmaCoef_A
// 9.6, surface factor 1.5 and 2.5, no friction (coefficients 6.5 and 0), Gamma_Surface 0.95,
// no thermalisation.
ExcitationSettings VelocityModelExcitationSettings();
