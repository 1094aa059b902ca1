#pragma once
// The gamma-detector efficiency model: which percentage of the gammas of an energy emitted by
// a fragment stopped behind the line the detector registers. The geometric efficiency [A] is
// the solid angle of the circular detector face seen from the stopping point, over 4 pi; the
// energy efficiency [B] an empirical curve of the intrinsic efficiency with a threshold.
// Efficiencies in percent, energies in keV. The record is settings/CalculatorSettings.h's.

#include "settings/CalculatorSettings.h"

// Every field to its default.
void GammaDetectorModelInit(GammaDetectorModel& model);
// All seventeen fields; returns the destination.
GammaDetectorModel& GammaDetectorModelCopy(GammaDetectorModel& destination,
                                           const GammaDetectorModel& source);
// Raises area and distance to at least 1e-10, puts geom_eff into [1e-10, 50] (the half space in
// front of a flat face), then computes the quantity of the mode (0 area [cm^2], 1 distance [cm],
// 2 geom_eff [%]) from the other two, stores and returns it. A mode outside 0 to 2 (a damaged
// file) is taken as 2.
double GammaDetectorGeometry(GammaDetectorModel& model);
// geom_eff [%]: recomputed (and stored) in mode 2, as stored in the other modes.
double GammaGeometricEfficiency(GammaDetectorModel& model);
// 100 a exp(-b ln u), u = E - c + d exp(-e E) [%]; 0 below the threshold and where u is not
// positive (the curve is undefined there).
double GammaEnergyEfficiency(const GammaDetectorModel& model, double keV);
// The total efficiency [%]: 100 times the fractions [A] and [B] that are switched on.
double GammaDetectionEfficiency(GammaDetectorModel& model, double keV);

// The program's model: defaults in GammaDetector, and the isomeric gamma counts of the
// transmission engine made to use it. Start-up calls it before any settings file is read.
void CreateGammaDetectorModel();
