#pragma once
// The user mass-excess file ("*.vur") filled with the AME2020 mass excesses: comment lines
// beginning with "!", then one line per nuclide, "key value error" with key = Z * 1000 + N and
// the mass excess and its error in MeV printed "%.6e", Z ascending and A ascending within Z.
// The free neutron (Z = 0) is not written.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datasets/AmeMassTable.h"

// One line "key value error" of the form, key = Z * 1000 + N, "%.6e" numbers; without the
// error when there is none.
std::string MassTableFileLine(int z, int n, double value, std::optional<double> error);

// The whole file text.
std::string MassExcessFileText(const std::vector<AmeNuclide>& ame);

// Writes it through a temporary file and a rename; throws std::runtime_error on failure.
void WriteMassExcessFile(const std::filesystem::path& file, const std::vector<AmeNuclide>& ame);
