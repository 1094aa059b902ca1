// The optical matrix of a block: local and global grids, read-only blocks, the recomputation
// on the timer, second order, matrix files and COSY maps, OK and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/matrix/BlockOpticMatrixDlg.h"
#include "dialogs/blocks/matrix/MatrixBlockDialogs.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockDrift.h"
#include "separator/LineBeam.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Exercises the dialog that shows a block's own matrix as the local grid (0) and the matrix
// accumulated up to the block as the global grid (1). The tests put blocks into a line, build a
// dialog on one of them, call Create, then type into cells, click radio buttons, send commands or
// fire the timer. Checks fall both on the displayed text and on the block itself, because some
// actions write to the block before OK and Cancel has to take them back. Work folder, remembered
// file choices and blink toggle outlive a dialog, so the fixture resets them around each test.
class BlockOpticMatrixDlgTest : public LineDialogTest {
 protected:
  TextLinesRecorder texts_;
  void SetUp() override {
    LineDialogTest::SetUp();
    RegisterMatrixBlockDialogs();
    previousWorkFolder_ = UserWorkFolder();
    SetUserWorkFolder(folder_.Path().string() + "/");
    // COSY links are stored relative to this subfolder: "files/line.map" is kept as "line.map",
    // and "old.map" is looked for here.
    std::filesystem::create_directories(folder_ / "files");
    ResetMatrixFileDialogData(folder_.Path().string());
    TBlockOpticMatrixDlg::ResetCosyFileDialogData(folder_.Path().string());
    // The toggle is static and flips with the ticks. Without a reset, the number of ticks in one
    // test would decide whether the first tick of the next one recomputes.
    TBlockOpticMatrixDlg::ResetBlinkToggle();
  }
  void TearDown() override {
    TBlockOpticMatrixDlg::ResetBlinkToggle();
    ResetMatrixFileDialogData();
    SetUserWorkFolder(previousWorkFolder_);
    LineDialogTest::TearDown();
  }

  // An optical block of the type whose own matrix has (X|T) = 2 mm/mrad.
  static BLOCK_Optic* Block(int type) {
    // Blocks made here share the name "B1"; tests with two blocks tell them apart by pointer.
    BLOCK_Optic* block = AddOptic(type, "B1");
    block->OwnMatrix()[0][1] = 2.0;
    return block;
  }
  // Fires the timer handler directly, so a test decides how many ticks happen and never waits for
  // real time. After SetUp the first tick turns the toggle on, the second turns it off.
  static void Tick(TBlockOpticMatrixDlg& d) { d.EvTimer(kBlockMatrixTimer); }

  TemporaryFolder folder_;
  std::string previousWorkFolder_;
  win::ScriptedFileChoice files_;
};

// Stops at the first editable cell, so true means that all 36 cells of the grid are read-only.
bool GridReadOnly(const TBlockOpticMatrixDlg& d, int grid) {
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (!d.Cell(grid, i, j)->IsReadOnly()) return false;
  return true;
}

// One row of the parameter table: the block type to build and, for a drift, the mode to set before
// the dialog sees it.
struct ReadOnlyCase {
  // Becomes the suffix of the test name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  int type;
  int driftMode;  // drifts only
};

class ReadOnlyBlocks : public BlockOpticMatrixDlgTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyBlocks, ShowBothGridsReadOnly) {
  BLOCK_Optic* block = AddOptic(GetParam().type, "B1");
  // The cast gives null for blocks that are not drifts; their driftMode of 0 is then ignored.
  if (auto* drift = dynamic_cast<BLOCK_Drift*>(block)) drift->SetMode(GetParam().driftMode);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(GridReadOnly(d, 0));
  // Makes the global grid the edited one before its cells are checked. Otherwise the check would
  // say nothing about the state in which a user could type into it.
  Click(d.ControlById<TRadioButton>(IDC_BLOCK_MATRIX_GLOBAL));
  EXPECT_TRUE(GridReadOnly(d, 1));
  EXPECT_FALSE(d.LoadButton(0)->IsWindowVisible());
  EXPECT_FALSE(d.LoadButton(1)->IsWindowVisible());
}

