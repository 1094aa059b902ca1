/*
 * Works out a Gaussian beam's sigma from two typed numbers, again on each edit, and writes it
 * through the caller's pointers only on acceptance. The interaction area goes straight into a
 * global, whereas sigma and the share wait in members until CmOk. SetupWindow fills the fields
 * before it raises ready_, and Recalculate does nothing until then.
 */
#include "tools/utilities/foil/FluxSigmaDlg.h"

#include <cmath>
#include <numbers>

#include "dialogs/blocks/CellText.h"
#include "physics/matter/GaussianBeamSpot.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"

double FluxInteractionArea = 1.0;

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 30;
constexpr const char* kNumber = "0-9.eE+- ";

const TControlRow kRows[] = {
    {-1, K::kStatic, "Interaction area = ", {0, 0, 0}},
    {IDC_FLUX_AREA, K::kEdit, "", {0, 0, 1}, kNumber, int(kCharacters)},
    {-1, K::kStatic, "cm2", {0, 0, 2}},
    {-1, K::kStatic, "Beam percent in this area =", {0, 1, 0}},
    {IDC_FLUX_PERCENT, K::kEdit, "", {0, 1, 1}, kNumber, int(kCharacters)},
    {-1, K::kStatic, "%   (should be between 5\n         and 99.9 %)", {0, 1, 2}},
    {-1, K::kStatic, "Reduced beam spot radius (sigma) =", {0, 2, 0}},
    {IDC_FLUX_SIGMA, K::kStatic, "", {0, 2, 1}},
    {-1, K::kStatic, "mm", {0, 2, 2}},
    {win::IDOK, K::kGlyphButton, "Apply the value in the Lifetime dialog", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

TFluxSigmaDlg::TFluxSigmaDlg(TWindow* parent, double* sigma, double* beamPercent, int)
    : TDialog(parent, " Calculation of flux distribution parameters"),
      sigmaOut_(sigma),
      percentOut_(beamPercent),
      percent_(*beamPercent),
      shareRadius_(GaussianShareRadiusTable()) {
  CreateControls(this, kRows);
  areaEdit_ = ControlById<TEdit>(IDC_FLUX_AREA);
  percentEdit_ = ControlById<TEdit>(IDC_FLUX_PERCENT);
  sigmaLabel_ = ControlById<TStatic>(IDC_FLUX_SIGMA);
  SetChangeHandler(IDC_FLUX_AREA, [this] { Recalculate(); });
  SetChangeHandler(IDC_FLUX_PERCENT, [this] { Recalculate(); });
}

void TFluxSigmaDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Filled while ready_ is false: a recalculation at this point would overwrite
  // FluxInteractionArea from the area field, which is not filled yet.
  percentEdit_->SetText(CellNumber("%.2f", percent_));
  areaEdit_->SetText(CellNumber("%.2f", FluxInteractionArea));
  ready_ = true;
  Recalculate();
}

void TFluxSigmaDlg::Recalculate() {
  if (!ready_) return;
  percent_ = CellDouble(percentEdit_->GetText(), kCharacters);
  FluxInteractionArea = CellDouble(areaEdit_->GetText(), kCharacters);
  const bool usable = FluxInteractionArea >= 1e-20 && percent_ >= 5 && percent_ <= 99.9;
  // The radius [mm] of a circle of that area over the radius [sigma] holding that share.
  sigma_ = usable ? std::sqrt(100 * FluxInteractionArea / std::numbers::pi) / shareRadius_.ValueAtX(percent_ / 100, 2)
                  : 0.0;
  sigmaLabel_->SetText(CellNumber("%.3g", sigma_));
}

// The caller's values are written before Destroy ends the dialog with IDOK, the result CmFluxSigma
// tests before it uses them.
void TFluxSigmaDlg::CmOk() {
  *sigmaOut_ = sigma_;
  *percentOut_ = percent_;
  Destroy(win::IDOK);
}
