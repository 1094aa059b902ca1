#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "numerics/CoulombSeries.h"
#include "numerics/CoulombSteed.h"

namespace {

struct CoulombValues {
  std::vector<double> F, G, Fp, Gp;
};

CoulombValues BySteed(double eta, double rho, int Lmax) {
  CoulombValues v{std::vector<double>(Lmax + 1), std::vector<double>(Lmax + 1),
                  std::vector<double>(Lmax + 1), std::vector<double>(Lmax + 1)};
  EXPECT_EQ(COULFG(rho, eta, 0, Lmax, v.F.data(), v.G.data(), v.Fp.data(), v.Gp.data(),
                   kCoulombFgAll, kCoulombKind),
            kCoulombFgOk);
  return v;
}

CoulombValues BySeries(double eta, double rho, int Lmax) {
  CoulombSeriesBlocks out{};
  CoulombFunctions(eta, rho, Lmax, out, kCoulombFunctionsOnly);
  CoulombValues v;
  for (int L = 0; L <= Lmax; ++L) {
    v.F.push_back(CoulombBlockValue(out, kBlockF, L));
    v.Fp.push_back(CoulombBlockValue(out, kBlockFp, L));
    v.G.push_back(CoulombBlockValue(out, kBlockG, L));
    v.Gp.push_back(CoulombBlockValue(out, kBlockGp, L));
  }
  return v;
}

double Relative(double value, double reference) {
  return std::abs(value - reference) / std::max(std::abs(reference), 1e-300);
}

// For eta = 0 the Coulomb functions are the Riccati-Bessel functions, F_L = rho j_L(rho) and
// G_L = -rho y_L(rho) (Abramowitz & Stegun 14.6.5, 14.6.6); the reference is the C++ library's
// spherical Bessel functions. Points below and above the series limit rho = 20.
TEST(CoulombFunctions, WithoutChargeAreRiccatiBesselFunctions) {
  for (double rho : {0.5, 3.0, 12.0, 25.0}) {
    const CoulombValues steed = BySteed(0.0, rho, 5);
    const CoulombValues series = BySeries(0.0, rho, 5);
    for (int L = 0; L <= 5; ++L) {
      SCOPED_TRACE(testing::Message() << "rho " << rho << " L " << L);
      const double F = rho * std::sph_bessel(L, rho);
      const double G = -rho * std::sph_neumann(L, rho);
      EXPECT_LT(Relative(steed.F[L], F), 1e-10);
      EXPECT_LT(Relative(steed.G[L], G), 1e-10);
      // Taylor steps beyond rho = 20 carry F_0 to a few 1e-7 of its envelope.
      EXPECT_LT(std::abs(series.F[L] - F) / std::hypot(F, G), 1e-6);
      EXPECT_LT(std::abs(series.G[L] - G) / std::hypot(F, G), 1e-6);
    }
  }
}

// Reference values of F_L, F'_L, G_L, G'_L computed to 30 digits with an independent
// implementation (mpmath 1.x, coulombf and coulombg, derivatives by numerical differentiation),
// from deep inside the turning point rho = 2 eta (emission below the barrier) to far beyond it,
// with large L.
struct ReferenceValue {
  double eta, rho;
  int L;
  double F, Fp, G, Gp;
};
constexpr ReferenceValue kReference[] = {
    {0.0, 3.0, 0, 0.14112000806, -0.9899924966, -0.9899924966, -0.14112000806},
    {0.0, 3.0, 5, 0.049192442868, 0.0864617382065, 6.7410699854, -8.48007025815},
    {1.0, 0.5, 0, 0.0831540453502, 0.226938746162, 3.10600692795, -3.54915603872},
    {1.0, 0.5, 4, 6.72821167645e-6, 6.83143642298e-5, 8108.43363855, -66299.5655509},
    {1.0, 10.0, 0, 0.477560815863, 0.841143106041, 0.942874242654, -0.433259647892},
    {1.0, 10.0, 15, 0.00414741434774, 0.00556061929662, 95.5583386637, -112.994849027},
    {2.0, 5.3, 0, 1.22011045129, 0.214490129872, 0.586278800952, -0.716532657282},
    {2.0, 5.3, 3, 0.532592224868, 0.353447543035, 1.8318011698, -0.661959301594},
    {2.0, 6.0, 0, 1.28502460738, -0.0441968524035, 0.0573127420961, -0.780166416303},
    {2.0, 6.0, 3, 0.796984212535, 0.390635883893, 1.41765366146, -0.559877600939},
    {0.5, 25.0, 0, -0.734227797192, -0.679597869566, -0.693910790218, 0.719694497157},
    {0.5, 25.0, 6, 0.298326283088, -0.930915630175, -0.984478420534, -0.280007681155},
    {5.0, 3.0, 0, 0.0018829366381, 0.00310766287243, 173.54088084, -244.667525418},
    {5.0, 3.0, 4, 9.84979253206e-5, 0.00022477206736, 2372.97984221, -4737.3628789},
    {10.0, 2.0, 0, 1.59714774994e-9, 5.02564900037e-9, 104105103.609, -298534866.377},
    {10.0, 2.0, 5, 2.12202559457e-11, 9.03979668271e-11, 5788933705.38, -22464015710.1},
    {20.0, 10.0, 0, 8.04704839549e-12, 1.42088619135e-11, 35866777156.8, -60938358016.3},
    {20.0, 10.0, 6, 1.30205032235e-12, 2.45450772914e-12, 207605237201.0, -376660818913.0},
    {30.0, 8.0, 0, 1.44080252333e-23, 3.72602187372e-23, 1.36089569753e+22, -3.42119949357e+22},
    {30.0, 8.0, 8, 6.88126735139e-25, 1.9280522991e-24, 2.63082314344e+23, -7.16094163784e+23},
    {4.5, 12.0, 0, 1.35995304359, -0.217133308336, -0.286668361156, -0.689549359639},
    {4.5, 12.0, 5, 1.04627411759, 0.325356106045, 1.38052678308, -0.526475014822},
    {10.0, 40.0, 0, -1.07862478028, 0.360486185251, 0.500074746949, 0.759976942043},
    {10.0, 40.0, 3, -1.19311265719, 0.0256149355827, 0.0254425921803, 0.837597592833},
    {1.0, 40.0, 24, 0.467267439735, -0.799750227783, -1.0484676735, -0.345600239958},
};

// Relative deviation from the reference, measured on the envelope sqrt(F^2 + G^2) for the
// oscillating region (where F or G passes through 0) and on each function inside the barrier.
double Deviation(double value, double reference, const ReferenceValue& r, bool derivative) {
  const double envelope = derivative ? std::hypot(r.Fp, r.Gp) : std::hypot(r.F, r.G);
  const bool insideBarrier = r.rho < 2 * r.eta;
  return std::abs(value - reference) / (insideBarrier ? std::abs(reference) : envelope);
}

void ExpectNearReference(const CoulombValues& v, const ReferenceValue& r, double tolerance) {
  EXPECT_LT(Deviation(v.F[r.L], r.F, r, false), tolerance);
  EXPECT_LT(Deviation(v.G[r.L], r.G, r, false), tolerance);
  EXPECT_LT(Deviation(v.Fp[r.L], r.Fp, r, true), tolerance);
  EXPECT_LT(Deviation(v.Gp[r.L], r.Gp, r, true), tolerance);
}

// Steed's method is exact to rounding beyond the turning point; inside it the normalisation by
// the JWKB approximation at L = 0 limits it: 1.3 % at eta = 5, 0.5 % at eta = 10 and less for
// the proton and alpha emitters (eta 10 to 30), about 10 % for eta of order 1.
double SteedTolerance(const ReferenceValue& r) {
  if (r.rho >= 2 * r.eta) return 1e-9;
  return r.eta >= 5 ? 2e-2 : 0.15;
}

TEST(CoulombFunctions, SteedMatchesReferenceValues) {
  for (const ReferenceValue& r : kReference) {
    SCOPED_TRACE(testing::Message() << "eta " << r.eta << " rho " << r.rho << " L " << r.L);
    ExpectNearReference(BySteed(r.eta, r.rho, r.L), r, SteedTolerance(r));
  }
}

// The series route: G_0 by the quadrature on 102 intervals (0 < eta <= 4) is good to a few
// 1e-5, the turning-point expansions (eta > 4) to their 8 digits.
TEST(CoulombFunctions, SeriesMatchesReferenceValues) {
  for (const ReferenceValue& r : kReference) {
    SCOPED_TRACE(testing::Message() << "eta " << r.eta << " rho " << r.rho << " L " << r.L);
    ExpectNearReference(BySeries(r.eta, r.rho, r.L), r, 1e-4);
  }
}

// The Wronskian F'_L G_L - F_L G'_L = 1 (Abramowitz & Stegun 14.2.5): Steed's method builds it
// in, the series route keeps it to the accuracy of its G_0.
TEST(CoulombFunctions, WronskianIsOne) {
  for (const ReferenceValue& r : kReference) {
    SCOPED_TRACE(testing::Message() << "eta " << r.eta << " rho " << r.rho << " L " << r.L);
    const CoulombValues steed = BySteed(r.eta, r.rho, r.L);
    const CoulombValues series = BySeries(r.eta, r.rho, r.L);
    for (int L = 0; L <= r.L; ++L) {
      EXPECT_NEAR(steed.Fp[L] * steed.G[L] - steed.F[L] * steed.Gp[L], 1.0, 1e-9);
      EXPECT_NEAR(series.Fp[L] * series.G[L] - series.F[L] * series.Gp[L], 1.0, 1e-4);
    }
  }
}

// The Coulomb factor C_0 (Abramowitz & Stegun 14.1.8) and F_0 ~ C_0 rho near the origin.
TEST(CoulombFunctions, CoulombFactorNearTheOrigin) {
  EXPECT_EQ(CoulombFactor(0.0), 1.0);
  const double eta = 2.0;
  const double twoPiEta = 2 * std::numbers::pi * eta;
  const double C0 = std::sqrt(twoPiEta / (std::exp(twoPiEta) - 1));
  EXPECT_NEAR(CoulombFactor(eta), C0, 1e-15);
  double F0 = 0, F0p = 0;
  CoulombF0Series(eta, 1e-6, F0, F0p);
  EXPECT_NEAR(F0 / (C0 * 1e-6), 1.0, 1e-5);
  EXPECT_NEAR(F0p / C0, 1.0, 1e-5);
}

// One Taylor step of the Coulomb equation carries sin and cos exactly when eta = 0.
TEST(CoulombFunctions, TaylorStepFollowsTheEquation) {
  double x = 3.0, u = std::sin(3.0), up = std::cos(3.0);
  CoulombTaylorStep(0.0, x, 0.8, u, up);
  EXPECT_DOUBLE_EQ(x, 3.8);
  EXPECT_NEAR(u, std::sin(3.8), 1e-14);
  EXPECT_NEAR(up, std::cos(3.8), 1e-14);
}

TEST(CoulombFunctions, EtaAboveHundredIsHundred) {
  const CoulombValues capped = BySeries(150.0, 30.0, 2);
  const CoulombValues hundred = BySeries(100.0, 30.0, 2);
  EXPECT_EQ(capped.F, hundred.F);
  EXPECT_EQ(capped.G, hundred.G);
}

// Order 0 alone: the blocks hold F_0, F_0', G_0, G_0' and the entries above L stay as they were;
// eta 0 gives G_0 = F_0' and G_0' = -F_0.
TEST(CoulombFunctions, OrderZeroLeavesTheHigherEntries) {
  CoulombSeriesBlocks out;
  out.fill(42.0);
  CoulombFunctions(0.0, 2.0, 0, out, kCoulombFunctionsOnly);
  EXPECT_NEAR(CoulombBlockValue(out, kBlockF, 0), std::sin(2.0), 1e-12);
  EXPECT_EQ(CoulombBlockValue(out, kBlockG, 0), CoulombBlockValue(out, kBlockFp, 0));
  EXPECT_EQ(CoulombBlockValue(out, kBlockGp, 0), -CoulombBlockValue(out, kBlockF, 0));
  for (int block = 0; block < 4; ++block) EXPECT_EQ(CoulombBlockValue(out, block, 1), 42.0);
  // Orders beyond the blocks are not computed.
  CoulombFunctions(1.0, 3.0, kCoulombSeriesMaxL + 6, out, kCoulombFunctionsOnly);
  auto top = [&out](int block) { return CoulombBlockValue(out, block, kCoulombSeriesMaxL); };
  EXPECT_NEAR(top(kBlockFp) * top(kBlockG) - top(kBlockF) * top(kBlockGp), 1.0, 1e-4);
}

// Penetrability, shift factor and hard-sphere phase from the functions (Lane & Thomas, Rev.
// Mod. Phys. 30 (1958) 257): P = rho / (F^2 + G^2), S = P (F F' + G G'), phase = atan(F / G).
TEST(CoulombFunctions, PenetrabilityShiftAndPhase) {
  const double eta = 8.0, rho = 6.0;
  const CoulombValues v = BySeries(eta, rho, 3);
  CoulombSeriesBlocks out{};
  CoulombFunctions(eta, rho, 3, out, 2.0);
  for (int L = 0; L <= 3; ++L) {
    const double P = rho / (v.F[L] * v.F[L] + v.G[L] * v.G[L]);
    EXPECT_NEAR(CoulombBlockValue(out, kBlockF, L) / P, 1.0, 1e-12);
    EXPECT_NEAR(CoulombBlockValue(out, kBlockFp, L), P * (v.F[L] * v.Fp[L] + v.G[L] * v.Gp[L]),
                1e-12 * std::abs(P * v.G[L] * v.Gp[L]));
    const double phase = std::atan(v.F[L] / v.G[L]) * 180 / std::numbers::pi;
    EXPECT_NEAR(CoulombBlockValue(out, kBlockG, L), phase < 0 ? phase + 180 : phase, 1e-9);
    EXPECT_EQ(CoulombBlockValue(out, kBlockGp, L), v.Gp[L]);
  }
  // Deep below the barrier the penetrability is tiny and falls with L.
  EXPECT_LT(CoulombBlockValue(out, kBlockF, 0), 1e-4);
  EXPECT_LT(CoulombBlockValue(out, kBlockF, 3), CoulombBlockValue(out, kBlockF, 0));
}

TEST(Coulfg, RefusesSmallRhoAndReversedOrders) {
  double F[4], G[4], Fp[4], Gp[4];
  EXPECT_EQ(COULFG(1e-7, 1.0, 0, 3, F, G, Fp, Gp, kCoulombFgAll, kCoulombKind),
            kCoulombFgRhoTooSmall);
  EXPECT_EQ(COULFG(NAN, 1.0, 0, 3, F, G, Fp, Gp, kCoulombFgAll, kCoulombKind),
            kCoulombFgRhoTooSmall);
  EXPECT_EQ(COULFG(1.0, 1.0, 3, 2, F, G, Fp, Gp, kCoulombFgAll, kCoulombKind),
            kCoulombFgBadOrders);
  EXPECT_EQ(COULFG(1.0, 1.0, -1, 2, F, G, Fp, Gp, kCoulombFgAll, kCoulombKind),
            kCoulombFgBadOrders);
}

// From an order above 0 the values are those of the full run.
TEST(Coulfg, StartsAtAnyOrder) {
  const CoulombValues full = BySteed(3.0, 12.0, 6);
  double F[3], G[3], Fp[3], Gp[3];
  ASSERT_EQ(COULFG(12.0, 3.0, 4, 6, F, G, Fp, Gp, kCoulombFgAll, kCoulombKind), kCoulombFgOk);
  for (int k = 0; k < 3; ++k) {
    EXPECT_LT(Relative(F[k], full.F[4 + k]), 1e-10);
    EXPECT_LT(Relative(G[k], full.G[4 + k]), 1e-10);
  }
}

// The Bessel kinds against the C++ library: spherical j_L, y_L and cylindrical J_nu, Y_nu.
TEST(Coulfg, BesselKinds) {
  const double x = 7.5;
  double F[4], G[4], Fp[4], Gp[4];
  ASSERT_EQ(COULFG(x, 5.0, 0, 3, F, G, Fp, Gp, kCoulombFgAll, kSphericalBesselKind),
            kCoulombFgOk);
  for (int L = 0; L <= 3; ++L) {
    EXPECT_LT(Relative(F[L], std::sph_bessel(L, x)), 1e-10);
    EXPECT_LT(Relative(G[L], std::sph_neumann(L, x)), 1e-10);
  }
  ASSERT_EQ(COULFG(x, 0.0, 0, 3, F, G, Fp, Gp, kCoulombFgFG, kCylindricalBesselKind),
            kCoulombFgOk);
  for (int nu = 0; nu <= 3; ++nu) {
    EXPECT_LT(Relative(F[nu], std::cyl_bessel_j(nu, x)), 1e-10);
    EXPECT_LT(Relative(G[nu], std::cyl_neumann(nu, x)), 1e-10);
  }
}

}  // namespace
