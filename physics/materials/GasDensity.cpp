#include "physics/materials/GasDensity.h"

namespace {

constexpr double kGramsPerLitreToGramsPerCm3 = 0.001;

}  // namespace

GasDensities IdealGasDensities(double molarMass, double temperature, double pressure) {
  if (!(temperature > kLowestGasTemperature)) temperature = kLowestGasTemperature;
  const double perTorr = molarMass / kGasConstantLitreTorr / temperature;  // [g/L/Torr]
  return {pressure * perTorr * kGramsPerLitreToGramsPerCm3,
          kNormalPressureTorr * perTorr * kGramsPerLitreToGramsPerCm3};
}
