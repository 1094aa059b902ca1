// The acceptances and slits dialog on blocks of a live line.

#include <QLineEdit>
#include <QSlider>

#include "dialogs/blocks/line/AccDlg.h"
#include "dialogs/blocks/line/AccLimitDlg.h"
#include "separator/BlockDipole.h"
#include "separator/SlitOne.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

class AccDlgTest : public LineDialogTest {
 protected:
  // A dipole whose cumulative matrix has the dispersions R16, R26, R36, R46.
  BLOCK_Optic* DipoleWithDispersions(double r16, double r26, double r36, double r46) {
    // The matrix is set on the block before a test makes its dialog, which derives the momentum
    // windows from it.
    BLOCK_Optic* dipole = AddOptic(kBlockDipole, "D1");
    OPTICAL_MATRIX& m = dipole->CumulativeMatrix();
    // Indices count from 0, so R16 is row 0, column 5.
    m[0][5] = r16;
    m[1][5] = r26;
    m[2][5] = r36;
    m[3][5] = r46;
    return dipole;
  }
  static std::string Text(const TAccDlg& d, int id) {
    // ControlById gives null when the control is of another type, so the types are tried in turn.
    // The last one is not tested: an id that is neither static nor edit must be a button.
    if (auto* s = d.ControlById<TStatic>(id)) return s->GetText();
    if (auto* e = d.ControlById<TEdit>(id)) return e->GetText();
    return d.ControlById<TButton>(id)->GetText();
  }
  static bool Enabled(const TAccDlg& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
  static TSlider* Slider(const TAccDlg& d, int id) { return d.ControlById<TSlider>(id); }
  // A reference into the block, so a test sees at once what the dialog changes there.
  static s_slit_one& XSlit(BLOCK& b) { return b.GetComponentX().slit; }
  static s_slit_one& YSlit(BLOCK& b) { return b.GetComponentY().slit; }
  // Both slits of the block used and set separately, X open from -20 to 20 mm.
  static void SeparateSlits(BLOCK& b) {
    // The slits are parted before X gets its interval, so that each edge can then move alone. Y
    // keeps the interval of a new block, whose lower edge is at -20.
    for (s_slit_one* slit : {&XSlit(b), &YSlit(b)}) {
      slit->SetUse(true);
      slit->SetSymmetric(false, kEdgeExchange);
    }
    XSlit(b).SetInterval(-20, 20, false, kEdgeExchange);
  }
  // Opens the value editor of a slit button, types a value and accepts it.
  static void EditWithValue(TAccDlg& d, int button, const std::string& value) {
    // The handler has to be in place before the command, because the editor runs modally inside
    // EvCommand and returns only once it is closed.
    OnNextModal([value](QDialog& editor) {
      QLineEdit* edit = editor.findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromStdString(value));
      editor.accept();
    });
    d.EvCommand(button);
  }
};

TEST_F(AccDlgTest, IsTheAcceptancesRoleOfTheOpener) {
  EXPECT_TRUE(IsSharedBlockDialogRegistered(SharedBlockDialog::kAcceptancesAndSlits));
}

TEST_F(AccDlgTest, MatterBlocksShowOnlyTheirSlitsAndLoseTheirAngularAcceptance) {
  for (int type : {kBlockFaradayCup, kBlockMaterial}) {
    BLOCK* b = Add(type, "Detector");
    // Both flags are switched on first, so that finding them off at the end proves that the dialog
    // cleared them.
    b->GetComponentX().angularAcceptanceInUse = true;
    b->GetComponentY().angularAcceptanceInUse = true;
    TAccDlg d(nullptr, *b);
    ASSERT_TRUE(d.Create());
    // Qt counts a control as visible only when its window is shown; without this the slider check
    // below would fail and the hidden ones would prove nothing.
    d.Dialog()->show();
    EXPECT_EQ(d.GetCaption(), "Detector");
    EXPECT_EQ(d.ControlById<TGroupBox>(IDC_ACC_SLITS_GROUP)->GetText(),
              "\"Detector\" block : Apertures (throughout), Slits (before)");
    for (int id : {IDC_ACC_ANGULAR_GROUP, IDC_ACC_APERTURE_GROUP, IDC_ACC_HORIZONTAL, IDC_ACC_SLIT_ANALYSIS})
      EXPECT_FALSE(d.GetControl(id)->IsWindowVisible()) << type << " " << id;
    EXPECT_TRUE(d.GetControl(IDC_ACC_X_HIGH_SLIDER)->IsWindowVisible());
    // Cancel does not bring the angular acceptance back: the flags stay off although the dialog
    // was dismissed.
    EXPECT_EQ(RunModal(d, [&] { d.CmCancel(); }), win::IDCANCEL);
    EXPECT_FALSE(b->GetComponentX().angularAcceptanceInUse) << type;
    EXPECT_FALSE(b->GetComponentY().angularAcceptanceInUse) << type;
    delete b;
  }
}

