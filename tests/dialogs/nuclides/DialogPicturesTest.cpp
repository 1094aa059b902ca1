// Pictures of the choose-a-nucleus dialogs for looking at their layout: with
// ORSO_DIALOG_PICTURES naming a folder, each dialog is saved there as a PNG; otherwise skipped.

#include <QDialog>
#include <QPixmap>
#include <cstdlib>

#include "dialogs/nuclides/CN1Dlg.h"
#include "dialogs/nuclides/CN2reactDlg.h"
#include "dialogs/nuclides/CNoptimalDlg.h"
#include "dialogs/nuclides/CNpresureDlg.h"
#include "dialogs/nuclides/CNscanDlg.h"
#include "separator/Sections.h"
#include "tests/dialogs/nuclides/NucleusDialogFixture.h"

namespace {

// Builds each nucleus dialog with sample data and stores a picture of its window, one PNG per
// dialog. The test sets up the options, the separator blocks and the variables the dialogs point
// to, then passes every dialog to Save, which creates, sizes and shows it before grabbing it. The
// target folder must already exist, because saving a pixmap does not create folders. A dialog that
// fails to create ends only its own Save call, and the remaining pictures are still made.
void Save(TDialog& dialog, const std::string& folder, const std::string& name) {
  ASSERT_TRUE(dialog.Create());
  QDialog* window = dialog.Dialog();
  window->adjustSize();
  window->show();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/" + name + ".png")));
}

class DialogPictures : public NucleusDialogTest {};

TEST_F(DialogPictures, NucleusDialogs) {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  if (!folder) GTEST_SKIP() << "ORSO_DIALOG_PICTURES not set";
  // The option and the blocks are set before the first dialog is constructed, so every picture is
  // taken with the same setup.
  MechanismOptions.chargeStateOption = 1;
  Add(kBlockDipole, "D1");
  Add(kBlockGasFilled, "GFS");
  // Runs after both blocks have been added, so that the numbering covers them.
  NumberSections();
  Celement lead(82, 126);
  TCNSDlg simple(nullptr, &lead, "Choose nucleus", kNucleusKindClosingPick, nullptr, false, kChooseNucleusResource);
  Save(simple, folder, "choose_nucleus");
  TCN1Dlg withCharge(nullptr, &lead, "Projectile", kNucleusKindWaitingPick, nullptr, false, 1021);
  Save(withCharge, folder, "choose_nucleus_charge");
  TCN2Dlg withCharges(nullptr, &CurrentNucleus, "Choose nucleus", kNucleusKindClosingPick, nullptr,
                      kChooseNucleusWithChargesResource);
  Save(withCharges, folder, "choose_nucleus_charges");
  // The dialogs receive the addresses of these variables, so they are declared before the dialogs
  // and outlive them.
  double low = 1, high = 2.5;
  int area[6] = {84, 90, 82, 83, 1, 0};
  TCNscanDlg scan(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &low, &high, area);
  Save(scan, folder, "brho_scan");
  int dipole = 0;
  TCNpresureDlg pressure(nullptr, &CurrentNucleus, kNucleusKindClosingPick, nullptr, &low, &high, &dipole);
  Save(pressure, folder, "pressure_scan");
  int secondary = 0, energy = 0, combination = 0;
  TCNoptimalDlg optimal(nullptr, &CurrentNucleus, "Choose nucleus (OPTIMAL TARGET)", kNucleusKindClosingPick, nullptr,
                        &secondary, &energy, &combination);
  Save(optimal, folder, "optimal_target");
  TCN2reactDlg reaction(nullptr, &CurrentNucleus, "Monte Carlo", kNucleusKindWaitingPick, nullptr, 1051);
  Save(reaction, folder, "monte_carlo_reaction");
}

}  // namespace
