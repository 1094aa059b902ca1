#pragma once
// Geometry of acceptances: the solid angles of cones and elliptical cones, the momentum window
// that an opening passes at a dispersion, and the tick step of the slit sliders. The block
// editors, the physics calculators and the line model share them.
//
// Units: half-angles in mrad where stated, otherwise in rad; solid angles in msr; openings in
// mm (or mrad) and dispersions in mm/% (or mrad/%), momentum windows in %.

// pi and 2 pi as the acceptance formulae have always been written.
inline constexpr double kAcceptancePi = 3.14159265358979;
inline constexpr double kAcceptanceTwoPi = 6.28318530717958;

// An elliptical cone of half-angles h and v [mrad]: 2 pi 1000 sqrt((1 - cos a)(1 - cos b)) with
// a and b the half-angles in rad, each clamped to [0, pi].
double EllipticalSolidAngle(double h, double v);
// The ring between the polar angles t - dt and t + dt over an azimuth range of 2 dp.
double AnnularSectorSolidAngle(double t, double dt, double dp);
// A circular cone of half-angle t.
double ConeSolidAngle(double t);
// The half-angle [rad] of the circular cone of w msr (the inverse of ConeSolidAngle).
double ConeHalfAngle(double w);

// The solid angle of an angular acceptance of half-angles h and v [mrad]: the elliptical cone
// (shape 1); a rectangle (shape 0) takes 4 / pi of it while both half-angles are below pi / 4.
double AcceptanceSolidAngle(double h, double v, int shape);

// The full momentum window [%] that an opening passes at a dispersion: |opening / dispersion|;
// 100 when |dispersion| is below 1e-10, and never above 100.
double MomentumWindow(double opening, double dispersion);

// The tick step of a slider over x mm: 1 below 10, 2 below 20, 5 below 50, 10 below 100, 20
// below 200, 50 below 500, otherwise 100.
int SliderTickStep(double x);
