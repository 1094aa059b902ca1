#pragma once
// A Monte Carlo ray through a block that is not (only) matter: its transfer map, slits,
// angular acceptance and bore.

class BLOCK;
class MC_TransPlot;

inline constexpr double kLargestRayAngle_mrad = 1050.0;

// The ray through the block's map of the order of "HighOrder"; 1, or -60 without speed. A
// solenoid's first-order matrix is computed for the ion, a Wien filter's dispersion set for the
// ion's mass and charge for the product.
int TransportThroughOptics(MC_TransPlot& record, BLOCK* block);
// 1 inside; -1 outside in X, -2 in Y, -3 outside the ellipse, -105 for an elliptic slit of
// half-width below 1e-5 mm.
int CheckAperture(const MC_TransPlot& record, const BLOCK* block);
// 1 without acceptance (or with "ang_acceptance" off) or inside a rectangular one, 2 inside
// an elliptic one; -1 outside in X, -2 in Y, -3 degenerate ellipse, -4 outside the ellipse.
int CheckAngularAcceptance(const MC_TransPlot& record, const BLOCK* block);
// 2 no bore in use, 3 all eleven points along the block inside, 4 the ray inside a block of no
// length, -301 outside it, -k when point k (1..11) is outside.
int CheckBounds(const MC_TransPlot& record, BLOCK* block);
bool IsInsideBore(const BLOCK* block, double x, double y);
