/*
 * Asks two timed questions about how far down in Z a calculation goes, and returns the answer
 * through a Celement or through AbrasionRange. Each SetupWindow picks the mode, starts the timer,
 * fills the cells and sets ready_ so that radio clicks and timer ticks count from then on. The
 * Calculate button, Enter and the timer lead to Accept, which stores the range, marks a started
 * series as answered and destroys the dialog. When the series is already answered or cancelled, or
 * StopRequested is set, the window posts the matching command to itself and does not wait for the
 * user.
 */
#include "tools/calculators/dialogs/LastZDlg.h"

#include <algorithm>

#include "dialogs/nuclides/CrossSectionDialogState.h"
#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "montecarlo/MonteCarloSettings.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/MechanismNames.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kCaption = "Choose a range to calculate";
constexpr std::size_t kCellLimit = 11;
constexpr int kTitle = 11464;
constexpr int kRangeGroup = 11466;
constexpr int kManualGroup = 11470;

// Question modes of a series (AbrasionRange.LastZMode).
constexpr int kSeriesCancelled = 0;
constexpr int kSeriesStarted = 2;
constexpr int kSeriesAnswered = 3;

double CellNumber(const std::string& text) { return ReadLeadingNumber(text); }

}  // namespace

TLastZBase::TLastZBase(TWindow* parent, const std::string& title) : TDialog(parent, kCaption) {
  (new TStatic(this, kTitle, title))->SetLayoutCell({0, 0, 0});
}

// Neither Accept nor CmCancel stops the timer; this is the one place that does.
TLastZBase::~TLastZBase() { KillTimer(kLastZTimer); }

// Reads mode_ and radioCount_, so both must be set before the call. The radios must have
// consecutive ids from kLastZAll, because each is found by adding its mode number and used without
// a null test.
void TLastZBase::StartQuestion(unsigned period) {
  if (TControl* ok = GetControl(win::IDOK)) ok->Show(false);  // Enter arrives all the same
  timerPeriod_ = period;
  SetTimer(kLastZTimer, period);
  for (int i = 0; i < radioCount_; ++i)
    ControlById<TRadioButton>(kLastZAll + i)->SetChecked(i == mode_);
  ControlById<TEdit>(kLastZEdit)->SetReadOnly(mode_ == 0);
}

// Takes the mode from the checked radio; if none is checked, the old mode stays. Clicks before
// ready_ is set are ignored.
void TLastZBase::ModeChanged() {
  if (!ready_) return;
  for (int i = 0; i < radioCount_; ++i)
    if (ControlById<TRadioButton>(kLastZAll + i)->IsChecked()) mode_ = i;
  ControlById<TEdit>(kLastZEdit)->SetReadOnly(mode_ == 0);
}

int TLastZBase::TypedLastZ() {
  // The cast cuts off decimals: 7.9 counts as 7, and 0.9 becomes 0 and is refused.
  const int Z = static_cast<int>(CellNumber(ControlById<TEdit>(kLastZEdit)->GetText()));
  if (Z < 1 || Z > GlobalProjectile.GetZ()) {
    MessageBox("Illegal value has been input!", "Error!", win::MB_OK | win::MB_ICONSTOP);
    return -1;
  }
  return Z;
}

// Only mode 2 moves on to 3. Mode 1 stays as it is, so the next nucleus is asked about again.
void TLastZBase::AnswerSeries() {
  if (AbrasionRange.LastZMode == kSeriesStarted) AbrasionRange.LastZMode = kSeriesAnswered;
}

bool TLastZBase::SeriesAnswered() {
  return AbrasionRange.LastZMode == kSeriesAnswered || AbrasionRange.LastZMode == kSeriesCancelled;
}

void TLastZBase::EvTimer(unsigned id) {
  if (id != kLastZTimer || !ready_) return;
  // With mode 0 Accept does not read the edit, so a half-typed or illegal Z cannot bring up the
  // message box and hold up an unattended run.
  mode_ = 0;
  Accept();
}

void TLastZBase::CmCancel() {
  Destroy(win::IDCANCEL);
  StopRequested = true;
  // Only a series in progress becomes cancelled; outside one, StopRequested alone carries the
  // cancel.
  if (AbrasionRange.LastZMode == kSeriesStarted) AbrasionRange.LastZMode = kSeriesCancelled;
}

