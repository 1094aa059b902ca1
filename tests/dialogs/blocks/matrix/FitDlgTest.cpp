// The fit-constraint block dialog: the constraint shown and edited, the elements that cannot be
// constrained, Cancel, the listings and the picture of typical constraints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/blocks/matrix/FitDlg.h"
#include "dialogs/blocks/matrix/MatrixBlockDialogs.h"
#include "documents/setup/SetupDocument.h"
#include "platform/owl/PictureWindows.h"
#include "separator/BlockFit.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

// Tests the dialog that edits a fit block's constraint: which element, what kind of condition, its
// value and accuracy. Edits go into the block's fields immediately and are repeated as a text line
// in the dialog, so tests compare both; Cancel must write the old fields back. SetUp resets the
// global setup document, whose beam the dialog uses, and replaces the opener of picture windows by
// one that records the caption and kind.
class FitDlgTest : public LineDialogTest {
 protected:
  TextLinesRecorder texts_;
  void SetUp() override {
    LineDialogTest::SetUp();
    ResetSetupDocument();
    SetPictureWindowOpener([this](TWindow*, const std::string& caption, int kind) { shownPictures_.push_back({caption, kind}); });
    fit_ = static_cast<BLOCK_Fit*>(Add(kBlockFit, "F1"));
  }
  void TearDown() override {
    // The recorder holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    SetPictureWindowOpener(nullptr);
    ResetSetupDocument();
    LineDialogTest::TearDown();
  }
  static std::string Line(const TFitDlg& d) { return d.ControlById<TStatic>(IDC_FIT_LINE)->GetText(); }

  BLOCK_Fit* fit_ = nullptr;
  std::vector<std::pair<std::string, int>> shownPictures_;  // caption and picture kind
};

TEST_F(FitDlgTest, NewBlockShowsItsDefaults) {
  TFitDlg d(nullptr, *fit_);
  ASSERT_TRUE(d.Create());
  // Buttons of matrix elements are numbered 6 x row + column from 0, so 1 is row X, column T.
  EXPECT_EQ(d.ElementButton(1)->GetCheck(), BF_CHECKED);  // (X|T)
  EXPECT_EQ(d.ControlById<TComboBox>(IDC_FIT_KIND)->GetText(), "Equal to");
  EXPECT_EQ(d.ControlById<TEdit>(IDC_FIT_VALUE)->GetText(), "0");
  EXPECT_EQ(d.ControlById<TEdit>(IDC_FIT_ACCURACY)->GetText(), "0.001");
  EXPECT_EQ(d.ControlById<TCheckBox>(IDC_FIT_ACTIVE)->GetCheck(), BF_CHECKED);
  for (int which = 0; which < 3; ++which) EXPECT_EQ(d.IndexList(which)->GetText(), "1");
  // The digit after "10." is the kind of condition, here 0 for "Equal to". Then come the row as -1
  // and the column as 2, both counted from 1, followed by value, accuracy and name.
  EXPECT_EQ(Line(d), "10.0   -1.  2.   0   0.001   \"F1\"");
  EXPECT_EQ(d.GetCaption(), "F1");
  EXPECT_TRUE(d.Cell(0, 0, 1)->IsReadOnly());
  EXPECT_EQ(d.ControlById<TStatic>(IDC_FIT_BEAM_R_UNIT)->GetText(), "[mm]");
}

TEST_F(FitDlgTest, IndicesBeamSizeAndKindReachTheBlockAndTheLine) {
  TFitDlg d(nullptr, *fit_);
  ASSERT_TRUE(d.Create());
  // List positions count from 0, so 0, 5, 1 select the indices 1, 6, 2.
  const int indices[] = {0, 5, 1};  // T(1; 6, 2)
  for (int which = 0; which < 3; ++which) {
    d.IndexList(which)->SetSelIndex(indices[which]);
    // The command is sent by hand to tell the dialog of the selection set in code.
    d.EvCommand(IDC_FIT_T_INDEX + which);
  }
  Click(d.ElementButton(43));
  // The two source indices are stored with the smaller first: 6, 2 becomes 26, and with the
  // leading 1 the number is 126.
  EXPECT_EQ(fit_->SecOrder, 126);
  EXPECT_EQ(fit_->Constraint, 43);
  EXPECT_EQ(Line(d), "10.0   -1.  26.   0   0.001   \"F1\"");

  Click(d.ElementButton(42));  // beam size R
  d.ControlById<TComboBox>(IDC_FIT_KIND)->SetSelIndex(2);
  d.EvCommand(IDC_FIT_KIND);
  Type(d.ControlById<TEdit>(IDC_FIT_VALUE), "2.5");
  EXPECT_EQ(fit_->Constraint, 42);
  EXPECT_EQ(fit_->Operand, 2);
  EXPECT_EQ(fit_->Value, 2.5);
  // For the beam size the row and column are both replaced by 7, and the chosen kind 2 appears as
  // "10.2".
  EXPECT_EQ(Line(d), "10.2   7.  7.   2.5   0.001   \"F1\"");
}

