// The editors of the target, stripper and material blocks on a live line, and the opener
// through which block dialogs open one another.

#include <algorithm>

#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/MaterialBlockDialogs.h"
#include "dialogs/blocks/material/StripperDlg.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockFactory.h"
#include "separator/BlockMaterial.h"
#include "separator/SlitOne.h"
#include "tests/dialogs/blocks/material/MaterialDialogFixture.h"

namespace {

// The request to open the dialog of one block.
BlockDialogRequest ForBlock(BLOCK* block) {
  BlockDialogRequest request;
  request.block = block;
  return request;
}

// Tests here work on a line that already has its head. Target() and Stripper() dereference the
// line's pointers without a check, so they may be used only after SetUp has called
// CreateLineHead().
class BlockDialogsTest : public MaterialDialogTest {
 protected:
  void SetUp() override {
    MaterialDialogTest::SetUp();
    CreateLineHead();
  }
  BLOCK_Cible& Target() { return *BlockLine.target; }
  BLOCK_Stripper& Stripper() { return *BlockLine.stripper; }
  // The cast is unchecked and relies on kBlockMaterial producing a BLOCK_M. Without a name the
  // block keeps the one CreateBlock gives it.
  BLOCK_M& AddMaterial(const char* name = nullptr) {
    return *static_cast<BLOCK_M*>(CreateBlock(kBlockMaterial, name, nullptr));
  }
  void AddDipole() { CreateBlock(kBlockDipole, nullptr, nullptr); }
  // Posted commands have to be flushed before the recorder can list them. The list is not emptied
  // here, so a second call also returns the earlier ids unless commands_.Clear() ran in between.
  std::vector<int> PostedIds() {
    FlushPostedMessages();
    return commands_.Ids();
  }
};

// --- Target

TEST_F(BlockDialogsTest, TargetFiguresRangeRatioAndPowerLost) {
  // With a beam of 1 kW the power lost in kW equals the fraction of the energy lost, so the
  // expected labels can be read as fractions.
  GlobalProjectile.SetIntensity(1, kIntensityKW);
  const double E = GlobalProjectile.GetEnergy();
  const double range = RangeFromEnergy(GlobalProjectile, E, Target());
  struct Case {
    const char* name;
    double thickness;  // [mg/cm2] along the beam
    const char* ratio;
    const char* power;
  };
  // A beam that enters with E and leaves with 0.9 E has crossed the difference of the two ranges.
  // That thickness takes a tenth of the energy, hence 0.1 kW. Its ratio to the full range is no
  // round number, so the row leaves the ratio unchecked.
  const double tenth = range - RangeFromEnergy(GlobalProjectile, 0.9 * E, Target());
  const Case cases[] = {{"as thick as the range", range, "1", "1"},
                        {"a tenth of the energy", tenth, nullptr, "0.1"}};
  for (const Case& c : cases) {
    // The thickness goes into the block before the dialog is created, because the labels are read
    // right after Create() with no edit in between.
    Target().SetThicknessInUnit(c.thickness, kMgCm2AlongBeam);
    TTargetDlg d(nullptr, Target(), kThicknessModeFull);
    ASSERT_TRUE(d.Create());
    ASSERT_NE(d.rangeRatioLabel, nullptr);
    if (c.ratio) {
      EXPECT_EQ(d.rangeRatioLabel->GetText(), c.ratio) << c.name;
    }
    EXPECT_EQ(d.powerLabel->GetText(), c.power) << c.name;
  }
}

// Beam and thickness would give a real power loss, so the zero and the absent controls come from
// the name alone. The label pointer stays null in this case, and code that uses it must allow for
// that.
TEST_F(BlockDialogsTest, ATargetNotNamedTargetShowsNoFiguresAndGivesTheDoseNoPower) {
  GlobalProjectile.SetIntensity(1, kIntensityKW);
  Target().SetThicknessInUnit(100, kMgCm2AlongBeam);
  Target().SetName("Production", true);
  TTargetDlg d(nullptr, Target(), kThicknessModeFull);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.rangeRatioLabel, nullptr);
  EXPECT_EQ(d.GetControl(IDC_POWER_LOST), nullptr);
  EXPECT_EQ(d.GetPowerLostKW(), 0);
  EXPECT_EQ(d.GetCaption(), "Production");
  EXPECT_EQ(d.ControlById<TCheckBox>(IDC_REACTIONS), nullptr);
}

