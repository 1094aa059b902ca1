// The participants dialog of the LAB <-> CM converter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/ReactionProducts.h"
#include "tests/support/DialogTesting.h"
#include "tests/tools/kinematics/KinematicsTestSupport.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"
#include "tools/kinematics/dialogs/UtilDifCSDlg.h"

namespace {

// GoogleTest builds a new fixture for each test, so a reaction that OK has changed does not reach
// the next test.
class ConverterWindow : public KinematicsLine {
 protected:
  // The reaction object of the menu command: 48Ca on 9Be giving 48Ca (elastic).
  ReactionCinematiqueDistribution reaction{GlobalProjectile.GetEnergy(), GlobalProjectile,
                                           Celement(4, 5, 4, 0), GlobalProjectile,
                                           Celement(4, 5, 4, 0), 0, 0, 0, 0, false};
};

// The dialog works on participants of its own: typing changes their Q-value at once, while the
// caller's reaction keeps its nuclides when the dialog is quit.
TEST_F(ConverterWindow, TypedExcitationLowersQAtOnceAndQuitLeavesTheReaction) {
  TUtilDifCSDlg dialog(nullptr, reaction);
  RunModal(dialog, [&] {
    EXPECT_FALSE(dialog.GetControl(kIdExcitation[0])->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetControl(kIdExcitation[1])->IsWindowEnabled());
    // Q is read before typing, so the check needs no mass values: 2.5 MeV of excitation must take
    // exactly 2.5 MeV from it.
    const double q = dialog.GetParticipants().qValue;
    Type(dialog.ControlById<TEdit>(kIdExcitation[2]), "2.5");
    EXPECT_DOUBLE_EQ(dialog.GetParticipants().qValue, q - 2.5);
    EXPECT_EQ(dialog.ControlById<TStatic>(kIdQValue)->GetText(),
              FormatText("Q-value =  %.2f MeV", q - 2.5));
    Click(dialog.GetControl(win::IDCANCEL));
  });
  EXPECT_TRUE(reaction.GetFragment().IsSameNuclide(GlobalProjectile));
}

// The expected residue balances the reaction: 48Ca (Z 20, N 28) and 9Be (4, 5) add up to (24, 33),
// and 15O (8, 7) leaves (16, 26), 42S, for the fragment.
TEST_F(ConverterWindow, OkLoadsTheParticipants) {
  TUtilDifCSDlg dialog(nullptr, reaction);
  EXPECT_EQ(RunModal(dialog, [&] { Click(dialog.GetControl(win::IDOK)); }), win::IDOK);
  EXPECT_TRUE(reaction.GetFragment().IsSameNuclide(SettingFragment));
  EXPECT_TRUE(reaction.GetResidue().IsSameNuclide(Celement(8, 7)));
}

TEST_F(ConverterWindow, OkOpensTheStandAloneFileDialogOfDifferentialCrossSections) {
  // Registered before the call, since the converter first waits in its modal participants dialog.
  OnNextModal([](QDialog& dialog) { dialog.accept(); });
  RunCrossSectionConverter(nullptr);
  QWidget* files = nullptr;
  // The converter hands back no pointer, so its window is found by title; a changed title fails
  // the test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Differential cross section file") files = w;
  ASSERT_NE(files, nullptr);
  files->close();
  QApplication::processEvents();
}

}  // namespace
