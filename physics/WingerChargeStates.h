#pragma once
// Charge-state distribution after Winger, Sherrill and Morrissey, NIM B 70 (1992) 380: the
// mean charge from a fit over the reduced velocity x = 83.333 beta / Z^0.45 and a chi-square
// shape whose width comes from a second fit. Falls back to the Leon model whenever the shape
// cannot be built. Nearly bare ions take the few-electron tail of CaptureLossTail.h.

#include "physics/ChargeFractionShapes.h"

class Celement;

// Fills fractions[0..Z-1] (n electrons, charge Z - n) for ion at E [MeV/u] behind target
// element Zt; returns the mean charge of the fractions (0 at rest). Beyond the speeds of the
// fit's data (heavy ions behind light targets at a few hundred MeV/u and above) the fractions
// move smoothly to the equilibrium of the rate equations (WingerRateEquationWeight).
double WingerChargeStates(double* fractions, const Celement& ion, double E, int Zt);

// The formula alone, as published.
double WingerFormulaChargeStates(double* fractions, const Celement& ion, double E, int Zt);

// The mean charge of ion Z at E [MeV/u] behind target element Zt: Z (1 - exp(-c0 + A x +
// B x^2 + C x^3 + D x^4)), held at its peak where the fit turns down; beyond its data where it
// is held or where the rate equations weigh at least half.
FittedMean WingerMeanCharge(int Z, double E, int Zt);

// Weight (0 .. 1) of the rate equations' equilibrium in WingerChargeStates: 0 while the fit's
// mean approaches the bare ion at least as E^-0.75, 1 from E^-0.25 or where the mean is held
// at its peak; 0 below 30 MeV/u, above Z 96 and short of the bare ion by more than 20 charges,
// and fading in from 0 at 30 MeV/u to its whole value at 33 MeV/u.
double WingerRateEquationWeight(int Z, double E, int Zt);

// Width of the Winger distribution: the width function W evaluated at X, X + 0.01, ... for
// as long as it rises (at most kWingerPeakSteps steps); the last rising value.
double WingerPeakSearch(double X, double lnZ, double lnZt);
inline constexpr int kWingerPeakSteps = 2000;
