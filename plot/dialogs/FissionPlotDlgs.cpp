/*
 * Builds the plot-choice windows of three fission mechanisms on top of TPlotCSnewDlg, each with
 * fragment-item or cross-section-state controls according to its resource id. Constructors declare
 * controls and callbacks. SetupWindow runs the base setup, loads the shared request words into the
 * controls and only then sets ready, so that callbacks do not act on half-filled controls.
 * ConfirmChoice writes the controls back and calls the base last, which therefore sees a finished
 * request. The two dialogs with an energy record also run a replaceable computation at opening and
 * put its results into slots 2 to 4.
 */
#include "plot/dialogs/FissionPlotDlgs.h"

#include <cstdio>

#include "models/AbrasionFissionRegion.h"
#include "models/FissionExcitationFunction.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/FissionBarrier.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Progress.h"
#include "settings/MechanismOptions.h"

// Static, so the choice outlives the dialog object and the next opening starts from it.
int T_AF_PlotDlg::RememberedRegion = kAllRegions;

namespace {


// Rows of the dialog's grid in the third column.
constexpr int kColumn = kPlotCSExtraColumn;

}  // namespace

// ------------------------------------------------------------------------------------------
// T_AF_PlotDlg

T_AF_PlotDlg::T_AF_PlotDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, int resourceId)
    : TPlotCSnewDlg(parent, choice, request, kFusionResidueMethods, resourceId) {
  (new TGroupBox(this, IDC_REGION_GROUP, "Excitation energy region"))->SetLayoutCell({0, 0, kColumn});
  // The index in this array is also the region number, the offset from IDC_REGION0 and the value
  // stored in the mode word, so the order must not change. Index 3 is "All three" and gets no text
  // beside it.
  const char* captions[] = {"Low", "Middle", "High", "All three"};
  for (int r = 0; r < 4; ++r) {
    regionButtons[static_cast<std::size_t>(r)] = new TRadioButton(this, IDC_REGION0 + r, captions[r]);
    regionButtons[static_cast<std::size_t>(r)]->SetLayoutCell({IDC_REGION_GROUP, r, 0});
    if (r < 3) {
      regionTexts[static_cast<std::size_t>(r)] = new TStatic(this, IDC_REGION_TEXT0 + r, "");
      regionTexts[static_cast<std::size_t>(r)]->SetLayoutCell({IDC_REGION_GROUP, r, 1});
    }
  }
  if (IsFragmentVariant()) {
    fragments.Declare(*this, 1, kColumn, [this] {
      if (ready) fragments.RelabelTkeSums(typeButtons);
    });
  } else {
    state.Declare(*this, 1, kColumn);
  }
}

void T_AF_PlotDlg::SetupWindow() {
  TPlotCSnewDlg::SetupWindow();
  // Cleared while the radios are loaded: an item callback arriving now would relabel the type
  // buttons from a selection that is not yet the request's.
  ready = false;
  methodLabel->Show(false);
  methodList->Show(false);
  for (int r = 0; r < kAbrasionFissionRegionCount; ++r) {
    const AF_FissileNucleus* region = AbrasionFissionRegions ? AbrasionFissionRegions->Region(r) : nullptr;
    // Bit r of the mask admits region r. With a mask of 5 (binary 101), regions 0 and 2 pass and
    // region 1 does not.
    const bool inMask = (MechanismOptions.abrasionFissionRegions >> r & 1) != 0;
    // A cross section of exactly 0 still counts as usable; a negative one disables the region.
    bool usable = region && inMask && region->GetCrossSection() >= 0;
    if (region) {
      char text[160];
      // The text depends only on the region object, so a region switched off by the mask still
      // shows its energy and cross section beside a disabled button.
      std::snprintf(text, sizeof text, "%s*    Ex=%.0f MeV    CS=%.0f mb", region->GetName(0).c_str(),
                    region->GetExcitationEnergy(), region->GetCrossSection());
      regionTexts[static_cast<std::size_t>(r)]->SetText(text);
    }
    regionButtons[static_cast<std::size_t>(r)]->EnableWindow(usable);
    // This has to happen before CheckOnly below, otherwise a disabled button could come up
    // checked. If region 1 was remembered and is no longer usable, the selection becomes 3, all
    // three.
    if (!usable && RememberedRegion == r) RememberedRegion = kAllRegions;
  }
  CheckOnly(std::vector<TRadioButton*>(regionButtons.begin(), regionButtons.end()), RememberedRegion);
  if (IsFragmentVariant()) {
    fragments.Load(request_);
    typeButtons[kPlotMeanNOverZ]->Show(false);
  } else {
    state.Load(request_);
  }
  ready = true;
  if (IsFragmentVariant()) fragments.RelabelTkeSums(typeButtons);
}

