#include "physics/Creglage.h"

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

// A line with three charge-changing stages keeping 0, 1 and 2 electrons.
class CreglageRecord : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    MechanismOptions.sectionElectrons = {0, 1, 2};
  }
};

TEST_F(CreglageRecord, StartsFullyStrippedAtEveryStage) {
  const Creglage ion(20, 28);
  EXPECT_EQ(ion.GetChargeStateCount(), 3);
  for (int stage = 0; stage < 3; ++stage) EXPECT_EQ(ion.GetStageCharge(stage), 20);
  EXPECT_EQ(ion.GetElementFlag(), 1);
  EXPECT_EQ(ion.GetBeamFlag(), 0);
}

TEST_F(CreglageRecord, FollowsAChangedStageCount) {
  Creglage ion(20, 28);
  ion.SetChargesFromStrippers();
  MechanismOptions.sectionElectrons = {0, 3};
  EXPECT_FALSE(ion.EnsureChargeStages());  // rebuilt to Z
  EXPECT_TRUE(ion.EnsureChargeStages());
  EXPECT_EQ(ion.GetChargeStateCount(), 2);
  EXPECT_EQ(ion.GetStageCharge(1), 20);
  // Without sections the record still holds one charge.
  MechanismOptions.sectionElectrons.clear();
  EXPECT_EQ(ion.GetChargeStateCount(), 0);
  EXPECT_EQ(ion.GetStageCharge(0), 20);
}

TEST_F(CreglageRecord, ChargesFromStrippersAndLimits) {
  Creglage ion(20, 28);
  ion.SetChargesFromStrippers();
  EXPECT_EQ(ion.GetStageCharge(0), 20);
  EXPECT_EQ(ion.GetStageCharge(1), 19);
  EXPECT_EQ(ion.GetStageCharge(2), 18);
  MechanismOptions.sectionElectrons = {0, 1, 30};
  ion.SetChargesFromStrippers();  // the stage count is unchanged, so no rebuild
  EXPECT_EQ(ion.GetStageCharge(2), 1);
  ion.SetAllCharges(0);
  EXPECT_EQ(ion.GetStageCharge(0), 1);
  ion.SetAllCharges(30);
  EXPECT_EQ(ion.GetStageCharge(2), 20);
  // Stages outside the record read Z and are not written.
  ion.SetStageCharge(7, 3);
  EXPECT_EQ(ion.GetStageCharge(7), 20);
  EXPECT_EQ(ion.GetStageCharge(-1), 20);
}

struct NameCase {
  const char* name;
  int code;
  int suffix;
  int stages;
  const char* expected;
};

PRINT_CASE_AS_NAME(NameCase)

class CreglageNameCases : public FreshPhysicsStateWithParam<NameCase> {};

TEST_P(CreglageNameCases, AddsTheStageCharges) {
  const NameCase& c = GetParam();
  MechanismOptions.sectionElectrons.clear();
  for (int i = 0; i < c.stages; ++i) MechanismOptions.sectionElectrons.push_back(i);
  Creglage ion(20, 28);
  ion.SetChargesFromStrippers();  // 20+, 19+, 18+, ...
  EXPECT_EQ(ion.GetName(c.code, 0, c.suffix), c.expected);
}

// Reference names from the charge-state name rules.
INSTANTIATE_TEST_SUITE_P(
    Names, CreglageNameCases,
    testing::Values(NameCase{"firstAndLast", 2, -1, 3, "48Ca20+..18+"},
                    NameCase{"allTogether", 3, -1, 3, "48Ca20+19+18+"},
                    NameCase{"allWithBlanks", 4, -1, 3, "48Ca 20+ 19+ 18+"},
                    NameCase{"raisedFirstAndLast", 12, -1, 3, "$48$Ca$20+$$..$$18+$"},
                    NameCase{"raisedAll", 13, -1, 3, "$48$Ca$20+$$19+$$18+$"},
                    NameCase{"twoStagesNoDots", 2, -1, 2, "48Ca20+19+"},
                    NameCase{"oneStage", 2, -1, 1, "48Ca20+"},
                    NameCase{"fourStages", 2, -1, 4, "48Ca20+..17+"},
                    NameCase{"tagThenBlank", 2, 5, 3, "48Ca_AFmid 20+..18+"},
                    NameCase{"tagZeroNoBlank", 3, 0, 2, "48Ca_ProjFrag20+19+"},
                    NameCase{"otherCodesAsNuclide", 1, -1, 3, "48Ca20+"},
                    NameCase{"plainCode", 0, -1, 3, "48Ca"}),
    CaseName());

TEST_F(CreglageRecord, CopiesAreFullAndIndependent) {
  Creglage original(20, 28);
  original.SetChargesFromStrippers();
  Creglage copy(original);
  Creglage assigned(16, 26);
  assigned = original;
  EXPECT_TRUE(copy.IsSameState(original));
  EXPECT_TRUE(assigned.IsSameState(original));
  copy.SetStageCharge(2, 17);
  EXPECT_EQ(original.GetStageCharge(2), 18);
  EXPECT_FALSE(copy.IsSameState(original));
}

