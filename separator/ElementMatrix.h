#pragma once
// First- and second-order transfer matrices of magnetic elements from their physical
// parameters, in the matrix formalism of K.L. Brown (SLAC-75, 1982; the TRANSPORT manual
// SLAC-91): coordinates x, x', y, y', l, delta, R(i,j) and Ti(j,k) with j >= k as in
// separator/TransferMap.h.
//
// The formulas are written in SI (m, rad, unit momentum deviation); ConvertToLineUnits takes
// the matrices to unit code 1 (cm, mrad, %). The path-length convention is that of TRANSPORT
// for ultrarelativistic ions: l is positive for a ray ahead of the reference, so a longer path
// gives a negative l (R(5,6) = -(L - sx)/(1 - n) in a bending element).

#include "separator/IdealElement.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

// Element kinds of ComputeElementMatrix.
inline constexpr int kElementBending = 0;        // bending element with field index
inline constexpr int kElementQuadSextupole = 1;  // the same formulas (a gradient as field index)
inline constexpr int kElementThickSextupole = 2;

struct ElementParameters {
  int kind = kElementBending;
  int order = 0;      // 0 first order only; nonzero also second order
  double n = 0.0;     // field index: B(x) = B0 (1 - n h x + beta h^2 x^2) in the median plane
  double beta = 0.0;  // sextupole index of the bending field
  double kx2 = 0.0;   // horizontal focusing strength [1/m^2]; a dipole has (1 - n) h^2
  double ky2 = 0.0;   // vertical focusing strength [1/m^2]; a dipole has n h^2
  double k2 = 0.0;    // sextupole strength of a thick sextupole [0.01/m^3]: x'' = -100 k2 x^2
  double L = 0.0;     // length [m]
  double h = 0.0;     // curvature 1/rho [1/m], signed with the bending direction
};

// The parameters of a bending element from an ideal element's derived quantities (its n,
// beta, kx2, ky2, L and h; second order when its flag is set).
ElementParameters BendingParameters(const IdealElement& element);

// R := the element's first-order matrix, and when order is nonzero T := its second-order
// matrices (left alone for order 0), in SI with unit code 1; converted to the line units
// when convert is true. Vanishing strengths are guarded: |kx2|, |ky2| below 1e-24 count as
// 1e-24 with their sign (0 as positive), and 1 - n below 1e-20 in magnitude gives
// 1/(1 - n) = 1e-20.
void ComputeElementMatrix(const ElementParameters& element, OPTICAL_MATRIX& R, SecondOrderMap& T,
                          bool convert);

// Converts R and all six Ti from m, rad and unit momentum deviation to unit code 1 (cm, mrad,
// %), then sets every element of magnitude below 1e-10 to 0.
void ConvertToLineUnits(OPTICAL_MATRIX& R, SecondOrderMap& T);

// Writes the second-order terms of a hard-edge thick sextupole x'' = -k (x^2 - y^2),
// y'' = 2 k x y of length L into T (in the units of k and L; its first order is a drift of
// length L, its chromatic terms are 0). The other elements of T are left alone.
void SetThickSextupoleSecondOrder(double k, double L, SecondOrderMap& T);
