// The scheme options dialog driven headless: filling from the settings, the working colours,
// OK with its refresh of the scheme window, refused values, Cancel.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/CommandIds.h"
#include "app/SchemeOptDlg.h"
#include "documents/setup/SetupDocument.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/ScriptedColorChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MakeDefaultMask.h"
#include "settings/SchemeOptions.h"

namespace {

// Replaces the text of an edit as the user would type it.
void Type(TEdit* edit, const std::string& text) {
  QLineEdit* line = edit->LineEdit();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, QString::fromStdString(text));
}

// Picks a combo entry as the user would.
void Pick(TComboBox* combo, int index) {
  combo->Combo()->setCurrentIndex(index);
  emit combo->Combo()->activated(index);
}

class SchemeOptDlgTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetSchemeOptions();
    ResetMakeDefaultMask();
    SetupDocument.schemeAngle = 0.0;
  }

  TSchemeOptDlg& Open() {
    dialog_ = std::make_unique<TSchemeOptDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  CommandRecorder commands_;
  ScriptedColorChoice colours_;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TSchemeOptDlg> dialog_;
};

TEST_F(SchemeOptDlgTest, FillsFromTheSettingsAndTheSetupAngle) {
  SetupDocument.schemeAngle = 270.0;
  SchemeOptions.width = 6;
  SchemeOptions.background = 0;
  TSchemeOptDlg& d = Open();
  EXPECT_EQ(d.GetCaption(), "Spectrometer Scheme Options");
  EXPECT_EQ(d.angleEdit->GetText(), "270");
  EXPECT_EQ(d.widthEdit->GetText(), "6");
  EXPECT_EQ(d.heightEdit->GetText(), std::to_string(SchemeOptions.height));
  EXPECT_EQ(d.marginEdit->GetText(), std::to_string(SchemeOptions.margin));
  EXPECT_EQ(d.kindCombo->GetCount(), kSchemeColourCount);
  EXPECT_EQ(d.kindCombo->GetSelIndex(), 0);
  EXPECT_EQ(d.swatch->GetColor(), TColor(SchemeOptions.colours[kSchemeTarget]));
  EXPECT_EQ(d.greyButton->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.blackButton->GetCheck(), BF_UNCHECKED);
  EXPECT_EQ(d.makeDefaultBox->GetCheck(), BF_UNCHECKED);
}

TEST_F(SchemeOptDlgTest, AnotherEntryShowsItsWorkingColourAlsoAnUnstoredOne) {
  TSchemeOptDlg& d = Open();
  Pick(d.kindCombo, kSchemeFaradayCup);
  EXPECT_EQ(d.CurrentKind(), kSchemeFaradayCup);
  EXPECT_EQ(d.swatch->GetColor(), TColor(SchemeOptions.colours[kSchemeFaradayCup]));
  colours_.Answer(TColor(1, 2, 3));
  d.swatch->SendMessage(WM_LBUTTONDOWN, 0, 0);
  ASSERT_EQ(colours_.Requests().size(), 1u);
  EXPECT_EQ(colours_.Requests()[0].flags, CC_RGBINIT);
  EXPECT_EQ(colours_.Requests()[0].initial, TColor::Black);
  EXPECT_EQ(d.swatch->GetColor(), TColor(1, 2, 3));
  Pick(d.kindCombo, kSchemeTarget);
  Pick(d.kindCombo, kSchemeFaradayCup);
  EXPECT_EQ(d.swatch->GetColor(), TColor(1, 2, 3));
  EXPECT_NE(SchemeOptions.colours[kSchemeFaradayCup], TColor(1, 2, 3).GetValue());
}

TEST_F(SchemeOptDlgTest, CancelledColourChoiceKeepsTheWorkingColour) {
  TSchemeOptDlg& d = Open();
  colours_.Cancel();
  d.ChooseColor();
  EXPECT_EQ(d.WorkingColour(kSchemeTarget), TColor(SchemeOptions.colours[kSchemeTarget]));
}

