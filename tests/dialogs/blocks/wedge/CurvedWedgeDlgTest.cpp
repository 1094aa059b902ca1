// The wedge-profile dialog base through the plain-wedge dialog: the scan, the setting block,
// the plane, the point count, the angles and the Fix buttons, Quit and OK.
#include <gtest/gtest.h>

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/wedge/CurvedWedgeDlg.h"
#include "distributions/DistributionDefaults.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "tests/dialogs/blocks/wedge/WedgeDialogFixture.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/WindowClicks.h"

namespace {

// Drives the plain-wedge dialog against the wedge, line and slits of the base fixture, whose probe
// counts the transports a scan makes. A test prepares the wedge, slits or minima first, because
// opening the dialog already runs a scan, then works the controls and compares the wedge, the
// record and the shown texts. Edits in the dialog go straight into the wedge, while the angles
// found by the scan and the formulae are held in the BLOCK_Wedge_Dlg record, from which the Fix
// buttons take them.
class CurvedWedgeDlgTest : public WedgeDialogTest {
 protected:
  void SetUp() override {
    WedgeDialogTest::SetUp();
    // An angle of 1.25 in mode 2, the user-defined one, is set before the record is built from the
    // wedge. Tests about a change of mode rely on this start or set another one themselves.
    wedge->SetSlopeAngle(1.25);
    wedge->SetDesiredProfile(2);
    record = std::make_unique<BLOCK_Wedge_Dlg>(wedge);
  }
  // The dialog is given this object by reference, so it has to outlive the dialog; the dialogs are
  // locals of the test bodies and are gone before the fixture is.
  std::unique_ptr<BLOCK_Wedge_Dlg> record;
};

TEST_F(CurvedWedgeDlgTest, OpeningScansOnceAndShowsTheAngles) {
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  EXPECT_EQ(progress->titles, std::vector<std::string>{"Wedge calculation"});
  // A scan makes one transport for each point, both ends included: a last index of 64 gives 65
  // transports.
  EXPECT_EQ(probe->transports, 65);
  EXPECT_EQ(d.scanAchromatic->GetText(), "3.3");
  EXPECT_EQ(d.scanMonochromatic->GetText(), "-2.1");
  EXPECT_DOUBLE_EQ(record->achromaticScanAngle, 3.3);
  EXPECT_TRUE(d.plotButton->IsWindowEnabled());
  EXPECT_EQ(d.slitLow->GetText(), "-10");
  EXPECT_EQ(d.slitHigh->GetText(), "+10");
  EXPECT_EQ(d.userAngleEdit->GetText(), "1.25");
  EXPECT_TRUE(d.modeFixed->IsChecked());
  // The radio button only shows the mode. Being disabled it cannot be clicked; mode 2 is reached
  // by typing an angle.
  EXPECT_FALSE(d.modeFixed->IsWindowEnabled());
  EXPECT_EQ(d.blockName->GetText(), "Wedge");
  // The wedge itself is the setting block: no optics to it, so no achromatic formula angle,
  // and the field says why.
  EXPECT_EQ(d.formulaAchromatic->GetText(), "none: no dispersion to the setting block");
  EXPECT_NE(d.formulaMonochromatic->GetText(), "???");
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CurvedWedgeDlgTest, SettingBlockListStartsWithTheWedge) {
  wedge->SetCalculateForBlock(second);
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  // The list holds the wedge and the blocks after it, not the slit before it, so a list index is
  // not a position in the line. Index 2 is "D2", the block set above.
  ASSERT_EQ(d.settingBlockList->GetCount(), 3);
  EXPECT_EQ(d.settingBlockList->Combo()->itemText(0).toStdString(), "Wedge");
  EXPECT_EQ(d.settingBlockList->Combo()->itemText(1).toStdString(), "Slit after");
  EXPECT_EQ(d.settingBlockList->Combo()->itemText(2).toStdString(), "D2");
  EXPECT_EQ(d.GetChosenIndex(), 2);
  EXPECT_EQ(probe->lastBlock, second);
}

TEST_F(CurvedWedgeDlgTest, PointCountListPreselectsTheDefaultOrAbove) {
  // The seven entries run from 16 at index 0 to 1024 at index 6. A default between two entries
  // goes up to the next one, so 100 selects index 3; one above the last entry, such as 2000, falls
  // back to index 2, the same as for 64.
  const struct {
    int defaultCount;
    int selected;
  } cases[] = {{16, 0}, {64, 2}, {100, 3}, {1024, 6}, {2000, 2}};
  for (const auto& c : cases) {
    GetDistributionDefaults().pointCount = c.defaultCount;
    TCurvedWedgeDlg d(nullptr, *record);
    Open(d);
    ASSERT_EQ(d.pointCountList->GetCount(), 7);
    EXPECT_EQ(d.pointCountList->GetSelIndex(), c.selected) << c.defaultCount;
  }
}

TEST_F(CurvedWedgeDlgTest, EveryChangeScansAgainAndAPointCountIsForTheWholeProgram) {
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  // The opening scan has already been counted, so the later expectations are relative to this
  // number.
  const int afterOpening = probe->transports;
  ClickOn(d.planeY);
  EXPECT_EQ(wedge->GetDirection(), 1);
  EXPECT_EQ(probe->transports, afterOpening + 65);
  ChooseItem(d.settingBlockList, 1);
  EXPECT_EQ(wedge->GetCalculateForBlock(), after);
  EXPECT_EQ(probe->transports, afterOpening + 130);
  ChooseItem(d.pointCountList, 6);
  EXPECT_EQ(GetDistributionDefaults().pointCount, 1024);
  EXPECT_EQ(NP, 1024);
  // A distribution made with -1 for its point count takes the program's default, which shows that
  // the choice reaches beyond this dialog.
  EXPECT_EQ(distribution(0.0, 1.0, -1).GetLastIndex(), 1024);
  EXPECT_EQ(d.GetScanCurves().GetLastIndex(), 1024);
  // The two scans before add 65 each, 130 together; the one at the new count adds 1024 + 1 = 1025.
  EXPECT_EQ(probe->transports, afterOpening + 130 + 1025);
}

TEST_F(CurvedWedgeDlgTest, FixOnAMissingFormulaAngleTakesZero) {
  // Bounds of -1000 and 1000 are shown as "infinity" and leave the formulae without a slit width
  // to work from. They must be set before the dialog opens and calculates.
  SetSlits(-1000.0, 1000.0);  // no formula angles
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  EXPECT_EQ(d.slitLow->GetText(), "infinity");
  EXPECT_EQ(d.slitHigh->GetText(), "infinity");
  EXPECT_EQ(record->monochromaticFormulaAngle, -777.0);
  EXPECT_EQ(d.formulaMonochromatic->GetText(), "???");
  d.FixAngle(IDC_FIX_FORMULA_MONOCHROMATIC);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 0.0);
  EXPECT_EQ(wedge->GetDesiredProfile(), 1);
  EXPECT_EQ(d.modeMonochromatic->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.modeFixed->GetCheck(), BF_UNCHECKED);
  EXPECT_EQ(d.userAngleEdit->GetText(), "0");
}