// The last argument turns the row's name into the test name, giving for example
// ShowBothGridsReadOnly/Rotation.
INSTANTIATE_TEST_SUITE_P(Blocks, ReadOnlyBlocks,
                         testing::Values(ReadOnlyCase{"StandardDrift", kBlockDrift, kDriftStandard},
                                         ReadOnlyCase{"Rotation", kBlockRotate, 0},
                                         ReadOnlyCase{"Shift", kBlockShift, 0},
                                         ReadOnlyCase{"Buncher", kBlockBuncher, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the standard drift, a beam-line drift can be edited, except for the dispersion of X and
// Y. The D column is not closed as a whole: (T|D) in the same column stays open.
TEST_F(BlockOpticMatrixDlgTest, BeamLineDriftKeepsItsDispersionCellsReadOnly) {
  auto* drift = static_cast<BLOCK_Drift*>(AddOptic(kBlockDrift, "Q1"));
  drift->SetMode(kDriftBeamLine);
  TBlockOpticMatrixDlg d(nullptr, *drift, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.Cell(0, 0, 5)->IsReadOnly());   // (X|D)
  EXPECT_TRUE(d.Cell(0, 2, 5)->IsReadOnly());   // (Y|D)
  EXPECT_FALSE(d.Cell(0, 0, 1)->IsReadOnly());  // (X|T)
  EXPECT_FALSE(d.Cell(0, 1, 5)->IsReadOnly());  // (T|D)
}

// Covers both directions of the relation: local to global when the dialog opens, and global back
// to local after an edit. With a single block in the line there is no previous global matrix, so
// both grids must show the same text.
TEST_F(BlockOpticMatrixDlgTest, GlobalIsLocalAfterThePreviousGlobal) {
  BLOCK_Optic* block = Block(kBlockDipole);
  {
    TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetCaption(), "Optical matrix - B1");
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) EXPECT_EQ(d.Cell(1, i, j)->GetText(), d.Cell(0, i, j)->GetText()) << i << j;
    d.EvCommand(win::IDCANCEL);
  }
  // The previous global in (X, T): ((1, 2), (-0.5, 1)); G = L x G(prev) = ((0, 4), (-0.5, 1)).
  BLOCK_Optic* second = Block(kBlockDipole);
  // These two values must be in place before the second dialog is built, since its global grid is
  // computed from them.
  block->CumulativeMatrix()[0][1] = 2.0;
  block->CumulativeMatrix()[1][0] = -0.5;
  TBlockOpticMatrixDlg d(nullptr, *second, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  // Row X of L is (1, 2): 1 x 1 + 2 x (-0.5) = 0, and for the next cell 1 x 2 + 2 x 1 = 4.
  EXPECT_EQ(d.Cell(1, 0, 0)->GetText(), "0");
  EXPECT_EQ(d.Cell(1, 0, 1)->GetText(), "4");
  EXPECT_EQ(d.Cell(1, 1, 0)->GetText(), "-0.5");
  // Editing the global grid gives L = G x G(prev)^-1 on the next tick; G(prev)^-1 is
  // ((0.5, -1), (0.25, 0.5)).
  Click(d.ControlById<TRadioButton>(IDC_BLOCK_MATRIX_GLOBAL));
  EXPECT_EQ(d.EditedGrid(), 1);
  // Row X of G is now (0, 6). Multiplied by G(prev)^-1 it gives 0 x 0.5 + 6 x 0.25 = 1.5 and 0 x
  // (-1) + 6 x 0.5 = 3, the two cells checked after the tick.
  Type(d.Cell(1, 0, 1), "6");
  Tick(d);
  EXPECT_EQ(d.Cell(0, 0, 0)->GetText(), "1.5");
  EXPECT_EQ(d.Cell(0, 0, 1)->GetText(), "3");
}

// Typing changes just the edited cell. The other grid and the beam sizes follow on a tick, and of
// two successive ticks one recomputes while the other merely hides the indicator.
TEST_F(BlockOpticMatrixDlgTest, TickThatTurnsTheToggleOnCarriesAnEditToTheGlobalGridAndTheBeam) {
  BLOCK_Optic* block = Block(kBlockDipole);
  LineInitialBeam = BEAM(1.0, 1.0, 1.0, 1.0, 0.0, 0.0);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  // With sizes of 1 in X and T and (X|T) = 2, X behind the block is sqrt(1^2 + (2 x 1)^2) =
  // sqrt(5). After the edit to 3 it becomes sqrt(1 + 9) = sqrt(10).
  EXPECT_EQ(d.SigmaStatic(0)->GetText(), CellNumber("%.3f", std::sqrt(5.0)));
  Type(d.Cell(0, 0, 1), "3");
  // The global grid still holds the old 2, as no tick has come yet.
  EXPECT_EQ(d.Cell(1, 0, 1)->GetText(), "2");
  Tick(d);  // on
  EXPECT_TRUE(d.Indicator()->IsWindowVisible());
  EXPECT_EQ(d.Cell(1, 0, 1)->GetText(), "3");
  EXPECT_EQ(d.SigmaStatic(0)->GetText(), CellNumber("%.3f", std::sqrt(10.0)));
  Type(d.Cell(0, 0, 1), "5");
  Tick(d);  // off: nothing recomputed
  EXPECT_FALSE(d.Indicator()->IsWindowVisible());
  // The local cell says 5 by now, but the global one keeps the 3 of the previous tick.
  EXPECT_EQ(d.Cell(1, 0, 1)->GetText(), "3");
}

// Choosing "none" clears the block itself without waiting for OK, so Cancel must bring back both
// the flag and the coefficients from before the dialog opened.
TEST_F(BlockOpticMatrixDlgTest, NonErasesTheSecondOrderAtOnceAndCancelRestoresIt) {
  BLOCK_Optic* block = Block(kBlockDipole);
  block->SetSecondOrder(true);
  // Indices are the result coordinate, then the two source coordinates with the larger one first:
  // this is X by D and T.
  block->OwnSecondOrder()[0][5][1] = 0.7;
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.ControlById<TButton>(IDC_SECOND_ORDER_LOCAL)->IsWindowVisible());
  Click(d.ControlById<TRadioButton>(IDC_SECOND_ORDER_NONE));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "This block: Second and High order values have been erased.");
  EXPECT_EQ(messages_.Messages()[0].caption, "Attention: Now this block is 1-st order!");
  EXPECT_FALSE(block->HasSecondOrder());
  EXPECT_EQ(block->OwnSecondOrder()[0][5][1], 0.0);
  EXPECT_FALSE(d.ControlById<TButton>(IDC_SECOND_ORDER_LOCAL)->IsWindowVisible());
  // The listing stays available for a first-order block; only the button of the local second-order
  // matrix is hidden.
  EXPECT_TRUE(d.ControlById<TButton>(IDC_SECOND_ORDER_LOCAL + kSecondOrderListing)->IsWindowVisible());
  d.EvCommand(win::IDCANCEL);
  EXPECT_TRUE(block->HasSecondOrder());
  EXPECT_EQ(block->OwnSecondOrder()[0][5][1], 0.7);
  // Erasing and restoring leaves the setup as it was, so kCmSetupChanged must not be posted.
  EXPECT_EQ(Commands(), std::vector<int>{kCmSetupViewChanged}) << "only the views hear of it";
}

