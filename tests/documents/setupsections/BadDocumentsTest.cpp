// Documents with counts and numbers that no program writes: each value is refused with a
// message naming its key and line, the setting keeps its value, and the read ends at once.

#include <gtest/gtest.h>

#include <cmath>

#include "models/DifCcross.h"
#include "montecarlo/MonteCarloRecords.h"
#include "physics/Globals.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {

// A list of one row, kept inside the document, with a differential section whose point count
// (and third point) the case gives.
std::string DifferentialDocument(const char* pointCount, const char* thirdPoint = "180 3") {
  return std::string(
             "Version 10.0.10\n\n[cs_file]\n UserDiffCS = 1\n AttachedInside = 1\n"
             "[cross sections]\n1     12C  = 1 0.1 0\n[DiffCS0000]\nCorrelatedTo=0\n"
             "Filename= \nComment= \nEx12 = 0 0\nNofPoints  = ") +
         pointCount + "\n0 1\n90 2\n" + thirdPoint + "\n";
}

// The first block behind the stripper.
template <class Block>
const Block& FirstBlock() {
  return dynamic_cast<const Block&>(*BlockLine.stripper->GetNext());
}

BLOCK_D& FirstDipole() { return dynamic_cast<BLOCK_D&>(*BlockLine.stripper->GetNext()); }

// An abrasion-fission class holds a finite cross section of 0 or more.
bool ClassIsSound(int c) {
  const double crossSection = AbrasionFissionRegions->Region(c)->GetCrossSection();
  return std::isfinite(crossSection) && crossSection >= 0.0;
}

const DifCcross* AttachedRecord() {
  return UserCrossSectionList.GetRowCount() > 0 ? UserCrossSectionList.GetDifCross(0) : nullptr;
}

struct BadDocumentCase {
  const char* name;
  std::string text;
  const char* refused;  // "key = value" named in the message; null: nothing is refused
  int line;             // the line named
  bool (*holds)();      // what the program holds after the read
};
PRINT_CASE_AS_NAME(BadDocumentCase)

