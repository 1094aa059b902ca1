#pragma once
// The outside nuclear-data pages of a nuclide: the chart page of a nuclear-data centre and its
// element page, the nuclide information of a nuclear-data agency and a table-of-isotopes page.
// The hosts are the user's settings ("Links" of zidova.ini); the paths and queries are fixed.
// Pages open with the desktop's opener, never through a shell.

#include <string>

class Celement;

enum NuclideWebPage : int { kWebNuclideCentre = 0, kWebElementChart, kWebNuclideInfo, kWebNuclideTable };

// host + path + "?" + query of the nuclide; empty when the host is not set.
std::string NuclideWebAddress(NuclideWebPage page, const Celement& nuclide);

// Each opens its page; a host that is not set, or a page that could not be opened, is told.
void OpenWebNuclideInfo(const Celement& nuclide);
void OpenWebNuclideCenter(const Celement& nuclide);
void OpenWebElementChart(const Celement& nuclide);
void OpenWebNuclideTable(const Celement& nuclide);