TEST_F(FitDlgTest, StructurallyAbsentElementsCannotBeChosen) {
  // Set before the dialog is built. The coupling makes button 12, which is 6 x 2 + 0, available,
  // while the mirror element (X|Y) stays 0 and disabled.
  fit_->CumulativeMatrix()[2][0] = 0.3;  // (Y|X) coupled: it can be constrained
  TFitDlg d(nullptr, *fit_);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.ElementButton(2)->IsWindowEnabled());       // (X|Y) = 0
  EXPECT_FALSE(d.ElementButton(6 * 4 + 4)->IsWindowEnabled());  // (L|L) = 1
  EXPECT_TRUE(d.ElementButton(12)->IsWindowEnabled());       // (Y|X) = 0.3
  EXPECT_TRUE(d.ElementButton(0)->IsWindowEnabled());        // (X|X)
  EXPECT_TRUE(d.ElementButton(5)->IsWindowEnabled());        // (X|D)
}

TEST_F(FitDlgTest, CancelRestoresTheConstraintAndItsName) {
  TFitDlg d(nullptr, *fit_);
  ASSERT_TRUE(d.Create());
  d.ControlById<TComboBox>(IDC_FIT_KIND)->SetSelIndex(1);
  d.EvCommand(IDC_FIT_KIND);
  Type(d.ControlById<TEdit>(IDC_FIT_VALUE), "4");
  // Numbers 0 to 35 are the matrix elements, so 36 is the first button beyond them.
  Click(d.ElementButton(36));
  Type(d.ControlById<TEdit>(IDC_FIT_NAME), "focus");
  // These two checks prove that the edits had reached the block, so that Cancel has something to
  // undo.
  EXPECT_EQ(fit_->Operand, 1);
  EXPECT_EQ(fit_->Constraint, 36);
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(fit_->Operand, 0);
  EXPECT_EQ(fit_->Value, 0.0);
  EXPECT_EQ(fit_->Constraint, 1);
  EXPECT_EQ(fit_->GetName(), "F1");
}

TEST_F(FitDlgTest, AberrationListingAndTheTypicalConstraintsPicture) {
  fit_->CumulativeMatrix()[0][0] = 0.0;
  fit_->CumulativeMatrix()[0][1] = 1.0;            // (X|T), index 12
  fit_->CumulativeSecondOrder()[0][1][1] = 0.5;  // (X|TT), index 122
  SetupDocument.opticsBeam = BEAM(1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
  TFitDlg d(nullptr, *fit_);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_FIT_ABERRATIONS);
  const ShownText* shown = texts_.Last();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->caption, "  Block: \"F1\"    Aberrations (Elements normalized on Phase Space)");
  // rfind with position 0 tests whether the line starts with this text.
  const auto row = std::find_if(shown->lines.begin(), shown->lines.end(),
                                [](const std::string& l) { return l.rfind("  1 [X]:  12", 0) == 0; });
  ASSERT_NE(row, shown->lines.end());
  EXPECT_NE(row->find("attention"), std::string::npos) << *row;

  d.EvCommand(IDC_FIT_TYPICAL);
  // The opener installed in SetUp catches the request, so no window appears.
  ASSERT_EQ(shownPictures_.size(), 1u);
  EXPECT_EQ(shownPictures_[0], std::make_pair(std::string("Typical TRANSPORT constraints"), kPictureKindFitConstraints));
}

TEST_F(FitDlgTest, CentimetreDisplayLeavesTheOptimisationVectorInMillimetres) {
  // R combines X = 3 and Y = 4. The block's own accumulated matrix is left as created, and R comes
  // out as 5 mm, or 0.5 cm after the switch.
  SetupDocument.opticsBeam = BEAM(3.0, 2.0, 4.0, 1.0, 0.0, 0.5);
  {
    TFitDlg d(nullptr, *fit_);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.ControlById<TStatic>(IDC_FIT_BEAM_R)->GetText(), "5");  // sqrt(3^2 + 4^2) mm
    Click(d.cmButton);
    EXPECT_EQ(d.ControlById<TStatic>(IDC_FIT_BEAM_R)->GetText(), "0.5");
    EXPECT_EQ(d.ControlById<TStatic>(IDC_FIT_BEAM_R_UNIT)->GetText(), "[cm]");
    d.EvCommand(win::IDCANCEL);
  }
  // The document's beam is global and used beyond this dialog. Neither its unit nor its numbers
  // may keep a trace of the centimetre display, even after Cancel.
  EXPECT_EQ(SetupDocument.opticsBeam.GetUnits(), UnitsMillimetre);
  EXPECT_NEAR(SetupDocument.opticsBeam[0][0], 3.0, 1e-12);
  EXPECT_NEAR(SetupDocument.opticsBeam[2][0], 4.0, 1e-12);
}

TEST_F(FitDlgTest, OpenerRunsTheDialogForFitBlocks) {
  // This fixture's SetUp does not register the matrix dialogs, so the opener needs it here.
  RegisterMatrixBlockDialogs();
  CloseNextModal(true);
  EXPECT_EQ(OpenBlockDialog(BlockRequest(nullptr, fit_)), win::IDOK);
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
