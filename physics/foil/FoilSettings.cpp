#include "physics/foil/FoilSettings.h"

FoilSettingsRecord FoilSettings;

void ResetFoilSettings() { FoilSettings = FoilSettingsRecord{}; }
