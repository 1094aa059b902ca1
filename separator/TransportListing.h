#pragma once
// The matrices of ideal elements in the format of the TRANSPORT code (cm, mrad, per cent): the
// listing of the first order ("   1         " for elements of exactly 1) and, when asked,
// of the second order; the type-4 card line of a dipole; and the ideal-magnet utility, which
// hands a bending magnet, quadrupole or sextupole to the matrix builder and lists its inputs.

#include <string>

#include "separator/IdealElement.h"
#include "separator/MatrixListing.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

// From the dashes line through the last second-order block (without the second order when
// secondOrder is false); leadingBlank puts a " " line first.
ListingLines TransportMatrixListing(const MATRIX& R, const SecondOrderMap& T, bool secondOrder, bool leadingBlank);

// "4.0  <L>   <B>..." of a dipole: arc length |angle x radius| [m] and the field [kG], taken
// negative for a negative angle ("%.4g" each).
std::string DipoleTransportCard(double radiusMetres, double angleDegrees, double fieldTesla);

// What the utility passes to the matrix builder: a quadrupole as a bend of vanishing
// curvature h with n = -kx2 / h^2, a sextupole with beta = 100 ks / h^3 and
// kx2 = ky2 = sqrt(h) ks.
struct IdealMagnetInputs {
  double n = 0.0;
  double beta = 0.0;
  double kx2 = 0.0;
  double ky2 = 0.0;
  double ks = 0.0;
  double h = 0.0;
};
IdealMagnetInputs IdealMagnetMatrixInputs(const IdealElement& element);

// The first-order matrix (and the second order when the element asks for it) of the element
// in unit code 1 (cm, mrad, %).
void ComputeIdealMagnetMatrix(const IdealElement& element, OPTICAL_MATRIX& R, SecondOrderMap& T);

// The utility's listing: the kind, the inputs as passed, then the matrices.
ListingLines IdealMagnetListing(const IdealElement& element, const OPTICAL_MATRIX& R, const SecondOrderMap& T);
