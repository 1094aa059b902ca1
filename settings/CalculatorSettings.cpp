#include "settings/CalculatorSettings.h"

GammaDetectorModel GammaDetector;
RadiationSettingsRecord RadiationSettings;

void ResetCalculatorSettings() {
  GammaDetector = {};
  RadiationSettings = {};
}
