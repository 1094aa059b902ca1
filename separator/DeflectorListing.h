#pragma once
// The listing of an electrostatic deflector's matrices for the text window of its dialog: the
// element's constants (gamma-dependent factors Nk and Nm, the focusing strengths and their
// dimensionless forms), the momentum transfer matrix, the matrix in terms of the electric
// rigidity D = d(Erho)/Erho and, with second order, the second order of X, T, Y and F.

#include "separator/IdealElement.h"
#include "separator/MatrixListing.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

// Elements of R and T below 1e-12 in magnitude are set to 0 (in the matrices, as listed).
ListingLines DeflectorListing(const IdealElement& element, OPTICAL_MATRIX& R, const OPTICAL_MATRIX& rigidity,
                              SecondOrderMap& T, bool secondOrder);
