#pragma once
// Angular straggling of an ion in a layer [mrad] and the lateral spread it produces over the
// layer's depth [mm]. Energies E [MeV/u], thicknesses t [mg/cm2] along the beam.

class Celement;
class Compound;

inline constexpr double kMaximumAngularStraggling_mrad = 174.0;

// method -1 takes the option AngularStraggling: 0 reduced-thickness formula, 1 ATIMA, 3 none,
// 2 and every other value Highland. t above the range is limited to the range; the result is
// at most 174 mrad. The squared angle of the layer is averaged over the energies the ion has
// at each depth, and the elements of a compound add their variances by mass share.
double AngularStraggling(const Celement& ion, double E, const Compound& material, double t,
                         int method);
// Method 0 for one element (ion charge Zp and mass M [u], target Zt and At).
double ReducedThicknessAngularStraggling(double Zp, double M, double Zt, double At, double t,
                                         double E);
// Method 2 for the whole material, by the radiation length: Highland's original formula.
double HighlandAngularStraggling(const Celement& ion, double E, const Compound& material, double t);
// Lowest energy at which the angular formulas are evaluated [MeV/u].
double AngularStragglingFloorEnergy(double Zp, double M, double Zt, double At);
// Lowest energy of the lateral integration [MeV/u]: where beta = Zp Zt alpha / c (c 0 taken as
// 500).
double LateralStragglingFloorEnergy(double Zp, double Zt, double c);
// Lateral spread after t [mm]: the integral of (t - z)^2 d(theta^2(z)), theta(z) the angular
// straggling of the layer from the entry to depth z, over 16 slices of equal ln E (within 0.5 %
// of a fine integration: theta^2 grows smoothly with the depth; an ion that stops: down to 2 %
// of its entry energy, the rest of its range in the last slice).
double LateralStraggling(const Celement& ion, double E, const Compound& material, double t,
                         int method);