TLastZ_SR_Dlg::TLastZ_SR_Dlg(TWindow* parent, Celement* rangeEnd, int)
    : TLastZBase(parent, "Secondary reactions"), rangeEnd_(rangeEnd) {
  // Must match the number of radios created below; the base class default is 2.
  radioCount_ = 3;
  (new TGroupBox(this, kRangeGroup, ""))->SetLayoutCell({0, 1, 0});
  (new TRadioButton(this, kLastZAll, "All nuclei"))->SetLayoutCell({kRangeGroup, 0, 0});
  (new TRadioButton(this, kLastZDownTo, "down to Z="))->SetLayoutCell({kRangeGroup, 1, 0});
  (new TEdit(this, kLastZEdit, kCellLimit))->SetLayoutCell({kRangeGroup, 1, 1});
  (new TStatic(this, -1, "N = "))->SetLayoutCell({kRangeGroup, 1, 2});
  (new TStatic(this, kLastZSecondaryN, ""))->SetLayoutCell({kRangeGroup, 1, 3});
  (new TRadioButton(this, kLastZLeftmost, "Z as previous, but N corresponds to\nthe left most isotope"))
      ->SetLayoutCell({kRangeGroup, 2, 0});
  (new TStatic(this, -1, "after 5 seconds this dialog\nwill be closed automatically"))->SetLayoutCell({0, 2, 0});
  new TGlyphButton(this, kLastZCalculate, "Calculate", kPictureOk);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  for (int id : {kLastZAll, kLastZDownTo, kLastZLeftmost}) SetCommandHandler(id, [this] { ModeChanged(); });
  SetCommandHandler(kLastZCalculate, [this] { Accept(); });
}

void TLastZ_SR_Dlg::SetupWindow() {
  TLastZBase::SetupWindow();
  mode_ = 1;
  // Z and N are limited separately. A range end of Z=30 with a projectile of Z=20 shows 20, which
  // TypedLastZ then accepts as its upper limit.
  const int lastZ = std::min(rangeEnd_->GetZ(), GlobalProjectile.GetZ());
  lastN_ = std::min(rangeEnd_->GetN(), GlobalProjectile.GetN());
  StartQuestion(kLastZTimeout);
  ControlById<TEdit>(kLastZEdit)->SetText(FormatText("%d", lastZ));
  ControlById<TStatic>(kLastZSecondaryN)->SetText(FormatText("%d", lastN_));
  ready_ = true;
  // Posted rather than called, so that SetupWindow returns before the dialog closes. This answer
  // uses mode 1 with the Z just filled in, whereas the timer takes all nuclei.
  if (SeriesAnswered()) PostMessage(WM_COMMAND, kLastZCalculate);
  if (StopRequested) PostMessage(WM_COMMAND, win::IDCANCEL);
}

// With 12 typed and lastN_ at 14, mode 1 gives Z=12, N=14 and mode 2 gives Z=12, N=0; mode 0 gives
// Z=1, N=0 whatever is typed. A refused Z returns before the series or the range end is changed.
void TLastZ_SR_Dlg::Accept() {
  int Z = 1, N = 0;
  if (mode_ != 0) {
    Z = TypedLastZ();
    if (Z < 0) return;
    N = mode_ == 2 ? 0 : lastN_;
  }
  AnswerSeries();
  rangeEnd_->Set(Z, N, -1);
  Destroy(win::IDOK);
}

// The fragment is copied, but kind is kept as a pointer that SetupWindow reads and InputValue
// writes, so it must outlive the dialog.
TLastZDlg::TLastZDlg(TWindow* parent, const Celement& fragment, int* kind, int)
    : TLastZBase(parent, "Abrasion-Ablation"), fragment_(fragment), kind_(kind) {
  (new TStatic(this, kLastZMechanism, ""))->SetLayoutCell({0, 1, 0});
  (new TGroupBox(this, kRangeGroup, "Calculate"))->SetLayoutCell({0, 2, 0});
  (new TRadioButton(this, kLastZAll, "All nuclei"))->SetLayoutCell({kRangeGroup, 0, 0});
  (new TRadioButton(this, kLastZDownTo, "down to Z="))->SetLayoutCell({kRangeGroup, 1, 0});
  (new TEdit(this, kLastZEdit, kCellLimit))->SetLayoutCell({kRangeGroup, 1, 1});
  (new TGroupBox(this, kManualGroup, "Manually"))->SetLayoutCell({0, 3, 0});
  (new TStatic(this, kLastZFragment, ""))->SetLayoutCell({kManualGroup, 0, 0});
  auto* crossSection = new TEdit(this, kLastZCrossSection, kCellLimit);
  crossSection->SetValidator(new TFilterValidator(" 0-9.eE+-"));
  crossSection->SetLayoutCell({kManualGroup, 0, 1});
  (new TStatic(this, -1, "mb"))->SetLayoutCell({kManualGroup, 0, 2});
  (new TButton(this, kLastZInputValue, "Input  value"))->SetLayoutCell({kManualGroup, 1, 1});
  (new TStatic(this, -1, "after 5 seconds the dialog\nautomatically will be closed"))->SetLayoutCell({0, 4, 0});
  new TGlyphButton(this, kLastZCalculate, "Calculate", kPictureOk);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  for (int id : {kLastZAll, kLastZDownTo}) SetCommandHandler(id, [this] { ModeChanged(); });
  SetCommandHandler(kLastZInputValue, [this] { InputValue(); });
  SetCommandHandler(kLastZCalculate, [this] { Accept(); });
}

