// The results go only when what they were calculated from changed: every command that may clear
// them, given as the user gives it (menu, key, tool bar, status bar) on the saved example with
// the rate of 42S, and each of its dialogs left by an OK without a change, by a change put back
// before OK, by Cancel after a change, or by a change. Untouched, put back and cancelled, the
// rate stays, the document stays unchanged and writes what the example holds, its calculations
// included, and nothing is asked; changed, the rate goes and the document is changed. The
// commands that clear the results whatever the set-up holds clear them; the scans and the batch
// that end on cleared results ask first (SetupKeptByCommandsTest.cpp).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/OptDlg.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/models/CSfileDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "dialogs/models/SecReactDlg.h"
#include "dialogs/nuclides/CN2Dlg.h"
#include "distributions/DistributionDefaults.h"
#include "physics/Globals.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"
#include "transport/records/CalcList.h"

namespace {

enum class Outcome { kKept, kCleared };

struct DoorCase {
  const char* name;
  std::function<void(TFrameWindow&)> door;  // the command as the user gives it
  std::function<void(QDialog&)> inDialog;   // what the user does in the dialog it opens; null: none
  Outcome outcome;
  std::function<void()> before = {};        // what the user did before (the rate then calculated again)
};
PRINT_CASE_AS_NAME(DoorCase)

// The modal dialog open now, as the program's dialog of that type (a child of the main window).
template <class Dialog>
Dialog& Open() {
  TApp* app = GetApp();
  for (TWindow* child : app->GetMainClient()->Children())
    if (auto* dialog = dynamic_cast<Dialog*>(child); dialog && dialog->GetWidget() && dialog->GetWidget()->isVisible())
      return *dialog;
  throw std::logic_error("the dialog is not open");
}

void PressOk(QDialog& dialog) {
  QAbstractButton* ok = ShownButton(dialog, "OK");
  ASSERT_NE(ok, nullptr);
  ok->click();
}
void PressReturn(QDialog& dialog) { KeyThroughWindow(dialog, Qt::Key_Return); }
void ClickControl(TDialog& dialog, int id) { Click(dialog.ControlById<TControl>(id)); }

// A command of the menus, the keys or the tool bar.
std::function<void(TFrameWindow&)> Menu(int id) {
  return [id](TFrameWindow& frame) { DispatchUserCommand(frame, id); };
}

// The status bar's charge-state box clicked.
void ChargeStateBox(TFrameWindow&) {
  TCheckBox* box = GetApp()->GetChargeStateBox();
  ASSERT_NE(box, nullptr);
  Click(box);
}

// --- What the user does in each dialog: OK untouched is Return, Cancel is Esc.

void PressEscape(QDialog& dialog) { KeyThroughWindow(dialog, Qt::Key_Escape); }

// The setting fragment one neutron heavier (43S), and back.
void HeavierSettingFragment(QDialog& dialog) {
  ClickControl(Open<TCN2Dlg>(), IDC_NUCLEUS_N_UP);
  PressOk(dialog);
}
void HeavierSettingFragmentThenCancel(QDialog& dialog) {
  ClickControl(Open<TCN2Dlg>(), IDC_NUCLEUS_N_UP);
  PressEscape(dialog);
}
void HeavierSettingFragmentAndBack(QDialog& dialog) {
  ClickControl(Open<TCN2Dlg>(), IDC_NUCLEUS_N_UP);
  ClickControl(Open<TCN2Dlg>(), IDC_NUCLEUS_N_DOWN);
  PressOk(dialog);
}

// The beam's energy per nucleon typed anew (and typed back), then OK or Cancel.
void BeamEnergy(QDialog& dialog, bool back, bool ok = true) {
  TEdit* energy = Open<TBeamDlg>().ControlById<TEdit>(IDC_BEAM_ENERGY);
  const std::string typed = energy->GetText();
  Type(energy, "141");
  if (back) Type(energy, typed);
  ok ? PressOk(dialog) : PressEscape(dialog);
}

// The first additional reaction that may be ticked, clicked, then OK or Cancel.
void AdditionalReaction(QDialog& dialog, int clicks, bool ok = true) {
  TMechanismDlg& mechanisms = Open<TMechanismDlg>();
  int box = 0;
  while (!mechanisms.ControlById<TCheckBox>(IDC_MECHANISM_ADDITIONAL0 + box)->IsWindowEnabled()) ++box;
  for (int i = 0; i < clicks; ++i) ClickControl(mechanisms, IDC_MECHANISM_ADDITIONAL0 + box);
  ok ? PressOk(dialog) : PressEscape(dialog);
}

// The secondary reactions switched, then OK or Cancel; "Apply" after each click tells the main
// window at once (and Cancel keeps what it applied).
void SecondaryReactionsSwitch(QDialog& dialog, int clicks, bool applyEach, bool ok = true) {
  TSecReactDlg& secondary = Open<TSecReactDlg>();
  for (int i = 0; i < clicks; ++i) {
    ClickControl(secondary, IDC_SECREACT_SWITCH);
    if (applyEach) ClickControl(secondary, IDC_SECREACT_APPLY);
  }
  ok ? PressOk(dialog) : PressEscape(dialog);
}

// The edge effect of the distributions the other way, and back.
void EdgeEffect(QDialog& dialog, bool back) {
  TOptDlg& preferences = Open<TOptDlg>();
  const bool cut = GetDistributionDefaults().cutEdgeEffect != 0;
  ClickControl(preferences, cut ? IDC_PREF_EDGE_NO : IDC_PREF_EDGE_YES);
  if (back) ClickControl(preferences, cut ? IDC_PREF_EDGE_YES : IDC_PREF_EDGE_NO);
  PressOk(dialog);
}

// The evaporation settings of the mechanism dialog, opened and left by Return while the
// mechanism dialog stays open (they tell the main window at once); then the mechanism dialog's
// own OK.
void EvaporationInsideTheMechanismDialog(QDialog& dialog) {
  WhenModalShown(PressReturn);
  ClickControl(Open<TMechanismDlg>(), IDC_MECHANISM_APF);
  PressOk(dialog);
}
// The settings of the fragmentation model, opened from the mechanism dialog and left by Return.
void FragmentationSettingsInsideTheMechanismDialog(QDialog& dialog) {
  WhenModalShown(PressReturn);
  ClickControl(Open<TMechanismDlg>(), IDC_MECHANISM_SETTINGS0);
  PressOk(dialog);
}

// The first dipole set to 3.03 Tm in its editor (the rate then goes and is calculated again).
void SetFirstDipoleOff() {
  BLOCK_D* first = nullptr;
  for (BLOCK* b = BlockLine.first; b && !first; b = b->GetNext()) first = dynamic_cast<BLOCK_D*>(b);
  ASSERT_NE(first, nullptr);
  TBrhoDlg editor(GetApp()->GetMainClient(), *first);
  RunModal(editor, [&editor] {
    Type(editor.ControlById<TEdit>(IDC_DOB_CELL0), "3.03");
    editor.EvCommand(win::IDOK);
  });
}

const DoorCase kDoors[] = {
    {"SettingFragmentOk", Menu(kCmSettingFragment), PressReturn, Outcome::kKept},
    {"SettingFragmentChangedAndPutBack", Menu(kCmSettingFragment), HeavierSettingFragmentAndBack, Outcome::kKept},
    {"SettingFragmentChangedThenCancel", Menu(kCmSettingFragment), HeavierSettingFragmentThenCancel, Outcome::kKept},
    {"SettingFragmentChanged", Menu(kCmSettingFragment), HeavierSettingFragment, Outcome::kCleared},
    {"BeamOk", Menu(kCmProjectileDialog), PressReturn, Outcome::kKept},
    {"BeamChangedAndPutBack", Menu(kCmProjectileDialog), [](QDialog& d) { BeamEnergy(d, true); }, Outcome::kKept},
    {"BeamChangedThenCancel", Menu(kCmProjectileDialog), [](QDialog& d) { BeamEnergy(d, false, false); },
     Outcome::kKept},
    {"BeamChanged", Menu(kCmProjectileDialog), [](QDialog& d) { BeamEnergy(d, false); }, Outcome::kCleared},
    {"ProductionMechanismOk", Menu(kCmProductionMechanism), PressReturn, Outcome::kKept},
    {"ProductionMechanismChangedAndPutBack", Menu(kCmProductionMechanism),
     [](QDialog& d) { AdditionalReaction(d, 2); }, Outcome::kKept},
    {"ProductionMechanismChangedThenCancel", Menu(kCmProductionMechanism),
     [](QDialog& d) { AdditionalReaction(d, 1, false); }, Outcome::kKept},
    {"ProductionMechanismChanged", Menu(kCmProductionMechanism), [](QDialog& d) { AdditionalReaction(d, 1); },
     Outcome::kCleared},
    {"ProductionMechanismWithItsEvaporationSettingsOk", Menu(kCmProductionMechanism),
     EvaporationInsideTheMechanismDialog, Outcome::kKept},
    {"ProductionMechanismWithItsFragmentationSettingsOk", Menu(kCmProductionMechanism),
     FragmentationSettingsInsideTheMechanismDialog, Outcome::kKept},
    {"SecondaryReactionsOk", Menu(kCmSecondaryReactions), PressReturn, Outcome::kKept},
    {"SecondaryReactionsChangedAndPutBack", Menu(kCmSecondaryReactions),
     [](QDialog& d) { SecondaryReactionsSwitch(d, 2, false); }, Outcome::kKept},
    {"SecondaryReactionsAppliedAndPutBack", Menu(kCmSecondaryReactions),
     [](QDialog& d) { SecondaryReactionsSwitch(d, 2, true); }, Outcome::kKept},
    {"SecondaryReactionsChangedThenCancel", Menu(kCmSecondaryReactions),
     [](QDialog& d) { SecondaryReactionsSwitch(d, 1, false, false); }, Outcome::kKept},
    {"SecondaryReactionsAppliedThenCancel", Menu(kCmSecondaryReactions),
     [](QDialog& d) { SecondaryReactionsSwitch(d, 1, true, false); }, Outcome::kCleared},
    {"SecondaryReactionsChanged", Menu(kCmSecondaryReactions),
     [](QDialog& d) { SecondaryReactionsSwitch(d, 1, false); }, Outcome::kCleared},
    {"MaterialProductionOk", Menu(kCmMaterialProduction), PressReturn, Outcome::kKept},
    {"PrefragmentEvaporationOk", Menu(kCmPrefragmentEvaporation), PressReturn, Outcome::kKept},
    {"ExcitationEnergyOk", Menu(kCmExcitationEnergy), PressReturn, Outcome::kKept},
    {"PreferencesOk", Menu(kCmPreferences), PressReturn, Outcome::kKept},
    {"PreferencesChangedAndPutBack", Menu(kCmPreferences), [](QDialog& d) { EdgeEffect(d, true); }, Outcome::kKept},
    {"PreferencesChanged", Menu(kCmPreferences), [](QDialog& d) { EdgeEffect(d, false); }, Outcome::kCleared},
    {"TargetOk", Menu(kCmTargetDialog), PressReturn, Outcome::kKept},
    {"StripperOk", Menu(kCmStripperDialog), PressReturn, Outcome::kKept},
    {"TuneOnBeamAxisOfATunedLine", Menu(kCmTuneSettingFragment), nullptr, Outcome::kKept},
    {"TuneOnBeamAxisOfALineSetOff", Menu(kCmTuneSettingFragment), nullptr, Outcome::kCleared, SetFirstDipoleOff},
    {"TuneForThePrimaryBeam", Menu(kCmTunePrimaryBeam), nullptr, Outcome::kCleared},
    {"ChargeStateBox", ChargeStateBox, nullptr, Outcome::kCleared},
    // The commands that clear the results whatever the set-up holds.
    {"ClearAllRateCalculations", Menu(kCmClearAllRates), nullptr, Outcome::kCleared},
    {"ClearTheModelCalculations", Menu(kCmClearModelCalculations), nullptr, Outcome::kCleared},
};

class ResultsFollowTheSetup : public ExampleDocumentApp, public testing::WithParamInterface<DoorCase> {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    frame_ = app_->GetMainWindow();
    frame_->Show();
    QApplication::processEvents();
  }

