// The fast optics editing: its rows, the panel of the selected block, the cuts typed in,
// the notifications and the dialogs it opens.

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/SetupQuadDlg.h"
#include <QFontMetrics>
#include <QTreeView>

#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/SlitOne.h"
#include "tests/dialogs/blocks/line/LineDialogFixture.h"

namespace {

// Each test puts its blocks behind the target and stripper first and then opens the dialog. Row
// numbers count the dialog's own rows, which start behind the stripper: the first block added is
// row 0 if it is listed at all. A test works a control and then reads up to three places that must
// agree: the block itself, its row in the list and the commands given to the main window.
class SetupQuadDlgTest : public LineDialogTest {
 protected:
  // The selection command is sent directly and not posted, so the panel already belongs to the new
  // row when the helper returns.
  static void Select(TSetupQuadDlg& d, int row) {
    d.List().SetSel(row, true);
    SendCommand(&d, CM_SELECTION_CHANGED);
  }
  // A length of 0 is a proper value here: such a drift is listed as slits. A caller that wants a
  // quadrupole row sets the mode afterwards.
  static BLOCK_Drift* AddDrift(const char* name, double length) {
    auto* drift = static_cast<BLOCK_Drift*>(Add(kBlockDrift, name));
    drift->SetLength(length, true);
    return drift;
  }
  // Column 1 holds the names. Comparing the whole vector checks which blocks are listed, their
  // order and that no further row follows.
  static std::vector<std::string> Rows(const TSetupQuadDlg& d) {
    std::vector<std::string> rows;
    for (int row = 0; row < d.List().GetItemCount(); ++row) rows.push_back(d.List().GetItemText(row, 1));
    return rows;
  }
  // The cells of the cuts go by plain numbers: 300 and 301 are the left and right edge of the X
  // slit, 304 is its left limit, and 302 belongs to the Y slit.
  static TEdit* Edit(const TSetupQuadDlg& d, int id) { return d.ControlById<TEdit>(id); }
};

// D1 is of a type that normally gets a row, but it stands behind the Faraday cup, where the
// listing ends. With no row there is no selected index (-1) and no selected block (null), and OK
// must still close the dialog and clear LineEditorOpen.
TEST_F(SetupQuadDlgTest, NoOpticalBlockBeforeTheFaradayCupLeavesTheListEmpty) {
  Add(kBlockMaterial, "detector");
  Add(kBlockFaradayCup, "FC");
  Add(kBlockDipole, "D1");
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(LineEditorOpen);
  EXPECT_EQ(d.List().GetItemCount(), 0);
  EXPECT_EQ(d.List().GetNextItem(-1), -1);
  EXPECT_EQ(d.SelectedBlock(), nullptr);
  d.CmOk();
  EXPECT_TRUE(Commands().empty()) << "nothing changed: the results of the line stay";
  EXPECT_FALSE(LineEditorOpen);
}

// Five blocks give three rows, since the disabled drift and the material are skipped; a row index
// is therefore not a position in the line. Both remaining drifts are of one block type, and their
// labels come from length and mode: 0 m gives "_slits_", the multipole mode gives "<Quad>".
TEST_F(SetupQuadDlgTest, DisabledDriftsAreLeftOutAndDriftsOfNoLengthAreSlits) {
  Add(kBlockDipole, "D1");
  AddDrift("off", 1)->SetAvailable(false);
  AddDrift("slits", 0);
  Add(kBlockMaterial, "detector");
  AddDrift("Q1", 0.5)->SetMode(kDriftMagneticMultipole);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"D1", "slits", "Q1"}));
  EXPECT_EQ(d.List().GetItemText(1, 0), "_slits_");
  EXPECT_EQ(d.List().GetItemText(1, 6), "SLITS");
  EXPECT_EQ(d.List().GetItemText(2, 0), "<Quad>");
  EXPECT_EQ(d.SelectedRow(), 0);
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QUAD_TYPE)->GetText(), "Dispersive (M-dipole)");
}

