#include "numerics/AdaptiveRungeKutta.h"

#include <cmath>
#include <memory>
#include <vector>

#include "numerics/DoubleHelpers.h"
#include "numerics/NumericalError.h"

OdeintOutputRecord OdeintOutput;

namespace {

// Cash & Karp (1990), Table 5: nodes, coupling coefficients, fifth-order weights and the
// differences between the fifth- and the embedded fourth-order weights.
constexpr double kNode[6] = {0.0, 1.0 / 5.0, 3.0 / 10.0, 3.0 / 5.0, 1.0, 7.0 / 8.0};
constexpr double kCoupling[6][5] = {
    {},
    {1.0 / 5.0},
    {3.0 / 40.0, 9.0 / 40.0},
    {3.0 / 10.0, -9.0 / 10.0, 6.0 / 5.0},
    {-11.0 / 54.0, 5.0 / 2.0, -70.0 / 27.0, 35.0 / 27.0},
    {1631.0 / 55296.0, 175.0 / 512.0, 575.0 / 13824.0, 44275.0 / 110592.0, 253.0 / 4096.0},
};
constexpr double kFifthOrder[6] = {37.0 / 378.0, 0.0, 250.0 / 621.0, 125.0 / 594.0, 0.0, 512.0 / 1771.0};
constexpr double kFourthOrder[6] = {2825.0 / 27648.0, 0.0,           18575.0 / 48384.0,
                                    13525.0 / 55296.0, 277.0 / 14336.0, 1.0 / 4.0};

// Step control of rkqs.
constexpr double kSafety = 0.9;
constexpr double kShrinkPower = -0.25;
constexpr double kGrowPower = -0.2;
constexpr double kErrorForMaximalGrowth = 1.89e-4;  // (5 / 0.9)^(1 / kGrowPower)
constexpr double kMaximalGrowth = 5.0;
constexpr double kMaximalShrink = 0.1;

// Work space of a Cash-Karp step per component: six stage derivatives and a trial y.
constexpr std::size_t kCashKarpWorkPerComponent = 7;

// odeint.
constexpr int kMaxSteps = 10000;
constexpr double kTiny = 1.0e-30;  // keeps the error scale above zero

void StorePoint(double x, const std::vector<double>& y, double& lastStored) {
  OdeintOutput.abscissas[OdeintOutput.count] = x;
  for (std::size_t i = 0; i < y.size(); ++i) OdeintOutput.values[i][OdeintOutput.count] = y[i];
  ++OdeintOutput.count;
  lastStored = x;
}

// CashKarpStep in the caller's work space of 7 n doubles (six stage derivatives and a trial y),
// so that the trial steps of rkqs share one.
void CashKarpStepIn(double* work, const double* y, const double* dydx, int n, double x, double h,
                    double* yout, double* yerr, const OdeDerivatives& derivs) {
  const auto stage = [&](int s) { return work + static_cast<std::size_t>(s) * n; };
  double* ytemp = stage(6);
  for (int i = 0; i < n; ++i) stage(0)[i] = dydx[i];
  for (int s = 1; s < 6; ++s) {
    for (int i = 0; i < n; ++i) {
      double increment = 0.0;
      for (int j = 0; j < s; ++j) increment += kCoupling[s][j] * stage(j)[i];
      ytemp[i] = y[i] + h * increment;
    }
    derivs(x + kNode[s] * h, ytemp, stage(s));
  }
  for (int i = 0; i < n; ++i) {
    double fifth = 0.0;
    double difference = 0.0;
    for (int s = 0; s < 6; ++s) {
      fifth += kFifthOrder[s] * stage(s)[i];
      difference += (kFifthOrder[s] - kFourthOrder[s]) * stage(s)[i];
    }
    yout[i] = y[i] + h * fifth;
    yerr[i] = h * difference;
  }
}

}  // namespace

