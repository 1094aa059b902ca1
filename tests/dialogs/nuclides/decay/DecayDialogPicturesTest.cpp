// Pictures of the decay calculators for looking at their layout: with ORSO_DIALOG_PICTURES
// naming a folder, each dialog is saved there as a PNG; otherwise skipped.

#include <QDialog>
#include <QPixmap>
#include <cstdlib>

#include "dialogs/nuclides/decay/ClusterRADlg.h"
#include "dialogs/nuclides/decay/HalfLifeModelDlg.h"
#include "dialogs/nuclides/decay/IsotopBranchDlg.h"
#include "dialogs/nuclides/decay/IsotopDlg.h"
#include "dialogs/nuclides/decay/IsotopExDlg.h"
#include "dialogs/nuclides/decay/ProtonRADlg.h"
#include "dialogs/nuclides/decay/ShellSchemeDlg.h"
#include "tests/dialogs/nuclides/decay/DecayDialogFixture.h"

namespace {

// The folder must already exist, since QPixmap::save creates none and returns false; the EXPECT
// then reports that picture and the remaining ones are still taken.
void Save(TDialog& dialog, const std::string& folder, const std::string& name) {
  QDialog* window = dialog.Dialog();
  // Fits the window to its contents first, because grab() renders the widget at its current size.
  window->adjustSize();
  window->show();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/" + name + ".png")));
}

using DecayDialogPictures = DecayDialogTest;

TEST_F(DecayDialogPictures, Calculators) {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  // GTEST_SKIP returns from the test, so folder is non-null below.
  if (!folder) GTEST_SKIP() << "ORSO_DIALOG_PICTURES not set";
  // The temporary from Open lives to the end of the statement, so each dialog is destroyed before
  // the next one opens.
  Save(*Open<TAlphaDecayDlg>(84, 128), folder, "alpha_decay");
  Save(*Open<TSpontaneousDlg>(98, 154), folder, "spontaneous_fission");
  Save(*Open<TProtonRADlg>(71, 80), folder, "proton_radioactivity");
  Save(*Open<TClusterRADlg>(88, 134), folder, "cluster_radioactivity");
  // Code 6 has two branches, so the branching dialog shows both cells; it must be set before the
  // dialogs open.
  SetIsoTableCode(Celement(84, 128), 6);
  Save(*Open<TIsotopDlg>(84, 128), folder, "isotopes");
  Save(*Open<TIsotopBranchDlg>(84, 128), folder, "decay_branching");
  Save(*Open<TIsotopExDlg>(84, 128), folder, "decay_analysis");
  TProtonRadAboutDlg about(nullptr);
  ASSERT_TRUE(about.Create());
  Save(about, folder, "about_codes");
  ShowShellScheme(nullptr);
  // The scheme is found by its title among the visible windows; topLevelWidgets() returns a copy,
  // so closing one leaves the iteration intact.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith("Nuclear shells")) {
      EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(folder) + "/shell_scheme.png")));
      w->close();
    }
}

}  // namespace
