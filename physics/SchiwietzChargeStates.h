#pragma once
// Charge-state distribution after Schiwietz and Grande, NIM B 175-177 (2001) 125: mean charge
// from a scaled velocity with separate fits for solid and gaseous targets, Gaussian shape.
// The fit is made for slow and intermediate ions (the options list gives it 15 MeV/u and
// below). Nearly bare ions take the few-electron tail of CaptureLossTail.h; above its range the
// fractions move to the balance of capture and loss (BeyondRangeBalanceWeight: from 30 to
// 300 MeV/u).

#include "physics/ChargeFractionShapes.h"

class Celement;

// The mean charge of ion Z at E [MeV/u] behind target element Zt (solid or gas) as published,
// at most Z; beyond its data where the scaled velocity turns down with the speed.
FittedMean SchiwietzMeanCharge(int Z, double E, int Zt, bool solid);

// Fills fractions[0..Z-1] for ion at E [MeV/u] behind target element Zt (solid or gas);
// returns the mean charge of the fractions.
double SchiwietzChargeStates(double* fractions, const Celement& ion, double E, int Zt, bool solid);

// sqrt((q + 0.37 Z^0.6) / q); 1 for q <= 0.
double SchiwietzWidthFactor(double q, double Z);
