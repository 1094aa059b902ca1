// The two dialogs of the charge-state combination driven headless: the lists, "Calculate" and
// "Accept", the option turned on, the automatic acceptance after the timer.

#include <gtest/gtest.h>

#include "commands/ChargeStateDialogs.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/EscapeKey.h"
#include "separator/BlockCible.h"
#include "transport/IsomerList.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/records/CalcList.h"
#include "separator/BlockWalk.h"
#include "separator/Sections.h"
#include "tests/dialogs/nuclides/NucleusDialogFixture.h"

namespace {

// Exercises the search for the best charge combination and the window that compares it with the
// current one. The search runs on a made-up transport whose rate is the sum of the charges, so the
// winner is known beforehand. Accepting a result turns each section's charge into the electrons
// kept there, Z minus charge, and writes them to MechanismOptions.sectionElectrons, which holds
// one entry for each section of the block line. That record, the block line and the result lists
// are global, so the tests prepare what they need of them before they start a search or accept.
class ChargeStateDialogsTest : public NucleusDialogTest {
 protected:
  // Two dipoles in two sections, each keeping no electron.
  void TwoDipoles() {
    Add(kBlockDipole, "D1");
    Add(kBlockDrift, "drift");
    Add(kBlockDipole, "D2");
    NumberSections();
    MechanismOptions.sectionElectrons = {0, 0};
  }
  // The combo box gives the text of its selected entry only, so each entry is selected in turn;
  // the last one stays selected afterwards.
  static std::vector<std::string> Lines(const TDialog& d, int id) {
    auto* list = d.ControlById<TComboBox>(id);
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
      list->SetSelIndex(i);
      lines.push_back(list->GetText());
    }
    return lines;
  }
  // A transport whose rate grows with the charges: the highest accepted combination is best.
  static CombinationTransport HighestChargesBest() {
    return [](Ccalc& record) {
      // For Z 20 in two sections, 20+ 20+ rates 40 and 18+ 18+ only 36.
      double rate = 0.0;
      for (int s = 0; s < record.GetChargeStateCount(); ++s) rate += record.GetStageCharge(s);
      record.SetResult(0, rate);
      return true;
    };
  }
  static bool Enabled(const TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
};

TEST_F(ChargeStateDialogsTest, WithoutSectionStartBothListsSayNoChargeStates) {
  Creglage current(20, 28);
  Creglage optimum(20, 28);
  int code = 0;
  TOptChargeShowResultsDlg d(nullptr, &current, &optimum, &code, 1.0, 2.0);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Lines(d, IDC_CURRENT_LIST), std::vector<std::string>{"No charge states"});
  EXPECT_EQ(Lines(d, IDC_OPTIMUM_LIST), std::vector<std::string>{"No charge states"});
  EXPECT_TRUE(d.IsApplied());  // the same state: nothing to apply
  EXPECT_FALSE(Enabled(d, IDC_ACCEPT));
}

TEST(ChargeStatesText, StopsGrowingPast190Characters) {
  // Sixty entries of four characters would need 240. With whole entries only 48 of them, 192
  // characters, fit between the bounds below: 47 give 188, still under the limit.
  MechanismOptions.sectionElectrons.assign(60, 0);
  const Creglage uranium(92, 146);
  const std::string text = ChargeStatesText(uranium);
  EXPECT_GT(text.size(), 190u);
  EXPECT_LE(text.size(), 195u);  // one "92+ " past the limit
  EXPECT_EQ(text.substr(0, 8), "92+ 92+ ");
  MechanismOptions.sectionElectrons.clear();
}