void T_AF_PlotDlg::ConfirmChoice() {
  if (IsFragmentVariant())
    fragments.Store(request_);
  else
    state.Store(request_);
  const int region = CheckedIndex(std::vector<TRadioButton*>(regionButtons.begin(), regionButtons.end()));
  // With no button checked the index is negative, and the choice falls back to all three instead
  // of putting a negative region into the request.
  RememberedRegion = region < 0 ? kAllRegions : region;
  request_[kRequestMode] = RememberedRegion;
  TPlotCSnewDlg::ConfirmChoice();
}

// ------------------------------------------------------------------------------------------
// TFissionPlotDlg

CoulombFissionQuantities ComputeCoulombFissionQuantities(TWindow* owner, distribution& excitation) {
  win::Progress progress("Coulomb fission");
  progress.SetPercent(20);
  double energy = GlobalProjectile.GetEnergy();  // [MeV/u]
  // The beam energy is taken after half the target thickness: for a target of 200 mg/cm2 the loss
  // is computed over 100. Without a target material the projectile's full energy is used.
  if (const Compound* target = ProductionTargetMaterial())
    energy = EnergyAfterThickness(GlobalProjectile, energy, *target, target->GetBeamThicknessMgCm2() / 2);
  // Fills the caller's distribution, so it must run before the integral and the mean are taken
  // from it. The owner may be null, in which case a null handle is passed.
  FissionExcitationFunction(owner ? owner->GetHandle() : nullptr, &excitation, energy, 100);
  progress.SetPercent(70);
  CoulombFissionQuantities q;
  // Summing mb/MeV over MeV gives the total in mb.
  q.crossSection = excitation.Integral();
  q.meanExcitation = excitation.GetMean();
  q.fissionBarrier = FissionBarrier(GlobalProjectile.GetAInt(), GlobalProjectile.GetZ(), 0, -1.0, -1, false);
  progress.SetPercent(100);
  return q;
}

