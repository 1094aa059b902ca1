// The "Choose a range to calculate" questions: the timer's answer, series of nuclei, refused
// values, the manual cross section. The timer is driven by its message, never by waiting.

#include <gtest/gtest.h>

#include "dialogs/nuclides/CrossSectionDialogState.h"
#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/Messages.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"
#include "tools/calculators/dialogs/LastZDlg.h"

namespace {

// Runs the two range dialogs with scripted clicks, typed text and timer messages, then checks what
// they leave behind. TLastZ_SR_Dlg writes its answer into the caller's nucleus; TLastZDlg writes
// AbrasionRange.AbrasionLastZ and may change the caller's run kind. Both also read and change
// globals: LastZMode carries a series from one dialog to the next, and StopRequested makes a
// dialog opened later cancel at once. The fixture therefore resets these globals before and after
// each test.
class LastZDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // Z 20 matters to the refused values below: 21 lies just above it.
    GlobalProjectile.Set(20, 28, 20);  // 48Ca
  }
  void TearDown() override {
    // Flushed before the reset, so that no message left by a closed dialog reaches the next test
    // or changes the globals after they are cleared.
    FlushPostedMessages();
    Reset();
  }
  static void Reset() {
    AbrasionRange = {};
    StopRequested = false;
    MonteCarloRunning = false;
    CrossSectionDialogOpen = 0;
    ResetUserCrossSectionList();
    ResetMechanismOptions();
  }
  // Sends the dialog its timer message directly, so the five second answer comes without waiting.
  static void Tick(TDialog& dialog) { dialog.SendMessage(WM_TIMER, kLastZTimer); }
  static TEdit* Edit(TDialog& dialog, int id) { return dialog.ControlById<TEdit>(id); }

  win::ScriptedMessageBox messages_;
};

TEST_F(LastZDialogTest, UnansweredQuestionsTakeAllNuclei) {
  Celement rangeEnd(18, 25);
  TLastZ_SR_Dlg secondary(nullptr, &rangeEnd);
  EXPECT_EQ(RunModal(secondary, [&] {
              EXPECT_EQ(Edit(secondary, kLastZEdit)->GetText(), "18");
              EXPECT_EQ(secondary.GetTimerPeriod(), 5000u);
              Tick(secondary);
            }),
            win::IDOK);
  // Z 1 with N 0 is the far end of the range, so the timer's answer discards the 18 and 25 the
  // dialog was opened with.
  EXPECT_EQ(rangeEnd.GetZ(), 1);
  EXPECT_EQ(rangeEnd.GetN(), 0);

  int kind = kRunFragmentation;
  // A value other than 1, so that the check below shows the timer's answer was written.
  AbrasionRange.AbrasionLastZ = 12;
  TLastZDlg abrasion(nullptr, Celement(16, 18), &kind);
  EXPECT_EQ(RunModal(abrasion, [&] { Tick(abrasion); }), win::IDOK);
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 1);
  EXPECT_EQ(kind, kRunFragmentation);
}

TEST_F(LastZDialogTest, SeriesAnsweredOnceAcceptsTheRestAtOnce) {
  // Mode 2 asks once for the series; Calculate turns it into 3, and a dialog opened in mode 3
  // accepts without a click.
  AbrasionRange.LastZMode = 2;
  Celement first(18, 25);
  TLastZ_SR_Dlg question(nullptr, &first);
  RunModal(question, [&] { Click(question.GetControl(kLastZCalculate)); });
  EXPECT_EQ(AbrasionRange.LastZMode, 3);
  EXPECT_EQ(first.GetZ(), 18);
  EXPECT_EQ(first.GetN(), 25);
  int kind = kRunFragmentation;
  // Differs from the fragment's Z of 15, so the result shows that the remembered value is taken.
  AbrasionRange.LastZValue = 12;  // the last Z shown before
  TLastZDlg next(nullptr, Celement(15, 16), &kind);
  // Run without a script: if the dialog did not answer by itself, this call would not return.
  EXPECT_EQ(next.Execute(), win::IDOK);  // the dialog answers by itself
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 12);
}

TEST_F(LastZDialogTest, CancelStopsTheCalculationAndTheSeries) {
  AbrasionRange.LastZMode = 2;
  Celement rangeEnd(18, 25);
  TLastZ_SR_Dlg question(nullptr, &rangeEnd);
  // Cancel does two things besides closing: it asks the running calculation to stop and sets the
  // series mode back to 0.
  EXPECT_EQ(RunModal(question, [&] { Click(question.GetControl(win::IDCANCEL)); }), win::IDCANCEL);
  EXPECT_TRUE(StopRequested);
  EXPECT_EQ(AbrasionRange.LastZMode, 0);
  // Opened while the calculation is stopping: cancels at once.
  AbrasionRange.LastZMode = 1;
  int kind = kRunFragmentation;
  // StopRequested is still true from the first dialog, and this one depends on it; clearing it in
  // between would leave the dialog waiting.
  TLastZDlg next(nullptr, Celement(15, 16), &kind);
  EXPECT_EQ(next.Execute(), win::IDCANCEL);
}