const BadDocumentCase kBadDocumentCases[] = {
    {"PointCountOfIntMax", "Version 10.0.10\n\n[options]\n NP simple = 2147483647\n",
     "NP simple = 2147483647", 4, [] { return DistributionSizes.simple == 64 && NP == 64; }},
    {"PointCountOfZero", "Version 10.0.10\n\n[options]\n NP simple = 0\n", "NP simple = 0", 4,
     [] { return DistributionSizes.simple == 64 && NP == 64; }},
    {"NegativePointCount", "Version 10.0.10\n\n[options]\n NP simple = 128\n NP charge states = -5\n",
     "NP charge states = -5", 5,
     [] { return DistributionSizes.simple == 128 && DistributionSizes.chargeStates == 32; }},
    {"PointCountBeyondTheInteger", "Version 10.0.10\n\n[options]\n NP wedge = 2147483648\n",
     "NP wedge = 2147483648", 4, [] { return DistributionSizes.wedge == 16; }},
    {"IntegerBeyondItsType", "Version 10.0.10\n\n[options]\n Delta peak = 99999999999\n",
     "Delta peak = 99999999999", 4, [] { return SetupDocument.deltaPeak == 0; }},
    {"InfiniteEnergy", "Version 10.0.10\n\n[settings]\n Energy = 1e999\n", "Energy = 1e999", 4,
     [] { return std::isfinite(GlobalProjectile.GetEnergy()); }},
    {"UnknownStragglingModel", "Version 10.0.10\n\n[mechanism]\n Energy straggling = 300000000\n",
     "Energy straggling = 300000000", 4, [] { return MechanismOptions.energyStragglingModel == 1; }},
    {"UnknownMechanism", "Version 10.0.10\n\n[mechanism]\n Reaction = 2147483647\n",
     "Reaction = 2147483647", 4, [] { return MechanismOptions.reaction == 0; }},
    {"IngredientBeyondTheElements", "Version 10.0.10\n\n[target]\n Target contents = 0,2147483647,50,1\n",
     "Target contents = 0,2147483647,50,1", 4, [] { return BlockLine.target->GetIngredientZ(0) == 14; }},
    {"IngredientWeightBeyondTheNuclei", "Version 10.0.10\n\n[target]\n Target contents = 0,6,1,1e300\n",
     "Target contents = 0,6,1,1e300", 4, [] { return BlockLine.target->GetIngredientZ(0) == 14; }},
    {"CrossSectionRowOfInfiniteValue",
     "Version 10.0.10\n\n[cs_file]\n AttachedInside = 1\n[cross sections]\n1     12C  = 1e999 0.1 0\n"
     "2     13C  = 2 0.1 0\n",
     "12C = 1e999 0.1 0", 6, [] { return UserCrossSectionList.GetRowCount() == 1; }},
    {"TwoBillionDifferentialSections", "Version 10.0.10\n\n[cs_file]\n UserDiffCS = 2000000000\n",
     "UserDiffCS = 2000000000", 4, [] { return SetupIo.userDifferentialCount == 0; }},
    {"DifferentialPointsBeyondTheInteger", DifferentialDocument("2147483648"), "NofPoints = 2147483648", 13,
     [] { return AttachedRecord() == nullptr; }},
    {"FourHundredMillionPointsFourPresent", DifferentialDocument("400000000"),
     "NofPoints = 400000000", 13, [] { return AttachedRecord() == nullptr; }},
    // What the block editors take, and the scheme can draw: angles, radii and lengths of
    // less than 1e30 in size (30 digits), 0 to 20 quadrupoles on either side.
    {"DipoleAngleBeyondItsEditor", BlockDocument("D", "DipoleSettings", "Angle = 1e300"), "Angle = 1e300", 7,
     [] { return FirstBlock<BLOCK_D>().GetAngle() == 45.0; }},
    {"DipoleAngleOfIntMax", BlockDocument("D", "DipoleSettings", "Angle = 2147483647"), nullptr, 0,
     [] { return FirstBlock<BLOCK_D>().GetAngle() == 2147483647.0; }},
    {"DipoleRadiusBeyondItsEditor", BlockDocument("D", "DipoleSettings", "Radius = -1e31"), "Radius = -1e31", 7,
     [] { return FirstBlock<BLOCK_D>().GetRadius() == 3.0; }},
    {"QuadrupolesOfIntMax", BlockDocument("D", "General", "Before_Quad = 2147483647"), "Before_Quad = 2147483647",
     7, [] { return FirstBlock<BLOCK_D>().GetBeforeQuad() == 2; }},
    {"NegativeQuadrupoles", BlockDocument("D", "General", "After_Quad = -1"), "After_Quad = -1", 7,
     [] { return FirstBlock<BLOCK_D>().GetAfterQuad() == 2; }},
    {"DriftLengthBeyondItsEditor", BlockDocument("S", "General", "Length = 1e300"), "Length = 1e300", 7,
     [] { return std::isfinite(FirstBlock<BLOCK_Drift>().GetLength(false)); }},
    // The lists of blank-separated numbers: every number whole, as many as the line takes, the
    // lower bound at most the upper, cross sections and errors not below 0.
    {"FieldFitBoundsOfDecimalCommas", BlockDocument("D", "General", "B-fitting = 1 1 -10,5 10,5"),
     "B-fitting = 1 1 -10,5 10,5", 7, [] { return FirstDipole().BFitting().lower == -100.0; }},
    {"FieldFitBoundsTheWrongWayRound", BlockDocument("D", "General", "S-fitting = 1 1 10 -10"),
     "S-fitting = 1 1 10 -10", 7, [] { return FirstDipole().SFitting().use == 0; }},
    {"FieldFitWithoutItsUpperBound", BlockDocument("D", "General", "B-fitting = 1 1 -10"), "B-fitting = 1 1 -10",
     7, [] { return FirstDipole().BFitting().use == 0; }},
    {"FieldFitGateBeyond32Bits", BlockDocument("D", "General", "B-fitting = 1 1e300 -10 10"),
     "B-fitting = 1 1e300 -10 10", 7, [] { return FirstDipole().BFitting().use == 0; }},
    {"FieldFitOfWrittenForm", BlockDocument("D", "General", "B-fitting = 1 2 -10.500 10.500"), nullptr, 0,
     [] { return FirstDipole().BFitting().lower == -10.5 && FirstDipole().BFitting().gate == 2; }},
    {"FissionClassWithLetters", "Version 10.0.10\n\n[abrasion_fission]\n L_CS_Ex = 3.000e+02abc 25.00 5.00\n",
     "L_CS_Ex = 3.000e+02abc 25.00 5.00", 4, [] { return ClassIsSound(0); }},
    {"FissionClassOfDecimalComma", "Version 10.0.10\n\n[abrasion_fission]\n M_CS_Ex = 3,5e+02 25.00 5.00\n",
     "M_CS_Ex = 3,5e+02 25.00 5.00", 4, [] { return ClassIsSound(1); }},
    {"FissionClassThatIsNoNumber", "Version 10.0.10\n\n[abrasion_fission]\n H_CS_Ex = nan 25.00 5.00\n",
     "H_CS_Ex = nan 25.00 5.00", 4, [] { return ClassIsSound(2); }},
    {"NegativeFissionClass", "Version 10.0.10\n\n[abrasion_fission]\n H_CS_Ex = -3.000e+02 25.00 5.00\n",
     "H_CS_Ex = -3.000e+02 25.00 5.00", 4, [] { return ClassIsSound(2); }},
    {"GateOfCommas", "Version 10.0.10\n\n[MC_options]\n G1_gate = 1,1,0,5\n", "G1_gate = 1,1,0,5", 4,
     [] { return MCGates[0].set == 0; }},
    {"GateTheWrongWayRound", "Version 10.0.10\n\n[MC_options]\n G1_gate = 1 1 5 0\n", "G1_gate = 1 1 5 0", 4,
     [] { return MCGates[0].set == 0; }},
    {"GateInBrackets", "Version 10.0.10\n\n[MC_options]\n G1_gate = 1 1 (0 5)\n", nullptr, 0,
     [] { return MCGates[0].set == 1 && MCGates[0].max == 5.0; }},
    {"CrossSectionRowOfDecimalComma",
     "Version 10.0.10\n\n[cs_file]\n AttachedInside = 1\n[cross sections]\n1     12C  = 1,5e-3 2e-4 0\n",
     "12C = 1,5e-3 2e-4 0", 6, [] { return UserCrossSectionList.GetRowCount() == 0; }},
    {"CrossSectionRowOfNegativeError",
     "Version 10.0.10\n\n[cs_file]\n AttachedInside = 1\n[cross sections]\n1     12C  = 1.5e-3 -2e-4 0\n",
     "12C = 1.5e-3 -2e-4 0", 6, [] { return UserCrossSectionList.GetRowCount() == 0; }},
    {"CrossSectionRowWithoutErrorAndTag",
     "Version 10.0.10\n\n[cs_file]\n AttachedInside = 1\n[cross sections]\n1     12C  = 1.5e-3\n", nullptr, 0,
     [] { return UserCrossSectionList.GetRowCount() == 1 && UserCrossSectionList.GetError(0) == 0.0; }},
    {"ThreePointsPresent", DifferentialDocument("3"), nullptr, 0,
     [] { return AttachedRecord() != nullptr; }},
    // An infinite cross section is no point: it is refused, the grid keeps 0 there, the integral
    // stays finite.
    {"InfiniteCrossSection", DifferentialDocument("3", "180 inf"), "point = 180 inf", 16,
     [] {
       DifCcross record(*AttachedRecord());
       return record.GetOmegaDistribution()->GetValue(2) == 0.0 &&
              std::isfinite(record.ComputeThetaDistribution());
     }},
};