  // The rate of the setting fragment calculated and saved with the document.
  void CalculateAndSave() {
    ASSERT_NE(CalculateSettingFragment(), nullptr);
    DispatchUserCommand(*frame_, kCmFileSave);
    QApplication::processEvents();
    ASSERT_FALSE(DocumentModified);
    ASSERT_FALSE(CalcList.HasUnsavedResults());
  }
  static std::vector<double> SettingFragmentResults() {
    for (int i = 0; i <= CalcList.Last(); ++i)
      if (CalcList.At(i)->IsSameNuclide(SettingFragment)) return {CalcList.At(i)->Row().begin(), CalcList.At(i)->Row().end()};
    return {};
  }

  // The messages that asked the user something.
  int Questions() const {
    int asked = 0;
    for (const win::MessageRequest& message : box_->Messages()) asked += (message.style & 0xF) != win::MB_OK ? 1 : 0;
    return asked;
  }

  TFrameWindow* frame_ = nullptr;
};

TEST_P(ResultsFollowTheSetup, TheRateGoesOnlyWhenTheSetupChanged) {
  const DoorCase& door = GetParam();
  if (door.before) {
    door.before();
    QApplication::processEvents();
  }
  CalculateAndSave();
  const std::string document = SetupText(kSetupModeDocument);
  ASSERT_NE(document.find("[Calculations]"), std::string::npos);
  const std::vector<double> results = SettingFragmentResults();
  box_->Clear();
  box_->Answer(win::IDOK);  // a command that clears the results on purpose asks first

  if (door.inDialog) WhenModalShown(door.inDialog);
  door.door(*frame_);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog closed";

  if (door.outcome == Outcome::kKept) {
    EXPECT_EQ(SettingFragmentResults(), results);
    EXPECT_FALSE(DocumentModified);
    EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
    EXPECT_EQ(Questions(), 0) << Texts()[0];
  } else {
    EXPECT_EQ(CalcList.Last(), -1);
    EXPECT_TRUE(DocumentModified);
  }
}