TEST_F(AccDlgTest, StripperWedgeAndRotationCloseAtOnceAsCancel) {
  BLOCK* wedge = Add(kBlockWedge);
  BLOCK* rotation = Add(kBlockRotate);
  for (BLOCK* b : {LineStripper(), wedge, rotation}) {
    // A copy, not a reference, or the comparison after Execute would set the slit against itself.
    const s_slit_one before = XSlit(*b);
    TAccDlg d(nullptr, *b);
    // No handler waits for a modal window here; Execute has to return without opening one.
    EXPECT_EQ(d.Execute(), win::IDCANCEL) << b->GetName();
    EXPECT_DOUBLE_EQ(XSlit(*b).GetLeft(), before.GetLeft());
  }
}

TEST_F(AccDlgTest, AnOpticalBlockShowsItsDispersionsAndMomentumWindows) {
  BLOCK_Optic* dipole = DipoleWithDispersions(0, 0.5, -2, 0);
  XSlit(*dipole).SetInterval(-20, 20, false, kEdgeExchange);
  YSlit(*dipole).SetInterval(-5, 5, false, kEdgeExchange);
  // The acceptance is a half width, which is why the window below starts from 2 x 40 mrad.
  dipole->GetComponentX().angularAcceptance = 40;
  TAccDlg d(nullptr, *dipole);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.ControlById<TGroupBox>(IDC_ACC_SLITS_GROUP)->GetText(),
            "\"D1\" block : Apertures (throughout), Slits (after)");
  EXPECT_EQ(Text(d, IDC_ACC_R16), "0.00");
  EXPECT_EQ(Text(d, IDC_ACC_R36), "-2.00");
  EXPECT_EQ(Text(d, IDC_ACC_X_MOMENTUM), "100");  // no dispersion
  // The sign of the dispersion drops out: R36 is -2, yet the window is positive.
  EXPECT_EQ(Text(d, IDC_ACC_Y_MOMENTUM), "5");    // 10 mm at 2 mm/%
  EXPECT_EQ(Text(d, IDC_ACC_XP_MOMENTUM), "100");  // 2 x 40 mrad at 0.5 mrad/%: 160, clamped
  EXPECT_EQ(Text(d, IDC_ACC_X_LOW_LIMIT), "Left limit\n(aperture)\n-50 mm");
  EXPECT_EQ(Text(d, IDC_ACC_X_HIGH), "R slit: 20");
  EXPECT_EQ(Text(d, IDC_ACC_Y_LOW), "B slit: -5");
  // The vertical sliders run upside down about the middle of the limits.
  EXPECT_EQ(Slider(d, IDC_ACC_Y_HIGH_SLIDER)->GetPosition(), -5);
  // With limits of -50 and 50 the middle is 0, so an edge at -5 stands at position 5. Code that
  // reads a vertical slider has to turn the sign back.
  EXPECT_EQ(Slider(d, IDC_ACC_Y_LOW_SLIDER)->GetPosition(), 5);
  EXPECT_EQ(Slider(d, IDC_ACC_X_LOW_SLIDER)->GetRuler(), 10);  // half of 100 mm
}

