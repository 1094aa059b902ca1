#include "numerics/RungeKuttaFehlberg.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "numerics/DoubleHelpers.h"
#include "numerics/IntegratorLimits.h"
#include "numerics/NumericalError.h"

Rkf45State Rkf45SavedState;

namespace {

constexpr int kInvalidInput = 8;
constexpr double kRelerrFloorAboveEps = 1.0e-12;  // smallest relative tolerance above 2 eps
constexpr int kCloseOutputCallsForSingleStep = 100;

int ReportInvalidInput(const char* lines) {
  ReportIntegratorInputError("R8_RKF45", lines);
  return kInvalidInput;
}

void CountEvaluations(Rkf45State& state, int evaluations) {
  state.nfe += evaluations;
  IntegratorStepCount = state.nfe;
}

}  // namespace

// Fehlberg's coefficients (NASA TR R-315, Table III) grouped over common denominators.
// The arguments of the first four stages are built in f5, that of the fifth in f1 (each
// component only reads its own f1), so the step needs no storage of its own.
void FehlbergStep(const OdeDerivatives& f, int neqn, const double* y, double t, double h, const double* yp, double* f1,
                  double* f2, double* f3, double* f4, double* f5, double* s) {
  double ch = h / 4.0;
  for (int k = 0; k < neqn; ++k) f5[k] = y[k] + ch * yp[k];
  f(t + ch, f5, f1);

  ch = 3.0 * h / 32.0;
  for (int k = 0; k < neqn; ++k) f5[k] = y[k] + ch * (yp[k] + 3.0 * f1[k]);
  f(t + 3.0 * h / 8.0, f5, f2);

  ch = h / 2197.0;
  for (int k = 0; k < neqn; ++k) f5[k] = y[k] + ch * (1932.0 * yp[k] + (7296.0 * f2[k] - 7200.0 * f1[k]));
  f(t + 12.0 * h / 13.0, f5, f3);

  ch = h / 4104.0;
  for (int k = 0; k < neqn; ++k)
    f5[k] = y[k] + ch * ((8341.0 * yp[k] - 845.0 * f3[k]) + (29440.0 * f2[k] - 32832.0 * f1[k]));
  f(t + h, f5, f4);

  ch = h / 20520.0;
  for (int k = 0; k < neqn; ++k)
    f1[k] = y[k] + ch * ((-6080.0 * yp[k] + (9295.0 * f3[k] - 5643.0 * f4[k])) + (41040.0 * f1[k] - 28352.0 * f2[k]));
  f(t + h / 2.0, f1, f5);

  // Fifth-order solution; f1 is no longer needed, so s may share its storage.
  ch = h / 7618050.0;
  for (int k = 0; k < neqn; ++k)
    s[k] = y[k] + ch * ((902880.0 * yp[k] + (3855735.0 * f3[k] - 1371249.0 * f4[k])) +
                        (3953664.0 * f2[k] + 277020.0 * f5[k]));
}

