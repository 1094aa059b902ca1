#pragma once
// Products of secondary reactions in a production-target block down the line: files the
// nuclei the arriving nucleus makes there, with their rates and distributions, for the
// secondary-target mechanisms.

#include "transport/SecondaryTargetLists.h"
#include "transport/TransportSettings.h"

class BLOCK;

// Files a product record under its entry of the block's product list for every nucleus
// lighter than the arrival (or equal in Z or N), in the chart and in the daughter window of
// the secondary-target options, whose rate is above the "threshold". Returns the number of
// records filed. The projectile and the velocity and momentum-width models are changed only
// for the duration of the call.
int ProduceSecondaryReactionProducts(D2calcArray& products, P2calc& arrival, BLOCK* block);

// Z and N between the two corners of the window, bounds included (either corner order).
bool IsInNuclideWindow(const SecTargetOptions& window, int Z, int N);

// The angular density of fragment emission: sqrt(K) exp(-K ((1 - cos theta)^2 / a +
// sin^2 theta / b)) with K = m 931.494061 T; m the mass [u], T a kinetic energy [MeV], theta
// [rad]; a or b not above 0 is taken as 1.
double ReactionAngleDensity(double m, double a, double b, double T, double theta);
