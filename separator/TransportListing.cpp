#include "separator/TransportListing.h"

#include <cmath>

#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "separator/ElementMatrix.h"

namespace {

constexpr int kCoordinates = 6;
constexpr const char* kLetters = "XTYFLD";
constexpr double kDegree = 0.017453292519943;  // rad

}  // namespace

ListingLines TransportMatrixListing(const MATRIX& R, const SecondOrderMap& T, bool secondOrder, bool leadingBlank) {
  ListingLines lines;
  if (leadingBlank) lines.push_back(" ");
  lines.push_back(ListingDashLine());
  lines.push_back(" ");
  lines.push_back(TransportFormatLine(UnitsCentimetre));
  lines.push_back(" ");
  lines.push_back(TransformHeading("1"));
  lines.push_back(" ");
  for (int r = 0; r < kCoordinates; ++r) {
    std::string line = FormatText("  %d [%c]:  ", r + 1, kLetters[r]);
    for (int c = 0; c < kCoordinates; ++c) line += ListingElement(R[r][c], true);
    lines.push_back(line);
  }
  lines.push_back(" ");
  lines.push_back(ListingDashLine());
  lines.push_back(" ");
  if (!secondOrder) return lines;
  lines.push_back(TransformHeading("2"));
  lines.push_back(" ");
  for (int i = 0; i < kCoordinates; ++i) {
    for (int j = 0; j < kCoordinates; ++j) {
      std::string line = FormatText("  %d   %d:  ", i + 1, j + 1);
      for (int k = 0; k <= j; ++k) line += ListingElement(T[i][j][k]);
      lines.push_back(line);
    }
    if (i < kCoordinates - 1) lines.push_back(ListingDashLine());
  }
  return lines;
}

std::string DipoleTransportCard(double radiusMetres, double angleDegrees, double fieldTesla) {
  const double arc = std::fabs(angleDegrees * radiusMetres * kDegree);
  const double kiloGauss = angleDegrees < 0 ? -std::fabs(fieldTesla * 10.0) : fieldTesla * 10.0;
  return FormatText("4.0  %.4g   %.4g...", arc, kiloGauss);
}

IdealMagnetInputs IdealMagnetMatrixInputs(const IdealElement& e) {
  IdealMagnetInputs in{e.n, e.beta, e.kx2, e.ky2, e.ks, e.h};
  if (e.GetKind() == kIdealQuadrupole) {
    in.n = -e.kx2 / (e.h * e.h);
    in.beta = 0.0;
  } else if (e.GetKind() == kIdealSextupole) {
    in.beta = 100.0 * e.ks / (e.h * e.h * e.h);
    in.n = 0.0;
    in.kx2 = in.ky2 = std::sqrt(e.h) * e.ks;
  }
  return in;
}

void ComputeIdealMagnetMatrix(const IdealElement& element, OPTICAL_MATRIX& R, SecondOrderMap& T) {
  const IdealMagnetInputs in = IdealMagnetMatrixInputs(element);
  ElementParameters p = BendingParameters(element);
  if (element.GetKind() == kIdealQuadrupole) p.kind = kElementQuadSextupole;
  if (element.GetKind() == kIdealSextupole) p.kind = kElementThickSextupole;
  p.n = in.n;
  p.beta = in.beta;
  p.kx2 = in.kx2;
  p.ky2 = in.ky2;
  p.k2 = in.ks;
  p.h = in.h;
  ComputeElementMatrix(p, R, T, true);
}

ListingLines IdealMagnetListing(const IdealElement& e, const OPTICAL_MATRIX& R, const SecondOrderMap& T) {
  const IdealMagnetInputs in = IdealMagnetMatrixInputs(e);
  ListingLines lines = {" ", IdealElementKindName(e.GetKind()), " ", FormatText("Length = %.4f", e.L),
                        FormatText("     n = %.4e", in.n), FormatText("  beta = %.4e", in.beta)};
  if (e.GetKind() == kIdealBendingMagnet) {
    lines.push_back(" angle = " + TrimmedNumber("%.4g", e.angle));
    lines.push_back("radius = " + TrimmedNumber("%.3g", e.rho));
  } else {
    lines.push_back(FormatText("half-ap= %.3f", e.aperture));
    lines.push_back(FormatText("Bfield = %.4f", e.field));
    lines.push_back(FormatText("  Brho = %.4f", e.brho));
  }
  lines.push_back(FormatText("   k2x = %+.4e", in.kx2));
  lines.push_back(FormatText("   k2y = %+.4e", in.ky2));
  lines.push_back(FormatText("   k2s = %+.4e", in.ks));
  lines.push_back(FormatText("     h =  %.4e", in.h));
  lines.push_back(" ");
  const ListingLines matrices = TransportMatrixListing(R, T, e.secondOrder != 0, false);
  lines.insert(lines.end(), matrices.begin(), matrices.end());
  return lines;
}
