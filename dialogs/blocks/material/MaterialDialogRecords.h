#pragma once
// Records the material dialogs share with each other and with the set-up views.

// The Z of the element last chosen in the element chooser; 0 when it closed without a choice.
extern int ChosenElementZ;
// Set by OK of a material dialog, cleared when one is constructed: the set-up views redraw
// after a material dialog only when it is set.
extern bool MaterialDialogAccepted;
// The gas conditions last fixed in the gas-density dialog of a material editor [K], [Torr].
extern double GasTemperatureK;
extern double GasPressureTorr;

// The inputs of the absorbed-dose calculator last used: the spot shape (0 two-dimensional
// Gaussian, 1 uniform ellipse, 2 uniform rectangle), the share of a Gaussian beam in the
// interaction area [%] and the exposure time [h].
extern int AbsorbedDoseShape;
extern double AbsorbedDoseBeamPercent;
extern double AbsorbedDoseExposureHours;

// The values of a fresh start: 0, false, 293.15 K, 760 Torr; Gaussian, 68 %, 24 h.
void ResetMaterialDialogRecords();
