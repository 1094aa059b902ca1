#pragma once
// The comparison plot of the four prefragment excitation-energy models as a recorded plot (no
// window): their distributions for one nucleus and, over the prefragment mass number, the mean
// excitation energy, the temperature, the geometrical cross section, the impact parameter and
// the angular momentum. It uses the dialog's unconfirmed choices; "GeomAA_Correction" and
// "Hole Depth" are back afterwards.

#include "dialogs/models/settings/PrefragmentExcitationReadouts.h"

struct RecordedPlot;
class Celement;
class Fireball;

void BuildPrefragmentExcitationPlot(RecordedPlot& plot, Fireball& fireball, const Celement& nucleus,
                                    const PrefragmentExcitationChoice& choice);
