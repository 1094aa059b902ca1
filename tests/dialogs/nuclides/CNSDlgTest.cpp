// The choose-a-nucleus dialog: the three cells kept consistent, the step buttons at their
// limits, the verdict of the check with its state text, OK and Cancel with the caller's result
// word, and the chart-of-nuclides button of each kind.

#include "dialogs/nuclides/CNSDlg.h"

#include <QTimer>
#include <functional>
#include <memory>

#include "dialogs/nuclides/CN2Dlg.h"
#include "dialogs/nuclides/CNoptimalDlg.h"
#include "dialogs/nuclides/CNpresureDlg.h"
#include "dialogs/nuclides/CNscanDlg.h"

#include "tests/dialogs/nuclides/NucleusDialogFixture.h"
#include "tests/support/ParamCases.h"

namespace {

class CNSDlgTest : public NucleusDialogTest {
 protected:
  static int ExecutePressing(TCNSDlg& dialog, int id) {
    QTimer::singleShot(0, [&dialog, id] { dialog.EvCommand(id); });
    return dialog.Execute();
  }
};

struct TypingCase {
  const char* name;
  int startZ, startN;
  const char* a;
  const char* element;
  const char* z;
  int expectedZ, expectedA;
  const char* stateText;
};

class Typing : public CNSDlgTest, public testing::WithParamInterface<TypingCase> {};

// Cells are written in the order A, element, Z, leaving out null ones.
TEST_P(Typing, CellsFollowEachOtherAndTheCheckGivesItsVerdict) {
  const TypingCase& c = GetParam();
  Celement nucleus(c.startZ, c.startN);
  TCNSDlg d(nullptr, &nucleus, "Choose nucleus", kNucleusKindClosingPick, nullptr, false, kChooseNucleusResource);
  ASSERT_TRUE(d.Create());
  if (c.a) Write(d, IDC_NUCLEUS_A, c.a);
  if (c.element) Write(d, IDC_NUCLEUS_ELEMENT, c.element);
  if (c.z) Write(d, IDC_NUCLEUS_Z, c.z);
  EXPECT_EQ(d.GetTypedNucleus().GetZ(), c.expectedZ);
  EXPECT_EQ(d.GetTypedNucleus().GetAInt(), c.expectedA);
  EXPECT_EQ(Text(d, IDC_NUCLEUS_STATE), c.stateText);
  if (!c.z) {
    EXPECT_EQ(Text(d, IDC_NUCLEUS_Z), std::to_string(c.expectedZ));
  }
}

INSTANTIATE_TEST_SUITE_P(
    CNSDlg, Typing,
    testing::Values(TypingCase{"MassThenSymbol", 20, 28, "208", "Pb", nullptr, 82, 208, "Stable"},
                    TypingCase{"OneLetterSymbol", 20, 28, "12", "C", nullptr, 6, 12, "Doesn't exist!"},
                    TypingCase{"LowerCaseSymbol", 20, 28, "208", "pb", nullptr, 82, 208, "Stable"},
                    TypingCase{"UnknownSymbolIsHydrogen", 20, 28, "2", "Xx", nullptr, 1, 2, "Doesn't exist!"},
                    TypingCase{"MassBelowZ", 20, 28, "5", nullptr, nullptr, 20, 20, "ERROR!!"},
                    TypingCase{"MassAboveLimit", 20, 28, "701", nullptr, nullptr, 20, 701, "ERROR!!"},
                    TypingCase{"ZAboveLimit", 20, 28, "480", nullptr, "201", 201, 480, "ERROR!!"},
                    TypingCase{"HugeZIsBounded", 20, 28, "480", nullptr, "99999999999", 201, 480, "ERROR!!"},
                    TypingCase{"ZTyped", 82, 126, nullptr, nullptr, "20", 20, 208, "Doesn't exist!"},
                    TypingCase{"BeyondTheTable", 20, 28, "650", nullptr, "100", 100, 650, "Doesn't exist!"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

struct StepCase {
  const char* name;
  int Z, N;
  int button;
  int expectedZ, expectedN;
};
PRINT_CASE_AS_NAME(StepCase)

class Stepping : public CNSDlgTest, public testing::WithParamInterface<StepCase> {};

TEST_P(Stepping, AZStepKeepsNAndAnNStepKeepsZUpToTheLimits) {
  const StepCase& c = GetParam();
  Celement nucleus(c.Z, c.N);
  TCNSDlg d(nullptr, &nucleus, "", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  ASSERT_TRUE(d.Create());
  d.EvCommand(c.button);
  EXPECT_EQ(d.GetTypedNucleus().GetZ(), c.expectedZ);
  EXPECT_EQ(d.GetTypedNucleus().GetN(), c.expectedN);
  EXPECT_EQ(Text(d, IDC_NUCLEUS_A), std::to_string(c.expectedZ + c.expectedN));
}

INSTANTIATE_TEST_SUITE_P(CNSDlg, Stepping,
                         testing::Values(StepCase{"ZUp", 20, 28, IDC_NUCLEUS_Z_UP, 21, 28},
                                         StepCase{"NDown", 20, 28, IDC_NUCLEUS_N_DOWN, 20, 27},
                                         StepCase{"ZUpAtLimit", 200, 300, IDC_NUCLEUS_Z_UP, 200, 300},
                                         StepCase{"ZDownAtLimit", 1, 0, IDC_NUCLEUS_Z_DOWN, 1, 0},
                                         StepCase{"NUpAtLimit", 150, 500, IDC_NUCLEUS_N_UP, 150, 500},
                                         StepCase{"NDownAtLimit", 1, 0, IDC_NUCLEUS_N_DOWN, 1, 0}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(CNSDlgTest, OkRefusesInvalidCellsAndStaysOpen) {
  Celement nucleus(20, 28);
  int result = -5;
  TCNSDlg d(nullptr, &nucleus, "", kNucleusKindClosingPick, &result, false, kChooseNucleusResource);
  EXPECT_EQ(result, kExitNone);
  ASSERT_TRUE(d.Create());
  Write(d, IDC_NUCLEUS_A, "5");
  d.CmOk();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Error!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Check cells!");
  EXPECT_EQ(result, kExitNone);
  EXPECT_TRUE(nucleus.IsSameNuclide(Celement(20, 28)));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CNSDlgTest, OkOnANucleusTheTableDoesNotKnowWarnsThenStoresIt) {
  Celement nucleus(20, 28);
  int result = kExitNone;
  TCNSDlg d(nullptr, &nucleus, "", kNucleusKindClosingPick, &result, false, kChooseNucleusResource);
  const int answer = RunModal(d, [&] {
    Write(d, IDC_NUCLEUS_Z, "100");
    Write(d, IDC_NUCLEUS_A, "650");
    d.EvCommand(win::IDOK);
  });
  EXPECT_EQ(answer, win::IDOK);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "This isotope doesn't exist!");
  EXPECT_EQ(result, kExitOk);
  EXPECT_TRUE(nucleus.IsNuclide(650, 100));
  EXPECT_TRUE(CurrentNucleus.IsNuclide(650, 100));
  EXPECT_EQ(CurrentNucleus.GetStageCharge(0), 100);
  EXPECT_EQ(Commands(), (std::vector<int>{kCmMechanismChanged, kCmIsoTableChanged}));
}

// Every dialog of the family takes a nucleus the isotope table does not know (421S) after the
// notice and closes, as the chart does; what a caller computes for it is the caller's (none).
TEST_F(CNSDlgTest, EveryDialogOfTheFamilyTakesANucleusThatDoesNotExistAfterTheNotice) {
  double low = 1, high = 5;
  int area[6] = {50, 70, 52, 74, 0, 0};
  int dipole = -1, secondary = 0, energyDependent = 0, combination = 0;
  struct Row {
    const char* dialog;
    std::function<std::unique_ptr<TCNSDlg>(Creglage&, int*)> open;
  };
  const Row rows[] = {
      {"TCNSDlg",
       [](Creglage& n, int* r) {
         return std::make_unique<TCNSDlg>(nullptr, &n, "Choose nucleus", kNucleusKindClosingPick, r, false,
                                          kChooseNucleusResource);
       }},
      {"TCN2Dlg",
       [](Creglage& n, int* r) {
         return std::make_unique<TCN2Dlg>(nullptr, &n, "Setting Fragment", kNucleusKindClosingPick, r,
                                          kChooseNucleusWithChargesResource);
       }},
      {"TCNscanDlg",
       [&](Creglage& n, int* r) {
         return std::make_unique<TCNscanDlg>(nullptr, &n, kNucleusKindClosingPick, r, &low, &high, area);
       }},
      {"TCNpresureDlg",
       [&](Creglage& n, int* r) {
         return std::make_unique<TCNpresureDlg>(nullptr, &n, kNucleusKindClosingPick, r, &low, &high, &dipole);
       }},
      {"TCNoptimalDlg",
       [&](Creglage& n, int* r) {
         return std::make_unique<TCNoptimalDlg>(nullptr, &n, "Choose Fragment", kNucleusKindClosingPick, r,
                                                &secondary, &energyDependent, &combination);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialog);
    messages_.Clear();
    CurrentNucleus.SetFullyStripped(20, 28, 20);
    int result = kExitNone;
    const std::unique_ptr<TCNSDlg> d = row.open(CurrentNucleus, &result);
    bool closed = false;
    const int answer = RunModal(*d, [&] {
      Write(*d, IDC_NUCLEUS_Z, "16");
      Write(*d, IDC_NUCLEUS_A, "421");
      EXPECT_EQ(Text(*d, IDC_NUCLEUS_STATE), "Doesn't exist!");
      d->EvCommand(win::IDOK);
      closed = !d->Dialog()->isVisible();
      if (!closed) d->EvCommand(win::IDCANCEL);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(answer, win::IDOK);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "This isotope doesn't exist!");
    EXPECT_EQ(messages_.Messages()[0].caption, "ORSO++ attention");
    EXPECT_EQ(result, kExitOk);
    EXPECT_TRUE(CurrentNucleus.IsNuclide(421, 16));
  }
}

TEST_F(CNSDlgTest, CancelLeavesTheCallersAndTheCurrentNucleus) {
  CurrentNucleus.SetFullyStripped(50, 82, 50);
  Celement nucleus(20, 28);
  int result = kExitNone;
  TCNSDlg d(nullptr, &nucleus, "", kNucleusKindClosingPick, &result, false, kChooseNucleusResource);
  const int answer = RunModal(d, [&] {
    Write(d, IDC_NUCLEUS_A, "208");
    Write(d, IDC_NUCLEUS_ELEMENT, "Pb");
    d.EvCommand(win::IDCANCEL);
  });
  EXPECT_EQ(answer, win::IDCANCEL);
  EXPECT_EQ(result, kExitNone);
  EXPECT_TRUE(nucleus.IsSameNuclide(Celement(20, 28)));
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Celement(50, 82)));
}

TEST_F(CNSDlgTest, ClosingKindEndsTheDialogWithResultTwo) {
  Celement nucleus(20, 28);
  int result = kExitNone;
  TCNSDlg d(nullptr, &nucleus, "Choose nucleus", kNucleusKindClosingPick, &result, false, kChooseNucleusResource);
  EXPECT_TRUE(d.HandlesCommand(IDC_NUCLEUS_CHART));
  EXPECT_EQ(ExecutePressing(d, IDC_NUCLEUS_CHART), win::IDCANCEL);
  EXPECT_EQ(result, kExitPickOnChart);
  EXPECT_TRUE(nucleus.IsSameNuclide(Celement(20, 28)));
}

TEST_F(CNSDlgTest, WaitingKindTakesThePickedNucleusIntoItsCells) {
  ScriptChartPick(50, 82);
  Celement nucleus(20, 28);
  int result = kExitNone;
  TCNSDlg d(nullptr, &nucleus, "Choose nucleus", kNucleusKindWaitingPick, &result, false,
            kChooseNucleusInPlaceResource);
  ASSERT_TRUE(d.Create());
  d.EvCommand(IDC_NUCLEUS_CHART_PICK);
  EXPECT_EQ(given_, std::vector<int>{kCmChooseOnChart});
  EXPECT_TRUE(d.GetTypedNucleus().IsSameNuclide(Celement(50, 82)));
  EXPECT_EQ(Text(d, IDC_NUCLEUS_ELEMENT), "Sn");
  EXPECT_EQ(result, kExitNone);
  EXPECT_TRUE(nucleus.IsSameNuclide(Celement(20, 28)));
}

TEST_F(CNSDlgTest, PickersOfOtherDialogsHideTheChartButton) {
  Celement nucleus(20, 28);
  TCNSDlg d(nullptr, &nucleus, "Nucleus", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  EXPECT_FALSE(d.HandlesCommand(IDC_NUCLEUS_CHART));
  EXPECT_FALSE(d.HandlesCommand(IDC_NUCLEUS_CHART_PICK));
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  EXPECT_FALSE(d.GetControl(IDC_NUCLEUS_CHART)->IsWindowVisible());
  EXPECT_TRUE(d.GetControl(IDC_NUCLEUS_A)->IsWindowVisible());
  d.ShowGroup(false);
  for (int id : {IDC_NUCLEUS_A, IDC_NUCLEUS_ELEMENT, IDC_NUCLEUS_Z, IDC_NUCLEUS_STATE, IDC_NUCLEUS_Z_UP})
    EXPECT_FALSE(d.GetControl(id)->IsWindowVisible()) << id;
}

}  // namespace