int R8_RKF45(const OdeDerivatives& f, int neqn, double* y, double* yp, double& t, double tout, double& relerr,
             double abserr, int flag) {
  const double eps = MachineEpsilon();
  const double stepFloor = 26.0 * eps;  // smallest step relative to |t|
  Rkf45State& state = Rkf45SavedState;
  IntegratorStepCount = 0;

  if (neqn < 1) return ReportInvalidInput("  Invalid input value of NEQN.");
  if (relerr < 0.0) return ReportInvalidInput("  Invalid input value of RELERR.");
  if (abserr < 0.0) return ReportInvalidInput("  Invalid input value of ABSERR.");
  if (flag == 0 || flag > 8 || flag < -2) return ReportInvalidInput("  Invalid input.");

  int mflag = std::abs(flag);
  if (mflag != 1) {
    if (t == tout && state.kflag != 3) return kInvalidInput;
    if (mflag == 2) {
      if (state.kflag == 3) {
        flag = state.flagSave;
        mflag = std::abs(flag);
      } else if (state.init == 0) {
        flag = state.flagSave;
      } else if (state.kflag == 4) {
        state.nfe = 0;
      } else if (state.kflag == 5 && abserr == 0.0) {
        return ReportInvalidInput("  KFLAG = 5 and ABSERR = 0.0");
      } else if (state.kflag == 6 && relerr <= state.relerrSave && abserr <= state.abserrSave) {
        return ReportInvalidInput("  KFLAG = 6 and\n  RELERR <= RELERR_SAVE and\n  ABSERR <= ABSERR_SAVE");
      }
    } else if (flag == 3 || flag == 4 || (flag == 5 && abserr > 0.0)) {
      if (flag == 4) state.nfe = 0;
      flag = state.flagSave;
      if (state.kflag == 3) mflag = std::abs(flag);
    } else {
      return ReportInvalidInput(
          "  Integration cannot be continued.\n  The user did not respond to the output\n  value FLAG = 5, 6, 7, or 8.");
    }
  }

  state.flagSave = flag;
  state.kflag = 0;
  state.relerrSave = relerr;
  state.abserrSave = abserr;

  const double smallestRelerr = 2.0 * eps + kRelerrFloorAboveEps;
  if (relerr < smallestRelerr) {
    relerr = smallestRelerr;
    state.kflag = 3;
    return 3;
  }

  double dt = tout - t;
  std::vector<double> f1(neqn), f2(neqn), f3(neqn), f4(neqn), f5(neqn);

  if (mflag == 1) {
    state.init = 0;
    state.kop = 0;
    f(t, y, yp);
    state.nfe = 0;
    CountEvaluations(state, 1);
    if (t == tout) return 2;
  }

  if (state.init == 0) {  // first step size from the fifth root of the tolerance over yp
    state.init = 1;
    double h = std::fabs(dt);
    double lastPositiveTolerance = 0.0;
    for (int k = 0; k < neqn; ++k) {
      const double tol = relerr * std::fabs(y[k]) + abserr;
      if (tol > 0.0) {
        lastPositiveTolerance = tol;
        const double slope = std::fabs(yp[k]);
        if (slope * std::pow(h, 5) > tol) h = std::pow(tol / slope, 0.2);
      }
    }
    if (lastPositiveTolerance <= 0.0) h = 0.0;
    state.h = DoubleMax(h, stepFloor * DoubleMax(std::fabs(t), std::fabs(dt)));
    state.flagSave = flag > 0 ? 2 : -2;
  }

  state.h = DoubleSign(dt) * std::fabs(state.h);
  if (2.0 * std::fabs(dt) <= std::fabs(state.h)) ++state.kop;
  if (state.kop == kCloseOutputCallsForSingleStep) {
    state.kop = 0;
    return 7;
  }

  if (std::fabs(dt) <= stepFloor * std::fabs(t)) {  // too close to step: extrapolate
    for (int k = 0; k < neqn; ++k) y[k] += dt * yp[k];
    t = tout;
    f(t, y, yp);
    CountEvaluations(state, 1);
    return 2;
  }

  const double scale = 2.0 / relerr;
  const double ae = scale * abserr;
  double& h = state.h;
  for (;;) {
    bool failedThisStep = false;
    const double hmin = stepFloor * std::fabs(t);
    dt = tout - t;
    bool outputStep = false;
    if (2.0 * std::fabs(h) > std::fabs(dt)) {
      if (std::fabs(dt) <= std::fabs(h)) {
        outputStep = true;
        h = dt;
      } else {
        h = 0.5 * dt;
      }
    }

    double esttol;
    for (;;) {
      if (state.nfe > IntegratorMaxSteps) {
        state.kflag = 4;
        return 4;
      }
      FehlbergStep(f, neqn, y, t, h, yp, f1.data(), f2.data(), f3.data(), f4.data(), f5.data(), f1.data());
      CountEvaluations(state, 5);
      // Largest ratio of the local error estimate to the error tolerance.
      double eeoet = 0.0;
      for (int k = 0; k < neqn; ++k) {
        const double et = std::fabs(y[k]) + std::fabs(f1[k]) + ae;
        if (et <= 0.0) {
          state.kflag = 5;
          return 5;
        }
        const double ee = std::fabs((-2090.0 * yp[k] + (21970.0 * f3[k] - 15048.0 * f4[k])) +
                                    (22528.0 * f2[k] - 27360.0 * f5[k]));
        const double ratio = ee / et;
        if (std::isnan(ratio)) {  // never accept an undefined error
          eeoet = ratio;
          break;
        }
        eeoet = DoubleMax(eeoet, ratio);
      }
      esttol = std::fabs(h) * eeoet * scale / 752400.0;
      if (esttol <= 1.0) break;
      failedThisStep = true;
      outputStep = false;
      const double shrink = esttol < 59049.0 ? 0.9 / std::pow(esttol, 0.2) : 0.1;
      h *= shrink;
      if (std::fabs(h) < hmin) {
        state.kflag = 6;
        return 6;
      }
    }

    t += h;
    for (int k = 0; k < neqn; ++k) y[k] = f1[k];
    f(t, y, yp);
    CountEvaluations(state, 1);
    double grow = esttol <= 0.0001889568 ? 5.0 : 0.9 / std::pow(esttol, 0.2);  // at most 5 = 0.9 / 0.0001889568^0.2
    if (failedThisStep) grow = DoubleMin(grow, 1.0);
    h = DoubleSign(h) * DoubleMax(grow * std::fabs(h), hmin);

    if (outputStep) {
      t = tout;
      return 2;
    }
    if (flag <= 0) return -2;
  }
}
