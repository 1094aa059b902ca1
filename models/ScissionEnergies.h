#pragma once
// Energies of two deformed fragments at scission [MeV], for the charge split of a fission
// mode: the liquid-drop energy of a quadrupole-deformed nucleus with the coefficients of
// W. D. Myers and W. J. Swiatecki, Ark. Fys. 36 (1967) 343, the Coulomb energy of two touching
// spheroids, and the mean scission deformation of a fragment of charge Z.

// Z below 1 is taken as 1 and a negative N as 0; beta is the quadrupole deformation.
double LiquidDropEnergy(double Z, double N, double beta);
// LiquidDropEnergy at beta minus that of the sphere.
double DeformationEnergy(double Z, double N, double beta);
// 1.44 Z1 Z2 / D with D = 1.16 (R1 + R2) + d [fm], R = A^(1/3) (1 + 2 beta / 3).
double CoulombInteractionEnergy(double Z1, double N1, double beta1, double Z2, double N2,
                                double beta2, double d);
// Mean quadrupole deformation of a fragment of charge Z at scission.
double ScissionDeformation(double Z);