TEST_F(CurvedWedgeDlgTest, FixButtonsTakeTheScanOrFormulaAngle) {
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  // With a missing formula angle Fix would store 0, and the comparison below would fail for a
  // reason that has nothing to do with the button.
  ASSERT_NE(record->monochromaticFormulaAngle, -777.0);
  ClickOn(d.ControlById<TButton>(IDC_FIX_FORMULA_MONOCHROMATIC));
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), record->monochromaticFormulaAngle);
  EXPECT_EQ(wedge->GetDesiredProfile(), 1);
  ClickOn(d.ControlById<TButton>(IDC_FIX_SCAN_ACHROMATIC));
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 3.3);
  EXPECT_DOUBLE_EQ(record->currentAngle, 3.3);
  EXPECT_EQ(wedge->GetDesiredProfile(), 0);
  EXPECT_EQ(d.userAngleEdit->GetText(), "3.3");
}

TEST_F(CurvedWedgeDlgTest, TypingAnAngleMakesTheModeUserDefined) {
  // Starts from the achromatic mode, as the fixture's mode 2 would hide whether typing changed
  // anything.
  wedge->SetDesiredProfile(0);
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  QLineEdit* line = d.userAngleEdit->LineEdit();
  line->setFocus();
  // Puts the cursor at the end with nothing selected, so the key is appended: "1.25" becomes
  // "1.255". With the text selected, the 5 would replace it.
  line->end(false);
  QTest::keyClick(line, Qt::Key_5);
  EXPECT_EQ(wedge->GetDesiredProfile(), 2);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 1.255);
  TypeInto(d.userAngleEdit, "-4.5");
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), -4.5);
}

