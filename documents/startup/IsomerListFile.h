#pragma once
// The list of nuclei with isomers that the chart marks: "isomers.txt" in the program's bin
// folder, one nuclide a line ("208Pb,3,7": the name, then optionally two values after commas;
// the first numbers the nucleus's isomer-chart picture, bits 0 to 2 of the second are shown by
// the chart). No file ships with the program: the list is then empty.

#include <filesystem>

inline constexpr int kIsomerTableCapacity = 499;

// Fills the start-up isomer table (transport/IsomerList.h) from the bin folder's file, in file
// order, at most 499 entries; lines without a nuclide are skipped. A missing file leaves it
// empty. Returns the number of entries.
int ReadIsomerList();
int ReadIsomerListFile(const std::filesystem::path& file);
