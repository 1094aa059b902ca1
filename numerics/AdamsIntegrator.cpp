#include "numerics/AdamsIntegrator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numerics/DoubleHelpers.h"
#include "numerics/IntegratorLimits.h"
#include "numerics/NumericalError.h"

namespace {

constexpr int kMaxOrder = 12;

// Array written with indices from 1, as the method's formulas number them.
template <typename T>
struct OneBased {
  T* data;
  T& operator[](int i) const { return data[i - 1]; }
};

// phi(l, j): modified divided difference of order j - 1 of component l (l from 0, j from 1
// to 16); columns 15 and 16 keep the round-off corrections.
template <typename T>
struct DifferenceTable {
  T* data;
  int n;
  T& operator()(int l, int j) const { return data[(j - 1) * n + l]; }
};

// Shampine & Gordon (1975), STEP: gstr[k] scales the error estimate of order k,
// two[k] = 2^k bounds the doubling of the step.
constexpr double kGstr[13] = {0.5,    0.0833, 0.0417,  0.0264,  0.0188,  0.0143, 0.0114,
                              0.00936, 0.00789, 0.00679, 0.00592, 0.00524, 0.00468};
constexpr double kTwo[13] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192};
double Gstr(int k) { return kGstr[k - 1]; }
double Two(int k) { return kTwo[k - 1]; }

// Fortran's SIGN(a, b): |a| with the sign of b (b = 0 counts as positive).
double WithSignOf(double a, double b) { return DoubleSign(b) * std::fabs(a); }

int ReportInvalidInput(const char* reason) {
  ReportIntegratorInputError("DE", reason);
  return 6;
}

// Root of the sum of squares of a[l] / wt[l].
double WeightedNorm(const double* a, const double* wt, int n) {
  double sum = 0.0;
  for (int l = 0; l < n; ++l) sum += (a[l] / wt[l]) * (a[l] / wt[l]);
  return std::sqrt(sum);
}

}  // namespace