TEST_F(ChargeStateDialogsTest, CalculateThenAcceptAppliesAndTurnsTheOptionOn) {
  TwoDipoles();
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2);  // the charges change in the stripper
  // Two electrons kept in each section make the starting charges 20 - 2 = 18, so the search has
  // something better to find.
  MechanismOptions.sectionElectrons = {2, 2};
  MechanismOptions.chargeStateOption = 0;
  Creglage nucleus(20, 28);
  nucleus.SetChargesFromStrippers();
  TCN2chargeDlg d(nullptr, &nucleus, "Optimum charge state combination", nullptr, kChargeCombinationResource,
                  HighestChargesBest());
  ASSERT_TRUE(d.Create());
  // Button 1 is off until there is a result that is not yet applied; Calculate is on in the
  // meantime.
  EXPECT_FALSE(Enabled(d, 1));
  EXPECT_TRUE(Enabled(d, IDC_CALCULATE));
  CalcList.Append(Ccalc(6, 6));  // the user's results
  d.CmCalculate();
  ASSERT_EQ(CalcList.Last(), 0);  // kept through the search
  EXPECT_EQ(CalcList.At(0)->GetZ(), 6);
  ASSERT_TRUE(d.IsResultValid());
  EXPECT_TRUE(Enabled(d, 1));
  EXPECT_FALSE(Enabled(d, IDC_CALCULATE));
  EXPECT_EQ(Text(d, IDC_CURRENT_CHARGES), "18+ 18+ ");
  EXPECT_EQ(Lines(d, IDC_OPTIMUM_LIST), (std::vector<std::string>{"20+   D1", "20+   D2"}));
  EXPECT_EQ(Text(d, IDC_OPTIMUM_CHARGES), "20+ 20+ ");
  EXPECT_EQ(MechanismOptions.sectionElectrons, (std::vector<int>{2, 2}));  // the search put them back

  // Accepting 20+ 20+ stores 20 - 20 = 0 electrons for both sections. The option was off, so it is
  // turned on with a message, and the command to reset the fragment is the last one sent.
  d.CmOk();
  EXPECT_EQ(MechanismOptions.chargeStateOption, 1);
  EXPECT_EQ(MechanismOptions.sectionElectrons, (std::vector<int>{0, 0}));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Charge state option has been turned on!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Option is changed!");
  EXPECT_EQ(Commands().back(), kCmResetFragment);
  EXPECT_FALSE(Enabled(d, 1));
  EXPECT_EQ(Text(d, IDC_CURRENT_CHARGES), "20+ 20+ ");

  Write(d, IDC_NUCLEUS_A, "50");  // another nucleus: the result no longer holds
  EXPECT_FALSE(d.IsResultValid());
  EXPECT_FALSE(Enabled(d, 1));
  EXPECT_EQ(Text(d, IDC_OPTIMUM_CHARGES), " ");
}

TEST_F(ChargeStateDialogsTest, EscStopsOnlyThatSearchAndSaysSo) {
  TwoDipoles();
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(10.0, kMgCm2);
  Creglage nucleus(20, 28);
  nucleus.SetChargesFromStrippers();
  TCN2chargeDlg d(nullptr, &nucleus, "Optimum charge state combination", nullptr, kChargeCombinationResource,
                  HighestChargesBest());
  ASSERT_TRUE(d.Create());
  // The poller is global and answers yes to every check, so it is removed before the second
  // search, which would otherwise stop as well.
  win::SetEscapeKeyPoller([] { return true; });  // Esc at the first combination
  d.CmCalculate();
  win::SetEscapeKeyPoller({});
  EXPECT_FALSE(d.IsResultValid());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "The search was stopped before any combination reached the end of the line.");
  // A stop request left set could also end the next calculation that looks at it.
  EXPECT_FALSE(StopRequested);
  d.CmCalculate();  // the next search runs whole
  EXPECT_TRUE(d.IsResultValid());
  EXPECT_EQ(Text(d, IDC_OPTIMUM_CHARGES), "20+ 20+ ");
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// "Calculate" searches on lists of its own: the user's results, the isomer list that follows them
// and the secondary targets' products are there afterwards (the chart keeps showing them).
TEST_F(ChargeStateDialogsTest, CalculateKeepsTheResultsAndTheListsThatFollowThem) {
  TwoDipoles();
  MechanismOptions.chargeStateOption = 1;
  Creglage nucleus(20, 28);
  nucleus.SetChargesFromStrippers();
  TCN2chargeDlg d(nullptr, &nucleus, "Optimum charge state combination", nullptr, kChargeCombinationResource,
                  HighestChargesBest());
  ASSERT_TRUE(d.Create());
  // Each list gets one record, so a list that the search clears or adds to shows up in the checks
  // below.
  CalcList.Append(Ccalc(6, 6));
  CalcList.NoteUnsavedResult();
  IsomerList.records.push_back(std::make_unique<Cisomer>(Celement(6, 6), 1, 0, 0.0));
  SecondaryArrivals[0].Add(P2calc());
  SecondaryProducts[0].Add(D2calc(5, 6));
  d.CmCalculate();
  ASSERT_TRUE(d.IsResultValid());
  EXPECT_EQ(CalcList.Last(), 0);
  EXPECT_TRUE(CalcList.HasUnsavedResults());
  ASSERT_EQ(IsomerList.Last(), 0);
  EXPECT_EQ(IsomerList.records[0]->GetZ(), 6);
  EXPECT_EQ(SecondaryArrivals[0].Count(), 1);
  ASSERT_EQ(SecondaryProducts[0].Count(), 1);
  EXPECT_EQ(SecondaryProducts[0].At(0).GetZ(), 5);
  ClearIsomerList();
  ClearSecondaryTargetLists();
}