TEST_F(BlockOpticMatrixDlgTest, LoadingIntoASecondOrderBlockAsksFirst) {
  BLOCK_Optic* block = Block(kBlockDipole);
  block->SetSecondOrder(true);
  block->OwnSecondOrder()[0][5][1] = 0.7;
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  // The header gives the dimension and the unit code, 0 for millimetres. The matrix is a unit
  // matrix apart from (X|T) = 9, which shows whether the file was taken.
  const auto file = folder_.WriteFile("m.mat", "6 0\n1 9 0 0 0 0\n0 1 0 0 0 0\n0 0 1 0 0 0\n"
                                               "0 0 0 1 0 0\n0 0 0 0 1 0\n0 0 0 0 0 1\n");
  messages_.Answer(win::IDNO);
  // This answer is not used up by the refused attempt: the question comes before the file dialog,
  // so no request is made. The second attempt, after Yes, takes it.
  files_.Answer(file.string());
  d.EvCommand(IDC_LOAD_MATRIX);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Warning!\nSecond and High order values will be erased.\nContinue?");
  EXPECT_EQ(messages_.Messages()[0].caption, "Only 1-st order!");
  EXPECT_TRUE(files_.Requests().empty());
  EXPECT_EQ(d.Cell(0, 0, 1)->GetText(), "2");
  EXPECT_EQ(block->OwnSecondOrder()[0][5][1], 0.7);
  EXPECT_TRUE(d.HasSecondOrder());

  messages_.Answer(win::IDYES);
  d.EvCommand(IDC_LOAD_MATRIX);
  EXPECT_EQ(d.Cell(0, 0, 1)->GetText(), "9");
  EXPECT_FALSE(d.HasSecondOrder());
  // The coefficients in the block are erased by the load itself, before any OK.
  EXPECT_EQ(block->OwnSecondOrder()[0][5][1], 0.0);
}

