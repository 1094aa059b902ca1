#pragma once
// Relativistic conversions between the kinematic quantities of one ion.
//
// Units: E kinetic energy per atomic mass unit [MeV/u] (the ion's kinetic energy is E * m),
// m mass [u] (the caller chooses which mass), Q charge [e], x extra rest energy [MeV]
// (an excitation energy, usually 0), p momentum of the whole ion [MeV/c], Brho [T m],
// Erho [V], R momentum per charge [GeV/c per e].
// Functions that take an ion use its mass at its own charge (Celement::GetIonMassAtQ).
// The composite conversions are built from the primitives in the stated order, so the guards
// of the inner steps shape their results.

#include "physics/Celement.h"
#include "physics/PhysicalConstants.h"

// Exact constants of the conversions; the reciprocals are held in extended precision.
inline constexpr double kKinematicsU = kAtomicMassUnitMeV;              // [MeV] per u
inline constexpr long double kKinematicsInvU = 0.0010735441500576566824L;
inline constexpr double kKinematicsK = 3.107129578;                     // Brho [T m] of 1 u at
                                                                        // beta gamma 1, charge 1
inline constexpr long double kKinematicsInvK = 0.32184045592449378459L;
// Erho [V] of 1 u at gamma beta^2 1, charge 1: the rest energy of 1 u in eV, so that
// Erho = p v / Q comes from the same momentum m U beta gamma as Brho.
inline constexpr double kKinematicsW = kKinematicsU * 1e6;
inline constexpr long double kKinematicsInvW = kKinematicsInvU * 1e-6L;

// Energy, gamma and beta.
double GammaFromEnergy(double E);   // 1 + E/U; 1 when E is not above 0
double EnergyFromGamma(double gamma);  // (gamma - 1) U
double BetaFromEnergy(double E);    // 0 when gamma is not above 1
double GammaFromBeta(double beta);  // 1 when beta is not above 0; 1 - beta^2 floored at 1e-40
double EnergyFromBeta(double beta);  // 0 unless 0 < beta < 1

// Magnetic rigidity; a charge below 1 is taken as 1.
double BrhoFromEnergy(double E, double m, double Q);
double BrhoFromEnergySigned(double E, double m, double Q);  // sign of E
double EnergyFromBrho(double Brho, double m, double Q);     // never negative
double BetaFromBrho(double Brho, double m, double Q);
double BrhoFromBeta(double beta, double m, double Q);
double BrhoFromMomentum(double p, double Q);  // 0 for p = 0 or Q not above 0; sign of p
double MomentumFromBrho(double Brho, double Q);

// Electric rigidity; a charge (and in BetaFromErho a mass) below 1 is taken as 1.
double ErhoFromBeta(double beta, double m, double Q);
double BetaFromErho(double Erho, double m, double Q);
double ErhoFromEnergy(double E, double m, double Q);
double ErhoFromEnergySigned(double E, double m, double Q);  // sign of E
double EnergyFromErho(double Erho, double m, double Q);
double BrhoFromErho(double Erho, double m, double Q);
double ErhoFromBrho(double Brho, double m, double Q);
double ErhoFromMomentum(double p, double m, double Q);
double MomentumFromErho(double Erho, double m, double Q);

// Momentum. These keep the sign of their kinetic argument; a zero argument gives 0.
// A kinetic energy of the ion (m |E|) not above 1e-10 MeV gives momentum 0.
double MomentumFromEnergy(const Celement& ion, double E, double x);
double MomentumFromEnergyMass(double m, double E, double x);
double EnergyFromMomentum(const Celement& ion, double p, double x);  // 0 for a massless ion
double EnergyFromMomentumMass(double m, double p, double x);         // 0 for m = 0
double MomentumFromBeta(const Celement& ion, double beta, double x);
double BetaFromMomentum(const Celement& ion, double p, double x);
// Momentum per charge [GeV/c per e] and back, with the ion's charge (below 1 taken as 1).
double RigidityFromEnergy(const Celement& ion, double E, double x);
double EnergyFromRigidity(const Celement& ion, double R, double x);  // 0 for a massless ion
