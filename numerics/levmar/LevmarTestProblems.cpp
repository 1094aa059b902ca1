#include "numerics/levmar/LevmarTestProblems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Sources:
//   MGH: J.J. More, B.S. Garbow and K.E. Hillstrom, ACM Trans. Math. Softw. 7 (1981) 17.
//   HS: W. Hock and K. Schittkowski, Test Examples for Nonlinear Programming Codes, Lecture Notes
//       in Economics and Mathematical Systems 187, Springer (1981).
//   CUTEr: N.I.M. Gould, D. Orban and Ph.L. Toint, ACM Trans. Math. Softw. 29 (2003) 373.
// Each model function writes f(p); the fit minimises ||x - f(p)||^2, x being the data of the
// data-fitting problems and zero for the others. Jacobians are n x m, row by row.

namespace {

constexpr double kNoBound = 1e99;
const double kSqrt5 = std::sqrt(5.0), kSqrt10 = std::sqrt(10.0), kSqrt90 = std::sqrt(90.0);

// Rosenbrock's residuals 10 (p1 - p0^2) and 1 - p0 (MGH 1, HS 1); the modified form adds a
// constant third value.
constexpr double kModifiedRosenbrockConstant = 1.0;

void Rosenbrock(double* p, double* hx, int m, int n, void*) {
  hx[0] = 10.0 * (p[1] - p[0] * p[0]);
  hx[1] = 1.0 - p[0];
  if (n == 3) hx[2] = kModifiedRosenbrockConstant;
}

void RosenbrockJacobian(double* p, double* j, int m, int n, void*) {
  std::fill(j, j + n * m, 0.0);
  j[0] = -20.0 * p[0];
  j[1] = 10.0;
  j[2] = -1.0;
}

// MGH 13.
void PowellSingular(double* p, double* hx, int, int, void*) {
  hx[0] = p[0] + 10.0 * p[1];
  hx[1] = kSqrt5 * (p[2] - p[3]);
  hx[2] = (p[1] - 2.0 * p[2]) * (p[1] - 2.0 * p[2]);
  hx[3] = kSqrt10 * (p[0] - p[3]) * (p[0] - p[3]);
}

void PowellSingularJacobian(double* p, double* j, int, int, void*) {
  const double a = p[1] - 2.0 * p[2], b = p[0] - p[3];
  const double rows[16] = {1, 10, 0, 0,  0, 0, kSqrt5, -kSqrt5,  0, 2 * a, -4 * a, 0,
                           2 * kSqrt10 * b, 0, 0, -2 * kSqrt10 * b};
  std::copy(rows, rows + 16, j);
}

// MGH 14.
void Wood(double* p, double* hx, int, int, void*) {
  hx[0] = 10.0 * (p[1] - p[0] * p[0]);
  hx[1] = 1.0 - p[0];
  hx[2] = kSqrt90 * (p[3] - p[2] * p[2]);
  hx[3] = 1.0 - p[2];
  hx[4] = kSqrt10 * (p[1] + p[3] - 2.0);
  hx[5] = (p[1] - p[3]) / kSqrt10;
}

void WoodJacobian(double* p, double* j, int, int, void*) {
  const double rows[24] = {-20 * p[0], 10, 0, 0,  -1, 0, 0, 0,  0, 0, -2 * kSqrt90 * p[2], kSqrt90,
                           0, 0, -1, 0,  0, kSqrt10, 0, kSqrt10,  0, 1 / kSqrt10, 0, -1 / kSqrt10};
  std::copy(rows, rows + 24, j);
}

// MGH 10 in parameters of order one: x1 = 0.01 z1, x2 = 1000 z2, x3 = 100 z3 in
// y = x1 exp(x2 / (t + x3)), t = 45 + 5 i; data of MGH (and of NIST StRD MGH10).
const std::vector<double> kMeyerData = {34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744,
                                        8261,  7030,  6005,  5147,  4427,  3820,  3307,  2872};
double MeyerTime(int i) { return 50.0 + 5.0 * i; }

void Meyer(double* p, double* hx, int, int n, void*) {
  for (int i = 0; i < n; ++i) hx[i] = 0.01 * p[0] * std::exp(1000.0 * p[1] / (MeyerTime(i) + 100.0 * p[2]));
}

void MeyerJacobian(double* p, double* j, int, int n, void*) {
  for (int i = 0; i < n; ++i) {
    const double denominator = MeyerTime(i) + 100.0 * p[2];
    const double y = 0.01 * p[0] * std::exp(1000.0 * p[1] / denominator);
    j[3 * i] = y / p[0];
    j[3 * i + 1] = y * 1000.0 / denominator;
    j[3 * i + 2] = -y * 1000.0 * p[1] * 100.0 / (denominator * denominator);
  }
}

// MGH 17 (Osborne 1): y = p0 + p1 exp(-t p3) + p2 exp(-t p4), t = 10 i.
const std::vector<double> kOsborneData = {
    0.844, 0.908, 0.932, 0.936, 0.925, 0.908, 0.881, 0.850, 0.818, 0.784, 0.751, 0.718, 0.685, 0.658, 0.628, 0.603, 0.580,
    0.558, 0.538, 0.522, 0.506, 0.490, 0.478, 0.467, 0.457, 0.448, 0.438, 0.431, 0.424, 0.420, 0.414, 0.411, 0.406};

void Osborne(double* p, double* hx, int, int n, void*) {
  for (int i = 0; i < n; ++i) {
    const double t = 10.0 * i;
    hx[i] = p[0] + p[1] * std::exp(-t * p[3]) + p[2] * std::exp(-t * p[4]);
  }
}

void OsborneJacobian(double* p, double* j, int, int n, void*) {
  for (int i = 0; i < n; ++i) {
    const double t = 10.0 * i, e3 = std::exp(-t * p[3]), e4 = std::exp(-t * p[4]);
    const double row[5] = {1.0, e3, e4, -t * p[1] * e3, -t * p[2] * e4};
    std::copy(row, row + 5, j + 5 * i);
  }
}

// MGH 7: theta = atan(p1 / p0) / 2 pi, plus 1/2 for p0 < 0.
double HelixAngle(double p0, double p1) {
  const double quarter = p1 >= 0.0 ? 0.25 : -0.25;
  if (p0 == 0.0) return quarter;
  return std::atan(p1 / p0) / (2.0 * std::numbers::pi) + (p0 < 0.0 ? 0.5 : 0.0);
}

void HelicalValley(double* p, double* hx, int, int, void*) {
  hx[0] = 10.0 * (p[2] - 10.0 * HelixAngle(p[0], p[1]));
  hx[1] = 10.0 * (std::hypot(p[0], p[1]) - 1.0);
  hx[2] = p[2];
}

void HelicalValleyJacobian(double* p, double* j, int, int, void*) {
  const double r2 = p[0] * p[0] + p[1] * p[1], r = std::sqrt(r2), twoPi = 2.0 * std::numbers::pi;
  const double rows[9] = {100.0 * p[1] / (twoPi * r2), -100.0 * p[0] / (twoPi * r2), 10.0,
                          10.0 * p[0] / r, 10.0 * p[1] / r, 0.0,  0.0, 0.0, 1.0};
  std::copy(rows, rows + 9, j);
}

// Residuals (p0 - p1, p1 + p2 - 2, p3 - 1, p4 - 1) of Boggs and Tolle's problem 3 and of HS 51.
void BoggsTolle(double* p, double* hx, int, int, void*) {
  hx[0] = p[0] - p[1];
  hx[1] = p[1] + p[2] - 2.0;
  hx[2] = p[3] - 1.0;
  hx[3] = p[4] - 1.0;
}

void BoggsTolleJacobian(double*, double* j, int, int, void*) {
  const double rows[20] = {1, -1, 0, 0, 0,  0, 1, 1, 0, 0,  0, 0, 0, 1, 0,  0, 0, 0, 0, 1};
  std::copy(rows, rows + 20, j);
}

// HS 28: (p0 + p1)^2 + (p1 + p2)^2.
void Hs28(double* p, double* hx, int, int, void*) {
  hx[0] = p[0] + p[1];
  hx[1] = p[1] + p[2];
}

void Hs28Jacobian(double*, double* j, int, int, void*) {
  const double rows[6] = {1, 1, 0,  0, 1, 1};
  std::copy(rows, rows + 6, j);
}

// HS 48: (p0 - 1)^2 + (p1 - p2)^2 + (p3 - p4)^2.
void Hs48(double* p, double* hx, int, int, void*) {
  hx[0] = p[0] - 1.0;
  hx[1] = p[1] - p[2];
  hx[2] = p[3] - p[4];
}

void Hs48Jacobian(double*, double* j, int, int, void*) {
  const double rows[15] = {1, 0, 0, 0, 0,  0, 1, -1, 0, 0,  0, 0, 0, 1, -1};
  std::copy(rows, rows + 15, j);
}

// HS 21 without its constant: 0.01 p0^2 + p1^2.
void Hs21(double* p, double* hx, int, int, void*) {
  hx[0] = 0.1 * p[0];
  hx[1] = p[1];
}

void Hs21Jacobian(double*, double* j, int, int, void*) {
  const double rows[4] = {0.1, 0, 0, 1};
  std::copy(rows, rows + 4, j);
}

// CUTEr HATFLDB: p0 - 1 and p(i-1) - sqrt(p(i)), i = 1..3.
void Hatfldb(double* p, double* hx, int, int, void*) {
  hx[0] = p[0] - 1.0;
  for (int i = 1; i < 4; ++i) hx[i] = p[i - 1] - std::sqrt(p[i]);
}

void HatfldbJacobian(double* p, double* j, int, int, void*) {
  std::fill(j, j + 16, 0.0);
  j[0] = 1.0;
  for (int i = 1; i < 4; ++i) {
    j[4 * i + i - 1] = 1.0;
    j[4 * i + i] = -0.5 / std::sqrt(p[i]);
  }
}

// CUTEr HATFLDC (25 variables): p0 - 1, p(i+1) - p(i)^2 for i = 1..23, p24 - 1.
constexpr int kHatfldcSize = 25;

void Hatfldc(double* p, double* hx, int m, int, void*) {
  hx[0] = p[0] - 1.0;
  for (int i = 1; i < m - 1; ++i) hx[i] = p[i + 1] - p[i] * p[i];
  hx[m - 1] = p[m - 1] - 1.0;
}

void HatfldcJacobian(double* p, double* j, int m, int, void*) {
  std::fill(j, j + m * m, 0.0);
  j[0] = 1.0;
  for (int i = 1; i < m - 1; ++i) {
    j[m * i + i] = -2.0 * p[i];
    j[m * i + i + 1] = 1.0;
  }
  j[m * m - 1] = 1.0;
}

// Propane combustion in air, reduced variables (K. Meintjes and A.P. Morgan, ACM Trans. Math.
// Softw. 16 (1990) 143), R = 10.
constexpr double kR = 10.0, kR5 = 0.193;
const double kR6 = 0.002597 / std::sqrt(40.0), kR7 = 0.003448 / std::sqrt(40.0), kR8 = 0.00001799 / 40.0,
             kR9 = 0.0002155 / std::sqrt(40.0), kR10 = 0.00003846 / 40.0;

void Combustion(double* p, double* hx, int, int, void*) {
  const double y1 = p[0], y2 = p[1], y3 = p[2], y4 = p[3], y5 = p[4];
  hx[0] = y1 * y2 + y1 - 3.0 * y5;
  hx[1] = 2.0 * y1 * y2 + y1 + y2 * y3 * y3 + kR8 * y2 - kR * y5 + 2.0 * kR10 * y2 * y2 + kR7 * y2 * y3 +
          kR9 * y2 * y4;
  hx[2] = 2.0 * y2 * y3 * y3 + 2.0 * kR5 * y3 * y3 - 8.0 * y5 + kR6 * y3 + kR7 * y2 * y3;
  hx[3] = kR9 * y2 * y4 + 2.0 * y4 * y4 - 4.0 * kR * y5;
  hx[4] = y1 * (y2 + 1.0) + kR10 * y2 * y2 + y2 * y3 * y3 + kR8 * y2 + kR5 * y3 * y3 + y4 * y4 - 1.0 + kR6 * y3 +
          kR7 * y2 * y3 + kR9 * y2 * y4;
}

void CombustionJacobian(double* p, double* j, int, int, void*) {
  const double y1 = p[0], y2 = p[1], y3 = p[2], y4 = p[3];
  const double rows[25] = {
      y2 + 1.0, y1, 0.0, 0.0, -3.0,
      2.0 * y2 + 1.0, 2.0 * y1 + y3 * y3 + kR8 + 4.0 * kR10 * y2 + kR7 * y3 + kR9 * y4, 2.0 * y2 * y3 + kR7 * y2,
      kR9 * y2, -kR,
      0.0, 2.0 * y3 * y3 + kR7 * y3, 4.0 * y2 * y3 + 4.0 * kR5 * y3 + kR6 + kR7 * y2, 0.0, -8.0,
      0.0, kR9 * y4, 0.0, kR9 * y2 + 4.0 * y4, -4.0 * kR,
      y2 + 1.0, y1 + 2.0 * kR10 * y2 + y3 * y3 + kR8 + kR7 * y3 + kR9 * y4,
      2.0 * y2 * y3 + 2.0 * kR5 * y3 + kR6 + kR7 * y2, 2.0 * y4 + kR9 * y2, 0.0};
  std::copy(rows, rows + 25, j);
}

std::vector<double> Repeated(int count, double value) { return std::vector<double>(count, value); }

const std::vector<LevmarTestProblem>& Problems() {
  static const std::vector<LevmarTestProblem> problems = {
      {"Rosenbrock function", "MGH problem 1", "", 2, 2, Rosenbrock, RosenbrockJacobian, {}, {-1.2, 1.0},
       {-2.0, -2.0}, {2.0, 2.0}, false, {}, {}, {1.0, 1.0}, 0.0},
      {"modified Rosenbrock function", "MGH problem 1, modified",
       "Rosenbrock's residuals 10 (p1 - p0^2) and 1 - p0 with a third, constant residual 1: the minimum stays "
       "at (1, 1) with ||e||^2 = 1",
       2, 3, Rosenbrock, RosenbrockJacobian, {}, {-1.2, 1.0}, {-2.0, -2.0}, {2.0, 2.0}, false, {}, {},
       {1.0, 1.0}, kModifiedRosenbrockConstant * kModifiedRosenbrockConstant},
      {"Powell's singular function", "MGH problem 13", "", 4, 4, PowellSingular, PowellSingularJacobian, {},
       {3.0, -1.0, 0.0, 1.0}, Repeated(4, -4.0), Repeated(4, 4.0), false, {}, {}, Repeated(4, 0.0), 0.0},
      {"Wood function", "MGH problem 14", "", 4, 6, Wood, WoodJacobian, {}, {-3.0, -1.0, -3.0, -1.0},
       Repeated(4, -5.0), Repeated(4, 5.0), false, {}, {}, Repeated(4, 1.0), 0.0},
      {"Meyer function, reformulated", "MGH problem 10; minimum of NIST StRD MGH10",
       "y = 0.01 p0 exp(1000 p1 / (t + 100 p2)), t = 45 + 5 i, i = 1..16: Meyer's x1, x2, x3 scaled to "
       "0.01 p0, 1000 p1, 100 p2",
       3, 16, Meyer, MeyerJacobian, kMeyerData, {2.0, 4.0, 2.5}, {0.01, 1.0, 1.0}, {10.0, 10.0, 10.0}, false,
       {}, {}, {0.56096364710, 6.1813463463, 3.4522363462}, 87.945855171},
      {"Osborne function 1", "MGH problem 17", "", 5, 33, Osborne, OsborneJacobian, kOsborneData,
       {0.5, 1.5, -1.0, 0.01, 0.02}, {0.0, 0.0, -5.0, 0.0, 0.0}, {5.0, 5.0, 0.0, 1.0, 1.0}, false, {}, {},
       {0.37541005, 1.9358469, -1.4646872, 0.012867535, 0.022122700}, 5.46489e-5},
      {"helical valley function", "MGH problem 7", "", 3, 3, HelicalValley, HelicalValleyJacobian, {},
       {-1.0, 0.0, 0.0}, Repeated(3, -2.0), Repeated(3, 2.0), false, {}, {}, {1.0, 0.0, 0.0}, 0.0},
      {"Boggs-Tolle problem 3", "P.T. Boggs and J.W. Tolle, problem 3",
       "(p0 - p1)^2 + (p1 + p2 - 2)^2 + (p3 - 1)^2 + (p4 - 1)^2 with p0 + 3 p1 = 0, p2 + p3 - 2 p4 = 0, "
       "p1 - p4 = 0",
       5, 4, BoggsTolle, BoggsTolleJacobian, {}, Repeated(5, 2.0), Repeated(5, -10.0), Repeated(5, 10.0), false,
       {1, 3, 0, 0, 0, 0, 0, 1, 1, -2, 0, 1, 0, 0, -1}, {0.0, 0.0, 0.0},
       {-33.0 / 43, 11.0 / 43, 27.0 / 43, -5.0 / 43, 11.0 / 43}, 176.0 / 43},
      {"Hock-Schittkowski problem 28", "HS problem 28", "", 3, 2, Hs28, Hs28Jacobian, {}, {-4.0, 1.0, 1.0},
       Repeated(3, -10.0), Repeated(3, 10.0), false, {1, 2, 3}, {1.0}, {0.5, -0.5, 0.5}, 0.0},
      {"Hock-Schittkowski problem 48", "HS problem 48", "", 5, 3, Hs48, Hs48Jacobian, {},
       {3.0, 5.0, -3.0, 2.0, -2.0}, Repeated(5, -10.0), Repeated(5, 10.0), false,
       {1, 1, 1, 1, 1, 0, 0, 1, -2, -2}, {5.0, -3.0}, Repeated(5, 1.0), 0.0},
      {"Hock-Schittkowski problem 51", "HS problem 51", "", 5, 4, BoggsTolle, BoggsTolleJacobian, {},
       {2.5, 0.5, 2.0, -1.0, 0.5}, Repeated(5, -10.0), Repeated(5, 10.0), false,
       {1, 3, 0, 0, 0, 0, 0, 1, 1, -2, 0, 1, 0, 0, -1}, {4.0, 0.0, 0.0}, Repeated(5, 1.0), 0.0},
      {"Hock-Schittkowski problem 1", "HS problem 1", "Rosenbrock's residuals with the bound p1 >= -1.5", 2, 2,
       Rosenbrock, RosenbrockJacobian, {}, {-2.0, 1.0}, {-kNoBound, -1.5}, {kNoBound, kNoBound}, true, {}, {},
       {1.0, 1.0}, 0.0},
      {"Hock-Schittkowski problem 21, modified", "HS problem 21",
       "residuals 0.1 p0 and p1 (0.01 p0^2 + p1^2 without the constant -100) in 2 <= p0 <= 50, "
       "-50 <= p1 <= 50; the constraint 10 p0 - p1 >= 10, inactive at the minimum, is left out",
       2, 2, Hs21, Hs21Jacobian, {}, {-1.0, -1.0}, {2.0, -50.0}, {50.0, 50.0}, true, {}, {}, {2.0, 0.0}, 0.04},
      {"hatfldb", "CUTEr HATFLDB", "", 4, 4, Hatfldb, HatfldbJacobian, {}, Repeated(4, 0.1), Repeated(4, 1e-7),
       {kNoBound, 0.8, kNoBound, kNoBound}, true, {}, {}, {0.947214, 0.8, 0.64, 0.4096}, 5.57281e-3},
      {"hatfldc", "CUTEr HATFLDC", "", kHatfldcSize, kHatfldcSize, Hatfldc, HatfldcJacobian, {},
       Repeated(kHatfldcSize, 0.9), Repeated(kHatfldcSize, 0.0), Repeated(kHatfldcSize, 10.0), true, {}, {},
       Repeated(kHatfldcSize, 1.0), 0.0},
      {"equilibrium combustion", "K. Meintjes and A.P. Morgan, ACM Trans. Math. Softw. 16 (1990) 143",
       "the five equations of propane combustion in air in reduced variables, R = 10; without the box the "
       "iteration may reach a root with a negative concentration",
       5, 5, Combustion,
       CombustionJacobian, {}, Repeated(5, 1e-4), Repeated(5, 1e-4), Repeated(5, 100.0), false, {}, {},
       {0.003114102, 34.59792, 0.06504177, 0.8593780, 0.03695185}, 0.0},
  };
  return problems;
}

}  // namespace

const LevmarTestProblem& LevmarTestProblemAt(int example) {
  return Problems()[static_cast<std::size_t>(std::clamp(example, 0, kLevmarTestProblemCount - 1))];
}
