#include "datasets/MassExcessFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/win/Profile.h"

namespace {

// Comment lines stay below 79 characters: the reader takes lines of at most 79.
constexpr const char* kHeader =
    "! Mass excesses [MeV] and their errors [MeV], Atomic Mass Evaluation 2020\n"
    "! W.J. Huang et al., Chinese Phys. C 45 (2021) 030002;\n"
    "! M. Wang et al., Chinese Phys. C 45 (2021) 030003.\n"
    "! Values that AME2020 estimates from systematics are included.\n"
    "! key = Z*1000+N, mass excess, error\n";

}  // namespace

std::string MassTableFileLine(int z, int n, double value, std::optional<double> error) {
  char line[80];
  int length = std::snprintf(line, sizeof line, "%d %.6e", z * 1000 + n, value);
  if (error) length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), " %.6e", *error);
  return std::string(line, static_cast<std::size_t>(length)) + "\n";
}

std::string MassExcessFileText(const std::vector<AmeNuclide>& ame) {
  std::vector<const AmeNuclide*> nuclides;
  for (const AmeNuclide& nuclide : ame)
    if (nuclide.z >= 1) nuclides.push_back(&nuclide);
  std::stable_sort(nuclides.begin(), nuclides.end(), [](const AmeNuclide* a, const AmeNuclide* b) {
    return a->z != b->z ? a->z < b->z : a->a < b->a;
  });
  std::string text = kHeader;
  for (const AmeNuclide* nuclide : nuclides) {
    // keV in the table, MeV in the file
    const double value_MeV = std::strtod(nuclide->massExcess_keV.c_str(), nullptr) * 1e-3;
    const double error_MeV = std::strtod(nuclide->massExcessError_keV.c_str(), nullptr) * 1e-3;
    text += MassTableFileLine(nuclide->z, nuclide->n, value_MeV, error_MeV);
  }
  return text;
}

void WriteMassExcessFile(const std::filesystem::path& file, const std::vector<AmeNuclide>& ame) {
  if (!win::WriteFileAtomically(file, MassExcessFileText(ame)))
    throw std::runtime_error("cannot write " + file.string());
}
