// The main window's tool commands: modeless tool dialogs, the physical calculator once, outside
// programs started from their settings without a shell, links from settings, and the units
// converter's figures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "app/CommandIds.h"
#include "app/NotAvailable.h"
#include "app/ToolDialogs.h"
#include "app/ToolLinks.h"
#include "app/UnitsConverterDlg.h"
#include "physics/Globals.h"
#include "physics/IonizationTable.h"
#include "settings/ExternalLinks.h"
#include "settings/MakeDefaultMask.h"
#include "tools/calculators/Radiation.h"
#include "tests/app/AppFixture.h"

namespace {

struct Launch {
  std::string program;
  std::vector<std::string> arguments;
  std::string folder;
};

class ToolCommands : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ResetExternalLinks();
    previous_ = SetDesktopLaunchers(
        {[this](const fs::path& program, const std::vector<std::string>& arguments, const fs::path& folder) {
           launches_.push_back({program.string(), arguments, folder.string()});
           return true;
         },
         [this](const std::string& address) {
           addresses_.push_back(address);
           return true;
         }});
    ASSERT_NE(Start(), nullptr);
    box_->Clear();
  }
  void TearDown() override {
    SetDesktopLaunchers(previous_);
    SetToolDialogMaker(kCmPhysicalCalculator, {});
    SetToolDialogMaker(kCmMathCalculator, {});
    ResetExternalLinks();
    AppFixture::TearDown();
  }
  // Dialogs of the tools that stand open as windows of their own.
  static int OpenToolWindows(const char* caption) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(widget) && widget->isVisible() && widget->windowTitle() == caption) ++count;
    return count;
  }

  std::vector<Launch> launches_;
  std::vector<std::string> addresses_;
  DesktopLaunchers previous_;
};