TEST_F(LastZDialogTest, IllegalLastZKeepsTheDialogOpen) {
  for (const char* typed : {"0", "-4", "21", "abc"}) {
    // The recorder serves the whole test, so it is emptied for each typed text to keep the count
    // at one.
    messages_.Clear();
    Celement rangeEnd(18, 25);
    TLastZ_SR_Dlg question(nullptr, &rangeEnd);
    RunModal(question, [&] {
      Type(Edit(question, kLastZEdit), typed);
      Click(question.GetControl(kLastZCalculate));
      EXPECT_TRUE(question.GetWidget()->isVisible()) << typed;
      // The refused value leaves the dialog running, so Cancel is needed to end RunModal.
      Click(question.GetControl(win::IDCANCEL));
    });
    ASSERT_EQ(messages_.Messages().size(), 1u) << typed;
    EXPECT_EQ(messages_.Messages()[0].text, "Illegal value has been input!");
    EXPECT_EQ(messages_.Messages()[0].caption, "Error!");
  }
}

TEST_F(LastZDialogTest, LeftmostIsotopeChoiceGivesNZero) {
  Celement rangeEnd(18, 25);
  TLastZ_SR_Dlg question(nullptr, &rangeEnd);
  RunModal(question, [&] {
    // Without this choice N stays as given, 25 in the series test above; with it the typed Z is
    // taken with N 0.
    Click(question.GetControl(kLastZLeftmost));
    Type(Edit(question, kLastZEdit), "9");
    Click(question.GetControl(kLastZCalculate));
  });
  EXPECT_EQ(rangeEnd.GetZ(), 9);
  EXPECT_EQ(rangeEnd.GetN(), 0);
}

TEST_F(LastZDialogTest, MonteCarloRunAnswersAfterOneMillisecond) {
  MonteCarloRunning = true;
  int kind = kRunFusionResidue;
  TLastZDlg question(nullptr, Celement(15, 16), &kind);
  RunModal(question, [&] {
    // One millisecond instead of the usual 5000, so a Monte Carlo run is not held up by the
    // question.
    EXPECT_EQ(question.GetTimerPeriod(), 1u);
    EXPECT_EQ(question.ControlById<TStatic>(kLastZMechanism)->GetText(), "Fusion -> Residual");
    Tick(question);
  });
  EXPECT_EQ(AbrasionRange.AbrasionLastZ, 1);
}

TEST_F(LastZDialogTest, ManualCrossSection) {
  const Celement fragment(15, 16);
  for (const char* typed : {"0", "x", "-2"}) {
    messages_.Clear();
    int kind = kRunFragmentation;
    TLastZDlg question(nullptr, fragment, &kind);
    RunModal(question, [&] {
      Type(Edit(question, kLastZCrossSection), typed);
      Click(question.GetControl(kLastZInputValue));
      Click(question.GetControl(win::IDCANCEL));
    });
    ASSERT_EQ(messages_.Messages().size(), 1u) << typed;
    EXPECT_EQ(messages_.Messages()[0].text, "Cross section\n\rinput value\n\ris invalid");
    EXPECT_EQ(messages_.Messages()[0].caption, "Attention!");
    // The Cancel above has set this; left true, it would make the next dialog cancel at once,
    // before anything is typed.
    StopRequested = false;
  }
  // Set to 0 so that the 1 below can only come from the accepted value.
  MechanismOptions.crossSectionFromFile = 0;
  int kind = kRunFragmentation;
  TLastZDlg question(nullptr, fragment, &kind);
  EXPECT_EQ(RunModal(question, [&] {
              Type(Edit(question, kLastZCrossSection), "2.5e-3");
              Click(question.GetControl(kLastZInputValue));
            }),
            win::IDOK);
  // The accepted value switches the caller's run from fragmentation to the user list, where the
  // cross section is stored for this fragment and the current reaction.
  EXPECT_EQ(kind, kRunFromUserList);
  EXPECT_EQ(MechanismOptions.crossSectionFromFile, 1);
  EXPECT_DOUBLE_EQ(UserCrossSectionList.ValueOf(fragment, MechanismOptions.reaction), 2.5e-3);
}

TEST_F(LastZDialogTest, ManualInputIsOffWhileTheCrossSectionDialogIsOpen) {
  // Set before the dialog is built; the fixture's reset clears it again for the tests that type a
  // cross section.
  CrossSectionDialogOpen = 1;
  int kind = kRunFragmentation;
  TLastZDlg question(nullptr, Celement(15, 16), &kind);
  RunModal(question, [&] {
    EXPECT_FALSE(question.GetControl(kLastZInputValue)->GetWidget()->isEnabled());
    EXPECT_FALSE(question.GetControl(kLastZCrossSection)->GetWidget()->isEnabled());
    Click(question.GetControl(win::IDCANCEL));
  });
}

}  // namespace
