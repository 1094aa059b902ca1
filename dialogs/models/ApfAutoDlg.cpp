/*
 * Runs the small dialog for the AUTO mode: three coefficients of the barrier radius correction and
 * two mass limits. The coefficients go to the global EvaporationSettings as they are typed, so
 * that the radius shown follows them, while the mass limits are stored only on OK. A snapshot
 * taken in SetupWindow puts the settings back on any end but OK.
 */
#include "dialogs/models/ApfDlg.h"

#include "physics/FormatText.h"
#include "physics/reactions/NuclearRadius.h"
#include "platform/owl/LayoutCells.h"
#include "settings/EvaporationSettings.h"
#include "settings/MakeDefaultMask.h"
#include "platform/owl/HelpPages.h"

namespace {

constexpr std::size_t kNumberCharacters = 15;
constexpr std::size_t kMassLimitCharacters = 5;

enum ApfAutoGroups { kBarrierGroup = 13210, kUnboundGroup, kDensityGroup };

}  // namespace

TApfAutoDlg::TApfAutoDlg(TWindow* parent, double massNumber)
    : TDialog(parent, "Settings of AUTO mode"), massNumber_(massNumber) {
  Place(new TGroupBox(this, kBarrierGroup, "Effective Coulomb Barrier"), 0, 0, 0);
  // With Ax = 64 the cube root is 4, so this formula gives dR = 16 a2 + 4 a1 + a0.
  Place(new TStatic(this, -1,
                    "B_eff = 1.44 Z1 Z2 / (dR + 1.22 (A1^(1/3) + A2^(1/3)))\n"
                    "dR = a2 (Ax^(1/3))^2 + a1 Ax^(1/3) + a0\nwhere Ax = A1 + A2"),
        kBarrierGroup, 0, 0, 3);
  constexpr std::array<const char*, 3> kLabels{"a0 =", "a1 =", "a2 ="};
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    Place(new TStatic(this, -1, kLabels[i]), kBarrierGroup, 1 + k, 0);
    coefficientEdits[i] = Place(new TEdit(this, IDC_APF_AUTO_A0 + k, kNumberCharacters), kBarrierGroup, 1 + k, 1);
    // The filter limits the characters, not their order, so unfinished text such as "1e-" can
    // still reach ReadLeadingNumber.
    coefficientEdits[i]->SetValidator(new TFilterValidator(" 0-9.+eE-"));
    SetChangeHandler(IDC_APF_AUTO_A0 + k, [this] { EvCoefficientChange(); });
  }
  Place(new TStatic(this, -1, "dR ="), kBarrierGroup, 4, 0);
  radiusText = Place(new TStatic(this, IDC_APF_AUTO_RADIUS, ""), kBarrierGroup, 4, 1);
  Place(new TStatic(this, -1, "fm"), kBarrierGroup, 4, 2);
  Place(new TGroupBox(this, kUnboundGroup, "Unbound nuclei"), 0, 1, 0);
  Place(new TStatic(this, -1, "Take into account unbound nuclei with A < "), kUnboundGroup, 0, 0);
  boundEdit = Place(new TEdit(this, IDC_APF_AUTO_BOUND, kMassLimitCharacters), kUnboundGroup, 0, 1);
  boundEdit->SetValidator(new TFilterValidator("0-9"));
  Place(new TGroupBox(this, kDensityGroup, "State density"), 0, 2, 0);
  Place(new TStatic(this, -1, "Include pairing and shell corrections for nuclei with A >"), kDensityGroup, 0, 0);
  pairingEdit = Place(new TEdit(this, IDC_APF_AUTO_PAIRING, kMassLimitCharacters), kDensityGroup, 0, 1);
  pairingEdit->SetValidator(new TFilterValidator("0-9"));
  makeDefaultBox = Place(new TCheckBox(this, IDC_APF_MAKE_DEFAULT, "Make default"), 0, 3, 0);
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_APF_AUTO_HELP, "Help");
  SetCommandHandler(IDC_APF_AUTO_HELP, [] { OpenHelpPage("models.md#prefragments-and-evaporation"); });
}

// saved_ is empty if SetupWindow never ran or CmCancel has already restored it; otherwise a dialog
// closed without OK is undone here.
TApfAutoDlg::~TApfAutoDlg() {
  if (saved_ && !closedWithOk_) saved_->Restore();
}

void TApfAutoDlg::SetupWindow() {
  TDialog::SetupWindow();
  const EvaporationSettingsRecord& e = EvaporationSettings;
  // Must precede the first live edit, or Cancel would bring back changed coefficients.
  saved_ = AutoRadiusSnapshot();
  const std::array<double, 3> coefficients{e.autoRadiusA0, e.autoRadiusA1, e.autoRadiusA2};
  for (std::size_t k = 0; k < coefficients.size(); ++k)
    coefficientEdits[k]->SetText(FormattedNumber("%.5f", coefficients[k]));
  boundEdit->SetText(FormattedNumber("%d", e.autoABound));
  pairingEdit->SetText(FormattedNumber("%d", e.autoAPairing));
  ready_.Set();
  // Needed once by hand, because EvCoefficientChange returns early while the edits are being
  // filled.
  ShowRadius();
}

void TApfAutoDlg::EvCoefficientChange() {
  // A change to one edit stores all three, so before the filling is complete it would overwrite
  // coefficients with the text of edits not yet filled.
  if (!ready_.IsReady()) return;
  EvaporationSettingsRecord& e = EvaporationSettings;
  e.autoRadiusA0 = ReadLeadingNumber(coefficientEdits[0]->GetText());
  e.autoRadiusA1 = ReadLeadingNumber(coefficientEdits[1]->GetText());
  e.autoRadiusA2 = ReadLeadingNumber(coefficientEdits[2]->GetText());
  ShowRadius();
}

// Printed with its two decimals, untrimmed: "1.00".
void TApfAutoDlg::ShowRadius() { radiusText->SetText(FormatText("%.2f", NuclearRadius(massNumber_))); }

// The coefficients are already in the settings, so only the two mass limits are stored. The flag
// keeps the destructor from undoing everything.
void TApfAutoDlg::CmOk() {
  closedWithOk_ = true;
  Destroy(win::IDOK);
  EvaporationSettingsRecord& e = EvaporationSettings;
  e.autoABound = static_cast<int>(ReadLeadingInteger(boundEdit->GetText()));
  e.autoAPairing = static_cast<int>(ReadLeadingInteger(pairingEdit->GetText()));
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultEvaporationAuto);
}

// The snapshot is dropped after use so that the destructor doesn't restore a second time.
void TApfAutoDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  if (saved_) saved_->Restore();
  saved_.reset();
}
