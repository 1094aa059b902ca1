#pragma once
// The beam choice of the kinematics windows: the beam dialog on a copy of the beam, with the
// pick on the chart of nuclides that the dialog can ask for.

class Cproj;
class TDialog;

// Runs the beam dialog on beam until OK or a plain Cancel; "pick on chart" hides owner while the
// main window's chart chooses a nuclide, which the dialog then shows. On OK the current nucleus
// becomes the chosen beam, fully stripped, and true is returned; beam holds the choice.
bool ChooseBeamWithChartPick(TDialog& owner, Cproj& beam);