// One element in use needs no choice, so the whole group starts hidden. Ticking row 1 makes a
// compound of rows 0 and 1, whose radios appear while that of the unused row 2 stays hidden. A
// click on a radio writes to the block at once, before any OK.
TEST_F(BlockDialogsTest, FusionTargetShowsMainIngredientRadiosOnlyForACompound) {
  TTargetFusionDlg d(nullptr, Target(), kThicknessModeFull);
  ASSERT_TRUE(d.Create());
  for (int row = 0; row < kElementRows; ++row) EXPECT_FALSE(d.mainRadio[row]->IsWindowVisible()) << row;
  EXPECT_FALSE(d.mainTitle->IsWindowVisible());
  EXPECT_FALSE(d.mainNote->IsWindowVisible());
  Click(d.rowCheck[1]);
  EXPECT_TRUE(d.mainRadio[0]->IsWindowVisible());
  EXPECT_TRUE(d.mainRadio[1]->IsWindowVisible());
  EXPECT_FALSE(d.mainRadio[2]->IsWindowVisible());
  EXPECT_TRUE(d.mainTitle->IsWindowVisible());
  EXPECT_EQ(d.mainRadio[Target().GetMainIngredient()]->GetCheck(), BF_CHECKED);
  Click(d.mainRadio[1]);
  EXPECT_EQ(Target().GetMainIngredient(), 1);
}

// The slits editor's OK narrows the target's horizontal slit, or changes nothing, with optics
// behind the target: neither it nor the target editor's Cancel asks the main window to drop the
// rates. They go with the target editor's OK when the line changed (its opener compares the line).
TEST_F(BlockDialogsTest, SlitsEditorOkLeavesTheRatesToTheTargetEditor) {
  // The registered function holds this variable by reference, so each pass can alter what the
  // slits editor does without registering it again.
  double halfWidthMm = 5;
  // Takes the place of the slits editor: it sets the slit and reports OK even when the interval
  // stays the same.
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, [&halfWidthMm](const BlockDialogRequest& r) {
    r.block->GetSlits().xSlit->SetInterval(-halfWidthMm, halfWidthMm, false, 0);
    return win::IDOK;
  });
  const auto dropsRates = [](int id) { return id == kCmClearAllRates || id == kCmSetupChanged || id == kCmRefreshAll; };
  AddDipole();
  for (const bool changes : {true, false}) {
    for (const int closing : {win::IDOK, win::IDCANCEL}) {
      // A previous pass may have left the slit at 4 mm, so it goes back to 5 before the comparison
      // starts. Setting 4 is then a real change, and setting 5 is an OK that changes nothing.
      Target().GetSlits().xSlit->SetInterval(-5, 5, false, 0);
      halfWidthMm = changes ? 4 : 5;
      commands_.Clear();
      // The whole life of the dialog lies inside the compared step, and the closing code is handed
      // back to it. Of the four combinations just one counts as an accepted change: the slit
      // narrowed and the target editor closed with OK.
      const bool accepted = AcceptedLineChange([&] {
        TTargetDlg d(nullptr, Target(), kThicknessModeFull);
        if (!d.Create()) return win::IDABORT;
        d.EvCommand(IDC_CUT_SLITS);
        // Read before the dialog closes, so a command posted by the slits button is told apart
        // from one posted on closing.
        const std::vector<int> posted = PostedIds();
        EXPECT_TRUE(std::none_of(posted.begin(), posted.end(), dropsRates)) << changes;
        d.EvCommand(closing);
        return closing;
      });
      const std::vector<int> posted = PostedIds();
      EXPECT_TRUE(std::none_of(posted.begin(), posted.end(), dropsRates)) << changes << " " << closing;
      EXPECT_EQ(accepted, changes && closing == win::IDOK) << changes << " " << closing;
    }
  }
}