TEST_F(AccDlgTest, SolidAngleOfEllipseAndRectangle) {
  BLOCK_Optic* dipole = AddOptic(kBlockDipole);
  dipole->GetComponentX().angularAcceptanceInUse = true;
  dipole->GetComponentY().angularAcceptanceInUse = true;
  // Shape 1 is the ellipse; clicking the ellipse button stores the same value in the OK test.
  dipole->SetAngAcceptanceShape(1);
  TAccDlg d(nullptr, *dipole);
  ASSERT_TRUE(d.Create());
  Type(d.ControlById<TEdit>(IDC_ACC_HORIZONTAL), "10");
  Type(d.ControlById<TEdit>(IDC_ACC_VERTICAL), "10");
  // Small half angles of 10 mrad give pi x 10 x 10 = 314 microsteradians, shown as 0.31 msr; the
  // rectangle takes 4 x 10 x 10 = 400, shown as 0.4.
  EXPECT_EQ(Text(d, IDC_ACC_SOLID_ANGLE), "0.31");
  Click(d.GetControl(IDC_ACC_SHAPE_RECTANGLE));
  EXPECT_EQ(Text(d, IDC_ACC_SOLID_ANGLE), "0.4");
  Type(d.ControlById<TEdit>(IDC_ACC_HORIZONTAL), "1000");
  Type(d.ControlById<TEdit>(IDC_ACC_VERTICAL), "1000");
  // At 1 rad the flat formula no longer serves: the cone gives 2 pi (1 - cos 1) = 2.88837 sr. The
  // rectangle is still selected here.
  EXPECT_EQ(Text(d, IDC_ACC_SOLID_ANGLE), "2888.37");  // the elliptical cone, not scaled
  // This click takes the tick away, since the acceptance was in use when the dialog opened; the
  // horizontal field and its momentum window go grey together.
  Click(d.GetControl(IDC_ACC_USE_HORIZONTAL));
  EXPECT_FALSE(Enabled(d, IDC_ACC_HORIZONTAL));
  EXPECT_FALSE(Enabled(d, IDC_ACC_XP_MOMENTUM));
  EXPECT_TRUE(Enabled(d, IDC_ACC_VERTICAL));
}

TEST_F(AccDlgTest, EllipticalSlitsWithOneSlitUsedAreRefusedOnOk) {
  BLOCK* drift = Add(kBlockDrift);
  XSlit(*drift).SetUse(true);
  YSlit(*drift).SetUse(true);
  TAccDlg d(nullptr, *drift);
  const int result = RunModal(d, [&] {
    Click(d.GetControl(IDC_ACC_SLITS_ELLIPSE));
    // Y was in use, so the click turns it off and leaves an ellipse with only X used.
    Click(d.GetControl(IDC_ACC_Y_USE));
    d.CmOk();
    // A refused OK leaves the dialog open, so the test has to cancel it or RunModal would not
    // return.
    EXPECT_TRUE(d.Dialog()->isVisible());
    d.CmCancel();
  });
  EXPECT_EQ(result, win::IDCANCEL);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "frame: Slits");
  EXPECT_EQ(messages_.Messages()[0].text,
            "X and Y slits in the\nElliptical mode should\nbe together turned on,\nor turned off.\nCheck settings!");
  // Cancelling after the refusal leaves the block with its former shape and with Y in use.
  EXPECT_EQ(drift->GetSlits().SlitsShape, kShapeSlits);
  EXPECT_TRUE(YSlit(*drift).GetUse());
}

TEST_F(AccDlgTest, OkWritesTheCutsToTheBlock) {
  BLOCK_Optic* dipole = AddOptic(kBlockDipole);
  // Both slits must be in use, or OK would refuse the elliptical slits chosen below.
  XSlit(*dipole).SetUse(true);
  YSlit(*dipole).SetUse(true);
  TAccDlg d(nullptr, *dipole);
  const int result = RunModal(d, [&] {
    Click(d.GetControl(IDC_ACC_USE_HORIZONTAL));
    Click(d.GetControl(IDC_ACC_USE_VERTICAL));
    Type(d.ControlById<TEdit>(IDC_ACC_HORIZONTAL), "12.5");
    Click(d.GetControl(IDC_ACC_SHAPE_ELLIPSE));
    Click(d.GetControl(IDC_ACC_SLITS_ELLIPSE));
    Click(d.GetControl(IDC_ACC_APERTURE_RECTANGLE));
    Click(d.GetControl(IDC_ACC_APERTURE_USE_Y));
    Click(d.GetControl(IDC_ACC_X_SHOW));
    d.CmOk();
  });
  EXPECT_EQ(result, win::IDOK);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_TRUE(dipole->GetComponentX().angularAcceptanceInUse);
  EXPECT_DOUBLE_EQ(dipole->GetComponentX().angularAcceptance, 12.5);
  EXPECT_EQ(dipole->GetAngAcceptanceShape(), 1);
  EXPECT_EQ(dipole->GetSlits().SlitsShape, kShapeEllipse);
  // kShapeSlits is the rectangular shape, for the aperture as for the slits.
  EXPECT_EQ(dipole->GetSlits().ApertureShape, kShapeSlits);
  EXPECT_FALSE(YSlit(*dipole).GetUseAperture());
  EXPECT_FALSE(XSlit(*dipole).GetShow());  // shown before, unchecked in the dialog
}