void CashKarpStep(const double* y, const double* dydx, int n, double x, double h, double* yout, double* yerr,
                  const OdeDerivatives& derivs) {
  const auto work =
      std::make_unique_for_overwrite<double[]>(kCashKarpWorkPerComponent * static_cast<std::size_t>(n));
  CashKarpStepIn(work.get(), y, dydx, n, x, h, yout, yerr, derivs);
}

void rkqs(double* y, double* dydx, int n, double& x, double htry, double eps, const double* yscal, double& hdid,
          double& hnext, const OdeDerivatives& derivs) {
  // The trial solution, its error and the work space of the Cash-Karp steps, taken once for all
  // trial steps.
  const auto work =
      std::make_unique_for_overwrite<double[]>((2 + kCashKarpWorkPerComponent) * static_cast<std::size_t>(n));
  double* ytemp = work.get();
  double* yerr = ytemp + n;
  double* stages = yerr + n;
  double h = htry;
  double errmax;
  for (;;) {
    CashKarpStepIn(stages, y, dydx, n, x, h, ytemp, yerr, derivs);
    errmax = ScaledErrorMax(yerr, yscal, 0, n - 1) / eps;
    if (errmax <= 1.0) break;
    const double htemp = kSafety * h * std::pow(errmax, kShrinkPower);
    // At most a factor 10 smaller; a NaN proposal also falls back to that.
    h = h >= 0.0 ? DoubleMax(htemp, kMaximalShrink * h) : DoubleMin(htemp, kMaximalShrink * h);
    if (x + h == x) {
      ReportNumericalError("stepsize underflow in rkqs");
      if (h == 0.0) {  // nothing left to shrink: retrying would never end
        hdid = hnext = 0.0;
        return;
      }
    }
  }
  hnext = errmax > kErrorForMaximalGrowth ? kSafety * h * std::pow(errmax, kGrowPower) : kMaximalGrowth * h;
  hdid = h;
  x += h;
  for (int i = 0; i < n; ++i) y[i] = ytemp[i];
}

bool odeint(double* ystart, int n, double x1, double x2, double eps, double h1, double hmin, int& nok, int& nbad,
            const OdeDerivatives& derivs) {
  const bool recording = OdeintOutput.capacity > 0;
  double x = x1;
  double h = x2 - x1 >= 0.0 ? std::fabs(h1) : -std::fabs(h1);
  nok = nbad = 0;
  OdeintOutput.count = 0;
  double lastStored = x1 - 2.0 * OdeintOutput.minimumSpacing;  // stores the start when the spacing is non-zero
  std::vector<double> y(ystart, ystart + n), dydx(n), yscal(n);
  for (int step = 0; step < kMaxSteps; ++step) {
    derivs(x, y.data(), dydx.data());
    for (int i = 0; i < n; ++i) yscal[i] = std::fabs(y[i]) + std::fabs(dydx[i] * h) + kTiny;
    if (recording && OdeintOutput.count < OdeintOutput.capacity - 1 &&
        std::fabs(x - lastStored) > std::fabs(OdeintOutput.minimumSpacing)) {
      StorePoint(x, y, lastStored);
    }
    if ((x + h - x2) * (x + h - x1) > 0.0) h = x2 - x;  // the last step ends exactly at x2
    double hdid, hnext;
    rkqs(y.data(), dydx.data(), n, x, h, eps, yscal.data(), hdid, hnext, derivs);
    if (hdid == h) {
      ++nok;
    } else {
      ++nbad;
    }
    if ((x - x2) * (x2 - x1) >= 0.0) {
      for (int i = 0; i < n; ++i) ystart[i] = y[i];
      if (recording) StorePoint(x, y, lastStored);
      return true;
    }
    if (std::fabs(hnext) <= hmin) ReportNumericalError("Step size too small in odeint");
    if (hdid == 0.0) {  // rkqs could not take any step
      nok = 0;
      return false;
    }
    h = hnext;
  }
  ReportNumericalError("Too many steps in routine odeint");
  nok = 0;
  return false;
}
