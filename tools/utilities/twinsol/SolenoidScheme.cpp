/*
 * Turns a solenoid's dimensions into plot data: closed outlines with their names, marks and axis
 * limits. Curves and names are filled in step and belong together by index, coil first, then bore,
 * then the electrode if it is in use. Nothing is drawn here and the solenoid is only read.
 */
#include "tools/utilities/twinsol/SolenoidScheme.h"

#include <algorithm>

#include "separator/Solenoid.h"

namespace {

// The rectangle (x1, y1) .. (x2, y2) as a closed outline.
std::unique_ptr<distribution2> Outline(double x1, double y1, double x2, double y2) {
  // Four intervals give five points; the fifth repeats the first corner to close the outline.
  auto curve = std::make_unique<distribution2>(0.0, 1.0, 4);
  const double x[5] = {x1, x1, x2, x2, x1}, y[5] = {y1, y2, y2, y1, y1};
  for (int i = 0; i < 5; ++i) curve->SetPoint(i, x[i], y[i]);
  return curve;
}

}  // namespace

SolenoidScheme BuildSolenoidScheme(const o_solenoid& s) {
  SolenoidScheme scheme;
  const double L1 = s.FirstHalf, L = s.GetLength(), R = s.EffRadius;
  const double coilIn = s.GetCoilEntranceAfter(false), coilOut = s.GetCoilExitBefore(false);
  // The drawn body is centred on the border of the two parts and cut 1 mm inside the block. With
  // L1 = 1, L = 2 and a drawn length of 2.4 m, -0.2 .. 2.2 becomes 0.001 .. 1.999.
  const double a = std::max(L1 - s.LengthDraw / 2, 0.001), b = std::min(L1 + s.LengthDraw / 2, L - 0.001);
  scheme.curves.push_back(Outline(coilIn, 0, coilOut, R));
  scheme.names.push_back("Coil (Eff.radius)");
  scheme.curves.push_back(Outline(a, 0, b, s.Bore));
  scheme.names.push_back("Solenoid (Bore)");
  double yMax = std::max(R, s.Bore);
  const SolenoidElectrode& e = s.electrode;
  if (e.inUse) {
    // The electrode is placed by its centre's offset from the solenoid's centre and cut 10 mm
    // inside the block.
    const double c = std::max(L1 + e.centreOffset - e.length / 2, 0.01);
    const double d = std::min(L1 + e.centreOffset + e.length / 2, L - 0.01);
    scheme.curves.push_back(Outline(c, e.innerRadius, d, e.outerRadius));
    scheme.names.push_back("Electrode");
    yMax = std::max(yMax, e.outerRadius);
  }
  scheme.marks.push_back({" ", a, b, 0, s.Bore, 5});
  scheme.marks.push_back({" ", coilIn, coilOut, 0, R, 12});
  scheme.xLow = -0.1;
  scheme.xHigh = L + 0.1;
  scheme.yLow = -0.001;
  scheme.yHigh = 1.1 * yMax;
  // This span covers the second part: L1 = 0.8, L = 2 and SecondHalf = 1.2 give 1.4 +- 0.6, that
  // is 0.8 to 2.
  scheme.xMarkCentre = (L + L1) / 2;
  scheme.xMarkHalfWidth = s.SecondHalf / 2;
  const double inner = e.inUse ? e.innerRadius : 1e-5;
  scheme.yMarkCentre = scheme.yMarkHalfWidth = inner / 2;
  return scheme;
}
