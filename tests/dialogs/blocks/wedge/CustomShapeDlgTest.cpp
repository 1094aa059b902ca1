// The custom-shape degrader dialog: its modes, the polynomial rows and fit boundaries, the shape
// computed over the fake transport, the polynomial fit of the current shape, and OK.
#include <gtest/gtest.h>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/wedge/CustomShapeDlg.h"
#include "separator/CurvedProfile.h"
#include "tests/dialogs/blocks/wedge/WedgeDialogFixture.h"

namespace {

// Drives the custom-shape dialog through its real controls against a wedge on the fake transport,
// then reads back the fields, the messages, the plot windows and the wedge. SetUp prepares the
// wedge first and builds the record from it last, and the dialog is opened on that record. Tests
// that change the wedge or the slits beforehand therefore build a record of their own afterwards.
// Within a test the order is calculate, make current, fit, OK, since each step works on the result
// of the one before.
class CustomShapeDlgTest : public WedgeDialogTest {
 protected:
  void SetUp() override {
    WedgeDialogTest::SetUp();
    wedge->SetCalculateForBlock(second);
    wedge->SetCustomReadInternal(1);
    record = std::make_unique<BLOCK_Wedge_Dlg>(wedge);
  }
  std::unique_ptr<BLOCK_Wedge_Dlg> record;
};

TEST_F(CustomShapeDlgTest, AUserDefinedAngleModeOpensInAchromatic) {
  wedge->SetDesiredProfile(2);
  // Built after the profile was set: the record from SetUp predates that change.
  BLOCK_Wedge_Dlg user(wedge);
  TCustomShapeDlg d(nullptr, user);
  Open(d);
  EXPECT_EQ(d.GetMode(), 0);
  EXPECT_EQ(d.modeList->GetSelIndex(), 0);
  EXPECT_EQ(d.thicknessField->GetText(), "1000");
  EXPECT_EQ(d.coefficientEdit[0]->GetText(), "1e+0");
  EXPECT_TRUE(d.coefficientEdit[0]->IsReadOnly());
  EXPECT_FALSE(d.userAngleEdit->IsWindowVisible());
  // The fit boundaries a tenth inside the slit window -10 .. +10 mm.
  EXPECT_EQ(d.xLeftEdit->GetText(), "-8");
  // The tenth is taken of the full width, so 20 mm gives 2 mm on each side: -10 + 2 = -8 and 10 -
  // 2 = 8.
  EXPECT_EQ(d.xRightEdit->GetText(), "8");
  // Opening only fills the fields; no transport may run before Calculate is clicked.
  EXPECT_EQ(probe->transports, 0);
}

TEST_F(CustomShapeDlgTest, OpenSlitsPutTheFitBoundariesAt800) {
  SetSlits(-1000.0, 1000.0);
  BLOCK_Wedge_Dlg open(wedge);
  TCustomShapeDlg d(nullptr, open);
  Open(d);
  // The same rule on a width of 2000 mm: a tenth is 200, so the boundaries are -1000 + 200 and
  // 1000 - 200.
  EXPECT_EQ(d.xLeftEdit->GetText(), "-800");
  EXPECT_EQ(d.xRightEdit->GetText(), "800");
}

TEST_F(CustomShapeDlgTest, TheOrderShowsItsRowsAndClearsTheHigherCoefficients) {
  wedge->Coefficients() = {0.0, 0.1, 0.2, 0.3, 0.4};
  wedge->SetPolynomialOrder(4);
  BLOCK_Wedge_Dlg poly(wedge);
  TCustomShapeDlg d(nullptr, poly);
  Open(d);
  ChooseItem(d.modeList, kShapePolynomial);
  // Starts at 1 because coefficient 0 is the fixed, read-only 1.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(d.coefficientEdit[static_cast<std::size_t>(i)]->IsWindowEnabled()) << i;
  // List index 0 is order 1, so rows 2 to 4 must be hidden and their values zeroed, or a later
  // calculation could still carry terms the user no longer sees.
  ChooseItem(d.orderList, 0);
  EXPECT_EQ(d.GetPolynomial().order, 1);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(d.GetPolynomial().coefficients[static_cast<std::size_t>(i)], 0.0) << i;
    EXPECT_FALSE(d.coefficientEdit[static_cast<std::size_t>(i)]->IsWindowVisible()) << i;
    EXPECT_FALSE(d.coefficientLabel[static_cast<std::size_t>(i)]->IsWindowVisible()) << i;
  }
  EXPECT_TRUE(d.coefficientEdit[1]->IsWindowVisible());
  EXPECT_DOUBLE_EQ(d.GetPolynomial().coefficients[1], 0.1);
}

