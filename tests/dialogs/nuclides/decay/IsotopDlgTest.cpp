// The isotope dialog: display switches put back by Quit and Esc and kept by OK and the close box,
// colours kept, the decay-mode change and the discovery flag written to their files (a failed
// write told and undone), the bulk operations on the "Unknown" code, and the hidden decay-mode file loader.

#include "dialogs/nuclides/decay/IsotopDlg.h"

#include <QEvent>
#include <QObject>
#include <vector>

#include "platform/owl/ColorControl.h"
#include "tests/dialogs/nuclides/decay/IsotopeDialogFixture.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/WindowClicks.h"

namespace {

using IsotopDialog = IsotopeDialogTest;

constexpr int kCmChartChanged = 26204;

TEST_F(IsotopDialog, ShowUnboundIsPutBackByQuitAndKeptByOk) {
  for (const bool ok : {false, true}) {
    MechanismOptions.showUnbound = 0;
    auto d = Open<TIsotopDlg>(82, 126);
    sent_.clear();
    Click(d->GetControl(IDC_ISO_SHOW_UNBOUND));
    EXPECT_EQ(MechanismOptions.showUnbound, 1);
    EXPECT_EQ(sent_, (std::vector<int>{kCmChartChanged, 19024, 19024}));
    sent_.clear();
    if (ok)
      d->CmOk();
    else
      Click(d->GetControl(win::IDCANCEL));
    EXPECT_EQ(MechanismOptions.showUnbound, ok ? 1 : 0) << ok;
    if (!ok) {
      EXPECT_EQ(sent_, (std::vector<int>{kCmChartChanged, 19024, 19024}));
    }
  }
}

// Esc, pressed in the dialog's window, is "Quit": the switches and the threshold of the opening
// come back; the title bar's close keeps what was set.
TEST_F(IsotopDialog, EscPutsTheSwitchesBackAndTheCloseBoxKeepsThem) {
  for (const bool esc : {true, false}) {
    MechanismOptions.showUnbound = 0;
    MechanismOptions.includeUnbound = 1;
    auto d = Open<TIsotopDlg>(82, 126);
    Click(d->GetControl(IDC_ISO_SHOW_UNBOUND));
    Type(d->ControlById<TEdit>(IDC_ISO_THRESHOLD), "2e-3");
    ASSERT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdUnbound, 2e-3);
    if (esc)
      KeyThroughWindow(*d->GetWidget(), Qt::Key_Escape);
    else
      d->Dialog()->close();
    EXPECT_FALSE(d->IsCreated() && d->Dialog()->isVisible()) << esc;
    EXPECT_EQ(MechanismOptions.showUnbound, esc ? 0 : 1) << esc;
    EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdUnbound, esc ? 1e-9 : 2e-3) << esc;
  }
}

TEST_F(IsotopDialog, ColourChangedBeforeQuitStays) {
  auto d = Open<TIsotopDlg>(82, 126);  // stable: the colours of code 1 are shown
  colours_.Answer(TColor(10, 20, 30));
  // The swatch is no button: clicked as the user does, through the window.
  ClickThroughWindow(*d->GetControl(IDC_ISO_BACKGROUND)->GetWidget(), QPoint(3, 3));
  EXPECT_EQ(DecayColourTables.background[1], TColor(10, 20, 30).GetValue());
  EXPECT_EQ(d->ControlById<TColorControl>(IDC_ISO_BACKGROUND)->GetColor(), TColor(10, 20, 30));
  Click(d->GetControl(win::IDCANCEL));
  EXPECT_EQ(DecayColourTables.background[1], TColor(10, 20, 30).GetValue());
}