void TLastZDlg::SetupWindow() {
  TLastZBase::SetupWindow();
  mode_ = 1;
  // A reference, so the limits below change the stored value even if the user then cancels. A
  // stored 40 with a fragment of Z=26 becomes 26; a stored 0 is replaced by the smaller Z of the
  // current nucleus and the fragment.
  int& lastZ = AbrasionRange.LastZValue;
  lastZ = std::min(lastZ, fragment_.GetZ());
  if (lastZ < 1 || lastZ > GlobalProjectile.GetZ()) lastZ = std::min(CurrentNucleus.GetZ(), fragment_.GetZ());
  StartQuestion(MonteCarloRunning ? kLastZMonteCarloTimeout : kLastZTimeout);
  ControlById<TEdit>(kLastZEdit)->SetText(FormatText("%d", lastZ));
  if (*kind_ >= 1) ControlById<TStatic>(kLastZMechanism)->SetText(MechanismName(*kind_));
  ControlById<TStatic>(kLastZFragment)->SetText(fragment_.GetName(0));
  ready_ = true;
  ControlById<TEdit>(kLastZCrossSection)->SetText(" ");
  // With both controls disabled neither the button nor Enter reaches InputValue, so this dialog
  // adds no row to the user list meanwhile.
  if (CrossSectionDialogOpen > 0) {
    GetControl(kLastZInputValue)->EnableWindow(false);
    GetControl(kLastZCrossSection)->EnableWindow(false);
  }
  // A series already answered takes its answer at once (not waiting for the timer).
  if (SeriesAnswered()) PostMessage(WM_COMMAND, kLastZCalculate);
  if (StopRequested) PostMessage(WM_COMMAND, win::IDCANCEL);
}

// Enter acts on the edit that has the focus; with the focus anywhere else it does nothing and the
// dialog stays open.
void TLastZDlg::CmOk() {
  const TControl* focus = GetFocus();
  if (focus == GetControl(kLastZEdit))
    Accept();
  else if (focus == GetControl(kLastZCrossSection))
    InputValue();
}

void TLastZDlg::Accept() {
  if (mode_ == 1) {
    const int Z = TypedLastZ();
    if (Z < 0) return;
    AbrasionRange.LastZValue = Z;
    AbrasionRange.AbrasionLastZ = Z;
  } else {
    // LastZValue is left alone here, so an "All nuclei" answer, from the timer too, keeps the Z
    // proposed by the next question.
    AbrasionRange.AbrasionLastZ = 1;
  }
  AnswerSeries();
  Destroy(win::IDOK);
}

void TLastZDlg::InputValue() {
  const double value = CellNumber(ControlById<TEdit>(kLastZCrossSection)->GetText());
  // Written as a negation so that a NaN is refused along with zero and negative values.
  if (!(value > 0)) {
    MessageBox("Cross section\n\rinput value\n\ris invalid", "Attention!",
               win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  UserCrossSectionList.AddRow(fragment_, value, 0, MechanismOptions.reaction);
  *kind_ = kRunFromUserList;
  MechanismOptions.crossSectionFromFile = 1;
  // The dialog still closes with IDOK, so Choose returns 1 as after Accept; the changed kind is
  // what tells the two apart.
  StopRequested = true;
  if (AbrasionRange.LastZMode == kSeriesStarted) AbrasionRange.LastZMode = kSeriesCancelled;
  Destroy(win::IDOK);
}

namespace {

// The question of the abrasion-ablation route, asked with TLastZDlg.
class LastZDialogChooser final : public LastZChooser {
 public:
  // Returns 1 for OK and 2 for any other way of closing. The address of the caller's kind goes to
  // the dialog, so a cross section typed by hand changes it directly.
  int Choose(win::HWND, const Celement& fragment, int& kind) override {
    TLastZDlg dialog(nullptr, fragment, &kind);
    return dialog.Execute() == win::IDOK ? 1 : 2;
  }
};

}  // namespace

void InstallLastZDialog() {
  // Static because only its address is handed over and it must stay valid after this function
  // returns.
  static LastZDialogChooser chooser;
  SetLastZChooser(&chooser);
}
