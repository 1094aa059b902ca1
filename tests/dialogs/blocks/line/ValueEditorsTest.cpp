// The bounded value editor and the mrad <-> degrees converter.

#include "dialogs/blocks/line/AccLimitDlg.h"
#include "dialogs/blocks/line/AngleDMDlg.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class ValueEditorsTest : public LineDialogTest {};

// Both bounds belong to the range: with limits 0 and 50 the typed 50 is taken, while 50.5 and -1
// are refused, and the message names just the bound that was broken. The pair -777, -777 stands
// for no limits at all, which is why -123456 passes although it lies below both numbers.
TEST_F(ValueEditorsTest, BoundedValueAcceptsItsBoundsAndRefusesBeyondThem) {
  const struct {
    const char* typed;
    double lower;
    double upper;
    double value;         // the caller's value afterwards
    const char* message;  // null: accepted
  } cases[] = {
      {"0", 0, 50, 0, nullptr},
      {"50", 0, 50, 50, nullptr},
      {"50.5", 0, 50, 7, "Check the input value!\nShould be: \"Value\" <= 50"},
      {"-1", 0, 50, 7, "Check the input value!\nShould be: \"Value\" >= 0"},
      {"-123456", -777, -777, -123456, nullptr},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    // No row types 7, so finding it afterwards shows that a refused entry never reached the
    // caller's variable.
    double value = 7;
    TAccLimitDlg d(nullptr, &value, c.lower, c.upper, "Right limit");
    const int result = RunModal(d, [&] {
      Type(d.valueEdit, c.typed);
      d.CmOk();
      if (c.message) d.CmCancel();  // the refusal kept it open
    });
    EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
    EXPECT_EQ(result, c.message ? win::IDCANCEL : win::IDOK) << c.typed;
    if (!c.message) {
      EXPECT_TRUE(messages_.Messages().empty()) << c.typed;
      continue;
    }
    // An ASSERT rather than an EXPECT, because the lines below index the first message and would
    // read past an empty list.
    ASSERT_EQ(messages_.Messages().size(), 1u) << c.typed;
    EXPECT_EQ(messages_.Messages()[0].text, c.message);
    EXPECT_EQ(messages_.Messages()[0].caption, "\"ORSO++\" -  Attention!");
    // The mask keeps the icon bits of the message box style, so the button flags do not affect the
    // comparison.
    EXPECT_EQ(messages_.Messages()[0].style & 0xF0, win::MB_ICONINFORMATION);
  }
}

// The title given to the constructor serves twice, as the caption and inside the prompt. The value
// and the bound appear with two decimals, -20 as "-20.00".
TEST_F(ValueEditorsTest, BoundedValueShowsOnlyTheBoundsItHas) {
  double value = -20;
  TAccLimitDlg bounded(nullptr, &value, -50, 50, "Left position");
  ASSERT_TRUE(bounded.Create());
  bounded.Dialog()->show();
  EXPECT_EQ(bounded.GetCaption(), "Left position");
  EXPECT_EQ(bounded.valueEdit->GetText(), "-20.00");
  EXPECT_EQ(bounded.ControlById<TStatic>(IDC_LIMIT_PROMPT)->GetText(), "Input the Left position value:");
  EXPECT_EQ(bounded.ControlById<TStatic>(IDC_LIMIT_UPPER)->GetText(), "50.00");
  EXPECT_TRUE(bounded.GetControl(IDC_LIMIT_LOWER)->IsWindowVisible());
  TAccLimitDlg free(nullptr, &value, -777, -777, "coefficient");
  ASSERT_TRUE(free.Create());
  EXPECT_FALSE(free.GetControl(IDC_LIMIT_UPPER)->IsWindowVisible());
  EXPECT_FALSE(free.GetControl(IDC_LIMIT_LOWER)->IsWindowVisible());
  EXPECT_EQ(RunModal(free, [&] { free.CmCancel(); }), win::IDCANCEL);
  EXPECT_DOUBLE_EQ(value, -20);
}

// The comparisons are exact here, unlike the bounded test, since rounding through the edit's text
// would already be a failure. The refused entries lack exponent digits ("2.5E"), carry a second
// exponent ("1e5e3") or have no mantissa ("E-5"); each leaves the starting 7.
TEST_F(ValueEditorsTest, ExponentFormKeepsEveryDigitAndReadsOnlyWholeNumbers) {
  double kept = 1.234567891;
  TAccLimitDlg untouched(nullptr, &kept, -777, -777, "coefficient");
  untouched.AcceptExponentForm();
  EXPECT_EQ(RunModal(untouched, [&] { untouched.CmOk(); }), win::IDOK);
  EXPECT_EQ(kept, 1.234567891) << "OK without an edit keeps the value";

  const struct {
    const char* typed;
    double value;  // the caller's value afterwards
    bool refused;
  } cases[] = {
      {"2.5e-05", 2.5e-05, false}, {"+3E2", 300, false}, {"2.5E", 7, true}, {"1e5e3", 7, true}, {"E-5", 7, true},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    double value = 7;
    TAccLimitDlg d(nullptr, &value, -777, -777, "coefficient");
    d.AcceptExponentForm();
    const int result = RunModal(d, [&] {
      Type(d.valueEdit, c.typed);
      d.CmOk();
      if (c.refused) d.CmCancel();  // the refusal kept it open
    });
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_EQ(result, c.refused ? win::IDCANCEL : win::IDOK) << c.typed;
    ASSERT_EQ(messages_.Messages().size(), c.refused ? 1u : 0u) << c.typed;
    if (c.refused) {
      EXPECT_EQ(messages_.Messages()[0].caption, "Check cells!") << c.typed;
    }
  }
}

// Index 0 of both edit arrays is the horizontal angle and index 1 the vertical one. Typing in one
// unit rewrites the other edit of the same angle: 1000 mrad is 1 rad, hence 57.296 degrees, and 90
// degrees gives 1570.796 mrad, shown as 1570.8.
TEST_F(ValueEditorsTest, AngleConverterBothWays) {
  double horizontal = 10;
  double vertical = 20;
  TAngleDM_Dlg d(nullptr, &horizontal, &vertical);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.mradEdit[0]->GetText(), "10");
  EXPECT_EQ(d.degreeEdit[1]->GetText(), "1.146");  // 20 mrad
  Type(d.mradEdit[0], "1000");
  EXPECT_EQ(d.degreeEdit[0]->GetText(), "57.296");
  Type(d.degreeEdit[1], "90");
  EXPECT_EQ(d.mradEdit[1]->GetText(), "1570.8");
  EXPECT_EQ(d.degreeEdit[1]->GetText(), "90");  // the degrees typed stay as typed
  // Cancel leaves the caller's angles.
  EXPECT_EQ(RunModal(d, [&] { d.CmCancel(); }), win::IDCANCEL);
  EXPECT_DOUBLE_EQ(horizontal, 10);
  EXPECT_DOUBLE_EQ(vertical, 20);
  // OK gives them in mrad.
  EXPECT_EQ(RunModal(d, [&] { d.CmOk(); }), win::IDOK);
  // What was typed before the cancelled run still counts, because the same dialog object runs
  // again.
  EXPECT_DOUBLE_EQ(horizontal, 1000);
  // The tolerance is tighter than the display's rounding: 1570.8 is 0.004 off and would fail, so
  // the result must come from the typed 90 degrees and not from the rounded mrad text.
  EXPECT_NEAR(vertical, 1570.796, 1e-3);
}

}  // namespace
