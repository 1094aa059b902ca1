#include "documents/settings/IdentPlotSettings.h"

IdentPlotSettingsRecord IdentPlotSettings;

void ResetIdentPlotSettings() { IdentPlotSettings = {}; }