TFissionPlotDlg::TFissionPlotDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request,
                                 PlotEnergyRecord& energies, int resourceId, CoulombFissionComputation compute)
    : TPlotCSnewDlg(parent, choice, request, 3, resourceId), energies_(energies), compute_(std::move(compute)) {
  (new TGroupBox(this, IDC_COULOMB_GROUP, "Excitation energy"))->SetLayoutCell({0, 0, kColumn});
  calculationButton = new TRadioButton(this, IDC_COULOMB_CALCULATION, "EM fission cross sections (calculation)");
  calculationButton->SetLayoutCell({IDC_COULOMB_GROUP, 0, 0, 1, 2});
  manualButton = new TRadioButton(this, IDC_COULOMB_MANUAL, "Differential cross sections (manually)");
  manualButton->SetLayoutCell({IDC_COULOMB_GROUP, 1, 0, 1, 2});
  // Rows 0 and 1 belong to the two radio buttons. The counter lets the variants share this code
  // without gaps: the mean energy lands in row 3 with the cross-section line present and in row 2
  // without it.
  int row = 2;
  auto addRow = [&](const char* label, TWindow* control) {
    (new TStatic(this, -1, label))->SetLayoutCell({IDC_COULOMB_GROUP, row, 0});
    // The cast is unchecked, so addRow may only be given controls derived from TControl, as the
    // statics and edits below are.
    static_cast<TControl*>(control)->SetLayoutCell({IDC_COULOMB_GROUP, row, 1});
    ++row;
  };
  if (!IsFragmentVariant()) {
    crossSectionText = new TStatic(this, IDC_FUSFISSION_CROSS_SECTION, "");
    addRow("EM fission CS (mb)", crossSectionText);
  }
  meanExcitationText = new TStatic(this, IDC_FUSFISSION_EXCITATION, "");
  addRow("<Ex.Energy> (MeV)", meanExcitationText);
  barrierText = new TStatic(this, IDC_FUSFISSION_BARRIER, "");
  addRow("Fission barrier (MeV)", barrierText);
  excitationEdit = new TEdit(this, IDC_COULOMB_EXCITATION, 12);
  excitationEdit->SetValidator(new TFilterValidator("0-9.eE+"));
  addRow("Excitation energy (MeV)", excitationEdit);
  if (!IsFragmentVariant()) {
    valueAtExcitationText = new TStatic(this, IDC_COULOMB_VALUE_AT_EXCITATION, "");
    addRow("calculated d(CS)/dE (mb/MeV)", valueAtExcitationText);
    differentialEdit = new TEdit(this, IDC_COULOMB_DIFFERENTIAL, 12);
    // Unlike the excitation energy, this field also accepts a blank and a minus sign, which allows
    // entries such as 2e-3.
    differentialEdit->SetValidator(new TFilterValidator("0-9.eE+ -"));
    addRow("d(CS)/dE (mb/MeV)", differentialEdit);
    state.Declare(*this, 1, kColumn);
  } else {
    fragments.Declare(*this, 1, kColumn, [this] {
      if (ready) fragments.RelabelTkeSums(typeButtons);
    });
  }
  // SetupWindow itself writes into this edit; the ready test keeps that from being handled as user
  // input.
  SetChangeHandler(IDC_COULOMB_EXCITATION, [this] {
    if (ready) ExcitationChanged();
  });
  for (int id : {IDC_COULOMB_CALCULATION, IDC_COULOMB_MANUAL})
    SetCommandHandler(id, [this] {
      if (ready) ModeChanged();
    });
}

void TFissionPlotDlg::SetupWindow() {
  TPlotCSnewDlg::SetupWindow();
  ready = false;
  // Must precede ExcitationChanged below, which looks up values in the excitation_ distribution
  // filled here.
  const CoulombFissionQuantities q = compute_(this, excitation_);
  energies_[2] = q.crossSection;
  energies_[3] = q.meanExcitation;
  energies_[4] = q.fissionBarrier;
  if (IsFragmentVariant()) {
    fragments.Load(request_);
    typeButtons[kPlotMeanNOverZ]->Show(false);
  } else {
    crossSectionText->SetText(FormattedNumber("%.1f", energies_[2]));
    differentialEdit->SetText(FormattedNumber("%.3g", energies_[1]));
    state.Load(request_);
  }
  // Any mode other than 0 selects manual entry, so exactly one of the two buttons ends up checked.
  calculationButton->SetChecked(request_[kRequestMode] == 0);
  manualButton->SetChecked(request_[kRequestMode] != 0);
  meanExcitationText->SetText(FormattedNumber("%.2f", energies_[3]));
  barrierText->SetText(FormattedNumber("%.2f", energies_[4]));
  excitationEdit->SetText(FormattedNumber("%.2f", energies_[0]));
  methodLabel->Show(false);
  methodList->Show(false);
  ready = true;
  // Reads the edit back, so slot 0 now holds the value as displayed: 7.128 becomes 7.13. It also
  // fills in the calculated d(CS)/dE for that energy.
  ExcitationChanged();
  ModeChanged();
  if (IsFragmentVariant()) fragments.RelabelTkeSums(typeButtons);
}

