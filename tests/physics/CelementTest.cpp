/*
 * Checks how a nuclide is built, corrected, named, parsed, compared and copied. Three tables of
 * cases drive the display names, the correction of raw Z, N and Q, and the reading of typed text;
 * single tests cover atomic weights, codes, parity classes, the beam comparison and the empty
 * nuclide. The fixtures rest on the fresh physics state because the beam comparison depends on the
 * global projectile, which one test changes. Names and parsing are two directions of one format,
 * so a change to either can break the read-back test at the end.
 */
#include "physics/Celement.h"

#include <gtest/gtest.h>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

struct NameCase {
  const char* name;
  int Z, N, Q;
  // In the cases 0 gives mass number and symbol, 1 adds the charge and 7 gives the symbol alone;
  // 10 and 11 are the forms of 0 and 1 with the numbers between dollar signs.
  int code;
  // Matters for one-letter symbols: 1 keeps the blank that fills the second letter's place, "H "
  // instead of "H".
  int keepBlank;
  // Selects a tag: 0 and 11 give long ones, 105 and 211 short ones between dollar signs, 777 the
  // beam's; -1, 12 and -100 add none. The empty nuclide stays "gamma" even with code 11 and suffix
  // 5.
  int suffix;
  // The mass number is Z + N, so 126 and 200 give 326; a single digit is filled to two columns, as
  // in " 1H".
  const char* expected;
};

PRINT_CASE_AS_NAME(NameCase)

class CelementNameCases : public FreshPhysicsStateWithParam<NameCase> {};

TEST_P(CelementNameCases, BuildsTheDisplayName) {
  const NameCase& c = GetParam();
  const Celement nuclide(c.Z, c.N, c.Q, 0);
  EXPECT_EQ(nuclide.GetName(c.code, c.keepBlank, c.suffix), c.expected);
}

// Reference names from the nuclide-name rules (display codes, raised form, mechanism tags).
INSTANTIATE_TEST_SUITE_P(
    Names, CelementNameCases,
    testing::Values(NameCase{"plain", 20, 28, 20, 0, 0, -1, "48Ca"},
                    NameCase{"withCharge", 20, 28, 20, 1, 0, -1, "48Ca20+"},
                    NameCase{"raised", 20, 28, 20, 10, 0, -1, "$48$Ca"},
                    NameCase{"raisedWithCharge", 20, 28, 20, 11, 0, -1, "$48$Ca$20+$"},
                    NameCase{"symbolOnly", 20, 28, 20, 7, 0, -1, "Ca"},
                    NameCase{"lowerCharge", 20, 28, 18, 1, 0, -1, "48Ca18+"},
                    NameCase{"hydrogenTwoColumns", 1, 0, 1, 0, 0, -1, " 1H"},
                    NameCase{"hydrogenKeepsBlank", 1, 0, 1, 0, 1, -1, " 1H "},
                    NameCase{"oneLetterSymbolOnly", 1, 0, 1, 7, 0, -1, "H"},
                    NameCase{"oneLetterSymbolKeepsBlank", 1, 0, 1, 7, 1, -1, "H "},
                    NameCase{"gamma", 0, 0, 0, 11, 0, 5, "gamma"},
                    NameCase{"madeUpCode", 126, 200, 126, 0, 0, -1, "326C6"},
                    NameCase{"aboveZ200", 250, 300, 250, 0, 0, -1, "550P0"},
                    NameCase{"longTag", 20, 28, 20, 0, 0, 0, "48Ca_ProjFrag"},
                    NameCase{"longTagLast", 20, 28, 20, 1, 0, 11, "48Ca20+_SecTarg3"},
                    NameCase{"shortTag", 20, 28, 20, 0, 0, 105, "48Ca$AM$"},
                    NameCase{"shortTagOfSecondHundred", 20, 28, 20, 0, 0, 211, "48Ca$T3$"},
                    NameCase{"beamTag", 20, 28, 20, 0, 0, 777, "48Ca[beam]"},
                    NameCase{"suffix12AddsNothing", 20, 28, 20, 0, 0, 12, "48Ca"},
                    NameCase{"negativeSuffixAddsNothing", 20, 28, 20, 0, 0, -100, "48Ca"}),
    CaseName());

struct SetCase {
  const char* name;
  // Decides how gaps are filled: with 1 a missing N follows from the atomic weight (Z 26 gives N
  // 30) and Z is at least 1; with 0 a missing N becomes 0 and Z may be 0.
  int elementFlag;
  int Z, N, Q;
  int expectedZ, expectedN, expectedQ;
};

PRINT_CASE_AS_NAME(SetCase)

class CelementSetCases : public FreshPhysicsStateWithParam<SetCase> {};

TEST_P(CelementSetCases, CorrectsTheInput) {
  const SetCase& c = GetParam();
  Celement nuclide(1, 0, 1, c.elementFlag);
  // The nuclide starts as hydrogen, and Set replaces Z, N and Q while the flag given to the
  // constructor steers the correction.
  nuclide.Set(c.Z, c.N, c.Q);
  EXPECT_EQ(nuclide.GetZ(), c.expectedZ);
  EXPECT_EQ(nuclide.GetN(), c.expectedN);
  EXPECT_EQ(nuclide.GetQ(), c.expectedQ);
  // The mass number must follow the corrected values, not the input: Z -3 and N 5 without the flag
  // give 0 + 5 = 5.
  EXPECT_EQ(nuclide.GetAInt(), c.expectedZ + c.expectedN);
}

