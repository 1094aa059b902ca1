#pragma once
// The choice of the current nucleus in the choose-a-nucleus dialog, with its way out to a pick
// on the chart of nuclides.

#include <string>

class TWindow;
class TMainWindow;

// The dialog on the current nucleus with the prompt: 1 on OK (the nucleus is the current one).
// Its chart button lets the user pick on the chart; after a pick the dialog asks again on the
// picked nucleus, after a cancelled pick the answer is 0.
int AskIsotope(TWindow* parent, const std::string& prompt);

// The main window's pick on the chart (kPickChosen when a nucleus was picked); without a main
// window or chart kPickInterrupted.
int PickOnChart();

// The evaporation options of the main menu, on the setting fragment: the full form when the
// main mechanism is projectile fragmentation, else the brief one. Its chart button closes it
// for a pick on the chart, after which it opens again; OK tells the main window itself.
void RunPrefragmentEvaporationFromMenu(TWindow* parent);