INSTANTIATE_TEST_SUITE_P(Doors, ResultsFollowTheSetup, testing::ValuesIn(kDoors), CaseName());

// Started without a document, the program holds a new one of its default files (or of the
// configuration given): an untouched OK leaves it unchanged, before the first calculation and
// after it, and keeps the rate calculated, as on a document opened.
struct StartCase {
  const char* name;
  const char* argument;  // in the installation folder; empty: none
};
PRINT_CASE_AS_NAME(StartCase)

class ResultsOfANewDocument : public AppFixture, public testing::WithParamInterface<StartCase> {};

TEST_P(ResultsOfANewDocument, AnUntouchedOkKeepsThemAndTheDocument) {
  const StartCase& start = GetParam();
  if (*start.argument != '\0') MakeApp((Installation() / start.argument).string());
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->Show();
  QApplication::processEvents();
  box_->Clear();
  const bool modifiedAtStart = DocumentModified;
  for (const int command : {kCmSettingFragment, kCmProductionMechanism}) {
    SCOPED_TRACE(command);
    WhenModalShown(PressReturn);
    DispatchUserCommand(*frame, command);
    QApplication::processEvents();
    EXPECT_EQ(DocumentModified, modifiedAtStart) << "before the first calculation";
  }
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  const int records = CalcList.Last() + 1;
  for (const int command : {kCmSettingFragment, kCmProductionMechanism}) {
    SCOPED_TRACE(command);
    WhenModalShown(PressReturn);
    DispatchUserCommand(*frame, command);
    QApplication::processEvents();
    EXPECT_EQ(CalcList.Last() + 1, records) << "the rate stays";
    EXPECT_EQ(DocumentModified, modifiedAtStart);
  }
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

INSTANTIATE_TEST_SUITE_P(Starts, ResultsOfANewDocument,
                         testing::Values(StartCase{"WithoutAFile", ""},
                                         StartCase{"OnAConfiguration", "config/VEDR/FragSepDefault.lcn"}),
                         CaseName());

}  // namespace
