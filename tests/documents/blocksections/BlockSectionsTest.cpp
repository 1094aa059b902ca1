// Which sections and entries each block writes, and how old or partial block sections read.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "documents/setup/BlockSections.h"
#include "separator/BlockCompensatingDipole.h"
#include "separator/BlockDelay.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "tests/documents/blocksections/BlockSectionFixture.h"

namespace {

using BlockSectionsTest = BlockSectionFixture;

// A beam-line drift draws quadrupoles after it only with "After_Quad" above 0: only then are
// the four quadrupole entries written; both fit records are in use so that every entry writes.
struct GeneralCountCase {
  const char* name;
  int mode;
  int afterQuad;
  int lines;
};

class DriftGeneralTest : public BlockSectionFixture,
                         public testing::WithParamInterface<GeneralCountCase> {};

TEST_P(DriftGeneralTest, WritesElevenOrFifteenEntries) {
  auto& drift = Append<BLOCK_Drift>(kBlockDrift);
  drift.SetMode(GetParam().mode);
  drift.SetQuadrupolesDrawn(1, GetParam().afterQuad);
  drift.BFitting().use = 1;
  drift.SFitting().use = 1;
  EXPECT_EQ(CountLines(SectionText(Written(kSetupModeDocument), "S1_General")), GetParam().lines);
}

const GeneralCountCase kGeneralCounts[] = {
    {"BeamLineWithQuadrupolesAfter", kDriftBeamLine, 2, 15},
    {"BeamLineWithout", kDriftBeamLine, 0, 11},
    {"StandardDrift", kDriftStandard, 2, 11},
};

INSTANTIATE_TEST_SUITE_P(Counts, DriftGeneralTest, testing::ValuesIn(kGeneralCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockSectionsTest, ReadingADriftAcceptsFifteenGeneralEntries) {
  auto& drift = Append<BLOCK_Drift>(kBlockDrift);
  drift.SetMode(kDriftBeamLine);
  drift.SetQuadrupolesDrawn(3, 2);
  drift.SetQuadsHidden(false, true);
  const std::string text = Written(kSetupModeDocument);

  CreateLineHead();
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  const auto* read = dynamic_cast<BLOCK_Drift*>(BlockLine.stripper->GetNext());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetBeforeQuad(), 3);
  EXPECT_EQ(read->GetAfterQuad(), 2);
  EXPECT_TRUE(read->GetQuadsAfterHidden());
}

TEST_F(BlockSectionsTest, ConfigurationsLeaveOutTheMagneticFieldFit) {
  auto& dipole = Append<BLOCK_D>(kBlockDipole);
  dipole.BFitting().use = 1;
  dipole.SFitting().use = 1;
  EXPECT_NE(SectionText(Written(kSetupModeDocument), "D1_General").find("B-fitting"),
            std::string::npos);
  const std::string general = SectionText(Written(kSetupModeConfiguration), "D1_General");
  EXPECT_EQ(general.find("B-fitting"), std::string::npos);
  EXPECT_NE(general.find("S-fitting"), std::string::npos);
}

TEST_F(BlockSectionsTest, SecondOrderMatrixIsWrittenOnlyWhenHeldButAlwaysRead) {
  auto& dipole = Append<BLOCK_D>(kBlockDipole);
  dipole.SetSecondOrder(false);
  const std::string text = Written(kSetupModeDocument);
  EXPECT_TRUE(HasSection(text, "D1_optics"));
  EXPECT_FALSE(HasSection(text, "D1_optics2"));
  dipole.SetSecondOrder(true);
  EXPECT_EQ(CountLines(SectionText(Written(kSetupModeDocument), "D1_optics2")), 36);

  // A file with the section but without the flag: the coefficients are read all the same.
  const std::string withSecondOrder =
      "Version 10.0.10\n\n[general]\n BlockStructure = D\n\n"
      "[D1_General]\n SecondOrder = 0\n\n"
      "[D1_optics2]\n row12 = 0,0.5,0,0,0,-2.5e-3\n\n";
  ASSERT_EQ(Read(withSecondOrder, kSetupModeDocument), 1);
  const auto* read = dynamic_cast<BLOCK_D*>(BlockLine.stripper->GetNext());
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->HasSecondOrder());
  EXPECT_DOUBLE_EQ(read->OwnSecondOrder()[0][1][1], 0.5);
  EXPECT_DOUBLE_EQ(read->OwnSecondOrder()[0][1][5], -2.5e-3);
}