TEST_F(SetupQuadDlgTest, AnEdgeTypedBeyondItsLimitIsStoredAndShownAtTheLimit) {
  BLOCK* drift = AddDrift("slits", 0);
  // A reference into the drift, so the checks below read the very value the dialog writes, without
  // fetching the slit again.
  s_slit_one& x = drift->GetComponentX().slit;
  x.SetUse(true);
  // The slit is made asymmetric so that each edge can be typed on its own.
  x.SetSymmetric(false, kEdgeExchange);
  x.SetUpperLimit(20, kEdgeExchange);
  x.SetInterval(-10, 10, false, kEdgeExchange);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Edit(d, 301)->GetText(), "10");
  Type(Edit(d, 301), "15");
  EXPECT_DOUBLE_EQ(x.GetRight(), 15);
  // The upper limit is 20: 15 was stored as typed, while 30 is cut to 20 in the block, and the
  // cell is rewritten to match, so the user sees the value that is really used.
  Type(Edit(d, 301), "30");
  EXPECT_DOUBLE_EQ(x.GetRight(), 20);
  EXPECT_EQ(Edit(d, 301)->GetText(), "20");
  Type(Edit(d, 300), "-12.5");
  EXPECT_DOUBLE_EQ(x.GetLeft(), -12.5);
  EXPECT_EQ(Edit(d, 300)->GetText(), "-12.5");
  // Limits and angles are typed the same way; a cut not in use is blank and disabled.
  Type(Edit(d, 304), "-40");
  EXPECT_DOUBLE_EQ(x.GetLeftLimit(), -40);
  EXPECT_EQ(Edit(d, 302)->GetText(), " ");  // the Y slit of a new drift is not used
  EXPECT_EQ(Edit(d, 308)->GetText(), " ");
  EXPECT_FALSE(Edit(d, 308)->IsWindowEnabled());
  EXPECT_TRUE(Commands().empty());  // cuts make no change pending
}

// Shape 1 is the ellipse and 0 the rectangle. An ellipse needs both planes, so taking the
// horizontal one out of use makes the dialog change the stored shape too, not just the radio
// button. Column 11 has one place for each plane: "-V" means horizontal off, vertical in use.
TEST_F(SetupQuadDlgTest, AnEllipseWithOnePlaneInUseBecomesARectangleAtTheNextRefresh) {
  BLOCK_Optic* dipole = AddOptic(kBlockDipole, "D1");
  dipole->SetAngAcceptanceShape(1);
  dipole->GetComponentX().angularAcceptanceInUse = true;
  dipole->GetComponentY().angularAcceptanceInUse = true;
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_QUAD_ANGLE_ELLIPSE)->GetCheck(), BF_CHECKED);
  Click(d.GetControl(IDC_QUAD_USE_ANGLE_H));
  EXPECT_FALSE(dipole->GetComponentX().angularAcceptanceInUse);
  EXPECT_EQ(dipole->GetAngAcceptanceShape(), 0);
  EXPECT_EQ(d.ControlById<TRadioButton>(IDC_QUAD_ANGLE_RECTANGLE)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.List().GetItemText(0, 11).substr(0, 2), "-V");
}

// Two things are remembered apart: a change not yet told, which the next selection tells and
// clears, and a change made at some time while the dialog is open, which makes OK tell once more.
// Commands() keeps adding up, so the size of 1 after the second selection shows that going back to
// row 0 told nothing new.
TEST_F(SetupQuadDlgTest, ARenameIsToldAtTheNextSelectionAndQuitTellsAgain) {
  Add(kBlockDipole, "D1");
  AddDrift("drift", 1);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  Type(Edit(d, IDC_QUAD_NAME), "Bender");
  EXPECT_EQ(d.List().GetItemText(0, 1), "Bender");
  EXPECT_TRUE(Commands().empty());
  Select(d, 1);
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});
  Select(d, 0);
  EXPECT_EQ(Commands().size(), 1u);
  d.CmOk();
  EXPECT_EQ(Commands(), (std::vector<int>{kCmRefreshAll, kCmRefreshAll}));
  EXPECT_EQ(LineStripper()->GetNext()->GetName(), "Bender");
}