// Quit after changing the plane, the setting block and the angle: the wedge as it was, with the
// setting block of the list it opened with; a reference to no block of the list (the slit
// before the wedge) is cleared.
TEST_F(CurvedWedgeDlgTest, QuitPutsTheWedgeBackAsItWas) {
  BLOCK* const wedgeItself = wedge;
  const struct {
    const char* name;
    BLOCK* opened;  // the setting block at opening
    BLOCK* quit;    // after Quit
  } cases[] = {{"the wedge itself", wedgeItself, wedgeItself},
               {"no setting block", nullptr, nullptr},
               {"a later block", second, second},
               {"a block before the wedge", before, nullptr}};
  for (const auto& c : cases) {
    // The opening state is set anew in each round and before the record and the dialog are built,
    // since the round before may have left the reference cleared.
    wedge->SetCalculateForBlock(c.opened);
    wedge->SetDirection(0);
    wedge->SetDesiredProfile(2);
    wedge->SetSlopeAngle(1.25);
    BLOCK_Wedge_Dlg shape(wedge);
    TCurvedWedgeDlg d(nullptr, shape);
    Open(d);
    // The dialog has to be visible first, or the later check that Quit closed it would pass
    // without proving anything.
    d.Show();
    ClickOn(d.planeY);
    // Index 1 is "Slit after", which no case opens with, so a setting block that Quit failed to
    // put back shows up in every row.
    ChooseItem(d.settingBlockList, 1);
    d.FixAngle(IDC_FIX_SCAN_MONOCHROMATIC);
    ASSERT_TRUE(ClickThroughWindow(*d.GetControl(win::IDCANCEL)->GetWidget()));
    EXPECT_FALSE(d.IsWindowVisible()) << c.name << ": Quit closes";
    EXPECT_EQ(wedge->GetDirection(), 0) << c.name;
    EXPECT_EQ(wedge->GetDesiredProfile(), 2) << c.name;
    EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 1.25) << c.name;
    EXPECT_EQ(wedge->GetCalculateForBlock(), c.quit) << c.name;
    EXPECT_EQ(shape.GetLowerBound(), -10.0);
  }
  EXPECT_TRUE(mainWindow.Commands().empty());
}

TEST_F(CurvedWedgeDlgTest, NothingTransmittedIsToldAndNothingCanBePlotted) {
  transmitted = false;
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "The Spectrometer is not set\n\rfor the isotope of interest!\n\rCheck dipoles settings.");
  EXPECT_EQ(messages.Messages()[0].caption, "Angle is not calculated!");
  EXPECT_FALSE(d.plotButton->IsWindowEnabled());
  EXPECT_EQ(d.scanAchromatic->GetText(), "");
}

