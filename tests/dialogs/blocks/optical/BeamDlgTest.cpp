// The primary beam dialog: the energy modes, intensities, shape links, units of the returned
// vectors, the nucleus checks on OK and the result word of the chart button.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <vector>

#include "dialogs/blocks/optical/BeamDlg.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/MainWindowCommands.h"
#include "separator/PrimaryBeam.h"
#include "settings/MechanismOptions.h"
#include "tests/dialogs/nuclides/NucleusDialogFixture.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class BeamDlgTest : public NucleusDialogTest {
 protected:
  void SetUp() override {
    NucleusDialogTest::SetUp();
    ResetMechanismOptions();
  }
  void TearDown() override {
    ResetMechanismOptions();
    NucleusDialogTest::TearDown();
  }
  static double Number(TEdit* cell) { return std::atof(cell->GetText().c_str()); }

  Cproj lead{82, 126, 82, 100.0, 10.0, kIntensityPnA};
  BEAM emittance{1.0, 2.0, 0.5, 3.0, 0.1, 0.5};
  BEAM offset{0.5, 1.0, -0.5, -2.0, 0.0, 0.0};
  int result = -1;
};

TEST_F(BeamDlgTest, BrhoModeDrivesTheOtherCellsAndOtherCellsAreIgnored) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.GetEnergyMode(), kEnergyPerNucleon);
  EXPECT_TRUE(d.EnergyCell(kBeamBrho)->IsReadOnly());
  d.EvCommand(IDC_BEAM_ENERGY_MODE + static_cast<int>(kBeamBrho));
  EXPECT_FALSE(d.EnergyCell(kBeamBrho)->IsReadOnly());
  EXPECT_TRUE(d.EnergyCell(kEnergyPerNucleon)->IsReadOnly());

  d.EnergyCell(kBeamBrho)->SetText("5");
  EXPECT_EQ(d.EnergyCell(kBeamBrho)->GetText(), "5");
  const double E = EnergyFromMode(lead, kBeamBrho, 5.0);
  EXPECT_NEAR(lead.GetEnergy(), E, 1e-12);
  EXPECT_NEAR(Number(d.EnergyCell(kEnergyPerNucleon)), E, 1e-6);
  EXPECT_NEAR(Number(d.EnergyCell(kTotalKineticEnergy)), lead.GetIonMassAtQ() * E, 1e-4);

  // A text change in the cell of another mode changes nothing.
  d.EnergyCell(kEnergyPerNucleon)->SetText("300");
  EXPECT_NEAR(lead.GetEnergy(), E, 1e-12);
  EXPECT_EQ(d.EnergyCell(kBeamBrho)->GetText(), "5");
}

TEST_F(BeamDlgTest, IsolMethodOpensInVoltageMode) {
  MechanismOptions.reaction = 8;
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.GetEnergyMode(), kSourceVoltage);
  EXPECT_EQ(d.EnergyButton(kSourceVoltage)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.EnergyButton(kEnergyPerNucleon)->GetCheck(), BF_UNCHECKED);
  EXPECT_FALSE(d.EnergyCell(kSourceVoltage)->IsReadOnly());
}

// A new charge in Brho or U mode keeps the typed quantity; the energy per nucleon follows.
TEST_F(BeamDlgTest, ChargeChangeKeepsTheTypedQuantity) {
  for (const int mode : {int{kBeamBrho}, int{kSourceVoltage}}) {
    Cproj beam = lead;
    TBeamDlg d(nullptr, &beam, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
    ASSERT_TRUE(d.Create());
    d.EvCommand(IDC_BEAM_ENERGY_MODE + mode);
    const std::string typed = d.EnergyCell(mode)->GetText();
    const double before = beam.GetEnergy();
    Write(d, IDC_NUCLEUS_CHARGE, "70");
    EXPECT_EQ(beam.GetQ(), 70) << mode;
    EXPECT_EQ(d.EnergyCell(mode)->GetText(), typed) << mode;
    EXPECT_LT(beam.GetEnergy(), before) << mode;  // fewer charges at the same rigidity or voltage
    EXPECT_NEAR(beam.GetEnergy(), EnergyFromMode(beam, mode, std::atof(typed.c_str())), 1e-12) << mode;
  }
}

TEST_F(BeamDlgTest, EnergyChangesPowerButKeepsTheIntensityInItsUnit) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  ASSERT_TRUE(d.Create());
  EXPECT_FALSE(d.IntensityCell(kIntensityPnA)->IsReadOnly());
  EXPECT_TRUE(d.IntensityCell(kIntensityKW)->IsReadOnly());
  const double kWBefore = Number(d.IntensityCell(kIntensityKW));
  d.EnergyCell(kEnergyPerNucleon)->SetText("200");
  EXPECT_EQ(d.IntensityCell(kIntensityPnA)->GetText(), "10");
  EXPECT_NEAR(Number(d.IntensityCell(kIntensityKW)), 2.0 * kWBefore, 1e-3 * kWBefore);
  // pps = pnA x 6.25e9 particles per second
  EXPECT_NEAR(Number(d.IntensityCell(kIntensityPps)), 10.0 * 6.25e9, 1.0);
  d.IntensityCell(kIntensityPnA)->SetText("4");
  EXPECT_NEAR(Number(d.IntensityCell(kIntensityPps)), 4.0 * 6.25e9, 1.0);
  EXPECT_NEAR(Number(d.IntensityCell(kIntensityEnA)), 4.0 * 82, 1e-9);
}