TEST_F(AccDlgTest, ATickTakesADraggedSliderOneMillimetreShortOfTheOtherEdge) {
  BLOCK* drift = Add(kBlockDrift);
  SeparateSlits(*drift);
  TAccDlg d(nullptr, *drift);
  ASSERT_TRUE(d.Create());
  // Moving the Qt slider alone changes nothing in the block; the dialog takes the position at its
  // next timer tick, which the test calls by hand.
  Slider(d, IDC_ACC_X_LOW_SLIDER)->Slider()->setValue(35);  // the user drags past the right edge
  d.EvTimer(kSliderPollTimer);
  // A dragged edge stops short of the other one: 35 becomes 20 - 1 = 19 and the right edge stays.
  // A typed value pushes the other edge instead, as the next test shows.
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetLeft(), 19);
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetRight(), 20);
  EXPECT_EQ(Slider(d, IDC_ACC_X_LOW_SLIDER)->GetPosition(), 19);
  EXPECT_EQ(Text(d, IDC_ACC_X_LOW), "L slit: 19");
  // One change per tick: the top edge first, the bottom one at the next tick.
  Slider(d, IDC_ACC_Y_HIGH_SLIDER)->SetPosition(-10);  // value 10
  // Both sliders are moved before one tick, to show that the second change is not taken with the
  // first.
  Slider(d, IDC_ACC_Y_LOW_SLIDER)->SetPosition(0);     // value 0
  d.EvTimer(kSliderPollTimer);
  EXPECT_DOUBLE_EQ(YSlit(*drift).GetRight(), 10);
  EXPECT_DOUBLE_EQ(YSlit(*drift).GetLeft(), -20);
  // The position is set anew, so the test does not depend on the first tick having left the slider
  // there.
  Slider(d, IDC_ACC_Y_LOW_SLIDER)->SetPosition(0);
  d.EvTimer(kSliderPollTimer);
  EXPECT_DOUBLE_EQ(YSlit(*drift).GetLeft(), 0);
}

TEST_F(AccDlgTest, ALeftPositionTypedAboveTheRightEdgePushesIt) {
  BLOCK* drift = Add(kBlockDrift);
  SeparateSlits(*drift);
  TAccDlg d(nullptr, *drift);
  ASSERT_TRUE(d.Create());
  EditWithValue(d, IDC_ACC_X_LOW, "30");
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetLeft(), 30);
  // The right edge is moved to 30 + 1 = 31, keeping the slit 1 mm open.
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetRight(), 31);
  EXPECT_EQ(Text(d, IDC_ACC_X_HIGH), "R slit: 31");
  // A right limit below the left one is refused by the editor: nothing changes.
  OnNextModal([](QDialog& editor) {
    editor.findChild<QLineEdit*>()->setText("-60");
    editor.accept();  // refused, the editor stays open
    editor.reject();
  });
  // The lowest right limit allowed is the left limit, -50, so -60 is refused.
  d.EvCommand(IDC_ACC_X_HIGH_LIMIT);
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetRightLimit(), 50);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Check the input value!\nShould be: \"Value\" >= -50");
}