TEST_F(BlockDialogsTest, TheFusionTargetCommandPutsTheMainIngredientFirst) {
  struct Case {
    int reaction;
    int model;
    bool fusion;
  };
  // For reaction 0 the model decides: 0 gives the fusion dialog and 2 does not. Reactions 1 and 6
  // give it even with model 2, while 7 and 8 do not in the rows tried.
  const Case cases[] = {{0, 0, true}, {0, 2, false}, {1, 2, true}, {6, 2, true}, {7, 0, false}, {8, 2, false}};
  for (const Case& c : cases) {
    MechanismOptions.reaction = c.reaction;
    MechanismOptions.crossSectionModel = c.model;
    EXPECT_EQ(UsesFusionTargetDialog(), c.fusion) << c.reaction << " " << c.model;
  }
  // Reaction 1 makes the target command choose the fusion dialog. The main ingredient starts in
  // row 1 with Z = 79; after OK that element is in row 0 and the main index has followed it to 0.
  MechanismOptions.reaction = 1;
  Target().SetIngredientUsed(1, true, true);
  Target().SetIngredientZ(1, 79, true);
  Target().SetMainIngredient(1);
  // The answer must be arranged beforehand, since the command runs its own modal dialog and
  // returns only when that has closed.
  CloseNextModal(true);
  EXPECT_EQ(RunTargetDialog(nullptr), win::IDOK);
  EXPECT_EQ(Target().GetIngredientZ(0), 79);
  EXPECT_EQ(Target().GetMainIngredient(), 0);
}

// With the same-angle switch on, the layer just accepted gives its tilt to the other one.
TEST_F(BlockDialogsTest, SameAngleSwitchHoldsTargetAndStripperTiltsTogether) {
  // Every pass starts with the target at 30 and the stripper at 10 degrees, so the expected pair
  // shows which layer gave its tilt. An accepted target makes it 30 and 30, an accepted stripper
  // 10 and 10, and a cancel or the switch turned off leaves 30 and 10. A stripper of no thickness
  // is still tilted, but without a message.
  struct Case {
    const char* name;
    bool switchOn;
    bool editTarget;      // else the stripper command runs
    bool ok;
    double stripperThickness;  // [mg/cm2]
    double targetAngle, stripperAngle;  // expected after the command [deg]
    const char* message;  // nullptr: no box
  };
  const Case cases[] = {
      {"target, switch on", true, true, true, 5, 30, 30, "Angle of stripper has been changed!"},
      {"target, stripper of no thickness", true, true, true, 0, 30, 30, nullptr},
      {"target, switch off", false, true, true, 5, 30, 10, nullptr},
      {"target, cancelled", true, true, false, 5, 30, 10, nullptr},
      {"stripper, switch on", true, false, true, 5, 10, 10, "Angle of target has been changed!"},
  };
  for (const Case& c : cases) {
    MechanismOptions.angleTargetStripper = c.switchOn ? 1 : 0;
    Target().SetAngle(30);
    Stripper().SetAngle(10);
    Stripper().SetThicknessInUnit(c.stripperThickness, kMgCm2AlongBeam);
    messages_.Clear();
    CloseNextModal(c.ok);
    c.editTarget ? RunTargetDialog(nullptr) : RunStripperDialog(nullptr);
    EXPECT_DOUBLE_EQ(Target().GetAngle(), c.targetAngle) << c.name;
    EXPECT_DOUBLE_EQ(Stripper().GetAngle(), c.stripperAngle) << c.name;
    ASSERT_EQ(messages_.Messages().size(), c.message ? 1u : 0u) << c.name;
    if (c.message) {
      EXPECT_EQ(messages_.Messages()[0].text, c.message) << c.name;
      EXPECT_EQ(messages_.Messages()[0].caption, "See menu 'Options->Preferences'") << c.name;
    }
  }
}

// --- Stripper