// An angle the scan does not find shows "???"; the advice of closing the slits or thickening the
// wedge comes only when no angle results, neither from the scan nor from the formulae.
TEST_F(CurvedWedgeDlgTest, TheAdviceComesOnlyWhenNoAngleResults) {
  // A minimum placed at 1000 mrad lies outside the scanned angles, so the scan cannot find it. The
  // message is expected only in the last row, where the formulae fail as well.
  const struct {
    const char* name;
    double achromatic, monochromatic;  // the minimum of the spreads [mrad]
    bool formulae;                     // the slits give the formula angles
    const char* scanAchromatic;
    const char* scanMonochromatic;
    bool advice;
  } rows[] = {
      {"both found", kAchromatic, kMonochromatic, true, "3.3", "-2.1", false},
      {"the monochromatic one outside the scan", kAchromatic, 1000, true, "3.3", "???", false},
      {"neither scan angle, the formulae's", 1000, 1000, true, "???", "???", false},
      {"no angle at all", 1000, 1000, false, "???", "???", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages.Clear();
    achromaticMinimum = row.achromatic;
    monochromaticMinimum = row.monochromatic;
    // The slits are not set back afterwards, so the row without formula angles has to stay the
    // last one.
    if (!row.formulae) SetSlits(-1000.0, 1000.0);
    TCurvedWedgeDlg d(nullptr, *record);
    Open(d);
    EXPECT_EQ(d.scanAchromatic->GetText(), row.scanAchromatic);
    EXPECT_EQ(d.scanMonochromatic->GetText(), row.scanMonochromatic);
    EXPECT_EQ(d.formulaMonochromatic->GetText() != "???", row.formulae) << d.formulaMonochromatic->GetText();
    ASSERT_EQ(messages.Messages().size(), row.advice ? 1u : 0u);
    if (row.advice) {
      EXPECT_EQ(messages.Messages()[0].caption, "Angle is not calculated!");
      EXPECT_EQ(messages.Messages()[0].text.rfind("1.Try to increase a maximum", 0), 0u);
    }
    EXPECT_TRUE(d.plotButton->IsWindowEnabled()) << "the curves can be looked at";
  }
}

TEST_F(CurvedWedgeDlgTest, WithoutASettingBlockTheUserIsAskedToChooseOne) {
  wedge->SetCalculateForBlock(nullptr);
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Choose the Last block for calculation!"});
  // The missing block is noticed before the scan starts, so no transport is made.
  EXPECT_EQ(probe->transports, 0);
}

TEST_F(CurvedWedgeDlgTest, PlotOpensAWindowOfTheScan) {
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  // Counts the windows already open, so only the new one matters. Within this test the name hides
  // the fixture's slit block of the same name.
  const int before = OpenPlotWindowCount();
  ClickOn(d.plotButton);
  ASSERT_EQ(OpenPlotWindowCount(), before + 1);
  const TGraph& plot = *NewestPlotWindow();
  EXPECT_EQ(plot.titleCopy, "Wedge calculations for Wedge");
  EXPECT_EQ(*plot.GetHeaderText(2), "Horizontal direction");
  ASSERT_EQ(plot.panes.size(), 4u);
  for (const auto& pane : plot.panes) {
    ASSERT_EQ(pane->curves.size(), 1u);
    EXPECT_GT(pane->curves[0].curve->GetLastIndex(), 0);
  }
  // The first pane is centred on the achromatic scan angle and the third on the monochromatic one.
  EXPECT_DOUBLE_EQ(plot.panes[0]->xWindowCentre, 3.3);
  EXPECT_DOUBLE_EQ(plot.panes[2]->xWindowCentre, -2.1);
}

// Help and the small "?" beside the formula angles show the question mark (the "?" alone, named
// by its tooltip); each opens the manual's page of the wedge, again after a scan and a plot.
TEST_F(CurvedWedgeDlgTest, HelpAndTheFormulaQuestionMarkAreGlyphsThatOpenTheWedgePage) {
  TCurvedWedgeDlg d(nullptr, *record);
  Open(d);
  EXPECT_EQ(GlyphButtonFault(d, {IDC_CURVED_HELP, "Help"}), "");
  EXPECT_EQ(GlyphButtonFault(d, {IDC_FORMULA_HELP, ""}), "");
  // The documentation base is shared by the whole program. It is pointed at the test's folder,
  // where no manual exists, so that each button ends in a message naming the page it wanted, and
  // it is put back at the end.
  const std::string base = GetDocumentationBase();
  SetDocumentationBase(folder.Path().string() + "/");
  for (int round = 0; round < 2; ++round) {
    for (int id : {IDC_CURVED_HELP, IDC_FORMULA_HELP}) {
      messages.Clear();
      ClickOn(d.ControlById<TButton>(id));
      ASSERT_EQ(MessageTexts().size(), 1u) << id << ": no manual installed in the test's folder";
      EXPECT_NE(MessageTexts()[0].find("blocks.md"), std::string::npos) << id;
    }
    // Alternating the planes makes each click a real change, which starts a new scan.
    ClickOn(round == 0 ? d.planeY : d.planeX);  // a new scan
    ClickOn(d.plotButton);
  }
  SetDocumentationBase(base);
}

// What the dialog changed is the wedge editor's to accept or put back: the main window hears of
// it, and the document is marked, at that editor's OK.
TEST_F(CurvedWedgeDlgTest, OkLeavesTheSetupChangeToTheWedgeEditor) {
  // Cleared first, so that a false value at the end shows that OK did not mark the document.
  DocumentModified = false;
  TCurvedWedgeDlg d(nullptr, *record);
  const int result = RunModalWith(d, [&] { ClickOn(d.ControlById<TButton>(win::IDOK)); });
  EXPECT_EQ(result, win::IDOK);
  EXPECT_TRUE(mainWindow.Commands().empty());
  EXPECT_FALSE(DocumentModified);
}

TEST_F(CurvedWedgeDlgTest, ColoursOfTheDialog) {
  TCurvedWedgeDlg d(nullptr, *record);
  const auto dialog = d.EvCtlColor(nullptr, CTLCOLOR_DLG);
  ASSERT_TRUE(dialog && dialog->background);
  EXPECT_EQ(dialog->background->Blue(), 255);
  EXPECT_EQ(dialog->background->Red(), 213);
  const auto text = d.EvCtlColor(d.blockName, CTLCOLOR_STATIC);
  ASSERT_TRUE(text && text->text);
  EXPECT_EQ(text->text->Red(), 85);
  EXPECT_EQ(text->text->Green(), 0);
  // An empty result for a button means that the dialog sets no colours of its own for it.
  EXPECT_FALSE(d.EvCtlColor(d.plotButton, CTLCOLOR_BTN));
}

}  // namespace
