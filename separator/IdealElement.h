#pragma once
// One ideal optical element in the formalism of the TRANSPORT code (K.L. Brown et al.,
// SLAC-91): a bending magnet with field index n and second-order index beta, a quadrupole, a
// sextupole, or an electrostatic deflector of cylindrical, spherical or toroidal electrodes.
// From its inputs the record derives what the transfer matrices need: the arc length, the
// radius rho, the curvature h = 1/rho, the focusing strengths kx2 and ky2, the sextupole
// strength ks, and for a deflector its field index n and the coefficients c1 and c2 of its
// second-order field. Unusable inputs set error bits; the computation goes on with a
// substitute.
//
// Units: lengths in m, angles in degrees, half-aperture in cm, pole-tip field in kG, Brho in
// T m, strengths in 1/m^2.

enum IdealElementKind {
  kIdealBendingMagnet = 0,
  kIdealQuadrupole = 1,
  kIdealSextupole = 2,
  kIdealElectrostaticDipole = 3,
};

// Error bits and the substitute used for the computation.
enum IdealElementError {
  kIdealBadAperture = 1,  // half-aperture below 1e-5: 1e-5
  kIdealWrongBrho = 2,    // Brho below 1e-5: 1e-5
  kIdealBadField = 4,     // |B| below 1e-5: +1e-5
  kIdealBadLength = 8,    // bending magnet with L below 1e-5: 1e-5
  kIdealWrongAngle = 16,  // bending magnet with |angle| below 1e-5 degrees: 1e-5
  kIdealWrongN = 32,      // quadrupole with |n| below 1e-7: h = 1e-12
  kIdealWrongBeta = 64,   // sextupole with |beta| below 1e-7: h = 1e-12
};
// The errors that make a calculation of the element meaningless.
inline constexpr int kIdealBlockingErrors = 31;

// Electrode shapes of the deflector.
enum DeflectorElectrodes {
  kElectrodesCylindrical = 0,
  kElectrodesSpherical = 1,
  kElectrodesToroidal = 2,
};

struct IdealElement {
  // --- Inputs ---
  double L = 1.0;           // central trajectory length [m]; derived for the deflector
  int secondOrder = 1;      // 1: the matrix builder computes the second order too
  double n = 0.0;           // field index; derived for the deflector
  double beta = 0.0;        // second-order field index
  double angle = 19.0854;   // bending angle [deg], signed
  double aperture = 10.0;   // multipole half-aperture a [cm]
  double field = 10.0;      // multipole pole-tip field B [kG]
  double brho = 3.336;      // rigidity for the multipole strengths [T m]
  double torusRadius = 1e14;  // second radius R of a toroidal deflector [m]
  double rhoE = 1.0;        // radius of the deflector's central trajectory [m]
  int electrodes = kElectrodesCylindrical;
  int plane = 0;            // deflection plane: 0 horizontal, 1 vertical (for the matrix builder)
  double velocity = 0.0;    // v/c of the ion in the deflector

  // --- Derived ---
  double rho = 0.0;  // bending radius [m]
  double h = 0.0;    // curvature [1/m], with the sign of the angle
  double kx2 = 0.0;  // [1/m^2]
  double ky2 = 0.0;  // [1/m^2]
  double ks = 0.0;   // sextupole strength
  double c1 = 0.0;   // second-order field coefficients of the deflector
  double c2 = 0.0;

  IdealElement() { SetKind(kIdealBendingMagnet); }

  // Stores the kind, clears the errors and derives the quantities; returns the error bits.
  int SetKind(int kind);
  int GetKind() const { return kind_; }
  bool HasError(int mask) const { return (errors_ & mask) != 0; }
  int Errors() const { return errors_; }
  void SetErrors(int mask) { errors_ |= mask; }
  void ClearErrors(int mask) { errors_ &= ~mask; }

  // The steps of SetKind, each storing its results.
  double ComputeMagnetRadius();
  double ComputeCurvature();
  void ComputeStrengths();

 private:
  int kind_ = kIdealBendingMagnet;
  int errors_ = 0;
};

// The names of the kinds 0 to 3 ("Bending magnet", "Quadrupole", "Sextupole",
// "Electrostatic dipole").
const char* IdealElementKindName(int kind);

// A deflector of radius rhoE [m], bending angle [deg], ion velocity v/c, torus radius [m]
// and electrode shape, derived (kind kIdealElectrostaticDipole).
IdealElement IdealDeflector(double rhoE, double degrees, double velocity, double torusRadius, int electrodes);