// The Monte Carlo gates start from their defaults (not in use) and are left so.
class BadDocument : public SetupSectionsTest, public testing::WithParamInterface<BadDocumentCase> {
 protected:
  void SetUp() override {
    SetupSectionsTest::SetUp();
    MCGates = {};
  }
  void TearDown() override {
    MCGates = {};
    SetupSectionsTest::TearDown();
  }
};

TEST_P(BadDocument, RefusesTheValueNamingKeyAndLine) {
  const BadDocumentCase& c = GetParam();
  win::ScriptedMessageBox messages;
  const auto file = documents_.WriteFile("bad.zad", c.text);
  ASSERT_EQ(ReadFile(file), 1);
  EXPECT_TRUE(c.holds());
  if (!c.refused) {
    const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages);
    EXPECT_TRUE(told.empty()) << told.front().text;
    return;
  }
  ASSERT_EQ(messages.Messages().size(), 1u);
  const win::MessageRequest& message = messages.Messages().front();
  EXPECT_EQ(message.caption, file.string());
  const std::string named = "line " + std::to_string(c.line) + ": " + c.refused;
  EXPECT_NE(message.text.find(named), std::string::npos) << message.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDocument, testing::ValuesIn(kBadDocumentCases), CaseName());

}  // namespace

namespace {

struct ForeignFileCase {
  const char* name;
  std::string text;
  const char* message;  // part of the refusal
};
PRINT_CASE_AS_NAME(ForeignFileCase)

const ForeignFileCase kForeignFileCases[] = {
    {"Empty", "", "not Orso's file"},
    {"Binary", std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00[mechanism]\n", 21), "not Orso's file"},
    {"NoVersionLine", "[mechanism]\n Energy straggling = 2\n", "not Orso's file"},
    {"VersionBeyondPacking", "Version 99999999\n\n[mechanism]\n", "not Orso's file"},
    {"LaterProgram", "Version 11.0.0\n\n[mechanism]\n", "later version of ORSO++ (11.0.0)"},
    {"OldFormat", "Version 5.2\n\n[options]\n", "from old versions"},
};

class ReducedReadOfAForeignFile : public SetupSectionsTest,
                                  public testing::WithParamInterface<ForeignFileCase> {};

TEST_P(ReducedReadOfAForeignFile, IsRefusedWithAMessage) {
  const ForeignFileCase& c = GetParam();
  win::ScriptedMessageBox messages;
  const auto file = documents_.WriteFile("other.zad", c.text);
  EXPECT_EQ(ReadSetupFromPath(file), kSetupNotReadable);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages().front().text.find(c.message), std::string::npos)
      << messages.Messages().front().text;
  EXPECT_EQ(messages.Messages().front().caption, file.string());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReducedReadOfAForeignFile, testing::ValuesIn(kForeignFileCases),
                         CaseName());

}  // namespace
