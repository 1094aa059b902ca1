#include "dialogs/blocks/material/MaterialDialogRecords.h"

int ChosenElementZ = 0;
bool MaterialDialogAccepted = false;
double GasTemperatureK = 293.15;
double GasPressureTorr = 760.0;
int AbsorbedDoseShape = 0;
double AbsorbedDoseBeamPercent = 68.0;
double AbsorbedDoseExposureHours = 24.0;

void ResetMaterialDialogRecords() {
  ChosenElementZ = 0;
  MaterialDialogAccepted = false;
  GasTemperatureK = 293.15;
  GasPressureTorr = 760.0;
  AbsorbedDoseShape = 0;
  AbsorbedDoseBeamPercent = 68.0;
  AbsorbedDoseExposureHours = 24.0;
}
