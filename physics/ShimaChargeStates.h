#pragma once
// Charge-state distribution after Shima, Ishihara and Mikumo, NIM 200 (1982) 605: mean charge
// from the reduced velocity v / (3.6e8 cm/s Z^0.45) with a target correction, Gaussian shape.
// Nearly bare ions take the few-electron tail of CaptureLossTail.h.

#include "physics/ChargeFractionShapes.h"

class Celement;

// The mean charge of ion Z at E [MeV/u] behind target element Zt as published, within 1..Z;
// beyond its data where it has turned down with the speed.
FittedMean ShimaMeanCharge(int Z, double E, int Zt);

// Fills fractions[0..Z-1] for ion at E [MeV/u] behind target element Zt; returns the mean charge.
double ShimaChargeStates(double* fractions, const Celement& ion, double E, int Zt);