TEST_F(BeamDlgTest, LinkingACoordinateWithItselfIsRefused) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  ASSERT_TRUE(d.Create());
  Click(d.Mode2DBox(0));
  d.Link(0)->SetSelIndex(1);  // X
  d.EvCommand(IDC_BEAM_LINK + 0);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "You can not link a parameter with itself!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Error!");
  EXPECT_EQ(d.LocalEmittance()->Shape(0).GetLinkedCoordinate(), 0);
  EXPECT_EQ(d.Link(0)->GetSelIndex(), 0);

  // X with T: T becomes X's two-dimensional partner and follows it.
  d.Link(0)->SetSelIndex(2);
  d.EvCommand(IDC_BEAM_LINK + 0);
  EXPECT_EQ(d.LocalEmittance()->Shape(0).GetLinkedCoordinate(), 2);
  EXPECT_EQ(d.LocalEmittance()->Shape(1).GetLinkedCoordinate(), 1);
  EXPECT_EQ(d.Mode2DBox(1)->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(d.Mode2DBox(1)->IsWindowEnabled());
  EXPECT_EQ(messages_.Messages().size(), 1u);
  // The caller's vector is not touched before OK.
  EXPECT_EQ(emittance.Shape(0).GetLinkedCoordinate(), 0);
}

TEST_F(BeamDlgTest, VectorOpenedInCentimetresIsReturnedInMillimetres) {
  emittance.SetUnitCode(UnitsCentimetre);
  offset.SetUnitCode(UnitsCentimetre);
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  const int answer = RunModal(d, [&] {
    EXPECT_EQ(d.CmButton()->GetCheck(), BF_CHECKED);
    EXPECT_EQ(d.ControlById<TStatic>(IDC_BEAM_EMITTANCE_UNIT + 0)->GetText(), "cm");
    d.EvCommand(win::IDOK);
  });
  EXPECT_EQ(answer, win::IDOK);
  EXPECT_EQ(emittance.GetUnits(), UnitsMillimetre);
  const double expected[] = {10.0, 2.0, 5.0, 3.0, 1.0, 0.5};
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_NEAR(emittance[i][0], expected[i], 1e-12) << i;
  EXPECT_EQ(offset.GetUnits(), UnitsMillimetre);
  EXPECT_NEAR(offset[0][0], 5.0, 1e-12);   // shift in mm
  EXPECT_NEAR(offset[1][0], 1.0, 1e-12);   // angle unchanged
  EXPECT_TRUE(messages_.Messages().empty());  // 208Pb is stable
}

TEST_F(BeamDlgTest, CancelLeavesTheCallersVectorsAsTheyWere) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  const int answer = RunModal(d, [&] {
    Type(d.EmittanceCell(0), "7");
    Type(d.ControlById<TEdit>(IDC_BEAM_ANGLE_X), "9");
    Click(d.CmButton());
    d.EvCommand(win::IDCANCEL);
  });
  EXPECT_EQ(answer, win::IDCANCEL);
  EXPECT_EQ(result, kExitNone);
  EXPECT_EQ(emittance.GetUnits(), UnitsMillimetre);
  EXPECT_EQ(emittance[0][0], 1.0);
  EXPECT_EQ(offset[1][0], 1.0);
}

TEST_F(BeamDlgTest, NucleusUnknownToTheTableKeepsTheDialogOpen) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  const int answer = RunModal(d, [&] {
    Write(d, IDC_NUCLEUS_A, "250");
    d.EvCommand(win::IDOK);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Particle is unstable!");
    EXPECT_EQ(messages_.Messages()[0].caption, "Error!");
    Write(d, IDC_NUCLEUS_A, "208");
    d.EvCommand(win::IDOK);
  });
  EXPECT_EQ(answer, win::IDOK);
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// A known but unstable nucleus closes the dialog; only a caller that asks is warned.
TEST_F(BeamDlgTest, UnstableNucleusWarnsOnlyWhenAsked) {
  for (const int warn : {0, 1}) {
    messages_.Clear();
    Cproj calcium(20, 28, 20, 140.0, 1.0, kIntensityPnA);
    TBeamDlg d(nullptr, &calcium, &emittance, &offset, 0, &result, warn, kBeamDlgFull);
    EXPECT_EQ(RunModal(d, [&] { d.EvCommand(win::IDOK); }), win::IDOK);
    ASSERT_EQ(messages_.Messages().size(), static_cast<std::size_t>(warn)) << warn;
    if (warn) {
      EXPECT_EQ(messages_.Messages()[0].text, "Particle is not stable!");
      EXPECT_EQ(messages_.Messages()[0].caption, "Warning!");
    }
  }
}