TEST_F(BlockOpticMatrixDlgTest, ListingOfABlockWithoutSecondOrder) {
  BLOCK_Optic* block = Block(kBlockDipole);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  // Command ids of the second-order buttons are a base id plus the button's offset.
  d.EvCommand(IDC_SECOND_ORDER_LOCAL + kSecondOrderListing);
  const ShownText* shown = texts_.Last();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->caption, "Block: \"B1\"    Matrices: \"LOCAL\"");
  const std::vector<std::string>& lines = shown->lines;
  EXPECT_EQ(lines[0], shown->caption);
  EXPECT_NE(lines[1].find("transport format [mm-mrad]"), std::string::npos);
  // The search starts at this heading so that rows of the sections before it are not counted.
  const auto transform2 = std::find(lines.begin(), lines.end(), "                        * TRANSFORM 2 *");
  ASSERT_NE(transform2, lines.end());
  // Matches rows labelled with two indices from 1 to 6. The label ends with the colon at position
  // 7, so the values begin at position 8; there only blanks and zeros may follow.
  const std::regex secondOrderRow("  [1-6]   [1-6]:  .*");
  int zeroRows = 0;
  for (auto line = transform2; line != lines.end(); ++line) {
    if (!std::regex_match(*line, secondOrderRow)) continue;
    EXPECT_EQ(line->find_first_not_of(" 0", 8), std::string::npos) << *line;
    ++zeroRows;
  }
  // Six by six labels. The count also keeps the loop from passing when no row matches at all.
  EXPECT_EQ(zeroRows, 36);
  for (const std::string& line : lines) EXPECT_EQ(line.find("TRANSFORM 3"), std::string::npos);
  EXPECT_EQ(lines.back().find("---"), std::string::npos) << "no dash line after the last block";
}

// No tick comes between the edits and OK, so OK itself must read the cells, convert them and
// recompute the accumulated matrix.
TEST_F(BlockOpticMatrixDlgTest, OkInCentimetresStoresMillimetresAndPostsTheChange) {
  BLOCK_Optic* block = Block(kBlockDipole);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  Click(d.cmButton);
  EXPECT_EQ(d.Cell(0, 0, 1)->GetText(), "0.2");
  Type(d.Cell(0, 0, 1), "0.5");  // cm/mrad
  Type(d.Cell(0, 1, 0), "3");    // mrad/cm
  d.EvCommand(win::IDOK);
  EXPECT_EQ(block->OwnMatrix().GetUnits(), UnitsMillimetre);
  // 0.5 cm/mrad is 5 mm/mrad, while 3 mrad/cm is 0.3 mrad/mm: a length in the row multiplies by
  // 10, a length in the column divides by 10.
  EXPECT_NEAR(block->OwnMatrix()[0][1], 5.0, 1e-12);
  EXPECT_NEAR(block->OwnMatrix()[1][0], 0.3, 1e-12);
  EXPECT_EQ(block->CumulativeMatrix().GetUnits(), UnitsMillimetre);
  EXPECT_EQ(LineInitialBeam.GetUnits(), UnitsMillimetre);
  EXPECT_EQ(Commands(), std::vector<int>{kCmSetupChanged});
}

// The switch to centimetres also reaches the initial beam, which the dialog gets by pointer and
// shares with the rest of the line. Cancel has to return both to millimetres.
TEST_F(BlockOpticMatrixDlgTest, CancelAfterUnitsAndEditsLeavesTheBlockInMillimetres) {
  BLOCK_Optic* block = Block(kBlockDipole);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  Click(d.cmButton);
  Type(d.Cell(0, 0, 1), "0.5");
  Tick(d);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(block->OwnMatrix().GetUnits(), UnitsMillimetre);
  // Had the edit survived, 0.5 cm/mrad would appear here as 5.
  EXPECT_EQ(block->OwnMatrix()[0][1], 2.0);
  EXPECT_EQ(LineInitialBeam.GetUnits(), UnitsMillimetre);
}

// A row holds the coefficients of one product of start coordinates, one column per final
// coordinate; its last field gives the exponents. In row 010000 the 0.2 is thus (X|T), and in row
// 100000 the -2 is (T|X). Row 100001 is second order, X by D, and row 300000 is third order.
constexpr const char* kMap =
    "     I  COEFFICIENT            ORDER EXPONENTS\n"
    "  1.000000 -2.000000  0.000000  0.000000  0.250000 100000\n"
    "  0.200000  1.000000  0.000000  0.000000  0.000000 010000\n"
    "  0.000000  0.000000  0.000000  0.000000  0.000000 000000\n"
    "  0.500000  0.000000  0.000000  0.000000  0.000000 100001\n"
    "  1.500000  0.000000  0.000000  0.000000  0.000000 300000\n"
    " ------------------------------------------------\n";