TEST_F(IsotopDialog, ChangeToStableRewritesTheFileAndRepaints) {
  auto d = Open<TIsotopDlg>(84, 128);
  sent_.clear();
  d->ControlById<TComboBox>(IDC_ISO_DECAY_MODE)->SetSelIndex(1);
  d->EvCommand(IDC_ISO_CHANGE);
  EXPECT_EQ(GetIsoTableCodeZN(84, 128), 1);
  EXPECT_EQ(FileCode(84, 128), '1');
  EXPECT_EQ(FileCode(82, 126), '1');
  EXPECT_EQ(sent_.front(), kCmChartChanged);
  EXPECT_EQ(d->GetDecayCode(), 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

// The windows that became active, in order.
class ActivationLog : public QObject {
 public:
  void Watch(QWidget* window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) activated.push_back(watched);
    return false;
  }
  std::vector<QObject*> activated;
};

// After "Change" the chart behind the dialog comes to the front with the new code, then the
// dialog, to go on from.
TEST_F(IsotopDialog, ChangeBringsTheChartAndThenTheDialogToTheFront) {
  TWindow chart(nullptr, "Chart");
  ASSERT_TRUE(chart.Create());
  chart.Show();
  CurrentNucleus.SetFullyStripped(84, 128, 84);
  TIsotopDlg d(&chart);
  ASSERT_TRUE(d.Create());
  d.Show();
  QApplication::processEvents();
  ActivationLog log;
  log.Watch(chart.GetWidget()->window());
  log.Watch(d.GetWidget()->window());
  d.ControlById<TComboBox>(IDC_ISO_DECAY_MODE)->SetSelIndex(1);
  Click(d.GetControl(IDC_ISO_CHANGE));
  QApplication::processEvents();
  EXPECT_EQ(log.activated, (std::vector<QObject*>{chart.GetWidget()->window(), d.GetWidget()->window()}));
  EXPECT_EQ(GetIsoTableCodeZN(84, 128), 1);
}

TEST_F(IsotopDialog, LeadsOnToTheDecayAnalysisAndTheBranchingByGlyphButtons) {
  auto d = Open<TIsotopDlg>(82, 126);
  for (const GlyphButtonRow& row : {GlyphButtonRow{IDC_ISO_DECAY_ANALYSIS, "Decay mode analysis"},
                                    GlyphButtonRow{IDC_ISO_BRANCHING, "Decay branch ratio database"}})
    EXPECT_EQ(GlyphButtonFault(*d, row), "");
}

TEST_F(IsotopDialog, FailedWriteIsToldAndTheCodeComesBack) {
  auto d = Open<TIsotopDlg>(84, 128);
  BreakBinFolder();
  d->ControlById<TComboBox>(IDC_ISO_DECAY_MODE)->SetSelIndex(1);
  d->EvCommand(IDC_ISO_CHANGE);
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(GetIsoTableCodeZN(84, 128), 5);
  EXPECT_EQ(d->GetDecayCode(), 5);
}

TEST_F(IsotopDialog, DiscoveryFlagKeepsAnEpochAndIsWritten) {
  auto d = Open<TIsotopDlg>(82, 126);
  EXPECT_FALSE(Shown(*d, IDC_ISO_SEE_HISTORY));
  Click(d->GetControl(IDC_ISO_DISCOVERY));
  EXPECT_EQ(GetIsoTableCode2ZN(82, 126), 1);
  EXPECT_TRUE(Shown(*d, IDC_ISO_SEE_HISTORY));
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_.Path() / "bin" / kDiscoveryFileName).at(82 * 502 + 126), '1');
  SetIsoTableCode2(Celement(84, 128), 7);
  auto e = Open<TIsotopDlg>(84, 128);
  Click(e->GetControl(IDC_ISO_DISCOVERY));  // off
  Click(e->GetControl(IDC_ISO_DISCOVERY));  // on again: the epoch is lost once cleared
  EXPECT_EQ(GetIsoTableCode2ZN(84, 128), 1);
}

TEST_F(IsotopDialog, SearchThenForgetLeavesBetaDelayedProtonEmitters) {
  SetIsoTableCode(Celement(14, 8), 18);
  auto d = Open<TIsotopDlg>(82, 126);
  sent_.clear();
  d->EvCommand(IDC_ISO_SEARCH_BOUND);
  EXPECT_EQ(GetIsoTableCodeZN(28, 28), kCodeUnknown);
  EXPECT_EQ(GetIsoTableCodeZN(3, 7), 0);  // 10Li: neutron unbound
  EXPECT_EQ(FileCode(28, 28), '0' + kCodeUnknown);
  EXPECT_EQ(sent_, (std::vector<int>{kCmChartChanged, 19024, 19024}));
  d->EvCommand(IDC_ISO_FORGET_UNKNOWN);
  EXPECT_EQ(GetIsoTableCodeZN(28, 28), 0);
  EXPECT_EQ(GetIsoTableCodeZN(14, 8), 18);
  EXPECT_EQ(FileCode(28, 28), '0');
}

TEST_F(IsotopDialog, HiddenLoaderReadsTheDecayModeFile) {
  folder_.WriteFile("bin/nubtab03_mode.txt", "50125 3\n! comment\n");
  auto d = Open<TIsotopDlg>(82, 126);
  EXPECT_FALSE(Shown(*d, IDC_ISO_LOAD_MODES));
  d->EvCommand(IDC_ISO_LOAD_MODES);
  EXPECT_EQ(GetIsoTableCodeZN(50, 125), 3);
  EXPECT_EQ(GetIsoTableCodeZN(82, 126), 0);
}

TEST_F(IsotopDialog, ThresholdIsLimitedAndFollowsTheProtonSwitch) {
  MechanismOptions.includeUnbound = 1;
  auto d = Open<TIsotopDlg>(82, 126);
  EXPECT_EQ(Text(*d, IDC_ISO_THRESHOLD), "1.00e-09");
  Type(d->ControlById<TEdit>(IDC_ISO_THRESHOLD), "1e-30");
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdUnbound, 1e-20);
  Click(d->GetControl(IDC_ISO_INCLUDE_PROTON));
  EXPECT_EQ(MechanismOptions.includeUnbound, 0);
  EXPECT_FALSE(d->GetControl(IDC_ISO_THRESHOLD)->IsWindowEnabled());
  Click(d->GetControl(win::IDCANCEL));
  EXPECT_EQ(MechanismOptions.includeUnbound, 1);
  EXPECT_DOUBLE_EQ(MechanismOptions.halfLifeThresholdUnbound, 1e-9);
}

// The dialogs open modeless as windows of their own: the one with the caption, or null.
QWidget* TopLevelWindow(const QString& caption) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == caption) return w;
  return nullptr;
}

TEST_F(IsotopDialog, HandsOverToTheBranchingDialogOnTheNuclide) {
  auto d = Open<TIsotopDlg>(84, 128);
  CurrentNucleus.SetFullyStripped(82, 126, 82);
  Click(d->GetControl(IDC_ISO_BRANCHING));
  EXPECT_TRUE(CurrentNucleus.IsNuclide(212, 84));
  EXPECT_FALSE(d->Dialog()->isVisible());
  QWidget* branching = TopLevelWindow("Decay branching ratio");
  ASSERT_NE(branching, nullptr);
  branching->close();
  QApplication::processEvents();
}

}  // namespace