// All three types get a registered dialog, so a dialog that stays closed is the choice of this
// dialog and not a gap in the registry: Edit on the shift in row 1 must leave the list of opened
// names at "R1".
TEST_F(SetupQuadDlgTest, RotationsHaveNoCutsShiftsNoDialog) {
  Add(kBlockRotate, "R1");
  Add(kBlockShift, "S1");
  AddDrift("drift", 1);
  std::vector<std::string> opened;
  for (int type : {kBlockRotate, kBlockShift, kBlockDrift})
    RegisterBlockDialog(type, [&](const BlockDialogRequest& r) {
      opened.push_back(r.block->GetName());
      return win::IDOK;
    });
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  for (int id : {IDC_QUAD_USE_ANGLE_H, IDC_QUAD_USE_ANGLE_V, IDC_QUAD_USE_APERTURE_X, IDC_QUAD_USE_APERTURE_Y,
                 IDC_QUAD_USE_SLIT_X, IDC_QUAD_USE_SLIT_Y, IDC_QUAD_CUTS, IDC_QUAD_OPTICAL_MATRIX})
    EXPECT_FALSE(d.GetControl(id)->IsWindowEnabled()) << id;
  d.EvCommand(IDC_QUAD_EDIT);
  Select(d, 1);
  d.EvCommand(IDC_QUAD_EDIT);
  EXPECT_EQ(opened, std::vector<std::string>{"R1"});
  EXPECT_EQ(Commands(), std::vector<int>{kCmRefreshAll});  // the rotation dialog's OK
  Select(d, 2);
  EXPECT_TRUE(d.GetControl(IDC_QUAD_CUTS)->IsWindowEnabled());
  d.EvCommand(IDC_QUAD_EDIT);
  EXPECT_EQ(opened.back(), "drift");
}

TEST_F(SetupQuadDlgTest, DipolesBendingToNegativeAnglesShowANegativeField) {
  auto* dipole = static_cast<BLOCK_D*>(Add(kBlockDipole, "D1"));
  dipole->SetAngle(-30);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // 2 T m / 3 m = 0.6667 T, which the column shows in kG as 6.6667; the sign is that of the
  // bending angle.
  EXPECT_EQ(d.List().GetItemText(0, 4), "  -6.6667");  // 2 T m on 3 m
  EXPECT_EQ(d.List().GetItemText(0, 6), "*  -30.0");
  EXPECT_TRUE(Edit(d, IDC_QUAD_ZMQ)->IsReadOnly());
}