TEST_F(AccDlgTest, ConjointlyOnlyTheRightSideMovesAndTheLeftFollows) {
  BLOCK* drift = Add(kBlockDrift);
  XSlit(*drift).SetUse(true);
  XSlit(*drift).SetInterval(-10, 20, false, kEdgeExchange);
  TAccDlg d(nullptr, *drift);
  ASSERT_TRUE(d.Create());
  Click(d.GetControl(IDC_ACC_X_CONJOINT));
  EXPECT_TRUE(XSlit(*drift).IsJoint());
  // The slit from -10 to 20 is 30 mm wide; centred on the axis it runs from -15 to 15.
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetRight(), 15);  // centred, width kept
  for (int id : {IDC_ACC_X_LOW_LIMIT, IDC_ACC_X_LOW, IDC_ACC_X_LOW_SLIDER}) EXPECT_FALSE(Enabled(d, id)) << id;
  for (int id : {IDC_ACC_X_HIGH_LIMIT, IDC_ACC_X_HIGH, IDC_ACC_X_HIGH_SLIDER}) EXPECT_TRUE(Enabled(d, id)) << id;
  Slider(d, IDC_ACC_X_HIGH_SLIDER)->Slider()->setValue(8);
  d.EvTimer(kSliderPollTimer);
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetLeft(), -8);
  EXPECT_DOUBLE_EQ(XSlit(*drift).GetRight(), 8);
  // The left slider follows the block even though it is disabled for the user.
  EXPECT_EQ(Slider(d, IDC_ACC_X_LOW_SLIDER)->GetPosition(), -8);
  // Without use in the calculations the slit controls rest.
  Click(d.GetControl(IDC_ACC_X_USE));
  for (int id : {IDC_ACC_X_SHOW, IDC_ACC_X_HIGH, IDC_ACC_X_HIGH_SLIDER, IDC_ACC_X_CONJOINT, IDC_ACC_X_MOMENTUM})
    EXPECT_FALSE(Enabled(d, id)) << id;
  // Switching the use off also takes away the tick of the show box, not just its enabled state.
  EXPECT_EQ(d.ControlById<TCheckBox>(IDC_ACC_X_SHOW)->GetCheck(), BF_UNCHECKED);
}

TEST_F(AccDlgTest, CancelPutsBackBothSlitsExactly) {
  BLOCK* drift = Add(kBlockDrift);
  s_slit_one& x = XSlit(*drift);
  s_slit_one& y = YSlit(*drift);
  x.SetUse(true);
  y.SetUse(true);
  // Fractions of a millimetre are chosen on purpose: sliders hold whole numbers, so edges put back
  // from slider positions would come out different.
  x.SetLowerLimit(-40.5, kEdgeExchange);
  x.SetInterval(-12.25, 17.5, false, kEdgeExchange);
  // X starts separate and Y conjoint, so that both changes of mode have to be undone.
  y.SetSymmetric(true, kEdgeExchange);
  // The copies are taken before the dialog exists, so nothing it does on opening can slip into
  // them.
  const s_slit_one savedX(x);
  const s_slit_one savedY(y);
  TAccDlg d(nullptr, *drift);
  const int result = RunModal(d, [&] {
    Slider(d, IDC_ACC_X_HIGH_SLIDER)->SetPosition(3);
    d.EvTimer(kSliderPollTimer);
    Slider(d, IDC_ACC_X_LOW_SLIDER)->SetPosition(-30);
    d.EvTimer(kSliderPollTimer);
    Click(d.GetControl(IDC_ACC_X_CONJOINT));
    // Y has to be separated first, because its lower slider has no say while the slit is conjoint.
    Click(d.GetControl(IDC_ACC_Y_SEPARATE));
    Slider(d, IDC_ACC_Y_LOW_SLIDER)->SetPosition(0);
    d.EvTimer(kSliderPollTimer);
    Click(d.GetControl(IDC_ACC_Y_USE));
    d.CmCancel();
  });
  EXPECT_EQ(result, win::IDCANCEL);
  d.EvTimer(kSliderPollTimer);  // a tick after closing takes nothing from the sliders left where they were
  // The pairs hold pointers, so the live slits of the block are compared, not copies of them.
  for (const auto& [now, saved] : {std::pair{&x, &savedX}, std::pair{&y, &savedY}}) {
    EXPECT_DOUBLE_EQ(now->GetLeft(), saved->GetLeft());
    EXPECT_DOUBLE_EQ(now->GetRight(), saved->GetRight());
    EXPECT_DOUBLE_EQ(now->GetLeftLimit(), saved->GetLeftLimit());
    EXPECT_DOUBLE_EQ(now->GetRightLimit(), saved->GetRightLimit());
    EXPECT_EQ(now->IsJoint(), saved->IsJoint());
    EXPECT_EQ(now->GetUse(), saved->GetUse());
    EXPECT_EQ(now->GetShow(), saved->GetShow());
    EXPECT_EQ(now->GetUseAperture(), saved->GetUseAperture());
  }
}

}  // namespace
