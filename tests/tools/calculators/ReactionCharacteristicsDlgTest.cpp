// The reaction characteristics dialogs: the typed energy (nothing sensible becomes 0.001
// MeV/u) reaches the reaction shown from energy, the nuclei's buttons carry their names, and
// "Database" shows the nucleus as the current one, fully stripped.

#include <gtest/gtest.h>

#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "tests/support/DialogTesting.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/dialogs/ReactionCharacteristicsDlg.h"

namespace {

class ReactionCharacteristicsWindow : public CalculatorLine {};

TEST_F(ReactionCharacteristicsWindow, NothingSensibleShowsTheLowestEnergy) {
  T_REACTION_CHARACTERISTICS_Dlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  TEdit* edit = dialog.ControlById<TEdit>(IDC_RC_ENERGY);
  for (const char* typed : {"0", "-4", "abc"}) {
    edit->SetText(typed);
    CloseNextModal(false);  // the energy-dependent view
    dialog.CmOk();          // Enter
    EXPECT_EQ(edit->GetText(), "0.001") << typed;
    EXPECT_DOUBLE_EQ(dialog.Reaction().energyPerNucleon, 0.001) << typed;
  }
  edit->SetText("25");
  CloseNextModal(false);
  Click(dialog.GetControl(IDC_RC_SHOW));
  EXPECT_EQ(edit->GetText(), "25");
  EXPECT_DOUBLE_EQ(dialog.Reaction().energyPerNucleon, 25.0);
  T_RCE_Dlg energy(&dialog, dialog.Reaction());
  ASSERT_TRUE(energy.Create());
  EXPECT_EQ(energy.ControlById<TStatic>(14326)->GetText(), "25.00");
}

TEST_F(ReactionCharacteristicsWindow, NucleusButtonsAndTheDatabase) {
  T_REACTION_CHARACTERISTICS_Dlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  const ReactionNew& reaction = dialog.Reaction();
  EXPECT_EQ(dialog.ControlById<TButton>(IDC_RC_PROJECTILE)->GetText(), reaction.projectile->GetName(0));
  EXPECT_EQ(dialog.ControlById<TButton>(IDC_RC_TARGET)->GetText(), reaction.target->GetName(0));
  EXPECT_TRUE(reaction.target->IsNuclide(9, 4));
  EXPECT_EQ(dialog.ControlById<TButton>(IDC_RC_COMPOUND)->GetText(), reaction.compound->GetName(0) + "*");

  TParticipant_Dlg participant(&dialog, *reaction.target);
  ASSERT_TRUE(participant.Create());
  EXPECT_EQ(participant.ControlById<TStatic>(24352)->GetText(),
            FormatText("%.2f", reaction.target->GetSharpRadius()));
  CloseNextModal(false);  // the database dialog
  Click(participant.GetControl(IDC_PARTICIPANT_DATABASE));
  EXPECT_TRUE(CurrentNucleus.IsNuclide(9, 4));
  EXPECT_EQ(CurrentNucleus.GetStageCharge(0), 4);
}

}  // namespace