TEST_F(ChargeStateDialogsTest, DecliningToTurnTheOptionOnChangesNothing) {
  TwoDipoles();
  MechanismOptions.chargeStateOption = 0;
  Creglage current(20, 28);
  Creglage optimum(20, 28);
  // A charge of 19 against 20 makes the two states differ, so there is something to accept and the
  // question about the option is asked.
  optimum.SetStageCharge(0, 19);
  int code = 0;
  TOptChargeShowResultsDlg d(nullptr, &current, &optimum, &code, 1.0, 2.0);
  ASSERT_TRUE(d.Create());
  // The answer is set first, because CmAccept asks during the call.
  messages_.Answer(win::IDNO);
  d.CmAccept();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Turn on ?!");
  EXPECT_EQ(MechanismOptions.chargeStateOption, 0);
  EXPECT_EQ(MechanismOptions.sectionElectrons, (std::vector<int>{0, 0}));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(current.GetStageCharge(0), 20);
}

TEST_F(ChargeStateDialogsTest, TimerAcceptsAndAsksForTheThirdStep) {
  TwoDipoles();
  MechanismOptions.chargeStateOption = 1;
  Creglage current(20, 28);
  Creglage optimum(20, 28);
  optimum.SetStageCharge(1, 18);
  int code = 0;
  TOptChargeShowResultsDlg d(nullptr, &current, &optimum, &code, 1.0, 2.0);
  ASSERT_TRUE(d.Create());
  // Calling the handler directly spares the wait. The optimum's second charge is 18, so that
  // section keeps 20 - 18 = 2 electrons and the first none.
  d.EvTimer(kAutoAcceptTimer);  // the 5 seconds have passed
  EXPECT_EQ(code, 2);
  EXPECT_EQ(MechanismOptions.sectionElectrons, (std::vector<int>{0, 2}));
  // The first section starts at D1. The search for the next one begins at the block after it, so
  // that D1 is not found again, and passes the drift to reach D2.
  auto* second = dynamic_cast<BLOCK_Optic*>(FindNextSectionStart(NextActiveBlock(FindFirstSectionStart(true)), true));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetSavedZmQ(), 2);  // kept as the saved count: the search restores it
}

TEST_F(ChargeStateDialogsTest, BatchUseClosesByItselfWithTheRepeatCode) {
  TwoDipoles();
  MechanismOptions.chargeStateOption = 1;
  Creglage current(20, 28);
  Creglage optimum(20, 28);
  optimum.SetStageCharge(0, 19);
  // The code is input as well as output: kBatchResultCode makes the dialog close by itself, and 2
  // comes back in its place.
  int code = kBatchResultCode;
  TOptChargeShowResultsDlg d(nullptr, &current, &optimum, &code, 1.0, 2.0);
  EXPECT_EQ(d.Execute(), win::IDOK);  // the 50 ms timer accepts and closes
  EXPECT_EQ(code, 2);
  EXPECT_EQ(MechanismOptions.sectionElectrons, (std::vector<int>{1, 0}));
}

}  // namespace
