#pragma once
// The outside nuclear-data pages of a nuclide that the decay analysis opens: the nuclide
// information of a nuclear-data agency, the chart page of a nuclear-data centre and its element
// page, and a table-of-isotopes page. The addresses and the opening belong to the application
// (the calculation window opens the same pages): it installs the opener at start; without
// the application the user is told that the page opens only there.

#include <functional>

class Celement;
class TWindow;

enum NuclideWebPage : int { kWebNuclideInfo = 0, kWebNuclideCentre, kWebElementChart, kWebNuclideTable };

using NuclideWebPageOpener = std::function<void(NuclideWebPage page, const Celement& nuclide)>;
// Installs an opener (an empty one restores the stand-in); returns the previous one.
NuclideWebPageOpener SetNuclideWebPageOpener(NuclideWebPageOpener opener);

void OpenNuclideWebPage(TWindow* parent, NuclideWebPage page, const Celement& nuclide);