TEST_F(CustomShapeDlgTest, CalculateStaysAvailableInThePolynomialMode) {
  TCustomShapeDlg d(nullptr, *record);
  Open(d);
  ChooseItem(d.modeList, kShapePolynomial);
  TypeInto(d.coefficientEdit[1], "0.002");
  // The answer is queued before the click because the question comes up inside the calculation.
  messages.Answer(win::IDYES);  // skip the statistics
  ClickOn(d.calculateButton);
  EXPECT_FALSE(d.IsDirty());
  EXPECT_TRUE(d.calculateButton->IsWindowEnabled());
  // 1 mm + 0.002 x: 2 mrad at the centre.
  EXPECT_NEAR(d.GetCurrentAngle(), std::atan(0.002) * 1000, 1e-6);
  EXPECT_EQ(messages.Messages().at(0).caption, "Skip to make faster?");
  const TGraph* plot = NewestPlotWindow();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->titleCopy, "Custom Shape Degrader");
  // rfind with position 0 matches only at the start of the string, so this checks a prefix.
  EXPECT_EQ(plot->GetHeaderText(2)->rfind("*** Energy/position calculations have been skipped !!! ***", 0), 0u);
}

TEST_F(CustomShapeDlgTest, AnAchromaticShapeIsComputedMadeCurrentAndFitted) {
  TCustomShapeDlg d(nullptr, *record);
  Open(d);
  {
    // The shape over the slit window -10 .. +10 mm, so that the fit boundaries hold many points.
    TypeInto(d.x0Edit, "10");
    // The shape starts 10 mm before the centre and is 20 mm long, hence -10 to -10 + 20 = +10.
    TypeInto(d.lengthEdit, "20");
    ClickOn(d.calculateButton);
    EXPECT_EQ(progress->titles.back(), "Custom shape calculation");
    // The fake fragment's position 0.01 x + 5 (T - 1) is constant along T = 1 - 0.002 x.
    EXPECT_NEAR(d.GetCurrentAngle(), std::atan(-0.002) * 1000, 1e-3);
    EXPECT_TRUE(d.makeCurrentButton->IsWindowEnabled());
    ASSERT_NE(NewestPlotWindow(), nullptr);
    ClickOn(d.makeCurrentButton);
    EXPECT_EQ(d.GetMode(), kCurrentProfileMode);
    // The comments give the shape's thickness scale, the wedge's 1 mm, not its thinnest 0.98 mm.
    const std::string* sizes = d.GetCurrentProfile().GetComment(5);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(*sizes, "64      10.00   20.00   1000.00");
    EXPECT_TRUE(d.fitButton->IsWindowEnabled());
    // The order is chosen before the fit, which uses it: a straight line is enough for this shape.
    ChooseItem(d.orderList, 0);
    ClickOn(d.fitButton);
    const ShownText* listing = texts.Last();
    ASSERT_NE(listing, nullptr) << testing::PrintToString(MessageTexts());
    EXPECT_EQ(listing->caption, "Polynomial description of already calculated custom shape");
    EXPECT_EQ(listing->lines.at(0), "Polynom order : 1");
    EXPECT_NEAR(d.GetPolynomial().coefficients[1], -0.002, 1e-6);
    ClickOn(d.ControlById<TButton>(win::IDOK));
  }
  // Handles whatever OK posted, so that the wedge and the recorded commands are checked in their
  // final state.
  FlushPostedMessages();
  ASSERT_TRUE(wedge->HasCustomShapeData());
  EXPECT_EQ(wedge->GetPolynomialOrder(), 1);
  EXPECT_NEAR(wedge->Coefficients()[1], -0.002, 1e-6);
  EXPECT_EQ(wedge->GetDesiredProfile(), 0);
  EXPECT_TRUE(mainWindow.Ids().empty()) << "the wedge editor tells the main window at its own OK";
}

TEST_F(CustomShapeDlgTest, FitBoundariesTheWrongWayRoundAreRefused) {
  TCustomShapeDlg d(nullptr, *record);
  Open(d);
  // A current shape must exist first, since the fit works on it.
  ClickOn(d.calculateButton);
  ClickOn(d.makeCurrentButton);
  TypeInto(d.xLeftEdit, "5");
  TypeInto(d.xRightEdit, "-5");
  // The boundaries are compared only here, not while they are typed one after the other.
  ClickOn(d.fitButton);
  EXPECT_EQ(MessageTexts().back(), "Wrong polynom boundaries!\n Should be X_right > X_left");
}

TEST_F(CustomShapeDlgTest, NothingOnTheCentralAxisIsToldAndTheWedgeStays) {
  // The fixture's beam model reads this flag at each call, so changing it after SetUp still takes
  // effect.
  transmitted = false;
  TCustomShapeDlg d(nullptr, *record);
  Open(d);
  ClickOn(d.calculateButton);
  EXPECT_EQ(MessageTexts().back(), "Transmission at the central axis\nequal to zero!\n\nCheck settings");
  // These read the wedge itself: a calculation that gives up must leave its thickness and profile
  // mode as they were, and the dialog stays dirty because no shape was obtained.
  EXPECT_DOUBLE_EQ(wedge->GetThicknessInUnit(kMicron), 1000.0);
  EXPECT_EQ(wedge->GetProfileMode(), kWedgeSlope);
  EXPECT_TRUE(d.IsDirty());
}

}  // namespace
