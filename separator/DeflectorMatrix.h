#pragma once
// The transfer map of an electrostatic deflector: a sector of radius rho between electrodes
// that are cylindrical, spherical or toroidal. The field index c of the electrodes sets the
// focusing strengths kx^2 = (2 - beta^2 - c) / rho^2 in the deflection plane and
// ky^2 = c / rho^2 in the other one (H. Wollnik, Optics of Charged Particles, Academic Press
// 1987, ch. 5). The dispersion refers to the momentum deviation delta; w = 2 - beta^2
// converts it into the deviation of the electric rigidity (dErho / Erho = w dp / p).

#include "separator/IdealElement.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

// R (and T when order is nonzero) of the deflector (an element of kind
// kIdealElectrostaticDipole: rho, L, n, c1, c2, kx2, ky2) bending towards positive x, in SI (m, rad,
// unit momentum deviation); w = 2 - beta^2. Strengths closer to 0 than 1e-24 count as
// +-1e-24. The second-order terms are smooth across Q = kx^2 - 4 ky^2 = 0, where their
// closed forms divide by zero: near it they are the mean of the maps at two nearby vertical
// strengths.
void DeflectorMapSI(const IdealElement& element, double w, int order, OPTICAL_MATRIX& R,
                    SecondOrderMap& T);