TEST_F(BeamDlgTest, ChartButtonClosesWithResultTwo) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  const int answer = RunModal(d, [&] { d.EvCommand(IDC_NUCLEUS_CHART); });
  EXPECT_NE(answer, win::IDOK);
  EXPECT_EQ(result, kExitPickOnChart);
  EXPECT_EQ(emittance[0][0], 1.0);
}

// A tool's beam dialog comes back after each pick on the chart: on the beam it had after a
// cancelled pick (not on the current nucleus), on the nucleus picked after a chosen one.
TEST_F(BeamDlgTest, AToolsBeamDialogComesBackOnTheBeamAfterACancelledPick) {
  TDialog owner(nullptr, "Tool");
  ASSERT_TRUE(owner.Create());
  CurrentNucleus.SetFullyStripped(16, 26, 16);
  bool chosen = false;  // the first pick is cancelled, the second chooses 48Ca
  const MainWindowCommandSink previous = SetMainWindowCommandSink([&chosen](int id, CommandDelivery) {
    if (id != kCmChooseOnChart) return;
    if (chosen) CurrentNucleus.SetFullyStripped(20, 28, 20);
    chosen = true;
  });
  std::vector<int> shownZ;  // the beam's Z each time the dialog shows
  const auto pickOnChart = [&](QDialog& dialog) {
    shownZ.push_back(lead.GetZ());
    ShownButton(dialog, "Table of\n Nuclides")->click();
  };
  WhenModalShown([&](QDialog& first) {
    WhenModalShown([&](QDialog& second) {
      WhenModalShown([&](QDialog& third) {
        shownZ.push_back(lead.GetZ());
        third.reject();
      });
      pickOnChart(second);
    });
    pickOnChart(first);
  });
  EXPECT_FALSE(RunBeamDialogWithChartPick(owner, lead, &emittance, kBeamDlgFull));
  SetMainWindowCommandSink(previous);
  EXPECT_EQ(shownZ, (std::vector<int>{82, 82, 20}));
}

TEST_F(BeamDlgTest, XAndDModeBlanksTheOtherCellsAndLocksTheIntensity) {
  TBeamDlg d(nullptr, &lead, &emittance, nullptr, 0, &result, 0, kBeamDlgXAndDOnly);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.EmittanceCell(0)->GetText(), "1");
  EXPECT_EQ(d.EmittanceCell(5)->GetText(), "0.5");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(d.EmittanceCell(i)->GetText(), " ") << i;
    EXPECT_FALSE(d.EmittanceCell(i)->IsWindowEnabled()) << i;
  }
  for (int u = 0; u < kIntensityUnitCount; ++u) EXPECT_TRUE(d.IntensityCell(u)->IsReadOnly()) << u;
  EXPECT_EQ(d.ControlById<TStatic>(IDC_BEAM_DEPOSITED_POWER)->GetText(), " ");
  EXPECT_FALSE(d.ControlById<TEdit>(IDC_BEAM_SHIFT_X)->IsWindowEnabled());
}

// The emittance group's help glyph: a question mark inside the group, over the column of the
// coordinate names, named by its tooltip; it opens the manual's page on the beam and its shapes.
TEST_F(BeamDlgTest, TheEmittanceGroupsHelpGlyphOpensThePageOnTheBeamsShapes) {
  TBeamDlg d(nullptr, &lead, &emittance, &offset, 0, &result, 1, kBeamDlgFull);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(GlyphButtonFault(d, {IDC_BEAM_SHAPES_HELP, ""}), "");
  const QWidget* glyph = d.GetControl(IDC_BEAM_SHAPES_HELP)->GetWidget();
  const QWidget* group = d.GetControl(IDC_BEAM_EMITTANCE_GROUP)->GetWidget();
  const QWidget* firstRow = d.GetControl(IDC_BEAM_EMITTANCE)->GetWidget();
  d.Dialog()->show();
  QApplication::processEvents();
  SaveWindowPicture(*d.Dialog(), "beam-emittance-help");
  const QRect box(group->mapTo(d.Dialog(), QPoint(0, 0)), group->size());
  const QRect button(glyph->mapTo(d.Dialog(), QPoint(0, 0)), glyph->size());
  EXPECT_TRUE(glyph->isVisible());
  EXPECT_TRUE(box.contains(button)) << "inside the group";
  EXPECT_LT(button.bottom(), firstRow->mapTo(d.Dialog(), QPoint(0, 0)).y()) << "above the coordinate rows";
  const TemporaryFolder folder;
  const std::string base = GetDocumentationBase();
  SetDocumentationBase(folder.Path().string() + "/");
  Click(d.ControlById<TGlyphButton>(IDC_BEAM_SHAPES_HELP));
  SetDocumentationBase(base);
  ASSERT_EQ(messages_.Messages().size(), 1u) << "no manual installed in the test's folder";
  EXPECT_NE(messages_.Messages()[0].text.find("line.md"), std::string::npos) << messages_.Messages()[0].text;
}

}  // namespace
