#include "datasets/compounds/CompoundFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "datasets/ElementSymbols.h"
#include "platform/win/Profile.h"

namespace {

constexpr std::size_t kMostElements = 5;
constexpr std::size_t kLongestFormula = 21;
constexpr int kLargestMultiplier = 60;
constexpr double kMassFractionTolerance = 0.01;  // relative
constexpr double kGasDensityLimit = 0.01;        // [g/cm3]

constexpr std::array<const char*, 4> kCategoryNames = {"Nuclear physics materials", "Plastic-Polimers",
                                                       "Liquids", "Gases"};

// Liquids at room temperature, by their names in the table.
constexpr std::array<std::string_view, 31> kLiquids = {
    "Acetone", "Aniline", "Benzene", "N-Butyl Alcohol", "Carbon Tetrachloride", "Chlorobenzene",
    "Chloroform", "Cyclohexane", "1,2-Ddihlorobenzene", "Dichlorodiethyl Ether", "1,2-Dichloroethane",
    "Diethyl Ether", "N,N-Dimethyl Formamide", "Dimethyl Sulfoxide", "Ethyl Alcohol", "Glycerol",
    "N-Heptane", "N-Hexane", "Methanol", "Nitrobenzene", "Octane, Liquid", "N-Pentane", "Propane, Liquid",
    "N-Propyl Alcohol", "Pyridine", "Tetrachloroethylene", "Toluene", "Trichloroethylene",
    "Triethyl Phosphate", "Water, Liquid", "Xylene"};
// Plastics, polymers and rubbers, by the beginnings of their names.
constexpr std::array<std::string_view, 11> kPlasticPrefixes = {
    "Poly", "Nylon", "Kapton", "Rubber", "Bakelite", "Plastic Scintillator", "Viton",
    "Cellulose", "Ethyl Cellulose", "Paraffin", "Mylar"};

// Hill order: C, H, then alphabetical by symbol; without carbon all alphabetical.
void SortHill(std::vector<ElementCount>& counts) {
  const bool carbon = std::any_of(counts.begin(), counts.end(), [](const ElementCount& c) { return c.z == 6; });
  const auto rank = [carbon](const ElementCount& c) {
    if (carbon && c.z == 6) return std::string("0");
    if (carbon && c.z == 1) return std::string("1");
    return "2" + std::string(ElementSymbol(c.z));
  };
  std::sort(counts.begin(), counts.end(), [&](const ElementCount& a, const ElementCount& b) { return rank(a) < rank(b); });
}

bool FitsMassFractions(const NistCompound& compound, const std::vector<ElementCount>& counts,
                       const AtomicWeightOfZ& atomicWeight) {
  double mass = 0;
  for (const ElementCount& c : counts) mass += c.atoms * atomicWeight(c.z);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double fraction = counts[i].atoms * atomicWeight(counts[i].z) / mass;
    const double expected = compound.massFractions[i];
    if (std::fabs(fraction - expected) > kMassFractionTolerance * expected) return false;
  }
  return true;
}

std::string NameWithoutCommas(std::string name) {
  std::replace(name.begin(), name.end(), ',', ';');
  return name;
}

}  // namespace

std::vector<ElementCount> WholeAtomCounts(const NistCompound& compound, const AtomicWeightOfZ& atomicWeight) {
  const std::size_t n = compound.elements.size();
  if (n == 0 || n > kMostElements || compound.massFractions.size() != n) return {};
  std::vector<double> moles(n);
  for (std::size_t i = 0; i < n; ++i) moles[i] = compound.massFractions[i] / atomicWeight(compound.elements[i]);
  const double fewest = *std::min_element(moles.begin(), moles.end());
  if (!(fewest > 0)) return {};
  for (int multiplier = 1; multiplier <= kLargestMultiplier; ++multiplier) {
    std::vector<ElementCount> counts(n);
    bool wholeAtoms = true;
    for (std::size_t i = 0; i < n; ++i) {
      counts[i] = {compound.elements[i], static_cast<int>(std::lround(multiplier * moles[i] / fewest))};
      wholeAtoms = wholeAtoms && counts[i].atoms > 0;
    }
    if (!wholeAtoms || !FitsMassFractions(compound, counts, atomicWeight)) continue;
    SortHill(counts);
    if (FormulaText(counts).size() > kLongestFormula) return {};
    return counts;
  }
  return {};
}

std::string FormulaText(const std::vector<ElementCount>& counts) {
  std::string formula;
  for (const ElementCount& c : counts) formula += std::string(ElementSymbol(c.z)) + std::to_string(c.atoms);
  return formula;
}

int CompoundFileCategory(const std::string& name, double density) {
  if (density < kGasDensityLimit) return 3;
  if (std::find(kLiquids.begin(), kLiquids.end(), name) != kLiquids.end()) return 2;
  for (std::string_view prefix : kPlasticPrefixes)
    if (std::string_view(name).starts_with(prefix)) return 1;
  return 0;
}

std::string CompoundFileText(const std::vector<NistCompound>& compounds, const AtomicWeightOfZ& atomicWeight) {
  std::array<std::string, 4> categories;
  for (const NistCompound& compound : compounds) {
    const std::vector<ElementCount> counts = WholeAtomCounts(compound, atomicWeight);
    if (counts.empty()) continue;
    char density[32];
    std::snprintf(density, sizeof density, "%.6g", compound.density);
    categories[static_cast<std::size_t>(CompoundFileCategory(compound.name, compound.density))] +=
        NameWithoutCommas(compound.name) + "," + FormulaText(counts) + "," + density + "\n";
  }
  std::string text;
  for (std::size_t c = 0; c < categories.size(); ++c) text += std::string("*") + kCategoryNames[c] + "\n" + categories[c];
  return text;
}

void WriteCompoundFile(const std::filesystem::path& file, const std::string& text) {
  if (!win::WriteFileAtomically(file, text)) throw std::runtime_error("cannot write " + file.string());
}