TEST_F(SchemeOptDlgTest, OkStoresEverythingAndRefitsTheScheme) {
  TSchemeOptDlg& d = Open();
  Pick(d.kindCombo, kSchemeDipole);
  colours_.Answer(TColor(9, 8, 7));
  d.ChooseColor();
  Type(d.angleEdit, "-90.5");
  Type(d.widthEdit, "12");
  Type(d.heightEdit, "3");
  Type(d.marginEdit, "100");
  d.CmOk();
  EXPECT_EQ(SchemeOptions.colours[kSchemeDipole], TColor(9, 8, 7).GetValue());
  EXPECT_DOUBLE_EQ(SetupDocument.schemeAngle, -90.5);
  EXPECT_EQ(SchemeOptions.width, 12);
  EXPECT_EQ(SchemeOptions.height, 3);
  EXPECT_EQ(SchemeOptions.margin, 100);
  EXPECT_EQ(SchemeOptions.background, 1);
  EXPECT_EQ(commands_.Ids(), std::vector<int>{kCmLayoutSideWindows});
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultScheme));
}

TEST_F(SchemeOptDlgTest, ChangedBackgroundRecreatesTheSchemeAndMakeDefaultMarksTheGroup) {
  SchemeOptions.background = 0;
  TSchemeOptDlg& d = Open();
  QTest::mouseClick(d.blackButton->Button(), Qt::LeftButton);
  d.makeDefaultBox->Check();
  d.CmOk();
  EXPECT_EQ(SchemeOptions.background, 1);
  EXPECT_EQ(commands_.Ids(), (std::vector<int>{kCmToggleScheme, kCmToggleScheme}));
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultScheme));
}

TEST_F(SchemeOptDlgTest, CancelAfterChangingColoursLeavesTheSettings) {
  const SchemeOptionsRecord before = SchemeOptions;
  TSchemeOptDlg& d = Open();
  colours_.Answer(TColor(1, 1, 1));
  d.ChooseColor();
  Type(d.widthEdit, "3");
  d.CmCancel();
  EXPECT_EQ(SchemeOptions.colours, before.colours);
  EXPECT_EQ(SchemeOptions.width, before.width);
  EXPECT_TRUE(commands_.Ids().empty());
}

struct RefusedCase {
  const char* name;
  int edit;  // control id
  const char* text;
};

const RefusedCase kRefused[] = {
    {"WidthZero", IDC_SCHEME_WIDTH, "0"},
    {"WidthAboveTwenty", IDC_SCHEME_WIDTH, "21"},
    {"HeightAboveTwenty", IDC_SCHEME_HEIGHT, "25"},
    {"MarginZero", IDC_SCHEME_MARGIN, "0"},
    {"MarginAboveHundred", IDC_SCHEME_MARGIN, "101"},
};

class SchemeOptDlgRefusal : public SchemeOptDlgTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SchemeOptDlgRefusal, RefusedValueKeepsTheDialogOpenAndStoresNothing) {
  const SchemeOptionsRecord before = SchemeOptions;
  TSchemeOptDlg& d = Open();
  colours_.Answer(TColor(4, 4, 4));
  d.ChooseColor();
  Type(d.angleEdit, "45");
  Type(d.ControlById<TEdit>(GetParam().edit), GetParam().text);
  d.CmOk();
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(SchemeOptions.colours, before.colours);
  EXPECT_EQ(SchemeOptions.width, before.width);
  EXPECT_EQ(SchemeOptions.height, before.height);
  EXPECT_EQ(SchemeOptions.margin, before.margin);
  EXPECT_DOUBLE_EQ(SetupDocument.schemeAngle, 0.0);
  EXPECT_TRUE(commands_.Ids().empty());
}

INSTANTIATE_TEST_SUITE_P(Limits, SchemeOptDlgRefusal, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemeOptDlgTest, AngleEditTakesOnlyDigitsSignsPointAndBlank) {
  TSchemeOptDlg& d = Open();
  Type(d.angleEdit, "+1a2.5 -e");
  EXPECT_EQ(d.angleEdit->GetText(), "+12.5 -");
}

}  // namespace