void AdamsStep(double& x, double* y, const OdeDerivatives& f, int neqn, double& h, double& eps, const double* wt,
               bool& start, double& hold, int& k, int& kold, bool& crash, double* phiData, double* p, double* yp,
               double* psiData, double* alphaData, double* betaData, double* sigData, double* vData, double* wData,
               double* gData, bool& phase1, int& ns, bool& nornd) {
  const double twou = 2.0 * MachineEpsilon();
  const double fouru = 4.0 * MachineEpsilon();
  const DifferenceTable<double> phi{phiData, neqn};
  const OneBased<double> psi{psiData}, alpha{alphaData}, beta{betaData}, sig{sigData}, v{vData}, w{wData}, g{gData};

  // Block 0: is the step size large enough, the tolerance above round-off? First step.
  crash = true;
  if (std::fabs(h) < fouru * std::fabs(x)) {
    h = WithSignOf(fouru * std::fabs(x), h);
    return;
  }
  const double p5eps = 0.5 * eps;
  const double round = twou * WeightedNorm(y, wt, neqn);
  if (p5eps < round) {
    eps = 2.0 * round * (1.0 + fouru);
    return;
  }
  crash = false;
  g[1] = 1.0;
  g[2] = 0.5;
  sig[1] = 1.0;
  if (start) {
    f(x, y, yp);
    for (int l = 0; l < neqn; ++l) {
      phi(l, 1) = yp[l];
      phi(l, 2) = 0.0;
    }
    const double slope = WeightedNorm(yp, wt, neqn);
    double absh = std::fabs(h);
    if (eps < 16.0 * slope * h * h) absh = 0.25 * std::sqrt(eps / slope);
    h = WithSignOf(DoubleMax(absh, fouru * std::fabs(x)), h);
    hold = 0.0;
    k = 1;
    kold = 0;
    start = false;
    phase1 = true;
    nornd = true;
    if (p5eps <= 100.0 * round) {  // round-off matters: carry the correction columns
      nornd = false;
      for (int l = 0; l < neqn; ++l) phi(l, 15) = 0.0;
    }
  }

  int ifail = 0;
  int kp1, kp2, km1, km2, knew;
  double absh, xold, erk, erkm1 = 0.0, erkm2 = 0.0, err;
  for (;;) {
    // Block 1: coefficients of the formulas for this step; unchanged while the step size
    // has been constant for more steps than the order.
    kp1 = k + 1;
    kp2 = k + 2;
    km1 = k - 1;
    km2 = k - 2;
    if (h != hold) ns = 0;
    if (ns <= kold) ++ns;
    const int nsp1 = ns + 1;
    if (k >= ns) {
      beta[ns] = 1.0;
      alpha[ns] = 1.0 / ns;
      double temp1 = h * ns;
      sig[nsp1] = 1.0;
      for (int i = nsp1; i <= k; ++i) {
        const double psiOld = psi[i - 1];
        psi[i - 1] = temp1;
        beta[i] = beta[i - 1] * psi[i - 1] / psiOld;
        temp1 = psiOld + h;
        alpha[i] = h / temp1;
        sig[i + 1] = i * alpha[i] * sig[i];
      }
      psi[k] = temp1;
      // Integration coefficients g from the work vectors v (kept) and w.
      if (ns <= 1) {
        for (int iq = 1; iq <= k; ++iq) {
          v[iq] = 1.0 / (iq * (iq + 1));
          w[iq] = v[iq];
        }
      } else {
        if (k > kold) {  // the order was raised: diagonal part of v
          v[k] = 1.0 / (k * kp1);
          for (int j = 1; j <= ns - 2; ++j) {
            const int i = k - j;
            v[i] -= alpha[j + 1] * v[i + 1];
          }
        }
        for (int iq = 1; iq <= kp1 - ns; ++iq) {
          v[iq] -= alpha[ns] * v[iq + 1];
          w[iq] = v[iq];
        }
        g[nsp1] = w[1];
      }
      for (int i = ns + 2; i <= kp1; ++i) {
        for (int iq = 1; iq <= kp2 - i; ++iq) w[iq] -= alpha[i - 1] * w[iq + 1];
        g[i] = w[1];
      }
    }

    // Block 2: predict the solution and the differences, estimate the local errors at
    // orders k, k - 1 and k - 2.
    for (int i = nsp1; i <= k; ++i)
      for (int l = 0; l < neqn; ++l) phi(l, i) *= beta[i];
    for (int l = 0; l < neqn; ++l) {
      phi(l, kp2) = phi(l, kp1);
      phi(l, kp1) = 0.0;
      p[l] = 0.0;
    }
    for (int j = 1; j <= k; ++j) {
      const int i = kp1 - j;
      for (int l = 0; l < neqn; ++l) {
        p[l] += g[i] * phi(l, i);
        phi(l, i) += phi(l, i + 1);
      }
    }
    if (nornd) {
      for (int l = 0; l < neqn; ++l) p[l] = y[l] + h * p[l];
    } else {
      for (int l = 0; l < neqn; ++l) {
        const double tau = h * p[l] - phi(l, 15);
        p[l] = y[l] + tau;
        phi(l, 16) = (p[l] - y[l]) - tau;
      }
    }
    xold = x;
    x += h;
    absh = std::fabs(h);
    f(x, p, yp);

    erkm2 = erkm1 = erk = 0.0;
    for (int l = 0; l < neqn; ++l) {
      const double inverseWeight = 1.0 / wt[l];
      const double change = yp[l] - phi(l, 1);
      if (km2 > 0) erkm2 += std::pow((phi(l, km1) + change) * inverseWeight, 2);
      if (km2 >= 0) erkm1 += std::pow((phi(l, k) + change) * inverseWeight, 2);
      erk += std::pow(change * inverseWeight, 2);
    }
    if (km2 > 0) erkm2 = absh * sig[km1] * Gstr(km2) * std::sqrt(erkm2);
    if (km2 >= 0) erkm1 = absh * sig[k] * Gstr(km1) * std::sqrt(erkm1);
    const double scaledRoot = absh * std::sqrt(erk);
    err = scaledRoot * (g[k] - g[kp1]);
    erk = scaledRoot * sig[kp1] * Gstr(k);
    knew = k;
    if (km2 > 0) {
      if (DoubleMax(erkm1, erkm2) <= erk) knew = km1;
    } else if (km2 == 0) {
      if (erkm1 <= 0.5 * erk) knew = km1;
    }
    if (err <= eps) break;

    // Block 3: the step failed. Restore x, phi and psi; halve h (after three failures
    // in a row also drop to order 1 and shrink further when the error asks for it).
    phase1 = false;
    x = xold;
    for (int i = 1; i <= k; ++i)
      for (int l = 0; l < neqn; ++l) phi(l, i) = (phi(l, i) - phi(l, i + 1)) / beta[i];
    for (int i = 2; i <= k; ++i) psi[i - 1] = psi[i] - h;
    ++ifail;
    double shrink = 0.5;
    if (ifail > 3 && p5eps < 0.25 * erk) shrink = std::sqrt(p5eps / erk);
    if (ifail >= 3) knew = 1;
    h *= shrink;
    k = knew;
    if (std::fabs(h) < fouru * std::fabs(x) || h == 0.0) {  // h == 0: at x = 0 nothing else would stop it
      crash = true;
      h = WithSignOf(fouru * std::fabs(x), h);
      eps += eps;
      return;
    }
  }

  // Block 4: the step succeeded. Correct, evaluate, update the differences.
  kold = k;
  hold = h;
  const double corrector = h * g[kp1];
  if (nornd) {
    for (int l = 0; l < neqn; ++l) y[l] = p[l] + corrector * (yp[l] - phi(l, 1));
  } else {
    for (int l = 0; l < neqn; ++l) {
      const double rho = corrector * (yp[l] - phi(l, 1)) - phi(l, 16);
      y[l] = p[l] + rho;
      phi(l, 15) = (y[l] - p[l]) - rho;
    }
  }
  f(x, y, yp);
  for (int l = 0; l < neqn; ++l) {
    phi(l, kp1) = yp[l] - phi(l, 1);
    phi(l, kp2) = phi(l, kp1) - phi(l, kp2);
  }
  for (int i = 1; i <= k; ++i)
    for (int l = 0; l < neqn; ++l) phi(l, i) += phi(l, kp1);

  // Order for the next step: raise it in the first phase; otherwise compare the error
  // estimates at orders k - 1, k and k + 1 (the latter only after ns constant steps).
  double erkp1 = 0.0;
  if (knew == km1 || k == kMaxOrder) phase1 = false;
  enum class Order { kRaise, kLower, kKeep };
  Order order = Order::kKeep;
  if (phase1) {
    order = Order::kRaise;
  } else if (knew == km1) {
    order = Order::kLower;
  } else if (kp1 <= ns) {
    for (int l = 0; l < neqn; ++l) erkp1 += std::pow(phi(l, kp2) / wt[l], 2);
    erkp1 = absh * Gstr(kp1) * std::sqrt(erkp1);
    if (k > 1) {
      if (erkm1 <= DoubleMin(erk, erkp1)) {
        order = Order::kLower;
      } else if (!(erkp1 >= erk || k == kMaxOrder)) {
        order = Order::kRaise;
      }
    } else if (erkp1 < 0.5 * erk) {
      order = Order::kRaise;
    }
  }
  if (order == Order::kRaise) {
    k = kp1;
    erk = erkp1;
  } else if (order == Order::kLower) {
    k = km1;
    erk = erkm1;
  }

  // Step size for the next step: double it when the error allows, keep it, or shrink it
  // by a factor between 0.5 and 0.9.
  double hnew = h + h;
  if (!phase1 && p5eps < erk * Two(k + 1)) {
    hnew = h;
    if (p5eps < erk) {
      const double r = std::pow(p5eps / erk, 1.0 / (k + 1));
      hnew = absh * DoubleMax(0.5, DoubleMin(0.9, r));
      hnew = WithSignOf(DoubleMax(hnew, fouru * std::fabs(x)), h);
    }
  }
  h = hnew;
}