// The clicks must reach the block without OK, so the block's fields are read right after each
// click. None of these switches counts as a change to tell the main window, hence the empty
// command list at the end.
TEST_F(SetupQuadDlgTest, UseFlagsShapesAndFitFlagsChangeTheBlockAtOnce) {
  BLOCK_Drift* quad = AddDrift("Q1", 0.5);
  quad->SetMode(kDriftMagneticMultipole);
  auto* fit = static_cast<BLOCK_Fit*>(Add(kBlockFit, "fit"));
  s_slit_one& x = quad->GetComponentX().slit;
  x.SetUse(true);
  x.SetShow(true);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // Child controls count as visible only once the dialog is shown; without this the visibility
  // checks below would fail or prove nothing.
  d.Dialog()->show();
  EXPECT_TRUE(d.GetControl(IDC_QUAD_FIT_SECOND)->IsWindowVisible());
  EXPECT_TRUE(d.GetControl(IDC_QUAD_MULTIPOLE)->IsWindowEnabled());
  // Taking the slit out of use also clears its show flag, which is why both flags were set before
  // the dialog opened.
  Click(d.GetControl(IDC_QUAD_USE_SLIT_X));
  EXPECT_FALSE(x.GetUse());
  EXPECT_FALSE(x.GetShow());
  EXPECT_EQ(Edit(d, 300)->GetText(), " ");
  Click(d.GetControl(IDC_QUAD_APERTURE_RECTANGLE));
  EXPECT_EQ(quad->GetSlits().ApertureShape, kShapeSlits);
  Click(d.GetControl(IDC_QUAD_FIT_MAIN));
  Click(d.GetControl(IDC_QUAD_FIT_SECOND));
  EXPECT_EQ(quad->BFitting().use, 1);
  EXPECT_EQ(quad->SFitting().use, 1);
  EXPECT_EQ(d.List().GetItemText(0, 12), "fit - QS");
  Select(d, 1);
  EXPECT_FALSE(d.GetControl(IDC_QUAD_FIT_SECOND)->IsWindowVisible());
  EXPECT_FALSE(d.GetControl(IDC_QUAD_MULTIPOLE)->IsWindowEnabled());
  // The same check box serves two kinds of block: on the quadrupole it sets the use flag of its
  // fitting, on the fit block it switches Active, which column 13 shows as "no" when it is 0.
  EXPECT_EQ(d.ControlById<TCheckBox>(IDC_QUAD_FIT_MAIN)->GetCheck(), BF_CHECKED);
  Click(d.GetControl(IDC_QUAD_FIT_MAIN));
  EXPECT_EQ(fit->Active, 0);
  EXPECT_EQ(d.List().GetItemText(1, 13), "no");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(SetupQuadDlgTest, SharedDialogsAndPlots) {
  BLOCK_Drift* quad = AddDrift("Q1", 0.5);
  quad->SetMode(kDriftMagneticMultipole);
  int cuts = 0;
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, [&](const BlockDialogRequest& r) {
    ++cuts;
    r.block->GetComponentX().angularAcceptanceInUse = true;
    return win::IDOK;
  });
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_QUAD_CUTS);
  EXPECT_EQ(cuts, 1);
  EXPECT_EQ(d.ControlById<TCheckBox>(IDC_QUAD_USE_ANGLE_H)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.List().GetItemText(0, 11).substr(0, 1), "H");
  // The multipoles' editor is not there yet: the user is told, nothing is pending.
  d.EvCommand(IDC_QUAD_MULTIPOLE);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_NE(messages_.Messages()[0].text.find("multipoles"), std::string::npos);
  for (int id : {IDC_QUAD_MATRIX_PLOT, IDC_QUAD_SIGMA_PLOT, IDC_QUAD_MATRIX_VIEW}) d.EvCommand(id);
  // The exact list also shows that OK in the cuts' dialog sent no refresh: the three plot commands
  // are all there is.
  EXPECT_EQ(Commands(), (std::vector<int>{kCmMatrixPlot, kCmBeamSigmaPlot, kCmMatrixView}));
}