// An N or Q of -1 means not given. A charge of -1 or 0 becomes the corrected Z, while 90 for Z 92
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CelementSetCases,
    testing::Values(SetCase{"emptyNuclide", 0, 0, 0, -1, 0, 0, 0},
                    SetCase{"elementTakesNFromWeight", 1, 26, -1, -1, 26, 30, 26},
                    SetCase{"nuclideWithoutN", 0, 26, -1, -1, 26, 0, 26},
                    SetCase{"elementZBelowOne", 1, -3, 5, -1, 1, 5, 1},
                    SetCase{"nuclideZBelowOne", 0, -3, 5, -1, 0, 5, 0},
                    SetCase{"givenCharge", 0, 92, 146, 90, 92, 146, 90},
                    SetCase{"zeroChargeIsFullyStripped", 0, 92, 146, 0, 92, 146, 92}),
    CaseName());

using CelementRecord = FreshPhysicsState;

TEST_F(CelementRecord, EmptyNuclideIsAGamma) {
  const Celement gamma(0, 0, -1, 0);
  EXPECT_TRUE(gamma.IsEmpty());
  EXPECT_EQ(gamma.GetName(0), "gamma");
}

TEST_F(CelementRecord, AtomicWeightSetsTheNeutronNumber) {
  Celement carbon(6, 6, -1, 0);
  carbon.SetAtomicWeight(12.5);  // a fraction of exactly 0.5 rounds down
  EXPECT_EQ(carbon.GetN(), 6);
  // 12.51 - 6 = 6.51 rounds up to N 7, so the mass number is 13 and the parity class changes with
  // it.
  carbon.SetAtomicWeight(12.51);
  EXPECT_EQ(carbon.GetN(), 7);
  EXPECT_EQ(carbon.GetAInt(), 13);
  EXPECT_EQ(carbon.GetParityClass(), 1);
  carbon.SetAtomicWeight(5.0);  // not above Z: weight Z, N 0
  EXPECT_DOUBLE_EQ(carbon.GetAtomicWeight(), 6.0);
  EXPECT_EQ(carbon.GetN(), 0);
}

TEST_F(CelementRecord, CodesAndParityClasses) {
  Celement nuclide;
  // The code is 1000 * Z + N, so 20028 splits into 20 and 28; it holds no charge, and Q becomes Z.
  nuclide.SetFromCode(20028);
  EXPECT_EQ(nuclide.GetZ(), 20);
  EXPECT_EQ(nuclide.GetN(), 28);
  EXPECT_EQ(nuclide.GetQ(), 20);
  EXPECT_EQ(nuclide.GetCode(), 20028);
  EXPECT_EQ(nuclide.GetParityClass(), 0);
  // The class is twice the parity of Z plus the parity of N: 20 and 27 give 1, 19 and 20 give 2,
  // 19 and 21 give 3.
  EXPECT_EQ(Celement(20, 27, -1, 0).GetParityClass(), 1);
  EXPECT_EQ(Celement(19, 20, -1, 0).GetParityClass(), 2);
  EXPECT_EQ(Celement(19, 21, -1, 0).GetParityClass(), 3);
  EXPECT_TRUE(Celement(19, 21, -1, 0).IsOddZ());
  EXPECT_TRUE(Celement(19, 21, -1, 0).IsOddN());
  EXPECT_TRUE(Celement(20, 28, -1, 0).IsEvenZ());
  EXPECT_TRUE(Celement(20, 28, -1, 0).IsEvenN());
}

TEST_F(CelementRecord, ComparesNuclidesAndTheBeam) {
  const Celement ca48(20, 28, 20, 0);
  const Celement ca48q18(20, 28, 18, 0);
  EXPECT_TRUE(ca48.IsSameNuclide(ca48q18));
  EXPECT_FALSE(ca48.IsSameNuclideAndCharge(ca48q18));
  // The mass number comes first here and Z second, unlike the constructor's Z and N.
  EXPECT_TRUE(ca48.IsNuclide(48, 20));
  EXPECT_TRUE(ca48.IsBeam());  // the fresh-start projectile is 48Ca
  EXPECT_FALSE(Celement(20, 20, -1, 0).IsBeam());
  // The comparison reads the global projectile at the time of the call, so the nuclide refused
  // above is now the beam.
  GlobalProjectile.SetNuclide(20, 20, 20);
  EXPECT_TRUE(Celement(20, 20, -1, 0).IsBeam());
}