void AdamsInterpolate(double x, const double* y, double xout, double* yout, double* ypout, int neqn, int kold,
                      const double* phiData, const double* psiData) {
  const DifferenceTable<const double> phi{phiData, neqn};
  const OneBased<const double> psi{psiData};
  double gData[13], rhoData[13], wData[13];
  const OneBased<double> g{gData}, rho{rhoData}, w{wData};
  const double hi = xout - x;
  const int ki = kold + 1;
  for (int i = 1; i <= ki; ++i) w[i] = 1.0 / i;
  g[1] = 1.0;
  rho[1] = 1.0;
  double term = 0.0;
  for (int j = 2; j <= ki; ++j) {
    const double psiPrevious = psi[j - 1];
    const double gamma = (hi + term) / psiPrevious;
    const double eta = hi / psiPrevious;
    for (int i = 1; i <= ki + 1 - j; ++i) w[i] = gamma * w[i] - eta * w[i + 1];
    g[j] = w[1];
    rho[j] = gamma * rho[j - 1];
    term = psiPrevious;
  }
  for (int l = 0; l < neqn; ++l) yout[l] = ypout[l] = 0.0;
  for (int j = 1; j <= ki; ++j) {
    const int i = ki + 1 - j;
    for (int l = 0; l < neqn; ++l) {
      yout[l] += g[i] * phi(l, i);
      ypout[l] += rho[i] * phi(l, i);
    }
  }
  for (int l = 0; l < neqn; ++l) yout[l] = y[l] + hi * yout[l];
}