TEST_F(BlockSectionsTest, HighOrderLinesAreNumberedFromZeroAndReadBack) {
  auto& dipole = Append<BLOCK_D>(kBlockDipole);
  dipole.SetHighOrderLines(true);
  dipole.GetHighOrderList() = {{3, 0, 0, {0, 0, 5, 0, 0, 0}, 1.25e-3},
                               {3, 1, 0, {1, 5, 5, 0, 0, 0}, -4.5},
                               {4, 2, 0, {2, 2, 2, 5, 0, 0}, 7.0e2}};
  const std::string text = Written(kSetupModeDocument);
  const std::string lines = SectionText(text, "D1_optics3");
  EXPECT_EQ(CountLines(lines), 3);
  EXPECT_NE(lines.find("Line0000 = "), std::string::npos);
  EXPECT_NE(lines.find("Line0002 = "), std::string::npos);
  EXPECT_NE(SectionText(text, "D1_General").find("ThirdOrder = 3"), std::string::npos);
  const HighOrderList written = dipole.GetHighOrderList();

  CreateLineHead();
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  const auto* read = dynamic_cast<BLOCK_D*>(BlockLine.stripper->GetNext());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->HasHighOrderLines());
  ASSERT_EQ(read->GetHighOrderList().size(), 3u);
  EXPECT_TRUE(read->GetHighOrderList()[1].Matches(written[1]));
  EXPECT_DOUBLE_EQ(read->GetHighOrderList()[2].coefficient, 700.0);
}

TEST_F(BlockSectionsTest, SectionsAreNumberedAmongTheBlocksOfTheirType) {
  Append<BLOCK_Wedge>(kBlockWedge);
  Append<BLOCK_D>(kBlockDipole);
  Append<BLOCK_Wedge>(kBlockWedge);
  Append<BLOCK_Wedge>(kBlockWedge);
  const std::string text = Written(kSetupModeDocument);
  EXPECT_TRUE(HasSection(text, "W3_WedgeSettings"));
  EXPECT_TRUE(HasSection(text, "D1_DipoleSettings"));
  EXPECT_NE(text.find("BLOCK W3 - Wedge "), std::string::npos);
}

TEST_F(BlockSectionsTest, AppendedBlocksReadTheSectionsOfTheirOwnFile) {
  // The other file: two wedges W1 and W2 with their own slopes.
  auto& first = Append<BLOCK_Wedge>(kBlockWedge);
  auto& second = Append<BLOCK_Wedge>(kBlockWedge);
  first.SetSlopeAngle(1.5);
  second.SetSlopeAngle(2.5);
  const std::string other = Written(kSetupModeDocument);

  CreateLineHead();
  auto& own = Append<BLOCK_Wedge>(kBlockWedge);
  own.SetSlopeAngle(9.0);
  SetupFileReader in(other);
  ASSERT_EQ(ReadAppendBlocks(in, &own, 1000010), 1);
  const auto* appended1 = dynamic_cast<BLOCK_Wedge*>(own.GetNext());
  ASSERT_NE(appended1, nullptr);
  const auto* appended2 = dynamic_cast<BLOCK_Wedge*>(appended1->GetNext());
  ASSERT_NE(appended2, nullptr);
  EXPECT_DOUBLE_EQ(own.GetSlopeAngle(), 9.0);
  EXPECT_DOUBLE_EQ(appended1->GetSlopeAngle(), 1.5);
  EXPECT_DOUBLE_EQ(appended2->GetSlopeAngle(), 2.5);
}

// The blocks of the line in order after the stripper.
std::vector<BLOCK*> LineBlocks() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* block = BlockLine.stripper->GetNext(); block; block = block->GetNext()) blocks.push_back(block);
  return blocks;
}

// The block each block of the line calculates for, as an index into the line (-1 none, -2 not
// such a block).
std::vector<int> CalculatedFor() {
  const std::vector<BLOCK*> blocks = LineBlocks();
  std::vector<int> indices;
  for (BLOCK* block : blocks) {
    const auto* reference = dynamic_cast<ClassCalculateForBlock*>(block);
    if (!reference) {
      indices.push_back(-2);
      continue;
    }
    const auto at = std::find(blocks.begin(), blocks.end(), reference->GetCalculateForBlock());
    indices.push_back(at == blocks.end() ? -1 : static_cast<int>(at - blocks.begin()));
  }
  return indices;
}

