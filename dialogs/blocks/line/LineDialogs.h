#pragma once
// Entry points of the line dialogs: their registration with the block-dialog opener and the
// main window's commands that open them.

class TWindow;

// Registers the acceptances and slits dialog under its role with the opener.
void RegisterLineDialogs();

// "&Spectrometer Design" (main-window command 19706) and "Optics settings : FAST EDITING"
// (28881): run the dialog modally on the line; their results are not looked at.
void RunSpectrometerDesign(TWindow* parent);
void RunFastOpticsEditing(TWindow* parent);
