// Pictures of the fragmentation, convolution and Friedman dialogs for looking at their layout:
// with ORSO_DIALOG_PICTURES naming a folder, each dialog (and each tab) is saved there as a
// PNG; otherwise skipped.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/FragmentationDlg.h"
#include "dialogs/models/FriedmanDlg.h"
#include "models/VelocityConvolutionModel.h"
#include "physics/Globals.h"
#include "platform/owl/NoteTab.h"
#include "tests/models/FreshModelsState.h"

namespace {

// Fits the window to its contents and shows it before the grab, so the picture holds the finished
// layout. A picture that can't be written, for instance because the folder does not exist, fails
// the test, but the remaining pictures are still taken.
void SavePicture(TDialog& dialog, const std::string& folder, const std::string& name) {
  QDialog* window = dialog.Dialog();
  window->adjustSize();
  window->show();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/" + name + ".png")));
}

class FragmentationPictures : public LineWithTarget {
 protected:
  // The distribution of the velocity model is released while the line still stands; the base class
  // takes the line down afterwards.
  void TearDown() override {
    ReleaseVelocityModelDistribution();
    LineWithTarget::TearDown();
  }
};

TEST_F(FragmentationPictures, Dialogs) {
  const char* folder = std::getenv("ORSO_DIALOG_PICTURES");
  // getenv answers null for an unset variable, so this check must come before the folder is turned
  // into a std::string.
  if (!folder) GTEST_SKIP() << "ORSO_DIALOG_PICTURES not set";
  GlobalProjectile.SetEnergy(140);
  SettingFragment.SetFullyStripped(16, 24, 16);
  TFragmentationDlg fragmentation(nullptr, SettingsNotifier([](int) {}));
  ASSERT_TRUE(fragmentation.Create());
  // The tab index goes into the file name (projectile_fragmentation_0 to
  // projectile_fragmentation_2), so no tab overwrites the picture of another.
  for (int tab = 0; tab < 3; ++tab) {
    fragmentation.tabs->SetSel(tab);
    SavePicture(fragmentation, folder, "projectile_fragmentation_" + std::to_string(tab));
  }
  fragmentation.EvCommand(win::IDCANCEL);

  TConvolutionDlg convolution(nullptr, SettingsNotifier([](int) {}));
  ASSERT_TRUE(convolution.Create());
  SavePicture(convolution, folder, "convolution_model");
  convolution.EvCommand(win::IDCANCEL);

  TFriedmanDlg friedman(nullptr);
  ASSERT_TRUE(friedman.Create());
  SavePicture(friedman, folder, "friedman_width");
  friedman.EvCommand(win::IDCANCEL);
}

}  // namespace
