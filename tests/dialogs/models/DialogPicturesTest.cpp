// Pictures of the model dialogs for looking at their layout: with ORSO_DIALOG_PICTURES naming a
// folder, each dialog (and each tab) is saved there as a PNG; otherwise skipped.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "dialogs/models/AbrasionFissionDlg.h"
#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ChargeStatesSuppressionDlg.h"
#include "dialogs/models/CoulombFissionDlg.h"
#include "dialogs/models/FissionCSSuppressionDlg.h"
#include "dialogs/models/FissionPropertiesDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "platform/owl/NoteTab.h"
#include "models/AbrasionFissionRegion.h"
#include "settings/MechanismOptions.h"
#include "transport/ReactionSelection.h"

namespace {

// Renders the model dialogs to PNG files without comparing them with anything; a test fails only
// if a dialog cannot be created or a picture cannot be saved. Each dialog is created, handed to
// Save, which fits it to its contents, shows it and grabs it, and is mostly closed with Cancel so
// that its settings are not stored. Create must come before Save, because Save works on the Qt
// window behind the dialog. The target folder must already exist, since saving a pixmap does not
// make one.
void Save(TDialog& dialog, const std::string& folder, const std::string& name) {
  QDialog* window = dialog.Dialog();
  window->adjustSize();
  window->show();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/" + name + ".png")));
}

TEST(DialogPictures, ModelDialogs) {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  // The skip returns from the test, so folder is not null in any line below.
  if (!folder) GTEST_SKIP() << "ORSO_DIALOG_PICTURES not set";
  TChargeStatesSuppressionDlg suppression(nullptr);
  ASSERT_TRUE(suppression.Create());
  Save(suppression, folder, "charge_state_suppression");

  TMechanismDlg mechanism(nullptr, SettingsNotifier([](int) {}));
  ASSERT_TRUE(mechanism.Create());
  for (int tab = 0; tab < kMechanismTabCount; ++tab) {
    // Selecting the tab is followed by the tab control's command, so the page belonging to it is
    // shown before the picture is taken. The tab number goes into the file name, which keeps the
    // pictures from overwriting one another.
    mechanism.tabs->SetSel(tab);
    mechanism.EvCommand(IDC_MECHANISM_TABS);
    Save(mechanism, folder, "production_mechanism_" + std::to_string(tab));
  }
  mechanism.EvCommand(win::IDCANCEL);

  Celement nucleus(20, 28);
  // The same dialog has a full and a brief form; both are drawn, under different names.
  for (bool brief : {false, true}) {
    TApfDlg evaporation(nullptr, nucleus, kNucleusKindNoChart, brief, SettingsNotifier([](int) {}));
    ASSERT_TRUE(evaporation.Create());
    Save(evaporation, folder, brief ? "evaporation_options_brief" : "evaporation_options");
    evaporation.EvCommand(win::IDCANCEL);
  }
  TApfAutoDlg automatic(nullptr, 48);
  ASSERT_TRUE(automatic.Create());
  Save(automatic, folder, "evaporation_auto_mode");
  automatic.EvCommand(win::IDCANCEL);

  TMechanismCoulombFissionDlg coulomb(nullptr, SettingsNotifier([](int) {}));
  ASSERT_TRUE(coulomb.Create());
  Save(coulomb, folder, "coulomb_fission");
  coulomb.EvCommand(win::IDCANCEL);
  TFissionPropertiesDlg properties(nullptr, SettingsNotifier([](int) {}));
  ASSERT_TRUE(properties.Create());
  Save(properties, folder, "fission_properties");
  properties.EvCommand(win::IDCANCEL);
  TFissionCS_SuppressionDlg fissionSuppression(nullptr);
  ASSERT_TRUE(fissionSuppression.Create());
  Save(fissionSuppression, folder, "fission_suppression");
  fissionSuppression.EvCommand(win::IDCANCEL);

  TAbrasionFissionDlg abrasionFission(nullptr, SettingsNotifier([](int) {}));
  ASSERT_TRUE(abrasionFission.Create());
  Save(abrasionFission, folder, "abrasion_fission");
  // The regions are dereferenced here, so they must exist by now. The abrasion-fission dialog is
  // therefore created first and stays open behind this one.
  TAbrasionFissionRestoreDlg restore(nullptr, *AbrasionFissionRegions);
  ASSERT_TRUE(restore.Create());
  Save(restore, folder, "abrasion_fission_restore");
  // Closed from the inside out: first the restore dialog that was given the regions, then its
  // parent step, and the regions are released only after both.
  restore.EvCommand(win::IDCANCEL);
  abrasionFission.EvCommand(win::IDCANCEL);
  ReleaseAbrasionFissionRegions();
}

}  // namespace
