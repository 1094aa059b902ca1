#include "physics/FormatText.h"
#include "separator/DeflectorListing.h"

#include <cmath>

namespace {

constexpr int kCoordinates = 6;
constexpr const char* kLetters = "XTYFLD";

// A strength raised to 1e-24 in magnitude, keeping its sign.
double Raised(double k2) { return std::fabs(k2) < 1e-24 ? std::copysign(1e-24, k2) : k2; }

double Zeroed(double& v) {
  if (std::fabs(v) < 1e-12) v = 0.0;
  return v;
}

void AppendHeading(ListingLines& lines, const char* order, const char* subtitle, const char* matrix) {
  lines.push_back(ListingDashLine());
  lines.push_back(" ");
  lines.push_back(TransportFormatLine(UnitsCentimetre));
  lines.push_back(" ");
  lines.push_back(TransformHeading(order));
  if (subtitle) lines.push_back(subtitle);
  lines.push_back(" ");
  lines.push_back(matrix);
  lines.push_back(" ");
  lines.push_back(" ");
}

}  // namespace

ListingLines DeflectorListing(const IdealElement& e, OPTICAL_MATRIX& R, const OPTICAL_MATRIX& rigidity,
                              SecondOrderMap& T, bool secondOrder) {
  static const char* const kShapes[] = {"Cylindrical", "Spherical", "Toroidal"};
  const double beta = e.velocity;
  const double gamma = 1.0 / std::sqrt(1.0 - beta * beta);
  const double k2x = Raised(e.kx2), k2y = Raised(e.ky2);
  const double half = (gamma - 1.0) / 2.0;
  const double nk = ((gamma * gamma + 1.0) / 2.0) / (half + 1.0) / gamma;
  const double nm = half / (half + 1.0) / gamma;
  auto small = [](double v) { return std::fabs(v) < 1e-10 ? 0.0 : v; };
  const double exi = small(std::sqrt(std::fabs(k2x)) * e.rhoE);
  const double neta = small(std::sqrt(std::fabs(k2y)) * e.rhoE);

  ListingLines lines = {" ", IdealElementKindName(kIdealElectrostaticDipole),
                        FormatText("mode = %s", e.electrodes >= 0 && e.electrodes < 3 ? kShapes[e.electrodes] : kShapes[0]),
                        " ", FormatText("direct = %c", e.plane == 0 ? 'X' : 'Y'), FormatText("radius = %.3g m", e.rho)};
  if (e.electrodes == kElectrodesToroidal) lines.push_back(FormatText(" tor_r = %.3g m", e.torusRadius));
  lines.push_back(FormatText(" angle = %.4g deg", e.angle));
  lines.push_back(FormatText("length = %.4g m", e.L));
  lines.push_back(FormatText("     n = %.3g", e.n));
  lines.push_back(FormatText("  beta = %.5g", beta));
  lines.push_back(FormatText("  e_xi = %.5g", exi));
  lines.push_back(FormatText(" n_eta = %.5g", neta));
  lines.push_back(FormatText("    Nk = %.5g", nk));
  lines.push_back(FormatText("    Nm = %.5g", nm));
  lines.push_back(FormatText("   k2x = %.3g m^(-2)", k2x));
  lines.push_back(FormatText("   k2y = %.3g m^(-2)", k2y));
  lines.push_back(" ");

  AppendHeading(lines, "1", nullptr, "[D] --  Momentum transfer matrix (Important!)");
  for (int r = 0; r < kCoordinates; ++r) {
    std::string line = FormatText("  %d [%c]:  ", r + 1, kLetters[r]);
    for (int c = 0; c < kCoordinates; ++c) line += ListingElement(Zeroed(R[r][c]), true);
    lines.push_back(line);
  }
  lines.push_back(" ");
  AppendHeading(lines, "1", nullptr, "[D] --  Electrostatic rigidity selection (Important!)");
  for (int r = 0; r < kCoordinates; ++r) {
    std::string line = FormatText("  %d [%c]:  ", r + 1, kLetters[r]);
    for (int c = 0; c < kCoordinates; ++c) line += ListingElement(rigidity[r][c], true);
    lines.push_back(line);
  }
  if (!secondOrder) return lines;
  AppendHeading(lines, "2", "                         Second Order", "[D] --  Momentum transfer matrix (Important!)");
  for (int m = 0; m < 4; ++m) {
    lines.push_back(ListingDashLine());
    lines.push_back(" ");
    for (int r = 0; r < kCoordinates; ++r) {
      std::string line = FormatText("  %d  %d:  ", m + 1, r + 1);
      for (int c = 0; c < kCoordinates; ++c) line += ListingElement(Zeroed(T[m][r][c]), true);
      lines.push_back(line);
    }
  }
  return lines;
}
