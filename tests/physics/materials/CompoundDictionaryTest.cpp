// The compound dictionary: categories, list rows, formulas and the filling of a material.

#include <gtest/gtest.h>

#include <sstream>

#include "physics/Compound.h"
#include "physics/materials/CompoundDictionary.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr const char* kFixture =
    "Compounds of the program\n"
    "Ignored,X,1\n"
    "*\n"
    "Beryllium oxide,Be1O1,3.01\n"
    "*\n"
    "Polyethylene,C2H4,0.94\n"
    "*\n"
    "Water,H2O,1.0\n"
    "A line without two commas,H2O\n"
    "*\n"
    "Methane,C1H4,0.000667\n"
    "*\n"
    "Fifth category,C1,1\n";

class CompoundDictionaryTest : public testing::Test {
 protected:
  void SetUp() override { ResetPhysicsState(); }
  void TearDown() override { ResetPhysicsState(); }
};

TEST_F(CompoundDictionaryTest, StarLinesOpenTheFourCategoriesInTurn) {
  std::istringstream in(kFixture);
  const CompoundDictionary dictionary = ReadCompoundDictionary(in);
  const char* expected[kCompoundCategories] = {"Beryllium oxide", "Polyethylene", "Water", "Methane"};
  for (int c = 0; c < kCompoundCategories; ++c) {
    ASSERT_EQ(dictionary[c].size(), 1u) << CompoundCategoryName(c);
    EXPECT_EQ(dictionary[c][0].name, expected[c]);
  }
  EXPECT_STREQ(CompoundCategoryName(2), "Liquids");
  EXPECT_EQ(dictionary[2][0].formula, "H2O");
  EXPECT_DOUBLE_EQ(dictionary[2][0].density, 1.0);
}

// Of a line longer than 199 characters the first 199 are read: a compound whose density comes
// within them is listed (what follows them is passed over), one whose commas come after them is
// not, and the rest of a long line is never a line of its own. The last line needs no line end.
TEST_F(CompoundDictionaryTest, ALongLineIsReadToItsFirst199CharactersAndTheLastLineNeedsNoNewline) {
  const std::string longName(200, 'x');
  const std::string water = "Water,H2O,1.0";
  const std::string waterWithNote = water + std::string(kCompoundLineLimit - water.size(), ' ') + "!note,C,2";
  std::istringstream in("*\n" + longName + ",H2O,1.0\n" + waterWithNote + "\nIron,Fe,7.87");
  const CompoundDictionary dictionary = ReadCompoundDictionary(in);
  ASSERT_EQ(dictionary[0].size(), 2u);
  EXPECT_EQ(dictionary[0][0].name, "Water");
  EXPECT_EQ(dictionary[0][0].formula, "H2O");
  EXPECT_EQ(dictionary[0][0].densityText, "1.0");
  EXPECT_DOUBLE_EQ(dictionary[0][0].density, 1.0);
  EXPECT_EQ(dictionary[0][1].name, "Iron");
}

// A cut at the 199th character never parts a character written in UTF-8: the note's first
// e-acute spans the 199th and the 200th byte, and is left out whole.
TEST_F(CompoundDictionaryTest, ACutNeverPartsACharacter) {
  const std::string line = std::string(190, 'x') + ",C,1.0  \u00e9t\u00e9";
  ASSERT_EQ(line.substr(198, 2), "\u00e9");
  std::istringstream in("*\n" + line + "\n");
  const CompoundDictionary dictionary = ReadCompoundDictionary(in);
  ASSERT_EQ(dictionary[0].size(), 1u);
  EXPECT_EQ(dictionary[0][0].densityText, "1.0");
}