TEST_F(BlockDialogsTest, ChargeStateUseIsShownAndWrittenOnlyWithTheOption) {
  // The check box exists even when it is hidden, so both passes can clear it. With the option on,
  // OK writes the cleared state. With it off, the flag set before the dialog survives, which shows
  // that OK ignores the hidden box.
  struct Case {
    int option;
    bool shown;
    bool flagAfterOk;
  };
  const Case cases[] = {{1, true, false}, {0, false, true}};
  for (const Case& c : cases) {
    MechanismOptions.chargeStateOption = c.option;
    Stripper().SetUseForChargeStates(1);
    TStripperDlg d(nullptr, Stripper(), kThicknessModeFull);
    RunModal(d, [&] {
      EXPECT_EQ(d.chargeStateCheck->IsWindowVisible(), c.shown) << c.option;
      d.chargeStateCheck->SetCheck(BF_UNCHECKED);
      d.EvCommand(win::IDOK);
    });
    EXPECT_EQ(Stripper().GetUseForChargeStates(), c.flagAfterOk) << c.option;
  }
}

// --- Material block and Faraday cup

TEST_F(BlockDialogsTest, ReactionsDisableTheSlitsButtonAndOkSwitchesBothSlitsOff) {
  BLOCK_M& block = AddMaterial();
  // Both slits start switched on, so finding them off at the end is the work of the dialog.
  block.GetSlits().xSlit->TurnOn();
  block.GetSlits().ySlit->TurnOn();
  TMatDlg d(nullptr, block, kThicknessModeFull);
  RunModal(d, [&] {
    EXPECT_TRUE(d.reactionsCheck->IsWindowVisible());
    EXPECT_TRUE(d.cutSlitsButton->IsWindowEnabled());
    Click(d.reactionsCheck);
    // The button follows the check box immediately, whereas the block's own state is examined
    // after OK has closed the dialog.
    EXPECT_FALSE(d.cutSlitsButton->IsWindowEnabled());
    d.EvCommand(win::IDOK);
  });
  EXPECT_TRUE(block.IsProductionTarget());
  EXPECT_FALSE(block.GetSlits().xSlit->GetUse());
  EXPECT_FALSE(block.GetSlits().ySlit->GetUse());
}

// The button's state is read from a newly created dialog both times. The inner scope destroys the
// first one before the dipole joins the line behind the block.
TEST_F(BlockDialogsTest, RetuneNeedsAnOpticalElementBehind) {
  BLOCK_M& block = AddMaterial();
  {
    TMatDlg d(nullptr, block, kThicknessModeFull);
    ASSERT_TRUE(d.Create());
    EXPECT_FALSE(d.retuneButton->IsWindowEnabled());
  }
  AddDipole();
  TMatDlg d(nullptr, block, kThicknessModeFull);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.retuneButton->IsWindowEnabled());
}

// The controls that make no sense for a cup are hidden, while the thickness edits are only
// disabled. The dipole is created first and so stands before the cup, not behind it.
TEST_F(BlockDialogsTest, AFaradayCupHasNeitherRetuneNorSlitsAndNoThickness) {
  AddDipole();
  auto& cup = *static_cast<BLOCK_M*>(CreateBlock(kBlockFaradayCup, nullptr, nullptr));
  TMatDlg d(nullptr, cup, kThicknessModeNoThickness);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.retuneButton->IsWindowVisible());
  EXPECT_FALSE(d.cutSlitsButton->IsWindowVisible());
  EXPECT_FALSE(d.reactionsCheck->IsWindowVisible());
  for (int i = 0; i < kThicknessEdits; ++i) EXPECT_FALSE(d.thicknessEdit[i]->IsWindowEnabled()) << i;
}

// The counterpart of the target under another name: the figures need the target's own dialog as
// well as the name, so a material block called "Target" leaves both label pointers null.
TEST_F(BlockDialogsTest, AMaterialBlockNamedTargetOpensWithoutFigures) {
  BLOCK_M& block = AddMaterial("Target");
  TMatDlg d(nullptr, block, kThicknessModeFull);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.GetCaption(), "Target");
  EXPECT_EQ(d.rangeRatioLabel, nullptr);
  EXPECT_EQ(d.powerLabel, nullptr);
}

// --- Cancel, dialog by dialog: the material and the retuned dipole come back, and the views
// show them so.