TEST_F(CelementRecord, CopiesAreTheSameNuclide) {
  Celement enriched(20, -1, -1, 1);
  // 47.95 - 20 = 27.95 rounds to N 28. The copies must carry the fractional weight itself, since
  // 48 rebuilt from Z + N would lose it.
  enriched.SetAtomicWeight(47.95);
  const Celement copy(enriched);
  EXPECT_TRUE(copy.IsSameNuclideAndCharge(enriched));
  EXPECT_DOUBLE_EQ(copy.GetAtomicWeight(), 47.95);
  EXPECT_EQ(copy.GetElementFlag(), 1);
  Celement assigned;
  assigned = enriched;
  EXPECT_EQ(assigned.GetAInt(), 48);
  EXPECT_DOUBLE_EQ(assigned.GetAtomicWeight(), 47.95);
}

TEST_F(CelementRecord, ElementOfACompound) {
  const Compound silicon(14, 100.0, kMicron);
  const Celement element(silicon);
  EXPECT_EQ(element.GetZ(), 14);
  // N comes from the compound's first ingredient, and the result is a fully stripped element with
  // its flag set.
  EXPECT_EQ(element.GetN(), silicon.GetIngredientN(0));
  EXPECT_EQ(element.GetQ(), 14);
  EXPECT_EQ(element.GetElementFlag(), 1);
}

struct ParseCase {
  const char* name;
  const char* text;
  // A charge that is missing, 0 or above Z reads as Z. A mass number below Z gives the standard
  // isotope, so "3Ca" has N 20. A blank matters: "12C 6" is carbon with charge 6, but "12C6" is
  // the made-up code for Z 126.
  int Z, N, Q;
  // Just the letter case is corrected in the text; numbers stay as typed, so "48Ca99" keeps its 99
  // although the charge is read as 20.
  const char* rewritten;
};

PRINT_CASE_AS_NAME(ParseCase)

class CelementParseCases : public FreshPhysicsStateWithParam<ParseCase> {};

TEST_P(CelementParseCases, ReadsTheNuclideText) {
  const ParseCase& c = GetParam();
  // ParseName writes into its argument, so the literal of the case is copied first.
  std::string text = c.text;
  Celement nuclide;
  nuclide.ParseName(text);
  EXPECT_EQ(nuclide.GetZ(), c.Z);
  EXPECT_EQ(nuclide.GetN(), c.N);
  EXPECT_EQ(nuclide.GetQ(), c.Q);
  EXPECT_EQ(text, c.rewritten);
  EXPECT_EQ(nuclide.GetElementFlag(), 1);
}

// Reference readings from the nuclide-name rules.
INSTANTIATE_TEST_SUITE_P(
    Texts, CelementParseCases,
    testing::Values(ParseCase{"caseIsFixed", "48ca20", 20, 28, 20, "48Ca20"},
                    ParseCase{"elementOnlyGivesStandardIsotope", "ca", 20, 20, 20, "Ca"},
                    ParseCase{"noChargeIsFullyStripped", "238U", 92, 146, 92, "238U"},
                    ParseCase{"chargeAfterBlank", "238u 90+", 92, 146, 90, "238U 90+"},
                    ParseCase{"chargeAboveZ", "48Ca99", 20, 28, 20, "48Ca99"},
                    ParseCase{"zeroCharge", "48Ca0", 20, 28, 20, "48Ca0"},
                    ParseCase{"massBelowZ", "3Ca", 20, 20, 20, "3Ca"},
                    ParseCase{"massNumberZeroIsHydrogen", "0Ca", 1, 0, 1, "0Ca"},
                    ParseCase{"noSymbolIsHydrogen", "7xx", 1, 6, 1, "7Xx"},
                    ParseCase{"oneLetterSymbol", "12c 6", 6, 6, 6, "12C 6"},
                    ParseCase{"oneLetterThenDigitIsAMadeUpCode", "12C6", 126, 195, 126, "12C6"},
                    ParseCase{"leadingBlanksAndComment", "  4he;x", 2, 2, 2, "  4He;x"},
                    ParseCase{"textEndsAtNewline", "4He\n20", 2, 2, 2, "4He\n20"}),
    CaseName());

// The empty nuclide is written "gamma" (" 0gamma" in the mass-number columns of a set-up file)
// and must read back as itself, not as hydrogen (mass number 0) or gallium ("Ga").
TEST_F(CelementRecord, EmptyNuclideNameReadsBackAsTheEmptyNuclide) {
  for (const char* written : {" 0gamma", "gamma", "0GAMMA"}) {
    std::string text = written;
    // Starting from a filled nuclide shows that parsing clears the old Z, N and Q; an empty start
    // would pass even if nothing were read.
    Celement nuclide(26, 30, 26, 1);
    nuclide.ParseName(text);
    EXPECT_TRUE(nuclide.IsEmpty()) << written;
    EXPECT_EQ(nuclide.GetZ(), 0) << written;
    // The request to keep a blank adds none to "gamma".
    EXPECT_EQ(nuclide.GetName(0, 1, -1), "gamma") << written;
  }
  // The counterpart: a mass number of 0 alone does not make a nuclide empty, it still reads as
  // hydrogen.
  std::string hydrogen = "0Ca";
  Celement notEmpty;
  notEmpty.ParseName(hydrogen);
  EXPECT_EQ(notEmpty.GetZ(), 1);
}

}  // namespace