void DE(const OdeDerivatives& f, int neqn, double* y, double& t, double tout, double relerr, double abserr, int& iflag,
        double* yy, double* wt, double* p, double* yp, double* ypout, double* phi, double* alpha, double* beta,
        double* sig, double* v, double* w, double* g, bool& phase1, double* psi, double& x, double& h, double& hold,
        bool& start, double& told, double& delsgn, int& ns, bool& nornd, int& k, int& kold, int& isnold) {
  const double fouru = 4.0 * MachineEpsilon();
  IntegratorStepCount = 0;

  // Input errors are reported and refused with flag 6; nothing is changed.
  if (neqn < 1) {
    iflag = ReportInvalidInput("  NEQN < 1.");
    return;
  }
  if (t == tout) {
    iflag = ReportInvalidInput("  T = TOUT.");
    return;
  }
  if (relerr < 0.0 || abserr < 0.0) {
    iflag = ReportInvalidInput("  RELERR < 0 or ABSERR < 0.");
    return;
  }
  double eps = DoubleMax(relerr, abserr);
  if (eps <= 0.0) {
    iflag = ReportInvalidInput("  max ( RELERR, ABSERR ) <= 0.");
    return;
  }
  if (iflag == 0) {
    iflag = ReportInvalidInput("  IFLAG = 0 on input.");
    return;
  }
  if (std::abs(iflag) != 1 && t != told) {
    iflag = ReportInvalidInput("  IFLAG is not 1, and T is not equal to TOLD.");
    return;
  }
  if (std::abs(iflag) > 5) {
    iflag = 6;
    return;
  }

  const int isn = iflag < 0 ? -1 : 1;
  iflag = std::abs(iflag);
  const double del = tout - t;
  const double absdel = std::fabs(del);
  const double tend = isn > 0 ? t + 10.0 * del : tout;
  int nostep = 0;
  int kle4 = 0;
  bool stiff = false;
  const double releps = relerr / eps;
  const double abseps = abserr / eps;

  if (iflag == 1 || isnold < 0 || delsgn * del <= 0.0) {  // a new start
    start = true;
    x = t;
    std::copy(y, y + neqn, yy);
    delsgn = DoubleSign(del);
    h = WithSignOf(DoubleMax(fouru * std::fabs(x), std::fabs(tout - x)), tout - x);
  }

  const auto finish = [&](int flag, double at, int signOfFlag) {
    iflag = flag;
    t = at;
    told = t;
    isnold = signOfFlag;
  };
  for (;;) {
    if (std::fabs(x - t) >= absdel) {  // stepped past tout: interpolate back
      AdamsInterpolate(x, yy, tout, y, ypout, neqn, kold, phi, psi);
      finish(2, tout, isn);
      return;
    }
    if (isn < 0 && std::fabs(tout - x) < fouru * std::fabs(x)) {  // may not pass tout: extrapolate
      h = tout - x;
      f(x, yy, yp);
      for (int l = 0; l < neqn; ++l) y[l] = yy[l] + h * yp[l];
      finish(2, tout, isn);
      return;
    }
    if (nostep >= IntegratorMaxSteps) {
      std::copy(yy, yy + neqn, y);
      finish(isn * (stiff ? 5 : 4), x, 1);
      return;
    }
    h = WithSignOf(DoubleMin(std::fabs(h), std::fabs(tend - x)), h);
    for (int l = 0; l < neqn; ++l) wt[l] = releps * std::fabs(yy[l]) + abseps;

    bool crash = false;
    AdamsStep(x, yy, f, neqn, h, eps, wt, start, hold, k, kold, crash, phi, p, yp, psi, alpha, beta, sig, v, w, g,
              phase1, ns, nornd);
    if (crash) {
      std::copy(yy, yy + neqn, y);
      finish(isn * 3, x, 1);
      return;
    }
    ++nostep;
    IntegratorStepCount = nostep;
    ++kle4;
    if (kold > 4) kle4 = 0;
    if (kle4 >= 50) stiff = true;  // 50 steps in a row at order 4 or less
  }
}

void IntegrateDecayChains(const OdeDerivatives& f, int n, double* y, double& t, double tout, double relerr,
                          double abserr, int& iflag, double* work, int* iwork) {
  using namespace AdamsWork;
  bool start = false, phase1 = false, nornd = false;
  if (std::abs(iflag) != 1) {
    start = work[kStart] > 0.0;
    phase1 = work[kPhase1] > 0.0;
    nornd = iwork[1] != -1;
  }
  double* yy = work + kYy;
  DE(f, n, y, t, tout, relerr, abserr, iflag, yy, yy + n, yy + 2 * n, yy + 3 * n, yy + 4 * n, yy + 5 * n,
     work + kAlpha, work + kBeta, work + kSigma, work + kV, work + kW, work + kG, phase1, work + kPsi, work[kX],
     work[kH], work[kHold], start, work[kTold], work[kDelsgn], iwork[0], nornd, iwork[2], iwork[3], iwork[4]);
  work[kStart] = start ? 1.0 : -1.0;
  work[kPhase1] = phase1 ? 1.0 : -1.0;
  iwork[1] = nornd ? 1 : -1;
}