// A wedge calculated for a block further down whose name the user gave: the name is found
// although that block is read after the wedge.
TEST_F(BlockSectionsTest, ABlockFurtherDownIsFoundByItsHeldName) {
  auto& wedge = Append<BLOCK_Wedge>(kBlockWedge);
  Append<BLOCK_D>(kBlockDipole);
  auto& wien = Append<BLOCK_Wien>(kBlockWien);
  wien.SetName("Wien", true);
  wedge.SetCalculateForBlock(&wien);
  ASSERT_EQ(Read(Written(kSetupModeDocument), kSetupModeDocument), 1);
  EXPECT_EQ(CalculatedFor(), (std::vector<int>{2, -2, -2}));
}

// A document appended to itself after its wedge: the copies calculate for the copies (named as
// in their own file: "Material 1" is now the copy's material, numbered first), the held names
// of the copies are kept apart, and so each block keeps its own after a save and reopening.
TEST_F(BlockSectionsTest, AppendedBlocksCalculateForTheirOwnBlocksAlsoAfterASave) {
  auto& wedge = Append<BLOCK_Wedge>(kBlockWedge);
  wedge.SetName("Wedge", true);
  auto& material = Append<BLOCK_M>(kBlockMaterial);
  auto& compensating = Append<BLOCK_D6>(kBlockCompDipole);
  auto& wien = Append<BLOCK_Wien>(kBlockWien);
  wien.SetName("Wien", true);
  wedge.SetCalculateForBlock(&material);
  compensating.SetCalculateForBlock(&wien);
  const std::string other = Written(kSetupModeDocument);

  SetupFileReader in(other);
  ASSERT_EQ(ReadAppendBlocks(in, &wedge, 1000010), 1);
  // W [W' M' C' N'] M C N
  const std::vector<int> expected = {5, 2, -2, 4, -2, -2, 7, -2};
  EXPECT_EQ(CalculatedFor(), expected);
  std::vector<std::string> names;
  for (const BLOCK* block : LineBlocks()) names.push_back(block->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Wedge", "Wedge (2)", "Material 1", "CompDip 1",
                                             "Wien (2)", "Material 2", "CompDip 2", "Wien"}));

  ASSERT_EQ(Read(Written(kSetupModeDocument), kSetupModeDocument), 1);
  EXPECT_EQ(CalculatedFor(), expected);
}

// A name that names no block of the line (a hand edit, a block renamed) cannot be kept: the wedge
// calculates for none, which the message tells with the line, and a save names none.
TEST_F(BlockSectionsTest, ANameOfNoBlockOfTheLineIsToldAndNamesNone) {
  Append<BLOCK_Wedge>(kBlockWedge);
  Append<BLOCK_M>(kBlockMaterial);
  std::string text = Written(kSetupModeDocument);
  const std::string key = "CalculateForBlock = ";
  ASSERT_NE(text.find(key), std::string::npos);
  const std::size_t value = text.find(key) + key.size();
  text.replace(value, text.find('\n', value) - value, "Dipole 7");
  const auto valueAt = text.begin() + static_cast<std::ptrdiff_t>(value);
  const int line = static_cast<int>(std::count(text.begin(), valueAt, '\n')) + 1;

  CreateLineHead();
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  EXPECT_EQ(CalculatedFor(), (std::vector<int>{-1, -2}));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  const std::string told = "line " + std::to_string(line) +
                           ": CalculateForBlock = Dipole 7 (expected the name of a block of the line): now no block";
  EXPECT_NE(messages_.Messages()[0].text.find(told), std::string::npos) << told << "\n" << messages_.Messages()[0].text;
  EXPECT_NE(Written(kSetupModeDocument).find("CalculateForBlock = NULL"), std::string::npos);
}

TEST_F(BlockSectionsTest, GasOfAGasFilledDipoleIsWrittenWhetherFilledOrNot) {
  auto& separator = Append<BLOCK_GFS>(kBlockGasFilled);
  separator.SetIngredientZ(0, 2, true);
  separator.SetGasMode(0);
  const std::string text = Written(kSetupModeConfiguration);
  const std::string gas = SectionText(text, "G1_Compound");
  EXPECT_NE(gas.find("contents1 = 0,2,"), std::string::npos);
  EXPECT_EQ(gas.find("Use for Q-states"), std::string::npos);  // seven entries only

  CreateLineHead();
  ASSERT_EQ(Read(text, kSetupModeConfiguration), 1);
  const auto* read = dynamic_cast<BLOCK_GFS*>(BlockLine.stripper->GetNext());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetIngredientZ(0), 2);
  EXPECT_EQ(read->GetGasFill(), 0);
}

