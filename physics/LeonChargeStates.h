#pragma once
// Charge-state distribution after Leon et al., At. Data Nucl. Data Tables 69 (1998) 217: a
// Gaussian around a mean charge with projectile and target factors; width, target and power
// coefficients G_LeonD, G_LeonA, G_LeonP from the settings. Nearly bare ions take the
// few-electron tail of CaptureLossTail.h.

#include "physics/ChargeFractionShapes.h"

class Celement;

// Leon coefficients, option-file section "Mechanism" and set-up documents: width factor,
// target correction factor and power of Z.
extern double G_LeonD;  // "G_LeonD", default 1
extern double G_LeonA;  // "G_LeonA", default 1
extern double G_LeonP;  // "G_LeonP", default 0.477

// The defaults above (tests, and the settings reset).
void ResetLeonCoefficients();

// The mean charge of ion Z at E [MeV/u] behind target element Zt, held at its peak where the
// fit turns down; beyond its data also where it no longer follows the energy short of Z.
FittedMean LeonMeanCharge(int Z, double E, int Zt);

// Fills fractions[0..Z-1] for ion at E [MeV/u] behind target element Zt; returns the mean
// charge of the fractions. A power G_LeonP outside (0, 10] is replaced by 0.477 for this call
// only. Beyond the speeds of the fit's data the fractions move to the balance of capture and
// loss (LeonBalanceWeight).
double LeonChargeStates(double* fractions, const Celement& ion, double E, int Zt);

// Weight (0 .. 1) of the capture-loss balance (CaptureLossTail.h) in LeonChargeStates. The
// fit's data reach 44 MeV/u (Leon et al.: 36 <= Z <= 92, 18 to 44 MeV/u); its speed enters
// only through the velocity factor 1 - exp(-83.275 x), x = beta / Z^G_LeonP, which saturates
// beyond them, so that the mean stalls short of the bare ion (uranium behind copper 89.5 from
// a few hundred MeV/u on, where the balance gives 91.9 at 1 GeV/u). The weight rises smoothly
// from 0 to 1 as 1 - factor falls from 1e-2 to 1e-3 (uranium from 129 to 405 MeV/u, krypton
// from 46 to 117 MeV/u).
double LeonBalanceWeight(int Z, double E);
