#pragma once
// The compound dictionary "compound.dat" from the NIST compound table (as xraylib gives it:
// name, elements with their mass fractions, density in g/cm3).
//
// Kept: compounds of at most five elements whose mass fractions fit whole atom counts, each
// element's mass fraction from the counts within 1 % (relative) of the table's, with the
// smallest multiplier up to 60 that fits and a formula of at most 21 characters. Formulas
// are written in the Hill order (carbon, hydrogen, then the other symbols alphabetically;
// without carbon all alphabetically) with every count, 1 included ("C1H4": "CH4" would be
// read as the one symbol CH). Commas in names become semicolons (the comma separates the
// fields). Densities as the table gives them.
//
// Categories: 3 "Gases" for a density below 0.01 g/cm3; 2 "Liquids" and 1 "Plastic-Polimers"
// by the name lists of CompoundFile.cpp; 0 "Nuclear physics materials" for the rest.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct NistCompound {
  std::string name;
  std::vector<int> elements;  // Z
  std::vector<double> massFractions;
  double density = 0;  // [g/cm3]
};

struct ElementCount {
  int z = 0;
  int atoms = 0;
  friend bool operator==(const ElementCount&, const ElementCount&) = default;
};

using AtomicWeightOfZ = std::function<double(int z)>;

// The whole atom counts in the Hill order; empty when the compound is not kept.
std::vector<ElementCount> WholeAtomCounts(const NistCompound& compound, const AtomicWeightOfZ& atomicWeight);
// "C1H4", "H2O1".
std::string FormulaText(const std::vector<ElementCount>& counts);
// 0 to 3.
int CompoundFileCategory(const std::string& name, double density);
// The file: four category lines "*<name>", each followed by its compounds "name,formula,density".
std::string CompoundFileText(const std::vector<NistCompound>& compounds, const AtomicWeightOfZ& atomicWeight);
// Through a temporary file and a rename; throws std::runtime_error on failure.
void WriteCompoundFile(const std::filesystem::path& file, const std::string& text);
