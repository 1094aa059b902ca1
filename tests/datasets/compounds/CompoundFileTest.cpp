// The compound dictionary written from the NIST compound table: whole atom counts, formulas,
// categories, and the file the build wrote.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "datasets/compounds/CompoundFile.h"
#include "physics/materials/CompoundDictionary.h"

namespace {

// Standard atomic weights (IUPAC 2021, conventional values).
double Weight(int z) {
  // at() throws for an element without a weight here, so a case with a new element needs its
  // weight added first.
  static const std::map<int, double> weights = {{1, 1.008},  {6, 12.011}, {7, 14.007},
                                                {8, 15.999}, {9, 18.998}, {18, 39.95}};
  return weights.at(z);
}

// Mass fractions of a formula with those weights.
NistCompound Exact(const std::string& name, const std::vector<ElementCount>& counts, double density) {
  // Elements and fractions are filled in step, in the order of the counts, so each case decides
  // the order in which the elements arrive.
  NistCompound compound{name, {}, {}, density};
  double mass = 0;
  // The whole mass is needed before any fraction. Water: 2 x 1.008 + 15.999 = 18.015, so hydrogen
  // gets 2.016 / 18.015 = 0.1119.
  for (const ElementCount& c : counts) mass += c.atoms * Weight(c.z);
  for (const ElementCount& c : counts) {
    compound.elements.push_back(c.z);
    compound.massFractions.push_back(c.atoms * Weight(c.z) / mass);
  }
  return compound;
}

TEST(CompoundFile, WholeCountsInHillOrderWithEveryCountWritten) {
  struct Case {
    const char* name;
    NistCompound compound;
    const char* formula;
  };
  // Mass fractions carry only ratios: ethane's 2 : 6 comes back as C1H3. Propane's 8 / 3 hydrogens
  // per carbon become whole only when multiplied by 3. Nitrous oxide lists oxygen first, yet
  // nitrogen leads the formula.
  const Case cases[] = {
      {"methane, hydrogen first in the table", Exact("Methane", {{1, 4}, {6, 1}}, 0.000667), "C1H4"},
      {"water", Exact("Water", {{1, 2}, {8, 1}}, 1.0), "H2O1"},
      {"smallest multiplier", Exact("Ethane", {{6, 2}, {1, 6}}, 0.00125), "C1H3"},
      {"thirds", Exact("Propane", {{6, 3}, {1, 8}}, 0.00188), "C3H8"},
      {"no carbon: alphabetical", Exact("Nitrous oxide", {{8, 1}, {7, 2}}, 0.00183), "N2O1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormulaText(WholeAtomCounts(c.compound, Weight)), c.formula) << c.name;
}

TEST(CompoundFile, LongFormulasAndSixElementsAreLeftOut) {
  // A trace of carbon: the counts of the others would not fit into 21 characters.
  const NistCompound trace = Exact("Trace", {{6, 1}, {1, 200000}, {7, 200000}, {8, 200000}}, 1.0);
  // C1H200000N200000O200000 would take 2 + 3 x 7 = 23 characters; the result is then empty, not a
  // shortened formula.
  EXPECT_TRUE(WholeAtomCounts(trace, Weight).empty());
  // 121 : 2 is approached as 61 : 1 within the tolerance.
  EXPECT_EQ(FormulaText(WholeAtomCounts(Exact("Near", {{1, 121}, {9, 2}}, 1.0), Weight)), "F1H61");
  // With one atom of each the formula would need just 13 characters, so the number of elements
  // alone rules it out.
  NistCompound six = Exact("Six", {{1, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {18, 1}}, 1.0);
  EXPECT_TRUE(WholeAtomCounts(six, Weight).empty());
}

TEST(CompoundFile, CategoriesByDensityAndNameLists) {
  // Polyethylene is lighter than water and Kapton heavier, yet both are 1 and water is 2: no
  // single density limit could part them, so the name has to count.
  EXPECT_EQ(CompoundFileCategory("Methane", 0.000667), 3);
  EXPECT_EQ(CompoundFileCategory("Water, Liquid", 1.0), 2);
  EXPECT_EQ(CompoundFileCategory("Polyethylene", 0.94), 1);
  EXPECT_EQ(CompoundFileCategory("Kapton Polyimide Film", 1.42), 1);
  EXPECT_EQ(CompoundFileCategory("Beryllium oxide", 3.01), 0);
}

TEST(CompoundFile, TheTextReadsBackWithCommaFreeNames) {
  const std::string text = CompoundFileText(
      {Exact("Water, Liquid", {{1, 2}, {8, 1}}, 1.0), Exact("Methane", {{1, 4}, {6, 1}}, 0.000667)}, Weight);
  std::istringstream in(text);
  const CompoundDictionary dictionary = ReadCompoundDictionary(in);
  // The sizes are asserted first because indexing an empty category would be undefined.
  ASSERT_EQ(dictionary[2].size(), 1u);
  // The comma comes back as a semicolon, so a search in a dictionary that was read must use this
  // spelling.
  EXPECT_EQ(dictionary[2][0].name, "Water; Liquid");
  EXPECT_EQ(dictionary[2][0].formula, "H2O1");
  ASSERT_EQ(dictionary[3].size(), 1u);
  EXPECT_EQ(dictionary[3][0].formula, "C1H4");
  EXPECT_DOUBLE_EQ(dictionary[3][0].density, 0.000667);
}

// The file of the build, from xraylib's table.
TEST(CompoundFile, TheBuiltDictionaryHasMethaneAmongTheGasesAndWaterAmongTheLiquids) {
  const auto dictionary = ReadCompoundDictionaryFile(CompoundDictionaryPath());
  ASSERT_TRUE(dictionary.has_value()) << CompoundDictionaryPath();
  // The pointer leads into the dictionary and holds as long as that lives; names must match
  // exactly, and null means not found.
  const auto find = [&](int category, const std::string& name) -> const CompoundEntry* {
    for (const CompoundEntry& entry : (*dictionary)[static_cast<std::size_t>(category)])
      if (entry.name == name) return &entry;
    return nullptr;
  };
  const CompoundEntry* methane = find(3, "Methane");
  ASSERT_NE(methane, nullptr);
  EXPECT_EQ(methane->formula, "C1H4");
  const CompoundEntry* water = find(2, "Water; Liquid");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->formula, "H2O1");
  EXPECT_DOUBLE_EQ(water->density, 1.0);
  for (const auto& category : *dictionary)
    for (const CompoundEntry& entry : category) {
      EXPECT_LE(entry.formula.size(), kFormulaLimit) << entry.name;
      EXPECT_LE(ParseCompoundFormula(entry.formula).size(), 5u) << entry.name;
    }
}

}  // namespace
