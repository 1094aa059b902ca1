#pragma once
// One ion of an outside input rays file: nuclide, ionic charge, and each of X (mm), X' (mrad),
// Y (mm), Y' (mrad), E (MeV/u) and t (ns) followed by its standard deviation (0: the value is
// used unchanged).

struct OutsideRay {
  int Z = 16;
  int N = 16;
  int q = 16;
  double X = 0.0, dX = 0.0;
  double XAngle = 0.0, dXAngle = 0.0;
  double Y = 0.0, dY = 0.0;
  double YAngle = 0.0, dYAngle = 0.0;
  double E = 10.0, dE = 0.0;
  double t = 0.0, dt = 0.0;
};

// Z = N = q = 16, E = 10 MeV/u, every other value 0.
inline void InitOutsideRay(OutsideRay& ray) { ray = OutsideRay{}; }