TEST_F(SetupQuadDlgTest, NameLengthAndChargeStateOfTheSelectedBlock) {
  // Needed for the charge typed below: the cell takes input while the charge states are on.
  MechanismOptions.chargeStateOption = 1;
  BLOCK_Optic* dipole = AddOptic(kBlockDipole, "Bender");
  AddDrift("drift", 1);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  // "Automatic" gives the dipole its automatic name back; the name cell becomes read-only.
  auto* automatic = d.ControlById<TCheckBox>(IDC_QUAD_AUTOMATIC_NAME);
  EXPECT_EQ(automatic->GetCheck(), BF_UNCHECKED);
  Click(automatic);
  EXPECT_EQ(dipole->GetName(), "Dipole 1");
  EXPECT_FALSE(dipole->HasUserName());
  EXPECT_TRUE(Edit(d, IDC_QUAD_NAME)->IsReadOnly());
  EXPECT_TRUE(d.IsChangePending());
  // The charge state is stored as typed and shown in its column.
  Type(Edit(d, IDC_QUAD_ZMQ), "4");
  EXPECT_EQ(dipole->GetZmQ(), 4);
  EXPECT_EQ(d.List().GetItemText(0, 10), "* 4");
  // The drift's length changes the line at once; it has no charge state.
  Select(d, 1);
  EXPECT_FALSE(d.IsChangePending());  // told at the refresh of the panel
  d.Dialog()->show();
  EXPECT_FALSE(d.GetControl(IDC_QUAD_ZMQ)->IsWindowVisible());
  Type(Edit(d, IDC_QUAD_LENGTH), "2.5");
  EXPECT_DOUBLE_EQ(d.SelectedBlock()->GetLength(false), 2.5);
  // The value is the distance from the start of the line to the end of the selected block: 12 +
  // 2.5 = 14.5.
  EXPECT_EQ(d.ControlById<TStatic>(IDC_QUAD_LENGTH_AFTER)->GetText(), "14.5");  // behind the 12 m dipole
  EXPECT_EQ(d.List().GetItemText(1, 3), "2.5000");
  EXPECT_TRUE(d.IsChangePending());
  d.CmOk();
  EXPECT_TRUE(SetupListScrollReset);
}

TEST_F(SetupQuadDlgTest, FourteenColumnsScaledToTheList) {
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  const int width = d.List().GetClientWidth();
  const int bases[] = {68, 62, 45, 50, 50, 72, 60, 73, 80, 50, 70, 80, 55, 25};
  ASSERT_EQ(d.List().GetColumnCount(), 14);
  // The bases add up to 840, and 8 more are left spare. Multiplying comes before the integer
  // division, as base / 848 alone would be 0. A list 424 wide gives the first column 68 * 424 /
  // 848 = 34 and the last one 12, cut down from 12.5.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(d.List().GetColumnWidth(i), bases[i] * width / (8 + 840)) << i;
  EXPECT_EQ(d.List().GetColumnText(12), "COSY | Fit");
}

// Fields of two and three digits before the point, a long name and the row labels stand whole
// in their columns: the columns and the list widen for them, within the laptop's screen.
TEST_F(SetupQuadDlgTest, EveryCellShowsItsWholeText) {
  const struct {
    const char* name;
    double radius;  // [m]; 2 T m on it
  } dipoles[] = {{"D1", 1.7}, {"Dipole with a long given name", 0.17}, {"D3", 0.017}};
  // The radii fall by tens so that the field gains a digit each time: 2 / 0.17 = 11.7647 T is
  // shown as 117.6471 kG, and 0.017 m gives ten times that.
  for (const auto& dipole : dipoles) static_cast<BLOCK_D*>(Add(kBlockDipole, dipole.name))->SetRadius(dipole.radius);
  TSetupQuadDlg d(nullptr);
  ASSERT_TRUE(d.Create());
  const TListWindow& list = d.List();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 4), "+117.6471");
  EXPECT_EQ(list.GetItemText(2, 4), "+1176.4706");
  // The metrics must come from the list's own font, since that is what its cells are measured
  // against.
  const QFontMetrics metrics(list.View()->font());
  const int picture = list.View()->iconSize().width();
  for (int row = 0; row < list.GetItemCount(); ++row)
    for (int column = 0; column < list.GetColumnCount(); ++column) {
      const std::string text = list.GetItemText(row, column);
      // The first column also carries the block's picture, so its width is added to the text
      // there.
      const int drawn = metrics.horizontalAdvance(QString::fromStdString(text)) + (column == 0 ? picture : 0);
      EXPECT_LE(drawn, list.GetColumnWidth(column)) << row << " " << column << " \"" << text << "\"";
    }
  EXPECT_LE(d.GetWidget()->sizeHint().width(), 1366);
}

}  // namespace