void TFissionPlotDlg::ExcitationChanged() {
  energies_[0] = ReadLeadingNumber(excitationEdit->GetText());
  // The text exists only in the cross-section variant; in the fragment variant the pointer stays
  // null and just the energy is recorded.
  if (valueAtExcitationText)
    valueAtExcitationText->SetText(FormattedNumber("%.3g", excitation_.ValueAtX(energies_[0], 3)));
}

void TFissionPlotDlg::ModeChanged() {
  const bool manual = !calculationButton->IsChecked();
  // The mode goes into the request at once, not at confirmation, so it is already current when
  // UpdateLabels runs.
  request_[kRequestMode] = manual ? 1 : 0;
  excitationEdit->EnableWindow(manual);
  if (differentialEdit) differentialEdit->EnableWindow(manual);
  UpdateLabels();
}

void TFissionPlotDlg::ConfirmChoice() {
  // The differential cross section is read only here, whereas slot 0 has been kept current by
  // ExcitationChanged.
  if (differentialEdit) energies_[1] = ReadLeadingNumber(differentialEdit->GetText());
  if (IsFragmentVariant())
    fragments.Store(request_);
  else
    state.Store(request_);
  // The negated comparison also catches equality: 5.8 MeV against a barrier of 5.8 brings up the
  // message. It is information only, and the confirmation continues afterwards.
  if (request_[kRequestMode] == 1 && !(energies_[0] > energies_[4]))
    win::MessageBox(GetHandle(), "Fission barrier > Excitation energy", "Check cells!",
                    win::MB_OK | win::MB_ICONINFORMATION);
  TPlotCSnewDlg::ConfirmChoice();
}

// ------------------------------------------------------------------------------------------
// TFusFissionTKEPlotDlg

TFusFissionTKEPlotDlg::TFusFissionTKEPlotDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request,
                                             PlotEnergyRecord& energies, int resourceId,
                                             FusionFissionComputation compute)
    : TPlotCSnewDlg(parent, choice, request, kFusionResidueMethods, resourceId),
      energies_(energies),
      compute_(std::move(compute)) {
  // The other dialogs here use this word for a region or for manual entry. This one offers no such
  // choice, so a value left in the request is reset.
  request_[kRequestMode] = 0;
  if (IsFragmentLayout()) {
    fragments.Declare(*this, 0, kColumn, [this] { RelabelTkeSums(); });
  } else {
    quantities.Declare(*this, 0, kColumn);
    state.Declare(*this, 1, kColumn);
  }
}

void TFusFissionTKEPlotDlg::SetupWindow() {
  TPlotCSnewDlg::SetupWindow();
  ready = false;
  const FusionFissionQuantities q = compute_(this, fusionFission_);
  // The record is filled in both layouts, although only the cross-section layout shows the
  // numbers.
  energies_[2] = q.fusionFissionCrossSection;
  energies_[3] = q.meanExcitation;
  energies_[4] = q.fissionBarrier;
  if (IsFragmentLayout()) {
    fragments.Load(request_);
    // Disabled but left visible here, while the other two dialogs hide this type in their fragment
    // variants.
    typeButtons[kPlotMeanNOverZ]->EnableWindow(false);
  } else {
    quantities.Show(q);
    state.Load(request_);
  }
  methodList->EnableWindow(false);
  ready = true;
  if (IsFragmentLayout()) RelabelTkeSums();
}

void TFusFissionTKEPlotDlg::UpdateLabels() {
  // Calls that arrive while the dialog is still being set up are dropped.
  if (ready) TPlotCSnewDlg::UpdateLabels();
}

void TFusFissionTKEPlotDlg::RelabelTkeSums() {
  // Serves both the item callback and SetupWindow. The layout test matters because the item radios
  // are null in the cross-section layout.
  if (ready && IsFragmentLayout()) fragments.RelabelTkeSums(typeButtons);
}

void TFusFissionTKEPlotDlg::ConfirmChoice() {
  if (IsFragmentLayout())
    fragments.Store(request_);
  else
    state.Store(request_);
  TPlotCSnewDlg::ConfirmChoice();
}
