#pragma once
// The choice of the current nucleus in the choose-a-nucleus dialog, with its way out to a pick
// on the chart of nuclides.

#include <string>

class TWindow;
class TMainWindow;

// What a chosen nucleus is for. Every choice dialog takes a nucleus the isotope table does not
// know after its notice "This isotope doesn't exist!" and closes. A nucleus to compute with (a
// rate, a plot, a scan, an optimisation, the setting fragment) must be one the table knows: for
// another the asking answers 0, and nothing is computed for it. A place on the chart (a corner of
// an area, a nucleus whose results are erased, the current nucleus itself) may be any nucleus.
enum class NucleusPurpose { kToCompute, kPlaceOnChart };

// The answer of a choice dialog closed with OK on the current nucleus: 1, or 0 for a nucleus to
// compute with that the isotope table does not know.
int ChosenNucleusAnswer(NucleusPurpose purpose);

// The dialog on the current nucleus with the prompt: 1 on OK (the nucleus is the current one).
// Its chart button lets the user pick on the chart; after a pick the dialog asks again on the
// picked nucleus, after a cancelled pick on the nucleus it had; a pick that a window closing or
// the program's end ended answers 0.
int AskIsotope(TWindow* parent, const std::string& prompt, NucleusPurpose purpose);

// The dialog with the charge states on the current nucleus: 1 on OK (the nucleus with its charges
// is the current one; see NucleusPurpose), 0 on Cancel. After its chart button the user picks on
// the chart, the picked nucleus takes the charges of the strippers when the charge-state option is
// on, and the dialog opens again; a pick that a window closing or the program's end ended answers
// 0.
int AskIsotopeWithCharges(TWindow* parent, const std::string& prompt, NucleusPurpose purpose);

// The optimum-target dialog on the current nucleus, a nucleus to compute with, with the caller's
// three switches (secondary reactions, energy-dependent cross sections, charge-state
// combination); exits as above.
int AskNucleusForOptimum(TWindow* parent, const std::string& title, int* useSecondary, int* energyDependent,
                         int* chargeCombination);

// The Brho-scan dialog on the setting fragment, a nucleus to compute with (the corners of its
// area may be any), with the caller's Brho range and six area words; 1 on OK, 0 on Cancel;
// after a pick on the chart it opens again (as above).
int AskNucleusForScan(TWindow* parent, double* brhoMin, double* brhoMax, int* area);

// The gas-pressure dialog on the setting fragment, a nucleus to compute with, with the caller's
// pressure range and the index of the gas-filled dipole; exits as above.
int AskNucleusForPressureScan(TWindow* parent, double* pressureMin, double* pressureMax, int* dipoleIndex);

// The primary beam dialog on a copy of the global projectile with the line's emittance and
// offset vectors. OK (1): the projectile is copied into the global one and becomes the current
// nucleus, fully stripped. After its chart button the user picks on the chart and the dialog
// opens again on the picked nucleus, keeping energy and intensity (after a cancelled pick on
// the beam it had); Cancel (0) changes nothing, nor does a pick that a window closing or the
// program's end ended.
int AskProjectile(TWindow* parent);

// The main window's pick on the chart (kPickChosen when a nucleus was picked); without a main
// window or chart kPickInterrupted.
int PickOnChart();

// The evaporation options of the main menu, on the setting fragment: the full form when the
// main mechanism is projectile fragmentation, else the brief one. Its chart button closes it
// for a pick on the chart, after which it opens again (unless a window closing or the program's
// end ended the pick); OK tells the main window itself.
void RunPrefragmentEvaporationFromMenu(TWindow* parent);

// The prefragment excitation-energy dialog of the main menu, on the setting fragment; its chart
// button closes it for a pick on the chart, after which it opens again (as above). OK tells the
// main window itself.
void RunPrefragmentExcitationFromMenu(TWindow* parent);
