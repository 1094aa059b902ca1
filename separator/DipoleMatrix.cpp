// The matrix of a magnetic dipole: entrance edge, body and exit edge, composed to second
// order and converted to the line's units.
#include "separator/BlockDipole.h"

#include <cmath>

#include "physics/Angles.h"
#include "separator/DipoleEdge.h"
#include "separator/ElementMatrix.h"
#include "separator/MapComposition.h"

namespace {

constexpr int kSize = OPTICAL_MATRIX::kSize;

// The body of a dipole of bending angle `degrees` (positive: the mirror takes care of the
// direction) on radius `radius`: the ideal bending magnet of length L = |angle x radius|.
ElementParameters DipoleBody(double degrees, double radius, double n, double beta, int order) {
  IdealElement body;
  body.n = n;
  body.beta = beta;
  body.angle = degrees;
  body.L = std::fabs(DegToRad(degrees) * radius);
  body.secondOrder = order;
  body.SetKind(kIdealBendingMagnet);
  return BendingParameters(body);
}

// The map of the dipole seen in the mirror x -> -x: a dipole bending the other way. Elements
// with an odd number of horizontal coordinates (x, x') among output and inputs change sign.
void Mirror(OPTICAL_MATRIX& R, SecondOrderMap& T, int order) {
  auto parity = [](int index) { return index <= 1 ? -1.0 : 1.0; };
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      R[i][j] *= parity(i) * parity(j);
      if (order == 0) continue;
      for (int k = 0; k <= j; ++k) T[i][j][k] *= parity(i) * parity(j) * parity(k);
    }
  }
}

}  // namespace

void BLOCK_D::ComputeDipoleMatrix(int order) {
  calculate2Order_ = order;
  SetSecondOrder(order > 0);
  SetHighOrderLines(false);

  // The dipole is built bending to positive angles and mirrored for a negative angle: the
  // pole-face terms are written for the curvature 1/radius, which has no sign.
  const DipoleEdgeField edgeField{1.0 / std::fmax(radius_, 0.001), code4N_, 2.0 * gapVert_ * 0.01,
                                  k1_, k2_};
  OPTICAL_MATRIX entrance, body, exit;
  SecondOrderMap entranceT, bodyT, exitT;
  for (SecondOrderMap* map : {&entranceT, &bodyT, &exitT}) {
    for (OPTICAL_MATRIX& t : *map) t.Zero();
  }
  for (OPTICAL_MATRIX* m : {&entrance, &body, &exit}) m->SetUnitCode(UnitsCentimetre);
  // An edge that is switched off stays the unit map.
  if (useFringeField_) SetEntranceEdgeMap(entrance_, edgeField, order, entrance, entranceT);
  ComputeElementMatrix(DipoleBody(std::fabs(angle_), radius_, code4N_, code4B_, order), body, bodyT,
                       false);
  if (useExitFringeField_) SetExitEdgeMap(exit_, edgeField, order, exit, exitT);

  OPTICAL_MATRIX& R = OwnMatrix();
  SecondOrderMap& T = OwnSecondOrder();
  // A first-order dipole has no second order: nothing of an earlier computation may stay
  // (and be converted once more below).
  if (order == 0) {
    for (OPTICAL_MATRIX& t : T) t.Zero();
  }
  ComposeMaps(body, bodyT, entrance, entranceT, body, bodyT, order);
  ComposeMaps(exit, exitT, body, bodyT, R, T, order);
  if (angle_ < 0) Mirror(R, T, order);
  ConvertToLineUnits(R, T);
}
