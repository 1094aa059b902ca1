// Ideal elements in the TRANSPORT formalism: the derived radius, curvature and strengths with
// their error bits, the quadrupole handed to the matrix builder as a bend of vanishing
// curvature against the textbook thick-lens matrix, and the listings.
#include <gtest/gtest.h>

#include <cmath>

#include "separator/ElementMatrix.h"
#include "separator/IdealElement.h"
#include "separator/TransportListing.h"

namespace {

constexpr double kDegree = 0.017453292519943;

struct DerivedCase {
  const char* name;
  int kind;
  void (*set)(IdealElement&);
  double rho, h, kx2, ky2;
  int errors;
};

// Expected values worked out by hand from the definitions (rho = L / angle, h = angle / L,
// kx2 = (1 - n) h^2, ky2 = n h^2; kx2 = 10 B / (a Brho) for a quadrupole).
const DerivedCase kDerived[] = {
    {"Defaults", kIdealBendingMagnet, [](IdealElement&) {}, 3.0021, 0.33310, 0.11096, 0.0, 0},
    {"HalfIndex", kIdealBendingMagnet, [](IdealElement& e) { e.n = 0.5; }, 3.0021, 0.33310, 0.11096 / 2,
     0.11096 / 2, 0},
    {"ZeroAngle", kIdealBendingMagnet, [](IdealElement& e) { e.angle = 0; }, 1.0 / (1e-5 * kDegree), 0.0, 0.0, 0.0,
     kIdealWrongAngle},
    {"Quadrupole",
     kIdealQuadrupole,
     [](IdealElement& e) {
       e.field = 5;
       e.aperture = 2.5;
       e.brho = 2;
     },
     -1, 1e-12, 10.0, -10.0, kIdealWrongN},
    {"QuadrupoleReversed",
     kIdealQuadrupole,
     [](IdealElement& e) {
       e.field = -5;
       e.aperture = 2.5;
       e.brho = 2;
     },
     -1, 1e-12, -10.0, 10.0, kIdealWrongN},
};

class IdealElementDerived : public testing::TestWithParam<DerivedCase> {};

TEST_P(IdealElementDerived, RadiusCurvatureStrengthsAndErrors) {
  const DerivedCase& c = GetParam();
  IdealElement e;
  c.set(e);
  EXPECT_EQ(e.SetKind(c.kind), c.errors);
  if (c.rho > 0) {
    EXPECT_NEAR(e.rho, c.rho, 1e-4 * c.rho);
  }
  EXPECT_NEAR(e.h, c.h, 1e-5);
  EXPECT_NEAR(e.kx2, c.kx2, 1e-5);
  EXPECT_NEAR(e.ky2, c.ky2, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IdealElementDerived, testing::ValuesIn(kDerived),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdealElement, DeflectorShapes) {
  const IdealElement cylinder = IdealDeflector(2.0, 90.0, 0.0, 1e14, kElectrodesCylindrical);
  EXPECT_NEAR(cylinder.L, M_PI, 1e-5);
  EXPECT_DOUBLE_EQ(cylinder.kx2, 0.5);
  EXPECT_DOUBLE_EQ(cylinder.ky2, 0.0);
  EXPECT_DOUBLE_EQ(cylinder.c1, -7.0 / 3.0);
  EXPECT_DOUBLE_EQ(cylinder.c2, 0.0);
  const IdealElement torus = IdealDeflector(2.0, 90.0, 0.0, 2.0, kElectrodesToroidal);
  EXPECT_DOUBLE_EQ(torus.n, 1.0);
  EXPECT_DOUBLE_EQ(torus.c1, 0.0);
  EXPECT_DOUBLE_EQ(torus.c2, 3.5);
}

TEST(IdealElement, MultipoleInputsBelowTheirLimitsAreSubstituted) {
  IdealElement e;
  e.aperture = 0;
  e.brho = 0;
  e.field = 0;
  const int errors = e.SetKind(kIdealQuadrupole);
  EXPECT_EQ(errors & kIdealBlockingErrors, kIdealBadAperture | kIdealWrongBrho | kIdealBadField);
  EXPECT_DOUBLE_EQ(e.aperture, 0.0);  // the typed value stays
  EXPECT_NEAR(e.kx2, 10.0 * 1e-5 / (1e-5 * 1e-5), 1e-3);
}

// A quadrupole of kx2 = 10 1/m^2 over 1 m passed as a bend of h = 1e-12 must be the thick
// lens: (x|x) = cos(kL), (x|x') = sin(kL)/k, (x'|x) = -k sin(kL), cosh/sinh in y (K.L. Brown,
// SLAC-75). Line units: (x|x') in cm/mrad = 0.1 m/rad, (x'|x) in mrad/cm = 10 rad/m.
TEST(IdealElement, QuadrupoleMatrixIsTheThickLens) {
  IdealElement e;
  e.field = 5;
  e.aperture = 2.5;
  e.brho = 2;
  e.L = 1;
  e.secondOrder = 0;
  e.SetKind(kIdealQuadrupole);
  OPTICAL_MATRIX R;
  SecondOrderMap T;
  ComputeIdealMagnetMatrix(e, R, T);
  const double k = std::sqrt(10.0);
  const double tolerance = 1e-9;
  EXPECT_NEAR(R[0][0], std::cos(k), tolerance);
  EXPECT_NEAR(R[0][1], 0.1 * std::sin(k) / k, tolerance);
  EXPECT_NEAR(R[1][0], -10.0 * k * std::sin(k), tolerance);
  EXPECT_NEAR(R[1][1], std::cos(k), tolerance);
  EXPECT_NEAR(R[2][2], std::cosh(k), tolerance);
  EXPECT_NEAR(R[2][3], 0.1 * std::sinh(k) / k, tolerance);
  EXPECT_NEAR(R[3][2], 10.0 * k * std::sinh(k), 1e-8);
  EXPECT_NEAR(R[0][5], 0.0, tolerance);
}

// A sector dipole of n = 0 (Brown, SLAC-75): (x|x) = cos(theta), (x|x') = rho sin(theta),
// (x|delta) = rho (1 - cos(theta)), y a drift of the arc length.
TEST(IdealElement, SectorDipoleMatrix) {
  IdealElement e;
  e.L = 3.0 * 45.0 * kDegree;
  e.angle = 45.0;
  e.secondOrder = 0;
  e.SetKind(kIdealBendingMagnet);
  OPTICAL_MATRIX R;
  SecondOrderMap T;
  ComputeIdealMagnetMatrix(e, R, T);
  const double theta = 45.0 * kDegree;
  EXPECT_NEAR(R[0][0], std::cos(theta), 1e-9);
  EXPECT_NEAR(R[0][1], 0.1 * 3.0 * std::sin(theta), 1e-9);
  EXPECT_NEAR(R[0][5], 3.0 * (1 - std::cos(theta)), 1e-9);  // cm per % = m per unit
  EXPECT_NEAR(R[2][3], 0.1 * e.L, 1e-9);
}

TEST(TransportListing, DipoleCardAndElements) {
  EXPECT_EQ(DipoleTransportCard(3.0, -45.0, 1.2), "4.0  2.356   -12...");
  EXPECT_EQ(ListingElement(1.0, true), "   1         ");
  EXPECT_EQ(ListingElement(0.0, true), "   0         ");
}

TEST(TransportListing, QuadrupoleListsItsIndexOverAVanishingCurvature) {
  IdealElement e;
  e.field = 5;
  e.aperture = 2.5;
  e.brho = 2;
  e.SetKind(kIdealQuadrupole);
  OPTICAL_MATRIX R;
  SecondOrderMap T;
  ComputeIdealMagnetMatrix(e, R, T);
  const ListingLines lines = IdealMagnetListing(e, R, T);
  EXPECT_EQ(lines[1], "Quadrupole");
  EXPECT_EQ(lines[4], "     n = -1.0000e+25");
  EXPECT_EQ(lines[12], "     h =  1.0000e-12");
  const ListingLines firstOnly = TransportMatrixListing(R, T, false, true);
  EXPECT_EQ(firstOnly.size(), 16u);
  EXPECT_EQ(firstOnly.back(), " ");
}

}  // namespace
