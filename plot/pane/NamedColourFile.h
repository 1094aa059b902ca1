#pragma once
// The iso-list description file: the named colours of the nuclide categories of a facility
// rate map (kind 35), named by the plot command before it loads the map; empty when none.
// Each line: anything, the category name between two double quotes, then the colour as a
// decimal 0x00BBGGRR value.

#include <string>

const std::string& IsoListDescriptionFile();
void SetIsoListDescriptionFile(const std::string& path);
