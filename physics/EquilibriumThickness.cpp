#include "physics/EquilibriumThickness.h"
#include "numerics/NoValue.h"

#include <algorithm>
#include <array>

#include "physics/Celement.h"
#include "physics/ChargeChangingCrossSections.h"
#include "physics/ChargeData.h"
#include "physics/Compound.h"
#include "platform/global/GlobalExtern.h"

namespace {

constexpr double kAtomicMass_mg = 1.660538921e-21;
constexpr double kAlpha = 0.007297352521;

}  // namespace

double EquilibriumThickness(int method, const Celement& ion, double E, const Compound& material) {
  if (method == 1) return ChargeExchangeEquilibriumThickness(ion, E, material);
  return GlobalEquilibriumThickness(ion, E, material.GetIngredientZ(0), material.GetIngredientWeight(0));
}

double GlobalEquilibriumThickness(const Celement& ion, double E, int Zt, double At) {
  const int Z = ion.GetZ();
  if (Z <= 2 || E <= 30.0) return kNoValue;
  std::array<double, 200> fractions{};
  double result[globalcode::kResultSize] = {};
  const int status = GlobalExtern(fractions.data(), result, 1, ion.GetAReal(), std::min(Z, 96), At, Zt, 0.0,
                                  E, 0, globalcode::kModeLayer);
  return status == globalcode::kStatusDone ? result[globalcode::kResultEquilibriumThickness] : kNoValue;
}

double ChargeExchangeEquilibriumThickness(const Celement& ion, double E, const Compound& material) {
  const double Zp = ion.GetZ();
  const double Zt = material.GetIngredientZ(0);
  const double At = material.GetIngredientWeight(0);
  // Without a data file the target has no non-radiative capture term: the thickness follows
  // from radiative capture and loss alone. A damaged file is reported (once) and gives the
  // capture it held up to the damage.
  double captureBare = 0.0;
  double captureOneElectron = 0.0;
  const int status = ReadChargeData(Zp, Zt, E, captureBare, captureOneElectron);
  if (status != kChargeDataRead && status != kChargeDataMissing)
    ReportChargeDataProblem(status, ChargeDataFile(Zt));
  const double radiative = RadiativeCapture(Zp, Zt, E);
  const double relativistic = 1.0 + (kAlpha * Zp / 2.0) * (kAlpha * Zp / 2.0);
  const double loss = ElectronLoss(Zp, Zt, E) / (relativistic * relativistic);
  if (loss < 0.0) return kNoValue;  // below the loss function's range
  return 4.6 / ((captureBare + radiative) / 2.0 + loss) * At * kAtomicMass_mg;
}
