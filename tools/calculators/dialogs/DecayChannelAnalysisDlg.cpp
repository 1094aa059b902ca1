/*
 * Lets the user pick a channel, a quantity and a mode on radio buttons, then draws the matching
 * nuclide map. The dialog works on its own copy, choice_: a click stores the checked index there,
 * and UpdateControls or UpdateModeText brings the radios, the visible groups and the mode text
 * into line with it. Only CmOk copies the choice and its text to the caller's references, so
 * Cancel changes nothing outside. RunDecayChannelAnalysis passes the global DecayChannelChoice,
 * which is how a choice survives to the next opening.
 */
#include "tools/calculators/dialogs/DecayChannelAnalysisDlg.h"

#include "dialogs/models/CrossSectionListChartWindow.h"
#include "platform/win/Progress.h"
#include "settings/EvaporationSettings.h"
#include "platform/owl/HelpPages.h"

namespace {

constexpr int kValueCount = 4, kModeCount = 2, kRatioCount = 4;
const TColor kBackground(195, 198, 198);
const TColor kStaticText(50, 0, 50);

template <class Control>
Control* Place(Control* control, int group, int row, int column, int columnSpan = 1) {
  control->SetLayoutCell({group, row, column, 1, columnSpan});
  return control;
}

}  // namespace

// Both references are kept for the life of the dialog, so the caller's record and string must
// outlive it.
TDecayChannelAnalysisDlg::TDecayChannelAnalysisDlg(TWindow* parent, DecayChannelChoiceRecord& choice,
                                                   std::string& modeText, int)
    : TDialog(parent, " Decay channel analysis"), callerChoice_(choice), callerText_(modeText), choice_(choice) {
  constexpr const char* kChannels[kDecayChannelCount] = {"1n", "2n",  "1p",      "2p",       "alpha",  "d",
                                                         "t",  "3He", "Fission", "Break-up", "Initial"};
  Place(new TGroupBox(this, IDC_DCA_CHANNEL_GROUP, "Channels"), 0, 0, 0, 1);
  // Six channels go to a column: 3He, k = 7, lands in row 1 of column 1, and Initial, k = 10, in
  // row 4.
  for (int k = 0; k < kDecayChannelCount; ++k)
    Place(new TRadioButton(this, IDC_DCA_CHANNEL0 + k, kChannels[k]), IDC_DCA_CHANNEL_GROUP, k % 6, k / 6);
  Place(new TGroupBox(this, IDC_DCA_VALUE_GROUP, "Value (selected channel)"), 0, 0, 1);
  constexpr const char* kValues[kValueCount] = {"S parent", "S residue", "S evap ", "(So total) evap"};
  for (int k = 0; k < kValueCount; ++k)
    Place(new TRadioButton(this, IDC_DCA_VALUE0 + k, kValues[k]), IDC_DCA_VALUE_GROUP, k, 0);
  Place(new TGroupBox(this, IDC_DCA_MODE_GROUP, "Mode"), 0, 1, 0);
  Place(new TRadioButton(this, IDC_DCA_MODE0, "Absolute value"), IDC_DCA_MODE_GROUP, 0, 0);
  Place(new TRadioButton(this, IDC_DCA_MODE0 + 1, "Ratio"), IDC_DCA_MODE_GROUP, 1, 0);
  Place(new TGroupBox(this, IDC_DCA_RATIO_GROUP, "Take ratio to"), 0, 1, 1);
  for (int k = 0; k < kRatioCount; ++k)
    Place(new TRadioButton(this, IDC_DCA_RATIO0 + k, DecayChannelRatioName(k)), IDC_DCA_RATIO_GROUP, k, 0);
  Place(new TStatic(this, IDC_DCA_MODE_TEXT, " "), 0, 2, 0, 2);
  Place(new TStatic(this, -1,
                    "SE min  =  minimum separation energy\n"
                    "S residue  =  residue cross-section from this channel\n"
                    "S evap  =  decay channel in the daughter nucleus from this parent channel\n"
                    "S parent  =  excitation function incoming from the parent nucleus\n"
                    "Si total  =  sum of all incoming (from parents) channels including Init CS\n"
                    "Sr total  =  sum of all residue cross-sections\n"
                    "So total  =  sum of all outcoming (into daughters) channels\n"
                    "(So total) evap  =  sum of all outcoming (into daughters) cross-sections of this channel\n"
                    "Fission and Break-up are only output channels;  Init (AA) is only input channel"),
        0, 3, 0, 2);
  new TButton(this, win::IDOK, "Plot", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_DCA_HELP, "Help");

  for (int k = 0; k < kDecayChannelCount; ++k) SetCommandHandler(IDC_DCA_CHANNEL0 + k, [this] { ChannelChanged(); });
  for (int k = 0; k < kValueCount; ++k) SetCommandHandler(IDC_DCA_VALUE0 + k, [this] { ValueChanged(); });
  for (int k = 0; k < kModeCount; ++k) SetCommandHandler(IDC_DCA_MODE0 + k, [this] { ModeChanged(); });
  for (int k = 0; k < kRatioCount; ++k) SetCommandHandler(IDC_DCA_RATIO0 + k, [this] { RatioChanged(); });
  SetCommandHandler(IDC_DCA_HELP, [] { OpenHelpPage("calculators.md#decay-channels"); });
}

