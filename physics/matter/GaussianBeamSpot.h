#pragma once
// The spot of a circular Gaussian beam on a layer: its areal density, the flux through a thin
// ring, and the radius that holds a given share of the beam. The beam-power calculators (the
// absorbed dose in a target, the lifetime of a stripper foil) size their interaction areas
// with them.
//
// r and sigma in one length unit; the density is in particles (or power) per that unit squared.

#include "distributions/distribution.h"
#include "distributions/distribution2.h"

// total / (2 pi sigma^2) exp(-r^2 / (2 sigma^2)); 0 when sigma < 1e-10 or r < 0.
double GaussianFluxDensity(double r, double sigma, double total);
// 2 pi r GaussianFluxDensity(r, sigma, total) when that density is positive, else 0.
double GaussianRingFlux(double r, double sigma, double total);

// The ring flux of a beam of sigma 1 and total 1 over r = 0 .. 4 (512 intervals).
distribution GaussianRingFluxTable();
// The share of the beam (0 .. 1) -> the radius in sigmas inside which that share lies: the
// running sum of the ring-flux table, divided by its last value and inverted. Read it with
// ValueAtX(share, 2).
distribution2 GaussianShareRadiusTable();
