#include "platform/loss/DensityEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/loss/SternheimerParameters.h"

namespace {

constexpr double kTwoLn10 = 4.605170186;

// Sternheimer & Peierls (1971), rules for x0 and x1 of solids/liquids and of gases; m = 3.
SternheimerParameters GeneralParameters(double excitation_eV, double density_gcm3,
                                        double zOverA, bool gas) {
  // Plasma energy h-bar omega_p = 28.816 sqrt(rho Z/A) eV (Particle Data Group).
  const double plasmaEnergy_eV = 28.816 * std::sqrt(density_gcm3 * zOverA);
  SternheimerParameters p{};
  p.cBar = 2.0 * std::log(excitation_eV / plasmaEnergy_eV) + 1.0;
  if (!gas) {
    if (excitation_eV < 100) {
      p.x1 = 2.0;
      p.x0 = p.cBar < 3.681 ? 0.2 : 0.326 * p.cBar - 1.0;
    } else {
      p.x1 = 3.0;
      p.x0 = p.cBar < 5.215 ? 0.2 : 0.326 * p.cBar - 1.5;
    }
  } else {
    struct GasRow {
      double cBarBelow, x0, x1;
    };
    static constexpr GasRow rows[] = {{10.0, 1.6, 4}, {10.5, 1.7, 4},  {11.0, 1.8, 4},
                                      {11.5, 1.9, 4}, {12.25, 2.0, 4}, {13.804, 2.0, 5}};
    p.x0 = 0.326 * p.cBar - 2.5;
    p.x1 = 5.0;
    for (const GasRow& row : rows)
      if (p.cBar < row.cBarBelow) {
        p.x0 = row.x0;
        p.x1 = row.x1;
        break;
      }
  }
  p.a = (p.cBar - kTwoLn10 * p.x0) / std::pow(p.x1 - p.x0, 3);
  return p;
}

// The fitted parameters of the element in the phase of the fit, Cbar moved to the mean
// excitation energy in use (Cbar = 2 ln(I / h-bar omega_p) + 1); else the general rules.
SternheimerParameters ParametersFor(int targetZ, double excitation_eV, double density_gcm3,
                                    double zOverA, bool gas) {
  const SternheimerParameters* fitted = TabulatedSternheimerParameters(targetZ);
  if (!fitted || fitted->gas != gas)
    return GeneralParameters(excitation_eV, density_gcm3, zOverA, gas);
  SternheimerParameters p = *fitted;
  p.cBar += 2.0 * std::log(excitation_eV / fitted->excitation_eV);
  return p;
}

}  // namespace

double DensityEffectCorrection(double betaGamma, int targetZ, double excitation_eV,
                               double density_gcm3, double zOverA, bool gas) {
  if (betaGamma <= 0 || density_gcm3 <= 0 || zOverA <= 0 || excitation_eV <= 0) return 0.0;
  const SternheimerParameters p =
      ParametersFor(targetZ, excitation_eV, density_gcm3, zOverA, gas);
  const double x = std::log10(betaGamma);
  if (x < p.x0) return p.delta0 * std::pow(10.0, 2.0 * (x - p.x0));  // conductors only
  double delta = kTwoLn10 * x - p.cBar;
  if (x < p.x1) delta += p.a * std::pow(p.x1 - x, p.m);
  return std::max(delta, 0.0);
}