TEST_F(BlockDialogsTest, CancelOfEachBlockDialog) {
  BLOCK_M& block = AddMaterial();
  AddDipole();
  // The cast depends on the dipole having just been added as the last block of the line.
  auto& dipole = static_cast<BLOCK_D&>(*BlockLine.last);
  // The dialog comes from a function and not as a ready object, so that it is built after the
  // material and the dipole's value have been recorded.
  struct Case {
    const char* name;
    Compound* material;
    std::function<std::unique_ptr<TThicknessDlg>()> make;
    bool retune;
    std::vector<int> posted;
  };
  // The retuned row expects the command twice, the other rows once. The list is compared whole, so
  // an extra command or a missing one fails.
  const Case cases[] = {
      {"target", &Target(), [&] { return std::make_unique<TTargetDlg>(nullptr, Target(), 0); }, false, {26209}},
      {"fusion target", &Target(), [&] { return std::make_unique<TTargetFusionDlg>(nullptr, Target(), 0); }, false,
       {26209}},
      {"stripper", &Stripper(), [&] { return std::make_unique<TStripperDlg>(nullptr, Stripper(), 0); }, false,
       {26209}},
      {"material", &block, [&] { return std::make_unique<TMatDlg>(nullptr, block, 0); }, false, {26209}},
      {"material retuned", &block, [&] { return std::make_unique<TMatDlg>(nullptr, block, 0); }, true,
       {26209, 26209}},
  };
  for (const Case& c : cases) {
    commands_.Clear();
    // A copy by value, since the dialog edits the block itself and a reference would change along
    // with it.
    const Compound before(*c.material);
    const double brho = dipole.GetBrho();
    std::unique_ptr<TThicknessDlg> d = c.make();
    const int result = RunModal(*d, [&] {
      // The edits touch an element, the number of elements, the density and the thickness unit, so
      // Cancel has several kinds of change to take back.
      Type(d->zEdit[0], "29");
      Click(d->rowCheck[1]);
      Type(d->densityEdit, "3.5");
      Click(d->mmRadio);
      if (c.retune) d->EvCommand(IDC_RETUNE);
      d->EvCommand(win::IDCANCEL);
    });
    EXPECT_EQ(result, win::IDCANCEL) << c.name;
    ExpectSameMaterial(*c.material, before);
    EXPECT_EQ(PostedIds(), c.posted) << c.name;
    // Compared in all rows: after a retune it shows that the dipole was restored, and in the
    // others that it was never touched.
    EXPECT_EQ(dipole.GetBrho(), brho) << c.name;
  }
  // No cancelled dialog may leave the flag set, or a caller would take the material as accepted.
  EXPECT_FALSE(MaterialDialogAccepted);
}

// --- The opener

TEST_F(BlockDialogsTest, TheOpenerRunsRegisteredDialogsAndExplainsTheOthers) {
  // This part needs a start with no editor registered for these two kinds of block. Opening one
  // then shows a message and returns IDCANCEL, so a caller sees the same result as from a
  // cancelled dialog.
  BLOCK_M& block = AddMaterial();
  AddDipole();
  EXPECT_EQ(OpenBlockDialog(ForBlock(&block)), win::IDCANCEL);
  EXPECT_EQ(OpenBlockDialog(ForBlock(BlockLine.last)), win::IDCANCEL);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].text,
            "The editor of the block \"Dispersive (M-dipole)\" opens only in the application.");
  RegisterMaterialBlockDialogs();
  // One registration call covers the Faraday cup too, not just the material block.
  EXPECT_TRUE(IsBlockDialogRegistered(kBlockFaradayCup));
  CloseNextModal(true);
  EXPECT_EQ(OpenBlockDialog(ForBlock(&block)), win::IDOK);
  // The count is still the two from before the registration, so the opener ran the dialog without
  // an explanation.
  EXPECT_EQ(messages_.Messages().size(), 2u);
  EXPECT_TRUE(MaterialDialogAccepted);
  // The general block settings: the caption follows the block's new name.
  RegisterSharedBlockDialog(SharedBlockDialog::kGeneralBlockSettings, [](const BlockDialogRequest& r) {
    r.block->SetName("Detector 1", true);
    return win::IDOK;
  });
  TMatDlg d(nullptr, block, kThicknessModeFull);
  ASSERT_TRUE(d.Create());
  // The shared dialog renames the block directly, and the open editor has to read the name again
  // once the command returns.
  d.EvCommand(IDC_GENERAL_SETTINGS);
  EXPECT_EQ(d.GetCaption(), "Detector 1");
}

}  // namespace
