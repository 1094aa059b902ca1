#include "physics/Compound.h"

#include <gtest/gtest.h>

#include "physics/ElementTables.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

using CompoundLayer = FreshPhysicsState;

// Water as a mixture: H 2 atoms in slot 0, O 1 atom in slot 1.
Compound Water() {
  Compound water(1, 100.0, kMgCm2);
  water.SetIngredientAtoms(0, 2, true);
  water.SetIngredientUsed(1, true, true);
  water.SetIngredientZ(1, 8, true);
  return water;
}

TEST_F(CompoundLayer, WaterShowsItsFormulaAndShares) {
  Compound water = Water();
  EXPECT_EQ(water.GetFormula(), "H2O");
  EXPECT_TRUE(water.IsMixture());
  EXPECT_EQ(water.CountIngredients(), 2);
  EXPECT_DOUBLE_EQ(water.GetMolarMass(), 2 * 1.00797 + 15.9994);
  EXPECT_NEAR(water.GetMeanZ(), (2 * 1 + 8) / 3.0, 1e-12);
  EXPECT_NEAR(water.GetMeanAtomicWeight(), (2 * 1.00797 + 15.9994) / 3.0, 1e-12);
  EXPECT_NEAR(water.GetIngredientAtomShare(0), 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(water.GetIngredientMassShare(1), 15.9994 / (2 * 1.00797 + 15.9994), 1e-12);
  // The main ingredient stays slot 0 while it is used; an unused slot falls back to the
  // largest mass share (oxygen, about 0.89).
  EXPECT_EQ(water.FindMainIngredient(), 0);
  water.SetMainIngredient(3);
  EXPECT_EQ(water.GetMainIngredient(), 1);
  EXPECT_EQ(water.GetMainZ(), 8);
  EXPECT_EQ(water.GetMainSymbol(), "O");
}

// Two billion atoms of lead times Z 82 exceed 32 bits: the shares are summed in doubles.
TEST_F(CompoundLayer, HugeAtomCountsKeepTheMeanZ) {
  Compound lead(82, 100.0, kMgCm2);
  lead.SetIngredientAtoms(0, 2'000'000'000, true);
  EXPECT_DOUBLE_EQ(lead.GetMeanZ(), 82.0);
  EXPECT_DOUBLE_EQ(lead.GetIngredientAtomShare(0), 1.0);
}

TEST_F(CompoundLayer, MainIngredientMovesToTheFirstSlot) {
  Compound water = Water();
  water.SetIngredientWeight(1, 17.0);  // an enriched oxygen keeps its weight through the swap
  water.SetMainIngredient(1);
  water.PutMainIngredientFirst();
  EXPECT_EQ(water.GetMainIngredient(), 0);
  EXPECT_EQ(water.GetIngredientZ(0), 8);
  EXPECT_DOUBLE_EQ(water.GetIngredientWeight(0), 17.0);
  EXPECT_EQ(water.GetIngredientZ(1), 1);
  EXPECT_EQ(water.GetIngredientAtoms(1), 2);
  EXPECT_EQ(water.GetFormula(), "OH2");
}

TEST_F(CompoundLayer, SlotRules) {
  Compound layer(14, 100.0, kMicron);
  layer.SetIngredientUsed(0, false, true);  // slot 0 never goes off
  EXPECT_TRUE(layer.IsIngredientUsed(0));
  layer.ClearExtraIngredients();
  layer.SetIngredientUsed(2, true, true);  // no mixture flag: refused
  EXPECT_FALSE(layer.IsIngredientUsed(2));
  layer.SetIngredientAtoms(2, 5, true);  // unused slots ignore changes
  EXPECT_EQ(layer.GetIngredientAtoms(2), 1);
  layer.SetIngredientAtomShare(2, 0.5);
  EXPECT_EQ(layer.GetIngredientAtomShare(2), 0.0);
  EXPECT_FALSE(layer.IsIngredientUsed(7));
  EXPECT_EQ(layer.GetIngredientZ(-1), 0);
  layer.EnableMixture();
  layer.SetIngredientUsed(2, true, true);
  EXPECT_TRUE(layer.IsIngredientUsed(2));
  layer.SetIngredientZ(2, 150, true);
  EXPECT_EQ(layer.GetIngredientZ(2), 100);
  layer.SetIngredientZ(2, 0, true);
  EXPECT_EQ(layer.GetIngredientZ(2), 1);
}

TEST_F(CompoundLayer, IngredientFromText) {
  Compound layer(6, 1.0, kMgCm2);
  std::string text = "13c";
  layer.SetIngredientFromText(0, text, true);
  EXPECT_EQ(text, "13C");
  EXPECT_EQ(layer.GetIngredientZ(0), 6);
  EXPECT_EQ(layer.GetIngredientN(0), 7);
  // A symbol beyond the matter data (mendelevium, oganesson) is held as Z 100, as a typed Z is.
  for (const char* symbol : {"Md", "Og"}) {
    text = symbol;
    layer.SetIngredientFromText(0, text, true);
    EXPECT_EQ(layer.GetIngredientZ(0), 100) << symbol;
  }
}

struct FormulaCase {
  const char* name;
  int Z;
  int atoms;
  bool gas;
  const char* expected;
};

PRINT_CASE_AS_NAME(FormulaCase)

class CompoundFormulaCases : public FreshPhysicsStateWithParam<FormulaCase> {};

TEST_P(CompoundFormulaCases, ShowsCountsOnlyForMixturesAndGases) {
  const FormulaCase& c = GetParam();
  Compound layer(c.Z, 1.0, kMgCm2);
  if (c.gas) layer.SetGas();
  layer.SetIngredientAtoms(0, c.atoms, true);
  EXPECT_EQ(layer.GetFormula(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, CompoundFormulaCases,
                         testing::Values(FormulaCase{"solidElement", 14, 1, false, "Si"},
                                         FormulaCase{"solidKeepsSymbolOnly", 1, 2, false, "H"},
                                         FormulaCase{"gasShowsCount", 7, 2, true, "N2"},
                                         FormulaCase{"gasOfOneAtom", 18, 1, true, "Ar"}),
                         CaseName());

struct NameCase {
  const char* name;
  double thickness;  // [micron]
  int mode;
  const char* expected;
};

PRINT_CASE_AS_NAME(NameCase)

class CompoundNameCases : public FreshPhysicsStateWithParam<NameCase> {};

TEST_P(CompoundNameCases, NamesTheLayer) {
  Compound silicon(14, GetParam().thickness, kMicron);
  EXPECT_EQ(silicon.GetName(GetParam().mode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CompoundNameCases,
    testing::Values(NameCase{"formula", 100.0, 0, "Si"},
                    NameCase{"withThickness", 100.0, 1, "Si 100 micron"},
                    NameCase{"inBrackets", 100.0, 2, "Si (100 micron)"},
                    NameCase{"plotUnit", 100.0, 3, "Si (100 \u00b5m)"},
                    NameCase{"noThicknessIsBlank", 0.0, 1, " "},
                    NameCase{"noThicknessFormulaIsBlank", 0.0, 0, " "},
                    NameCase{"modeMinusOneAlwaysFormula", 0.0, -1, "Si"}),
    CaseName());

TEST_F(CompoundLayer, LongFormulasAndNamesAreNotCut) {
  Compound layer(1, 123456.0, kMicron);
  layer.SetGas();
  layer.SetIngredientAtoms(0, 1234567, false);
  for (int i = 1; i < kIngredientSlots; ++i) {
    layer.SetIngredientUsed(i, true, false);
    layer.SetIngredientZ(i, 90 + i, false);
    layer.SetIngredientAtoms(i, 7654321, false);
  }
  const std::string expected = "H1234567Pa7654321U7654321Np7654321Pu7654321";
  EXPECT_EQ(layer.GetFormula(), expected);
  EXPECT_GT(layer.GetName(2).size(), 37u);
  EXPECT_EQ(layer.GetName(2).substr(0, expected.size() + 2), expected + " (");
}

TEST_F(CompoundLayer, DefaultDensities) {
  Compound silicon(14, 100.0, kMicron);
  EXPECT_DOUBLE_EQ(silicon.GetDensity(), SolidDensityOf(14));
  EXPECT_NEAR(silicon.GetThicknessInUnit(kMgCm2), 23.3, 1e-12);

  // Ideal gas at 760 Torr and 293.15 K; nitrogen from the NIST compositions is 1.16528e-3 g/cm3
  // at 20 C and 1 atm, which the ideal gas meets to 0.1 %.
  Compound nitrogen(7, 1.0, kMgCm2);
  nitrogen.SetGas();
  nitrogen.SetIngredientAtoms(0, 2, true);
  EXPECT_NEAR(nitrogen.GetDensity(), 1.16528e-3, 1e-3 * 1.16528e-3);
  EXPECT_EQ(nitrogen.GetFormula(), "N2");
}

TEST_F(CompoundLayer, AtomsPerMillibarn) {
  // 100 mg/cm2 of carbon: 0.1 g / 12.01115 g/mol * 6.02214129e23 / mol (CODATA 2010) atoms per
  // cm2, times 1e-27 cm2 per mb.
  const Compound carbon(6, 100.0, kMgCm2AlongBeam);
  const double expected = 0.1 / 12.01115 * 6.02214129e23 * 1e-27;
  EXPECT_NEAR(carbon.GetAtomsPerMillibarn(), expected, 1e-8 * expected);
  // A molecule counts its atoms: water gives three atoms per molecule.
  Compound water = Water();
  water.SetThicknessInUnit(100.0, kMgCm2AlongBeam);
  const double molecules = 0.1 / (2 * 1.00797 + 15.9994) * 6.02214129e23 * 1e-27;
  EXPECT_NEAR(water.GetAtomsPerMillibarn(), 3.0 * molecules, 1e-8 * molecules);
}

TEST_F(CompoundLayer, CopiesKeepChemistryDensityAndThickness) {
  Compound target(20, 500.0, kMgCm2AlongBeam);
  target.SetIngredientWeight(0, 47.95);  // enriched 48Ca
  target.SetDensity(1.6);
  target.SetAngle(20.0);
  const Compound copy(target);
  Compound assigned(14, 1.0, kMicron);
  assigned = target;
  for (const Compound* other : {&copy, static_cast<const Compound*>(&assigned)}) {
    EXPECT_DOUBLE_EQ(other->GetIngredientWeight(0), 47.95);
    EXPECT_EQ(other->GetIngredientN(0), 28);
    EXPECT_DOUBLE_EQ(other->GetDensity(), 1.6);
    EXPECT_DOUBLE_EQ(other->GetThickness(), 500.0);
    EXPECT_EQ(other->GetUnit(), kMgCm2AlongBeam);
    EXPECT_EQ(other->GetFormula(), "Ca");
    EXPECT_TRUE(other->IsSameMaterial(target));
  }
  Compound gas(18, 1.0, kMgCm2);
  gas.SetGas();
  assigned = gas;
  EXPECT_TRUE(assigned.IsGas());
  EXPECT_EQ(assigned.GetIngredientZ(0), 18);
}

TEST_F(CompoundLayer, SameMaterialIgnoresThicknessButNotDensity) {
  const Compound a(14, 100.0, kMicron);
  Compound b(14, 300.0, kMicron);
  b.SetAngle(45.0);
  EXPECT_TRUE(a.IsSameMaterial(b));
  b.SetDensity(a.GetDensity() * 1.005);
  EXPECT_TRUE(a.IsSameMaterial(b));
  b.SetDensity(a.GetDensity() * 1.02);
  EXPECT_FALSE(a.IsSameMaterial(b));
  Compound c(14, 100.0, kMicron);
  c.SetGas();
  c.SetDensity(a.GetDensity());
  EXPECT_FALSE(a.IsSameMaterial(c));
  const Compound d(13, 100.0, kMicron);
  EXPECT_FALSE(a.IsSameMaterial(d));
}

}  // namespace
