#pragma once
// The Brho(Erho) analyzer without its window: one dipole (magnetic or electrostatic) of radius
// rho and bending angle theta, optionally followed by a straight drift, and nine rays (three
// momenta times three entry positions) traced through it in the bending plane.
//
// Coordinates: the centre of curvature of the reference trajectory is the origin; the reference
// enters at (0, rho) moving along +x and bends clockwise. The exit face is the radial line at
// polar angle 90 - theta. Geometry lengths in m, dX and shifts in mm, spreads in percent,
// magnetic rigidity in T m, electric rigidity in J/C, B_0 in T, E_0 in kV/m, angles in degrees.

#include <array>
#include <optional>
#include <string>

class Celement;

inline constexpr double kShiftNoExit = -777;  // shift of a ray that has no exit [mm]
inline constexpr double kMinimumRadius = 0.001;  // [m]: smaller radii are refused

// One traced trajectory.
struct AnalyzerRay {
  double R = 0;       // radius of the trajectory's circle [m]
  double sweep = 0;   // angle swept inside the dipole, at the ray's own centre [deg]
  double xc = 0, yc = 0;  // centre of the circle
  double x0 = 0, y0 = 0;  // entry point (x0 is always 0)
  double x1 = 0, y1 = 0;  // exit point on the exit face
  double shift = 0;   // displacement from the reference point [mm]; kShiftNoExit without exit
  bool valid = false;  // the exit (and, with the drift, the end of the drift) was found
  double s = 0;       // slope of the straight line behind the dipole
  double x2 = 0, y2 = 0;  // end of the drift
};

// Meets the ray's circle with the exit face, the half-line from the origin at polar angle
// 90 - theta on the line y = k x + b; sets x1, y1, sweep and valid.
bool IntersectRayWithExitFace(AnalyzerRay& ray, double k, double b, double theta);
// Meets the ray's straight line behind the dipole (slope s through x1, y1) with the end line
// y = k x + c of the drift; sets x2, y2 and valid.
bool IntersectDriftWithEndLine(AnalyzerRay& ray, double k, double c);

// The bending angle as traced: folded below 360, and kept off the multiples of 90 degrees
// where the exit face or the drift would be parallel to an axis (90 becomes 89.99, 0 becomes 0.01).
double TracedBendingAngle(double theta);

// The settings of the dipole, by index: Brho_0 [T m], B_0 [T], Erho_0 [J/C], E_0 [kV/m].
enum AnalyzerSetting { kSettingBrho = 0, kSettingB = 1, kSettingErho = 2, kSettingE = 3 };
inline constexpr int kAnalyzerSettingCount = 4;

// The primary beam as the analyzer sees it.
struct AnalyzerBeam {
  double ionMass = 0;  // at the charge Q [amu]
  int Q = 0;
  double energy = 0;   // [MeV/u]
  double dPP = 0;      // momentum spread, +/- [%]
  double dX = 0;       // position spread, +/- [mm]
  double brho = 0;     // [T m]
  double erho = 0;     // [J/C], 1e-5 at least (erhoShown keeps the computed value)
  double erhoShown = 0;
  double dErhoUp = 0, dErhoDown = 0;  // electric-rigidity spreads of +dP/P and -dP/P [%]
};

// The beam values of an ion with its energy and spreads.
AnalyzerBeam AnalyzerBeamOf(const Celement& ion, double energy, double dPP, double dX);

class BeamAnalyzerGeometry {
 public:
  // Beam and dipole.
  AnalyzerBeam beam;
  double theta = 45;   // [deg]
  double rho = 3;      // [m]
  double dRho = 0.1;   // half-width of the drawn dipole [m] (plot only)
  double L = 1;        // drift length [m]
  bool useDrift = false;
  bool magnetic = true;
  std::array<double, kAnalyzerSettingCount> V{};

  // Results of Trace.
  double k = 0, b = 0;  // exit face y = k x + b
  double m = 1, t = 1;  // signs of the drift direction
  std::array<std::array<AnalyzerRay, 3>, 3> rays;  // [momentum -, 0, +][entry rho - dX, rho, rho + dX]
  std::array<AnalyzerRay, 3> contour;              // radii rho - dRho, rho, rho + dRho
  std::optional<double> brhoDispersion, erhoDispersion;  // [mm/%]; empty: no estimate

  // Derives the three other settings from V[n] (Brho_0 is the master value).
  void DeriveSettings(int n);
  // Traces the contour and the nine rays and estimates the dispersion. False, with nothing
  // changed but the angle and the contour, when B_0 or E_0 is not positive.
  bool Trace();

 private:
  void EstimateDispersion();
};

// Texts of the result table: a ray's shift, "---" without exit; a dispersion, "---" without estimate.
std::string ShiftText(const AnalyzerRay& ray);
std::string DispersionText(const std::optional<double>& dispersion);