TEST_F(CompoundDictionaryTest, ListRowsPutFormulaAndDensityInTheirColumns) {
  const CompoundEntry water{"Water", "H2O", "1.0", 1.0};
  const std::string row = water.ListRow();
  EXPECT_EQ(row.substr(0, 5), "Water");
  EXPECT_EQ(row.substr(32, 3), "H2O");
  EXPECT_EQ(row.substr(54), "1.0 ");
  const CompoundEntry longName{std::string(40, 'n'), "C1", "2", 2.0};
  std::string expected(40, 'n');
  expected.append(" C1").append(54 - 43, ' ').append("2 ");
  EXPECT_EQ(longName.ListRow(), expected);
}

TEST_F(CompoundDictionaryTest, FormulasGiveSymbolsAndCounts) {
  struct Case {
    const char* formula;
    std::vector<FormulaElement> elements;
  };
  const Case cases[] = {
      {"H2O", {{"H ", 2}, {"O ", 1}}},
      {"CH4", {{"CH", 4}}},
      {"C1H4", {{"C ", 1}, {"H ", 4}}},
      {"C 2 H 4", {{"C ", 2}, {"H ", 4}}},
      {"Si0O2", {{"Si", 1}, {"O ", 2}}},
      {"C1H1N1O1S1Fe1", {{"C ", 1}, {"H ", 1}, {"N ", 1}, {"O ", 1}, {"S ", 1}}},
      {"C1H1C1H1C1H1C1H1C1H12", {{"C ", 1}, {"H ", 1}, {"C ", 1}, {"H ", 1}, {"C ", 1}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCompoundFormula(c.formula), c.elements) << c.formula;
  // Only the first 21 characters are read.
  EXPECT_EQ(ParseCompoundFormula("H1                   O2").size(), 1u);
}

TEST_F(CompoundDictionaryTest, WaterFillsTwoRowsOfASolidWithItsDensity) {
  Compound material(4, 100, kMgCm2);
  material.SetAngle(30);
  ApplyCompoundEntry({"Water", "H2O", "1.0", 1.0}, 2, material);
  EXPECT_TRUE(material.IsSolid());
  EXPECT_EQ(material.CountIngredients(), 2);
  EXPECT_EQ(material.GetIngredientZ(0), 1);
  EXPECT_EQ(material.GetIngredientAtoms(0), 2);
  EXPECT_EQ(material.GetIngredientZ(1), 8);
  EXPECT_EQ(material.GetIngredientAtoms(1), 1);
  EXPECT_DOUBLE_EQ(material.GetDensity(), 1.0);
  // The layer keeps its thickness in its unit and its angle.
  EXPECT_EQ(material.GetUnit(), kMgCm2);
  EXPECT_DOUBLE_EQ(material.GetThickness(), 100);
  EXPECT_DOUBLE_EQ(material.GetAngle(), 30);
}

TEST_F(CompoundDictionaryTest, MethaneOfTheGasCategoryIsAGasOfCarbonAndHydrogen) {
  Compound material(14, 1, kMicron);
  material.SetIngredientUsed(1, true, true);
  material.SetIngredientUsed(2, true, true);
  ApplyCompoundEntry({"Methane", "C1H4", "0.000667", 0.000667}, kGasCategory, material);
  EXPECT_TRUE(material.IsGas());
  EXPECT_EQ(material.CountIngredients(), 2);
  EXPECT_EQ(material.GetIngredientZ(0), 6);
  EXPECT_EQ(material.GetIngredientAtoms(1), 4);
  EXPECT_FALSE(material.IsIngredientUsed(2));
  EXPECT_DOUBLE_EQ(material.GetDensity(), 0.000667);
  EXPECT_EQ(material.GetFormula(), "CH4");
}

TEST_F(CompoundDictionaryTest, ADensityOfZeroBecomesOne) {
  Compound material(6, 1, kMicron);
  ApplyCompoundEntry({"Unknown", "C1", "abc", 0.0}, 0, material);
  EXPECT_DOUBLE_EQ(material.GetDensity(), 1.0);
}

TEST_F(CompoundDictionaryTest, AMissingFileIsNoDictionary) {
  const TemporaryFolder folder;
  EXPECT_FALSE(ReadCompoundDictionaryFile(folder.Path() / "compound.dat").has_value());
}

}  // namespace