TEST_F(CreglageRecord, CopyOfAnOutdatedRecordIsFullyStripped) {
  Creglage original(20, 28);
  original.SetChargesFromStrippers();
  MechanismOptions.sectionElectrons = {0, 1};
  const Creglage copy(original);
  EXPECT_EQ(copy.GetChargeStateCount(), 2);
  EXPECT_EQ(copy.GetStageCharge(1), 20);
}

TEST_F(CreglageRecord, BeamFlagHoldsOnlyForTheProjectile) {
  Creglage beam(20, 28);  // the fresh-start projectile is 48Ca
  beam.SetBeamFlag(1);
  EXPECT_EQ(beam.GetBeamFlag(), 1);
  Creglage product(20, 26);
  product.SetBeamFlag(1);
  EXPECT_EQ(product.GetBeamFlag(), 0);
  const Creglage plain(20, 28);
  EXPECT_FALSE(plain.IsSameState(beam));
  // The flag is cleared once the projectile changes and does not come back.
  GlobalProjectile.SetNuclide(20, 20, 20);
  EXPECT_EQ(beam.GetBeamFlag(), 0);
  GlobalProjectile.SetNuclide(20, 28, 20);
  EXPECT_EQ(beam.GetBeamFlag(), 0);
}

TEST_F(CreglageRecord, FullyStrippedAssignmentClearsBeamFlag) {
  Creglage ion(20, 28);
  ion.SetBeamFlag(1);
  ion.SetChargesFromStrippers();
  ion.AssignFullyStripped(Celement(20, 28, 20, 0));
  EXPECT_EQ(ion.GetBeamFlag(), 0);
  EXPECT_EQ(ion.GetStageCharge(2), 20);
  ion.SetFullyStripped(92, 146, 92);
  EXPECT_EQ(ion.GetStageCharge(1), 92);
  EXPECT_EQ(ion.GetAInt(), 238);
}

TEST_F(CreglageRecord, MatchesStripperCharges) {
  Creglage ion(20, 28);
  ion.SetChargesFromStrippers();
  EXPECT_TRUE(ion.MatchesStripperCharges());  // charge-state option off
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.plotChargeStates = 0;
  EXPECT_TRUE(ion.MatchesStripperCharges());
  ion.SetStageCharge(1, 17);
  EXPECT_FALSE(ion.MatchesStripperCharges());
  MechanismOptions.plotChargeStates = 1;  // all charge states shown
  EXPECT_TRUE(ion.MatchesStripperCharges());
}

struct ParseCase {
  const char* name;
  const char* text;
  int stages;
  int Z, A;
  int charges[3];
};

PRINT_CASE_AS_NAME(ParseCase)

class CreglageParseCases : public FreshPhysicsStateWithParam<ParseCase> {};

TEST_P(CreglageParseCases, ReadsNuclideAndCharges) {
  const ParseCase& c = GetParam();
  MechanismOptions.sectionElectrons.assign(static_cast<std::size_t>(c.stages), 0);
  Creglage ion(16, 26);
  ion.SetBeamFlag(1);
  std::string text = c.text;
  ion.ParseName(text);
  EXPECT_EQ(ion.GetZ(), c.Z);
  EXPECT_EQ(ion.GetAInt(), c.A);
  EXPECT_EQ(ion.GetQ(), c.Z);
  for (int stage = 0; stage < c.stages; ++stage) {
    EXPECT_EQ(ion.GetStageCharge(stage), c.charges[stage]);
  }
  EXPECT_EQ(ion.GetBeamFlag(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CreglageParseCases,
    testing::Values(ParseCase{"twoStages", "238U 92+90+", 2, 92, 238, {92, 90, 0}},
                    ParseCase{"caseFixed", "48ca 20+19+18+", 3, 20, 48, {20, 19, 18}},
                    ParseCase{"chargeAboveZStops", "238U 92+95+", 2, 92, 238, {92, 92, 0}},
                    ParseCase{"missingChargesStayZ", "238U 90", 3, 92, 238, {90, 92, 92}},
                    ParseCase{"noMassNumber", "u ", 1, 92, 184, {92, 0, 0}},
                    // A one-letter symbol ends at a blank, a tab or the end of the text.
                    ParseCase{"oneLetterAtTheEnd", "44S", 1, 16, 44, {16, 0, 0}},
                    ParseCase{"oneLetterBeforeATab", "42S\t16+15+", 2, 16, 42, {16, 15, 0}},
                    ParseCase{"lettersOfAnotherSymbol", "42Sx", 1, 1, 42, {1, 0, 0}},
                    ParseCase{"massBelowZ", "4Ca", 1, 20, 40, {20, 0, 0}},
                    ParseCase{"massZeroIsHydrogen", "0", 2, 1, 1, {1, 1, 0}},
                    ParseCase{"noSymbolIsHydrogen", "7", 1, 1, 7, {1, 0, 0}}),
    CaseName());

TEST_F(CreglageRecord, EmptyNuclideNameReadsBackAsTheEmptyNuclide) {
  std::string text = " 0gamma";
  Creglage ion(16, 26);
  ion.ParseName(text);
  EXPECT_TRUE(ion.IsEmpty());
  EXPECT_EQ(ion.GetName(0, 1, -1), "gamma");
}

TEST_F(CreglageRecord, ParseFixesTheCaseInTheText) {
  std::string text = "238u 92+";
  Creglage ion(16, 26);
  ion.ParseName(text);
  EXPECT_EQ(text, "238U 92+");
}

}  // namespace
