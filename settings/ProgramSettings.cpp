#include "settings/ProgramSettings.h"

ProgramSettingsRecord ProgramSettings;

void ResetProgramSettings() { ProgramSettings = {}; }
