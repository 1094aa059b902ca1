// The rows of the three line lists, the block each row stands for, their labels, pictures and
// cells, and the widths of their columns.

#include <gtest/gtest.h>

#include "physics/Creglage.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFactory.h"
#include "separator/BlockFit.h"
#include "separator/Sections.h"
#include "separator/editing/LineColumns.h"
#include "separator/editing/LineLists.h"
#include "tests/separator/LineTestSupport.h"

namespace {

class LineListsTest : public FreshLine {
 protected:
  BLOCK* Add(int type, const char* name) { return CreateBlock(type, name, nullptr); }
  BLOCK_Drift* AddDrift(const char* name, int mode, double length) {
    auto* drift = static_cast<BLOCK_Drift*>(Add(kBlockDrift, name));
    drift->SetMode(mode);
    drift->SetLength(length, true);
    return drift;
  }
  static std::vector<std::string> Names(const std::vector<BLOCK*>& blocks) {
    std::vector<std::string> names;
    for (const BLOCK* b : blocks) names.push_back(b->GetName());
    return names;
  }
  // Every row found again by walking the line gives the block the list was filled with.
  static void ExpectWalksAgree(LineList list) {
    const std::vector<BLOCK*> rows = ListedBlocks(list);
    for (std::size_t row = 0; row < rows.size(); ++row)
      EXPECT_EQ(ListedBlockAt(list, static_cast<int>(row)), rows[row]) << row;
    EXPECT_EQ(ListedBlockAt(list, static_cast<int>(rows.size())), nullptr);
    EXPECT_EQ(ListedBlockAt(list, -1), nullptr);
  }
  // A line of every kind of row: D1, a drift, slits, a disabled drift, a quadrupole, an
  // electric quadrupole, a Wien filter, an electrostatic dipole, a Faraday cup and a dipole
  // behind it.
  void BuildLine() {
    Add(kBlockDipole, "D1");
    AddDrift("drift", kDriftStandard, 2);
    AddDrift("slits", kDriftStandard, 0);
    AddDrift("off", kDriftStandard, 1)->SetAvailable(false);
    AddDrift("quad", kDriftMagneticMultipole, 0.5);
    AddDrift("equad", kDriftElectricQuadrupole, 0.5);
    AddDrift("beamline", kDriftBeamLine, 1);
    Add(kBlockWien, "W1");
    Add(kBlockElecDipole, "E1");
    Add(kBlockFaradayCup, "FC");
    Add(kBlockDipole, "D2");
  }
};

TEST_F(LineListsTest, EachListHasItsBlocksAndItsWalkFindsThemAgain) {
  BuildLine();
  const std::vector<std::string> all = {"Target", "Stripper", "D1",       "drift", "slits", "off", "quad",
                                        "equad",  "beamline", "W1",       "E1",    "FC",    "D2"};
  EXPECT_EQ(Names(ListedBlocks(LineList::kDesign)), all);
  std::vector<std::string> enabled = all;
  std::erase(enabled, "off");
  EXPECT_EQ(Names(ListedBlocks(LineList::kCharges)), enabled);
  const std::vector<std::string> optics = {"D1", "drift", "slits", "quad", "equad", "beamline", "W1", "E1"};
  EXPECT_EQ(Names(ListedBlocks(LineList::kOptics)), optics);
  for (LineList list : {LineList::kDesign, LineList::kCharges, LineList::kOptics}) ExpectWalksAgree(list);
}

TEST_F(LineListsTest, NoOpticalBlockBeforeTheFaradayCupLeavesTheOpticsListEmpty) {
  Add(kBlockMaterial, "detector");
  Add(kBlockFaradayCup, "FC");
  Add(kBlockDipole, "D1");
  EXPECT_TRUE(ListedBlocks(LineList::kOptics).empty());
  EXPECT_EQ(ListedBlockAt(LineList::kOptics, 0), nullptr);
}

TEST_F(LineListsTest, RowLabelsAndPictures) {
  BuildLine();
  const struct {
    const char* block;
    const char* label;
    int picture;
  } cases[] = {
      {"Target", "Target", 13280},  {"D1", "= Dipole", 13285},   {"drift", "drift", 13287},
      {"slits", "_slits_", 13300},  {"off", "_slits_", 13300},    {"quad", "<Quad>", 13298},
      {"equad", "<eQuad>", 13299},  {"beamline", "beamline", 13287}, {"W1", "> Wien", 13286},
      {"E1", "=ElecDip", 13290},    {"FC", "FaradayCup", 13284},
  };
  for (const auto& c : cases) {
    const BLOCK* b = nullptr;
    for (BLOCK* p : ListedBlocks(LineList::kDesign))
      if (p->GetName() == c.block) b = p;
    ASSERT_NE(b, nullptr) << c.block;
    EXPECT_EQ(RowLabel(LineList::kDesign, *b), c.label) << c.block;
    EXPECT_EQ(RowPicture(LineList::kDesign, *b), c.picture) << c.block;
    // The charge list shows every block by its short type name and type picture.
    EXPECT_EQ(RowLabel(LineList::kCharges, *b), b->GetTypeName()) << c.block;
    EXPECT_EQ(RowPicture(LineList::kCharges, *b), 13280 + b->GetType()) << c.block;
  }
}

TEST_F(LineListsTest, DesignCells) {
  BLOCK* dipole = Add(kBlockDipole, "D1");
  static_cast<BLOCK_Optic*>(dipole)->SetZmQ(2);
  BLOCK* off = AddDrift("off", kDriftStandard, 1.25);
  off->SetAvailable(false);
  BLOCK* drift = AddDrift("drift", kDriftStandard, 1.25);
  const struct {
    const BLOCK* block;
    const char* cells[5];
  } cases[] = {
      {LineTarget(), {"Target", "Target", " ", " ", "+"}},
      {dipole, {"= Dipole", "D1", "2", "12", "+"}},
      {off, {"_slits_", "off", " ", "0", "NO"}},
      {drift, {"drift", "drift", " ", "1.25", "+"}},
  };
  for (const auto& c : cases)
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(DesignCellText(*c.block, column), c.cells[column]) << c.block->GetName() << " column " << column;
}

TEST_F(LineListsTest, ChargeCellsShowTheNucleusAtEachElementsSection) {
  BLOCK* d1 = Add(kBlockDipole, "D1");
  Add(kBlockDrift, "drift");
  BLOCK* d2 = Add(kBlockDipole, "D2");
  NumberSections();
  Creglage calcium(20, 28);
  calcium.SetStageCharge(d2->GetSectionIndex(), 18);
  EXPECT_EQ(ChargeCellText(*d1, calcium, 2), "0");
  EXPECT_EQ(ChargeCellText(*d1, calcium, 3), "20");
  EXPECT_EQ(ChargeCellText(*d2, calcium, 2), "2");
  EXPECT_EQ(ChargeCellText(*d2, calcium, 3), "18");
  EXPECT_EQ(ChargeCellText(*LineTarget(), calcium, 2), " ");
  EXPECT_EQ(ChargeCellText(*d2->GetPrev(), calcium, 3), " ");
}

TEST_F(LineListsTest, OpticsCells) {
  auto* dipole = static_cast<BLOCK_D*>(Add(kBlockDipole, "D1"));  // 2 T m on 3 m: 0.6667 T
  dipole->SetAngle(-45);
  AddDrift("slits", kDriftStandard, 0);
  BLOCK_Drift* quad = AddDrift("quad", kDriftMagneticMultipole, 0.5);
  quad->SetMagneticField(3);
  quad->SetEffectiveLength(0.5);
  quad->GetComponentX().angularAcceptanceInUse = true;
  quad->GetComponentY().slit.SetUse(true);
  auto* fit = static_cast<BLOCK_Fit*>(Add(kBlockFit, "fit"));
  fit->Active = 0;
  const struct {
    BLOCK* block;
    int column;
    const char* text;
  } cases[] = {
      {dipole, 4, "  -6.6667"}, {dipole, 5, "* 2.0000"},  {dipole, 6, "*  -45.0"}, {dipole, 7, "* 3.0000"},
      {dipole, 13, "S"},        {quad, 4, "  +3.0000"},   {quad, 6, "QUAD"},       {quad, 13, "e"},
      {quad, 11, "H-   HV   -V"}, {fit, 13, "no"},
      {ListedBlockAt(LineList::kOptics, 1), 6, "SLITS"},
  };
  for (const auto& c : cases) EXPECT_EQ(OpticsCellText(*c.block, c.column), c.text) << c.block->GetName() << " column " << c.column;
  EXPECT_EQ(OpticsCellText(*fit, 12), fit->ConstraintText());
}

TEST_F(LineListsTest, ColumnWidthsScaleToTheList) {
  const struct {
    LineList list;
    int margin;
  } lists[] = {{LineList::kDesign, 17}, {LineList::kOptics, 8}, {LineList::kCharges, 17}};
  for (const auto& l : lists) {
    int sum = 0;
    for (const ListColumn& c : ListColumns(l.list)) sum += c.baseWidth;
    const int width = 431;
    for (std::size_t i = 0; i < ListColumns(l.list).size(); ++i)
      EXPECT_EQ(ScaledColumnWidth(l.list, static_cast<int>(i), width),
                ListColumns(l.list)[i].baseWidth * width / (l.margin + sum));
  }
  EXPECT_EQ(ScaledColumnWidth(LineList::kDesign, 1, 357), 100);
  EXPECT_EQ(ScaledColumnWidth(LineList::kOptics, 13, 848), 25);
  EXPECT_EQ(ListColumns(LineList::kOptics).size(), 14u);
}

}  // namespace
