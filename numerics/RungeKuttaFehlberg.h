#pragma once
// Runge-Kutta-Fehlberg 4(5) integration of y' = f(t, y) from t to tout with the step
// control of the RKF45 code: the fifth-order solution is carried on, the error is
// estimated from the embedded fourth-order formula, and a mode flag carries the
// integration over successive calls. E. Fehlberg, NASA TR R-315 (1969); L. F. Shampine,
// H. A. Watts & S. M. Davenport, SIAM Review 18 (1976) 376. Arrays are zero-based.
//
// The state between calls is one process-wide record, so two integrations cannot be
// interleaved. Derivative evaluations are limited by IntegratorMaxSteps and counted in
// IntegratorStepCount (IntegratorLimits.h).

#include "numerics/OdeTypes.h"

// The state kept between calls; a call with flag +-1 restarts it.
struct Rkf45State {
  double h = -1.0;            // current step size
  int init = -1000;           // 0 after a start until the first step size is chosen, then 1
  int kflag = -1000;          // the last non-success return (3, 4, 5 or 6), or 0
  int kop = -1;               // calls that asked for output points closer than half a step
  int nfe = -1;               // derivative evaluations since the start
  int flagSave = -1000;       // the mode (+2 or -2) to continue with
  double relerrSave = -1.0;   // tolerances of the last call
  double abserrSave = -1.0;
};
extern Rkf45State Rkf45SavedState;

// Integrates from t towards tout and returns the new flag.
// Input flag: 1 starts (normal mode), -1 starts in single-step mode; 2 and -2 continue;
// 3, 4 and 5 continue after the corresponding return.
// Returned flags: 2 tout reached (t = tout); -2 one step taken in single-step mode;
// 3 relerr was too small and has been raised to 2 eps + 1e-12, nothing integrated;
// 4 more than IntegratorMaxSteps derivative evaluations; 5 the solution vanished with
// abserr 0; 6 the step needed fell below 26 eps |t|; 7 output asked for so often that
// single-step mode would serve better; 8 invalid input (also a continuation that cannot
// be made, such as input flag 6, 7 or 8), reported through ReportIntegratorInputError with
// nothing changed. yp holds f(t, y) between calls and must not be touched.
int R8_RKF45(const OdeDerivatives& f, int neqn, double* y, double* yp, double& t, double tout, double& relerr,
             double abserr, int flag);

// One Fehlberg step of length h from (t, y) with yp = f(t, y): five evaluations of f into
// f1 .. f5 and the fifth-order solution into s (which may be the same array as f1).
void FehlbergStep(const OdeDerivatives& f, int neqn, const double* y, double t, double h, const double* yp, double* f1,
                  double* f2, double* f3, double* f4, double* f5, double* s);