void TDecayChannelAnalysisDlg::SetupWindow() {
  TDialog::SetupWindow();
  ApplyChannelSwitches(choice_);
  // The loop ends with kChannelBreakup: Initial is not governed by these switches and keeps its
  // enabled state.
  for (int channel = 0; channel <= kChannelBreakup; ++channel)
    Enable(IDC_DCA_CHANNEL0 + channel, ::EvaporationSettings.channels[static_cast<std::size_t>(channel)] == 1);
  // ready_ has to be true before UpdateControls, since UpdateModeText returns early without it and
  // the mode text would stay blank.
  ready_ = true;
  UpdateControls();
}

void TDecayChannelAnalysisDlg::Enable(int id, bool enable) {
  if (TControl* control = GetControl(id)) control->EnableWindow(enable);
}

int TDecayChannelAnalysisDlg::CheckedIndex(int firstId, int count) const {
  for (int k = 0; k < count; ++k)
    if (ControlById<TRadioButton>(firstId + k)->IsChecked()) return k;
  return -1;
}

// Writes every radio of the range, so the old mark is cleared along the way; an index of -1 clears
// them all.
void TDecayChannelAnalysisDlg::Check(int firstId, int count, int index) {
  for (int k = 0; k < count; ++k)
    ControlById<TRadioButton>(firstId + k)->SetChecked(k == index);
}

void TDecayChannelAnalysisDlg::UpdateControls() {
  // With ready_ down, ChannelChanged, ValueChanged and ModeChanged ignore any command raised while
  // the radios are being set. The old value is put back afterwards, so a call made before the
  // set-up is complete leaves it false.
  const bool wasReady = ready_;
  ready_ = false;
  // Runs before the radios are touched, so that they show the choice as it stands afterwards.
  ApplyChannelDirection(choice_);
  const bool outputOnly = choice_.channel == kChannelFission || choice_.channel == kChannelBreakup;
  for (int k = 0; k < kValueOutgoing; ++k) Enable(IDC_DCA_VALUE0 + k, !outputOnly);
  Enable(IDC_DCA_RATIO0 + kRatioParent, !outputOnly);
  Enable(IDC_DCA_VALUE0 + kValueOutgoing, choice_.channel != kDecayChannelInitial);
  Check(IDC_DCA_CHANNEL0, kDecayChannelCount, choice_.channel);
  Check(IDC_DCA_VALUE0, kValueCount, choice_.value);
  Check(IDC_DCA_MODE0, kModeCount, choice_.mode);
  Check(IDC_DCA_RATIO0, kRatioCount, choice_.ratioTo);
  // Restored before UpdateModeText, which does nothing while ready_ is false.
  ready_ = wasReady;
  UpdateModeText();
}

void TDecayChannelAnalysisDlg::UpdateModeText() {
  if (!ready_) return;
  const bool ratio = choice_.mode == kRatioValue;
  // In absolute mode the ratio radios and their box are hidden, not cleared, so ratioTo is still
  // there when Ratio comes back.
  for (int k = 0; k < kRatioCount; ++k) GetControl(IDC_DCA_RATIO0 + k)->Show(ratio);
  GetControl(IDC_DCA_RATIO_GROUP)->Show(ratio);
  modeText_ = DecayChannelModeText(choice_);
  ControlById<TStatic>(IDC_DCA_MODE_TEXT)->SetText(modeText_);
}

void TDecayChannelAnalysisDlg::ChannelChanged() {
  if (!ready_) return;
  choice_.channel = CheckedIndex(IDC_DCA_CHANNEL0, kDecayChannelCount);
  // A new channel can change which values are open to the user, hence the full refresh; a new
  // value or mode needs only UpdateModeText.
  UpdateControls();
}

void TDecayChannelAnalysisDlg::ValueChanged() {
  if (!ready_) return;
  choice_.value = CheckedIndex(IDC_DCA_VALUE0, kValueCount);
  UpdateModeText();
}

void TDecayChannelAnalysisDlg::ModeChanged() {
  if (!ready_) return;
  choice_.mode = CheckedIndex(IDC_DCA_MODE0, kModeCount);
  UpdateModeText();
}

void TDecayChannelAnalysisDlg::RatioChanged() {
  if (!ready_ && choice_.mode != kRatioValue) return;
  choice_.ratioTo = CheckedIndex(IDC_DCA_RATIO0, kRatioCount);
  UpdateModeText();
}

void TDecayChannelAnalysisDlg::CmOk() {
  callerChoice_ = choice_;
  callerText_ = modeText_;
  Destroy(win::IDOK);
}

std::optional<TCtlColors> TDecayChannelAnalysisDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, kBackground};
    case CTLCOLOR_STATIC: return TCtlColors{kStaticText, kBackground};
    // Buttons get an empty pair of colors, while kinds not named here get no answer at all.
    case CTLCOLOR_BTN: return TCtlColors{};
    default: return std::nullopt;
  }
}

void RunDecayChannelAnalysis(TWindow* parent, const EvaporationCalculatorState& state) {
  std::string title;
  TDecayChannelAnalysisDlg dialog(parent, DecayChannelChoice, title);
  // The choice is already stored when state.run is tested, so Plot without a run keeps the choice
  // but draws nothing.
  if (dialog.Execute() != win::IDOK || !state.run) return;
  // Must live as long as DecayChannelMap runs, because the lambda below reports to it by
  // reference.
  win::Progress progress("Decay channel analysis");
  OpenNuclideChartWindow(
      DecayChannelMap(state, DecayChannelChoice, title, [&](int percent) { progress.SetPercent(percent); }));
}