TEST_F(BlockOpticMatrixDlgTest, CosyMapIsImportedInCentimetresAndLinkedRelativeToTheFilesFolder) {
  BLOCK_Optic* block = Block(kBlockDipole);
  const auto map = folder_.WriteFile("files/line.map", kMap);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.LinkBox()->IsWindowVisible());
  // Yes keeps the link. The answers are queued before the command because the command runs the
  // dialogs itself.
  messages_.Answer(win::IDYES);
  files_.Answer(map.string());
  d.EvCommand(IDC_IMPORT_COSY);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Do you want to keep this link for following updates?");
  EXPECT_EQ(d.ShownUnit(), UnitsCentimetre);
  EXPECT_EQ(d.Cell(0, 0, 1)->GetText(), "0.2");
  EXPECT_EQ(d.Cell(0, 1, 0)->GetText(), "-2");
  EXPECT_EQ(block->GetCosyFile(), std::optional<std::string>("line.map"));
  EXPECT_TRUE(d.LinkBox()->IsWindowVisible());
  EXPECT_EQ(d.LinkBox()->GetText(), "line.map");
  EXPECT_TRUE(d.HasSecondOrder());
  // Still the number from the file: the conversion to millimetres waits for OK.
  EXPECT_EQ(block->OwnSecondOrder()[0][5][0], 0.5);
  d.EvCommand(win::IDOK);
  EXPECT_TRUE(block->HasSecondOrder());
  EXPECT_TRUE(block->HasHighOrderLines());
  // 0.2 cm/mrad becomes 2 mm/mrad, and -2 mrad/cm becomes -0.2 mrad/mm.
  EXPECT_NEAR(block->OwnMatrix()[0][1], 2.0, 1e-12);
  EXPECT_NEAR(block->OwnMatrix()[1][0], -0.2, 1e-12);
  // Just row 300000 has an order above two, so the list has one entry.
  ASSERT_EQ(block->GetHighOrderList().size(), 1u);
  EXPECT_EQ(block->GetHighOrderList()[0].unit, UnitsMillimetre);
}

TEST_F(BlockOpticMatrixDlgTest, MapWithAMissingNumberOffersNoLinkAndUncheckingDropsALink) {
  BLOCK_Optic* block = Block(kBlockDipole);
  block->SetCosyFile("old.map");
  // Two coefficients stand where kMap has five. The 1.5 is still read into (X|X), but no question
  // about a link follows and the old link stays.
  const auto map = folder_.WriteFile("short.map", "  1.5  2.5 100000\n");
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.LinkBox()->IsWindowVisible());
  EXPECT_EQ(d.LinkBox()->GetText(), "old.map");
  files_.Answer(map.string());
  d.EvCommand(IDC_IMPORT_COSY);
  // The file dialog starts at the linked file, with the stored relative name completed by the
  // files folder.
  EXPECT_EQ(files_.Requests()[0].data.fileName, (folder_ / "files/old.map").string());
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(d.Cell(0, 0, 0)->GetText(), "1.5");
  EXPECT_EQ(block->GetCosyFile(), std::optional<std::string>("old.map"));
  // Unchecking removes the link from the block at once and hides the box; Cancel later restores
  // the name.
  Click(d.LinkBox());
  EXPECT_FALSE(block->GetCosyFile());
  EXPECT_FALSE(d.LinkBox()->IsWindowVisible());
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(block->GetCosyFile(), std::optional<std::string>("old.map"));
}

TEST_F(BlockOpticMatrixDlgTest, SecondOrderMatrixEditedInTheLowerTriangle) {
  BLOCK_Optic* block = Block(kBlockDipole);
  block->SetSecondOrder(true);
  TBlockOpticMatrixDlg d(nullptr, *block, &LineInitialBeam);
  ASSERT_TRUE(d.Create());
  // The handler has to be set first, since the command returns only after the modal dialog has
  // closed.
  OnNextModal([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Second order matrix: local  1 (d[X]/dd)");
    dialog.accept();
  });
  d.EvCommand(IDC_SECOND_ORDER_LOCAL);
  EXPECT_EQ(block->OwnSecondOrder()[0].GetUnits(), UnitsMillimetre);
}

TEST_F(BlockOpticMatrixDlgTest, OpenerRunsTheDialogForTheBlockOpticalMatrixRole) {
  BLOCK_Optic* block = Block(kBlockDipole);
  // Closes the dialog as rejected, which the opener must pass on as IDCANCEL. The opener finds the
  // dialog through the registration done in SetUp.
  CloseNextModal(false);
  EXPECT_EQ(OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(nullptr, block)),
            win::IDCANCEL);
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
