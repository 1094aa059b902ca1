/*
 * Chooses what the debug distribution views show, keeping the choices in the process-wide
 * DebugPlotChoice. Set-up loads the controls from that record after fitting it to the current
 * reaction mechanism. OK writes the record first, then the caller's two values, and closes unless
 * the pair is refused. Whether the mechanism is fission-like decides which controls are enabled
 * and whether the half-width option is stored.
 */
#include "plot/dialogs/DebugPlotDlg.h"

#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "settings/MechanismOptions.h"

namespace {

using K = TControlKind;

constexpr int kAbscissaGroup = 18769;
constexpr int kClassGroup = 18770;
// Reaction mechanisms 2 to 7 end in fission.
constexpr int kFirstFissionMechanism = 2;
constexpr int kLastFissionMechanism = 7;

// The radio buttons follow the abscissa numbers: the id is the first id plus the abscissa, so the
// rows and kDebugAbscissaCount must change together.
const TControlRow kDebugPlotRows[] = {
    {kAbscissaGroup, K::kGroupBox, "Choose absciss axis", {0, 0, 0, 1, 1}},
    {IDC_DEBUG_ABSCISSA_FIRST + 0, K::kRadioButton, "P (MeV/c)", {kAbscissaGroup, 0, 0}},
    {IDC_DEBUG_ABSCISSA_FIRST + 1, K::kRadioButton, "E (MeV/u)", {kAbscissaGroup, 1, 0}},
    {IDC_DEBUG_ABSCISSA_FIRST + 2, K::kRadioButton, "X-space (mm)", {kAbscissaGroup, 2, 0}},
    {IDC_DEBUG_ABSCISSA_FIRST + 3, K::kRadioButton, "Y-space (mm)", {kAbscissaGroup, 3, 0}},
    {IDC_DEBUG_ABSCISSA_FIRST + 4, K::kRadioButton, "X-angle (mrad)", {kAbscissaGroup, 4, 0}},
    {IDC_DEBUG_ABSCISSA_FIRST + 5, K::kRadioButton, "Y-angle (mrad)", {kAbscissaGroup, 5, 0}},
    {IDC_DEBUG_ABSCISSA_FIRST + 6, K::kRadioButton, "\"Fission\" mode", {kAbscissaGroup, 6, 0}},
    {kClassGroup, K::kGroupBox, "Choose D4 class ", {0, 0, 1}},
    {IDC_DEBUG_CLASS_CURRENT, K::kRadioButton, "Current", {kClassGroup, 0, 0}},
    {IDC_DEBUG_CLASS_PREVIOUS, K::kRadioButton, "Previous", {kClassGroup, 1, 0}},
    {IDC_DEBUG_GENERATE_DELTA, K::kCheckBox, "Generate dP,  dX && dY plots", {0, 1, 0, 1, 2}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

TDebugPlotDlg::TDebugPlotDlg(TWindow* parent, int* abscissa, int* debugClass, int)
    : TDialog(parent, "Debug plot mode"), abscissa_(abscissa), debugClass_(debugClass) {
  CreateControls(this, kDebugPlotRows);
  classCurrent = ControlById<TRadioButton>(IDC_DEBUG_CLASS_CURRENT);
  classPrevious = ControlById<TRadioButton>(IDC_DEBUG_CLASS_PREVIOUS);
  generateDelta = ControlById<TCheckBox>(IDC_DEBUG_GENERATE_DELTA);
}

TRadioButton* TDebugPlotDlg::AbscissaButton(int abscissa) const {
  return ControlById<TRadioButton>(IDC_DEBUG_ABSCISSA_FIRST + abscissa);
}

bool TDebugPlotDlg::FissionLike() const {
  return MechanismOptions.reaction >= kFirstFissionMechanism && MechanismOptions.reaction <= kLastFissionMechanism;
}

// If no button is checked, abscissa 0 (momentum) is taken.
int TDebugPlotDlg::CheckedAbscissa() const {
  for (int k = 0; k < kDebugAbscissaCount; ++k)
    if (AbscissaButton(k)->IsChecked()) return k;
  return 0;
}

void TDebugPlotDlg::SetupWindow() {
  TDialog::SetupWindow();
  const bool fission = FissionLike();
  // The fission view remembered from an earlier mechanism would check a disabled button, so it
  // falls back to momentum in the record itself.
  if (!fission && DebugPlotChoice.abscissa == kDebugFissionAbscissa) DebugPlotChoice.abscissa = 0;
  for (int k = 0; k < kDebugAbscissaCount; ++k)
    AbscissaButton(k)->SetChecked(k == DebugPlotChoice.abscissa);
  AbscissaButton(kDebugFissionAbscissa)->EnableWindow(fission);
  classCurrent->SetChecked(DebugPlotChoice.debugClass == kDebugClassCurrent);
  classPrevious->SetChecked(DebugPlotChoice.debugClass == kDebugClassPrevious);
  // For fission the box is shown unchecked whatever the record holds; the remembered flag is not
  // altered.
  generateDelta->SetChecked(!fission && DebugPlotChoice.generateDelta);
  generateDelta->EnableWindow(!fission);
}

void TDebugPlotDlg::CmOk() {
  const int abscissa = CheckedAbscissa();
  const int debugClass = classPrevious->IsChecked() ? kDebugClassPrevious : kDebugClassCurrent;
  DebugPlotChoice.abscissa = abscissa;
  DebugPlotChoice.debugClass = debugClass;
  // The refused pair leaves the caller's values unwritten, though the record above already holds
  // it.
  if (abscissa == kDebugFissionAbscissa && debugClass == kDebugClassPrevious) return;
  // Either pointer may be null; the choice is then found only in the record.
  if (abscissa_ != nullptr) *abscissa_ = abscissa;
  if (debugClass_ != nullptr) *debugClass_ = debugClass;
  // For fission the box was cleared by set-up, not by the user, so storing it would lose the
  // remembered flag.
  if (!FissionLike()) DebugPlotChoice.generateDelta = generateDelta->IsChecked();
  TDialog::CmOk();
}
