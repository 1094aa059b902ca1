// The optimisation beam vector dialog: units shown and stored, Cancel, empty cells.
#include <gtest/gtest.h>

#include "dialogs/blocks/optical/BeamOptimumDlg.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/DialogTesting.h"

namespace {

BEAM CentimetreBeam() {
  BEAM beam(1.0, 2.0, 0.5, 3.0, 0.1, 0.5);
  beam.SetUnitCode(UnitsCentimetre);
  return beam;
}

TEST(BeamOptimumDlg, ShownInCentimetresStoredInMillimetres) {
  BEAM beam = CentimetreBeam();
  TBeamOptimumDlg dialog(nullptr, &beam);
  const int result = RunModal(dialog, [&] {
    EXPECT_EQ(dialog.cmButton->GetCheck(), BF_CHECKED);
    EXPECT_EQ(dialog.Cell(0)->GetText(), "1");
    EXPECT_EQ(dialog.UnitLabel(0)->GetText(), "cm");
    EXPECT_EQ(dialog.UnitLabel(1)->GetText(), "mrad");
    EXPECT_EQ(dialog.UnitLabel(5)->GetText(), "%");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(result, win::IDOK);
  EXPECT_EQ(beam.GetUnits(), UnitsMillimetre);
  const double expected[] = {10.0, 2.0, 5.0, 3.0, 1.0, 0.5};
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_NEAR(beam[i][0], expected[i], 1e-12) << i;
}

TEST(BeamOptimumDlg, UnitSwitchRewritesCellsAndCancelKeepsTheCaller) {
  BEAM beam = CentimetreBeam();
  TBeamOptimumDlg dialog(nullptr, &beam);
  const int result = RunModal(dialog, [&] {
    Click(dialog.mmButton);
    EXPECT_EQ(dialog.Cell(0)->GetText(), "10");
    EXPECT_EQ(dialog.Cell(1)->GetText(), "2");
    EXPECT_EQ(dialog.UnitLabel(2)->GetText(), "mm");
    dialog.EvCommand(win::IDCANCEL);
  });
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_EQ(beam.GetUnits(), UnitsCentimetre);
  EXPECT_EQ(beam[0][0], 1.0);
}

TEST(BeamOptimumDlg, EmptyCellIsStoredAsZero) {
  BEAM beam(3.0, 4.0, 5.0, 6.0, 7.0, 8.0);
  TBeamOptimumDlg dialog(nullptr, &beam);
  RunModal(dialog, [&] {
    Type(dialog.Cell(3), "");
    Type(dialog.Cell(4), "2.5");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(beam[3][0], 0.0);
  EXPECT_EQ(beam[4][0], 2.5);
  EXPECT_EQ(beam[0][0], 3.0);
}

}  // namespace
