#pragma once
// Charge-state distribution after Shima, Ishihara and Mikumo, NIM 200 (1982) 605: mean charge
// from the reduced velocity v / (3.6e8 cm/s Z^0.45) with a target correction, Gaussian shape.
// The published fit covers ions from Z 8 on behind targets of Z 4 to 79 up to 6 MeV/u (the
// options list gives it 5 MeV/u and below). Nearly bare ions take the few-electron tail of
// CaptureLossTail.h; above its range the fractions move to the balance of capture and loss
// (BeyondRangeBalanceWeight: from 30 to 300 MeV/u).

#include "physics/ChargeFractionShapes.h"

class Celement;

// The mean charge of ion Z at E [MeV/u] behind target element Zt as published, within 1..Z;
// beyond its data where it has turned down with the speed.
FittedMean ShimaMeanCharge(int Z, double E, int Zt);

// Fills fractions[0..Z-1] for ion at E [MeV/u] behind target element Zt; returns the mean
// charge of the fractions (1 with every ion at charge 1 where the fit gives 1 or less).
double ShimaChargeStates(double* fractions, const Celement& ion, double E, int Zt);