TEST_F(ToolCommands, ToolDialogsOpenModelessSeveralAtOnce) {
  SetToolDialogMaker(kCmMathCalculator, [](TWindow* parent) { return new TDialog(parent, "Calculator"); });
  Main()->EvCommand(kCmMathCalculator);
  Main()->EvCommand(kCmMathCalculator);
  EXPECT_EQ(OpenToolWindows("Calculator"), 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the main window takes input meanwhile";
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(ToolCommands, TheMatrixCalculatorOpensModeless) {
  Main()->EvCommand(kCmMatrixCalculator);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(OpenToolWindows("Matrix calculator"), 1);
}

TEST_F(ToolCommands, TheMathematicalCalculatorOpensFromItsMenuItem) {
  InstallToolDialogMakers();
  Main()->EvCommand(kCmMathCalculator);
  EXPECT_EQ(OpenToolWindows("Calculator"), 1);
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(ToolCommands, TheTwinSolenoidUtilityOpensModeless) {
  InstallToolDialogMakers();
  Main()->EvCommand(19977);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(OpenToolWindows("TwinSol"), 1);
}

TEST_F(ToolCommands, TheCatcherUtilityOpensModeless) {
  InstallToolDialogMakers();
  Main()->EvCommand(11854);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(OpenToolWindows("CATCHER utility"), 1);
}

TEST_F(ToolCommands, AToolNotBuiltYetSaysSo) {
  SetToolDialogMaker(10701, {});  // as if the calculator were not built
  Main()->EvCommand(10701);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].caption, kNotAvailableCaption);
}

TEST_F(ToolCommands, TheRadiationResidueCalculatorRunsModallyAndQuitMarksItsRun) {
  InstallToolDialogMakers();
  std::string title;
  QTimer::singleShot(0, [&title] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle().toStdString();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Main()->EvCommand(kCmRadiationResidueCalculator);
  EXPECT_EQ(title, "Radiation residue calculator");
  EXPECT_TRUE(IsMakeDefaultBit2Set(kMakeDefaultRadiationRun));
  ASSERT_NE(RadiationModelAll, nullptr);  // built at the first opening, kept for the next
  ReleaseRadiationModels();
  ResetMakeDefaultMask();
}

TEST_F(ToolCommands, ThePhysicalCalculatorIsOpenOnceAndAgainAfterItClosed) {
  SetToolDialogMaker(kCmPhysicalCalculator, [](TWindow* parent) {
    EXPECT_EQ(parent, nullptr) << "a window of its own";
    return new TDialog(parent, "Physical calculator");
  });
  Main()->EvCommand(kCmPhysicalCalculator);
  TDialog* first = Main()->GetPhysicalCalculator();
  ASSERT_NE(first, nullptr);
  Main()->EvCommand(kCmPhysicalCalculator);
  EXPECT_EQ(Main()->GetPhysicalCalculator(), first);
  EXPECT_EQ(OpenToolWindows("Physical calculator"), 1);

  first->CmCancel();
  QApplication::processEvents();
  EXPECT_EQ(OpenToolWindows("Physical calculator"), 0);
  Main()->EvCommand(kCmPhysicalCalculator);
  EXPECT_EQ(OpenToolWindows("Physical calculator"), 1) << "a new one after the first closed";
}

TEST_F(ToolCommands, CalibrationOpensSeveralTimesAndIonMassesNeedTheIonisationTable) {
  InstallToolDialogMakers();
  Main()->EvCommand(kCmCalibration);
  Main()->EvCommand(kCmCalibration);
  EXPECT_EQ(OpenToolWindows("Calibration"), 2);
  std::unique_ptr<s_ionization> table = std::move(GlobalIonization);  // no table loaded
  box_->Clear();
  Main()->EvCommand(kCmIonMassCalculator);
  GlobalIonization = std::move(table);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "Ionisation Database is not opened!");
  EXPECT_EQ(OpenToolWindows("Ion Mass Calculator  /  Ionization Energy Database"), 0);
}

TEST_F(ToolCommands, OutsideProgramsGetTheirArgumentsAndStartInTheInstallationFolder) {
  ExternalLinks.programs[kPace4Program].command = "pace4";
  ExternalLinks.programs[kMoterProgram].command = "/opt/moter/moter";
  const fs::path before = fs::current_path();
  fs::current_path(Home());
  Main()->EvCommand(kCmPace4);
  Main()->EvCommand(14758);
  fs::current_path(before);
  ASSERT_EQ(launches_.size(), 2u);
  EXPECT_EQ(launches_[0].program, "pace4");
  EXPECT_EQ(launches_[0].arguments, std::vector<std::string>{"orso"});
  EXPECT_EQ(launches_[0].folder, FileNameText(kSlotInstallationFolder)) << "whatever the current folder";
  EXPECT_TRUE(launches_[1].arguments.empty()) << "the ray-tracing code gets no argument";
  EXPECT_TRUE(box_->Messages().empty());
}

TEST_F(ToolCommands, AnOutsideProgramNotSetUpSaysSoAndStartsNothing) {
  Main()->EvCommand(kCmChargeCode);
  EXPECT_TRUE(launches_.empty());
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_NE(box_->Messages()[0].text.find("CHARGE="), std::string::npos) << box_->Messages()[0].text;
}

TEST_F(ToolCommands, LinksOpenTheirSettingsAndNothingWithoutThem) {
  Main()->EvCommand(kCmWebSite);
  Main()->EvCommand(14241);
  EXPECT_TRUE(addresses_.empty());
  EXPECT_EQ(box_->Messages().size(), 2u);

  ExternalLinks.webSite = "https://orso.example.org/";
  ExternalLinks.contactMail = "orso@example.org";
  Main()->EvCommand(kCmWebSite);
  Main()->EvCommand(14242);
  Main()->EvCommand(14241);
  EXPECT_EQ(addresses_, (std::vector<std::string>{"https://orso.example.org/", "https://orso.example.org/register.html",
                                                   "mailto:orso@example.org?subject=ORSO%20-%20Version%2010.0.10"}));
}

TEST_F(ToolCommands, RateLinksOpenTheirOwnPagesAndNameTheirKeyWhenUnset) {
  Main()->EvCommand(26241);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_NE(box_->Messages()[0].text.find("\"EuropeanBeamList\""), std::string::npos) << box_->Messages()[0].text;
  EXPECT_TRUE(addresses_.empty());

  for (int k = 0; k < kRateLinkCount; ++k) ExternalLinks.rateLinks[k] = "https://rates.example.org/" + std::to_string(k);
  for (int id : {26222, 26227, 26231, 26240, 26241, 26242}) Main()->EvCommand(id);
  EXPECT_EQ(addresses_, (std::vector<std::string>{"https://rates.example.org/0", "https://rates.example.org/1",
                                                   "https://rates.example.org/2", "https://rates.example.org/3",
                                                   "https://rates.example.org/4", "https://rates.example.org/5"}));
}

TEST_F(ToolCommands, TheIsotopeAbstractOf56FeFollowsTheBaseAddress) {
  EXPECT_EQ(IsotopeAbstractAddress("https://a.example.org/", 26, 56, "Fe"),
            "https://a.example.org/26-iron/26-Fe-56.pdf");
  EXPECT_EQ(IsotopeAbstractAddress("https://a.example.org/", 1, 3, "H"), "https://a.example.org/01-hydrogen/1-H-3.pdf");
  ExternalLinks.isotopeAbstracts = "https://a.example.org/";
  CurrentNucleus = Creglage(26, 30);
  Main()->EvCommand(19061);
  EXPECT_EQ(addresses_, std::vector<std::string>{"https://a.example.org/26-iron/26-Fe-56.pdf"});
}

TEST_F(ToolCommands, TheFortranAssistantOpensModeless) {
  InstallToolDialogMakers();
  Main()->EvCommand(19007);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(OpenToolWindows("Assistant to convert FORTRAN-files to C"), 1);
  EXPECT_TRUE(box_->Messages().empty());
  EXPECT_TRUE(launches_.empty()) << "nothing is started before Convert";
}

TEST(ProgramArguments, BlanksSeparateAndQuotesKeepThemTogether) {
  EXPECT_EQ(SplitProgramArguments("orso"), std::vector<std::string>{"orso"});
  EXPECT_EQ(SplitProgramArguments(""), std::vector<std::string>{});
  EXPECT_EQ(SplitProgramArguments("  -q  \"a b\" ''; rm "), (std::vector<std::string>{"-q", "a b", "'';", "rm"}));
  EXPECT_EQ(SplitProgramArguments("\"\""), std::vector<std::string>{""});
}

// A proton of 1 GeV/c: Brho = p / (c Q) = 3.33564 T m, Erho = p v / Q = p^2 / sqrt(p^2 + m^2) =
// 729.256 MV, kinetic energy sqrt(p^2 + m^2) - m = 432.99 MeV with m = 1.007276 u (relativistic
// kinematics, e.g. the Review of Particle Physics).
TEST(UnitsConverter, AProtonOfOneGeVPerCHasItsTextbookRigidityAndEnergy) {
  const auto row = ConvertKinematics(kMomentum, 1000, 1.007276, 1);
  ASSERT_TRUE(row);
  EXPECT_NEAR((*row)[kBrho], 3.33564, 2e-5);
  EXPECT_NEAR((*row)[kErho], 729.256, 1e-3);
  EXPECT_NEAR((*row)[kTotalEnergy], 432.988, 2e-3);
  EXPECT_NEAR((*row)[kGamma], 1 + 432.988 / (1.007276 * 931.494061), 1e-5);
}

TEST(UnitsConverter, EveryQuantityGivesBackTheSameIon) {
  const auto reference = ConvertKinematics(kEnergyPerMassUnit, 140, 48, 20);
  ASSERT_TRUE(reference);
  for (int q = 0; q < kKinematicQuantityCount; ++q) {
    const auto row = ConvertKinematics(static_cast<KinematicQuantity>(q), (*reference)[q], 48, 20);
    ASSERT_TRUE(row) << KinematicQuantityText(static_cast<KinematicQuantity>(q));
    EXPECT_NEAR((*row)[kEnergyPerMassUnit], 140, 1e-6) << KinematicQuantityText(static_cast<KinematicQuantity>(q));
  }
}

TEST(UnitsConverter, ValuesAQuantityCannotTakeGiveNoRow) {
  EXPECT_FALSE(ConvertKinematics(kBeta, 1.0, 1, 1));
  EXPECT_FALSE(ConvertKinematics(kGamma, 0.5, 1, 1));
  EXPECT_FALSE(ConvertKinematics(kBrho, -1, 1, 1));
  EXPECT_FALSE(ConvertKinematics(kEnergyPerMassUnit, 100, 0, 1));
}

}  // namespace
