#pragma once
// Every key of the option file, one row each, in reading order: "Distribution", "Display",
// "Scheme" ("Work"), "Resolution", "Plots", "Evaporation", "EvapAuto", "Excitation",
// "Mechanism", "Velocity", "Momentum", "Mechanism" ("CrossSection" and the EPAX keys, which
// no other key depends on), "Friedman", "Convolution", "Internet", "MSP144",
// "Scheme" (the rest), "Fusion", "Fission", "CoulombFission", "AbrasionFission", "CSfile",
// "ChargeSuppression", "FisCS_suppression", "FissionBarrier", "SecReactions", "DataFit",
// "TargetOptimization", "DataTW", "GammaDetector", "SecTarget", "MC_options", "ProtonPickup",
// "RayFile", "Levmar", "RadiationRes". The writer takes the rows group by group in the order
// of the make-default bits (MakeDefaultMask.h), each group in table order.

#include <vector>

#include "documents/options/OptionKey.h"

const std::vector<OptionKey>& OptionKeyTable();
