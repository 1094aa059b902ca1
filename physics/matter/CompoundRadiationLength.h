#pragma once
// Radiation length of a material [mg/cm2]: 1/X0 = sum over its elements of mass share / X0 of
// the element. Two methods for the elements: 0 the complete-screening formula of Tsai (Rev.
// Mod. Phys. 46 (1974) 815) as the Particle Data Group gives it, the default of every caller;
// 1 the compact approximation X0 = 716.408 A / (Z (Z + 1) ln(287 / sqrt Z)) of the same review.
// Any method other than 1 is 0.

class Compound;

// [mg/cm2]; 0 for Z below 1 or a weight A [g/mol] that is not positive.
double ElementRadiationLength(double A, int Z, int method);
// [mg/cm2]; 0 for a material without a valid element.
double CompoundRadiationLength(const Compound& material, int method);
