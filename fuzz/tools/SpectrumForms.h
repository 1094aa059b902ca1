#pragma once
// The spectrum files of the peak-search tool for the drivers of both dimensions: every input
// is read in each form of its dimension (the form is the user's choice in the file dialog, not
// the file's), and searched for peaks as the tool's Search does, the model spectrum and result
// table going to the scratch folder.

#include <filesystem>

// One seed of each form of the dimension, written by the tool's writers.
void WriteSpectrumSeeds(int dimension, const std::filesystem::path& folder);
void ReadSpectrumInEveryForm(int dimension, const std::filesystem::path& file);