TEST_F(BlockSectionsTest, UnknownLettersMakeNoBlockAndTheOthersReadTheirOwnSections) {
  const std::string text =
      "Version 10.0.10\n\n[general]\n BlockStructure = DXD\n\n"
      "[D1_DipoleSettings]\n Radius = 2\n\n"
      "[D2_DipoleSettings]\n Radius = 4\n\n";
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  const auto* first = dynamic_cast<BLOCK_D*>(BlockLine.stripper->GetNext());
  ASSERT_NE(first, nullptr);
  const auto* second = dynamic_cast<BLOCK_D*>(first->GetNext());
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(first->GetRadius(), 2.0);
  EXPECT_DOUBLE_EQ(second->GetRadius(), 4.0);
}

// Drifts of files before 9.8.10 counted their modes one higher from the sextupole on; a mode-3
// drift kept its sextupole field in the quadrupole entries.
struct DriftVersionCase {
  const char* name;
  const char* version;
  int fileMode;
  int mode;
  double field;       // kG
  double sextField;   // kG
  double sextRadius;  // cm
};

class DriftConversionTest : public BlockSectionFixture,
                            public testing::WithParamInterface<DriftVersionCase> {};

TEST_P(DriftConversionTest, OldModesAreConverted) {
  const DriftVersionCase& c = GetParam();
  const std::string text = std::string("Version ") + c.version +
                           "\n\n[general]\n BlockStructure = S\n\n[S1_DriftSettings]\n Mode = " +
                           std::to_string(c.fileMode) +
                           "\n MagneticField = 4.5\n Radius = 6\n sextMagnField = 1\n"
                           " sextRad = 2\n\n";
  ASSERT_EQ(Read(text, kSetupModeDocument), 1);
  const auto* drift = dynamic_cast<BLOCK_Drift*>(BlockLine.stripper->GetNext());
  ASSERT_NE(drift, nullptr);
  EXPECT_EQ(drift->GetMode(), c.mode);
  EXPECT_DOUBLE_EQ(drift->GetMagneticField(), c.field);
  EXPECT_DOUBLE_EQ(drift->GetSextupoleField(), c.sextField);
  EXPECT_DOUBLE_EQ(drift->GetSextupoleRadius(), c.sextRadius);
}

const DriftVersionCase kDriftVersions[] = {
    {"SextupoleOf989", "9.8.9", 3, kDriftMagneticMultipole, 0.0, 4.5, 6.0},
    {"ElectricQuadrupoleOf989", "9.8.9", 4, kDriftElectricQuadrupole, 4.5, 1.0, 2.0},
    {"ElectricQuadrupoleOf9810", "9.8.10", 3, kDriftElectricQuadrupole, 4.5, 1.0, 2.0},
    {"StandardOf989", "9.8.9", 1, kDriftStandard, 4.5, 1.0, 2.0},
};

INSTANTIATE_TEST_SUITE_P(Versions, DriftConversionTest, testing::ValuesIn(kDriftVersions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockSectionsTest, RateRegionFilesThatCannotBeReadAreReportedAndDropped) {
  const std::string text =
      "Version 10.0.10\n\n[general]\n BlockStructure = Z\n\n"
      "[Z1_EffStruct_Rate]\n Available = 1\n Reg0_A = 120\n"
      " Reg0_f = missing.eff\n Reg1_f = NULL\n\n";
  ASSERT_EQ(Read(text, kSetupModeConfiguration), 1);
  const auto* delay = dynamic_cast<BLOCK_Delay*>(BlockLine.stripper->GetNext());
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->RateSet().Available, 1);
  EXPECT_EQ(delay->RateSet().Region(0).A, 120);
  EXPECT_FALSE(delay->RateSet().Region(0).file.GetFileName());
  const std::vector<win::MessageRequest> told = MessagesBesideSettingsNotGiven(messages_);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, "File  open error!\nCheck path");
  EXPECT_EQ(told[0].caption, "missing.eff");
}

TEST_F(BlockSectionsTest, DelayTimeAndEfficiencySetsBelongToDocumentsOnly) {
  auto& delay = Append<BLOCK_Delay>(kBlockDelay);
  delay.TimeSet().Region(1).v = 12.5;
  const std::string configuration = Written(kSetupModeConfiguration);
  EXPECT_FALSE(HasSection(configuration, "Z1_EffStruct_Time"));
  EXPECT_FALSE(HasSection(configuration, "Z1_EffStruct_Eff"));
  EXPECT_TRUE(HasSection(configuration, "Z1_EffStruct_Rate"));
  EXPECT_NE(SectionText(Written(kSetupModeDocument), "Z1_EffStruct_Time").find("Reg1_v = 12.5"),
            std::string::npos);
}

}  // namespace
