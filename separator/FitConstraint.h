#pragma once
// What the fit-constraint block shows of its constraint: the TRANSPORT indices and line, the
// chosen second-order element with its aberration, which first-order elements cannot be
// constrained, and the listings of the global matrices and of their aberrations.

#include <string>

#include "separator/Beam.h"
#include "separator/BlockFit.h"
#include "separator/MatrixListing.h"

// TRANSPORT's two indices of a constraint: a negative I names a transfer-matrix element
// (R(i,j): I = -i, J = j; T(i; j,k): I = -i, J = 10 j + k), equal positive indices 1..7 the
// beam sizes X to D and R.
struct TransportIndices {
  int I = 0;
  int J = 0;
};
TransportIndices ConstraintIndices(int constraint, int secOrder);

// "10.<kind>   <I>.  <J>.   <value %g>   <accuracy %g>   " followed by the block name in
// double quotes.
std::string ConstraintLine(const BLOCK_Fit& block);

// True for a first-order element 0..35 that no optical setting can change in a mid-plane
// symmetric line: absent by symmetry and exactly 0 in the global matrix, or (L|L) exactly 1.
bool FirstOrderElementAbsent(const MATRIX& global, int constraint);

// The block's second-order element of its SecOrder code in the unit code, and its aberration:
// the element times the beam sizes of its two initial coordinates (beam in the same unit).
double ConstraintSecondOrderValue(const BLOCK_Fit& block, int unit);
double ConstraintAberration(const BLOCK_Fit& block, int unit, const BEAM& beam);

// The status of a row from its largest first-order (h) and second-order (g) aberrations:
// " " when either is 0, else one step for each of 3g >= h, g >= h, g >= 3h: " ",
// "attention", "Critical", "VERY Critical".
const char* AberrationStatus(double h, double g);

// The listing of the block's global matrices: R (the global first-order matrix) and the beam
// in the shown unit; the cumulative second order of the block is converted on a copy. With
// aberrations every element is normalised on the beam and the aberration analysis follows.
ListingLines FitMatrixListing(const BLOCK_Fit& block, const MATRIX& R, const BEAM& beam, int unit,
                              bool aberrations);
