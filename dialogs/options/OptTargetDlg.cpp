/*
 * Lets the user edit the target-optimization settings in controls that act as a working copy.
 * SetupWindow loads them from MechanismOptions and DistributionSizes, and CmOk writes them back
 * once the check of the point count has passed. Until then the settings stay untouched, so Cancel
 * has nothing to undo.
 */
#include "dialogs/options/OptTargetDlg.h"

#include <cstdlib>
#include <string>

#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

// The page of the manual on the program's options (that of the Preferences command).
constexpr const char* kHelpPage = "orso++.pdf#nameddest=18018";
constexpr std::size_t kPointsCharacters = 15;

// The position in this list is the value stored as the quantity. A doubled ampersand shows as a
// single one, since Windows takes a lone one as the mark of an access key.
constexpr std::array<const char*, kTargetOptimizationQuantities> kQuantityTexts = {
    "[a]   One charge state && one reaction", "[b]   Sum of  All charge states && reactions",
    "[c] ---     [a] + Secondary Reactions", "[d] ---     [b] + Secondary Reactions"};

}  // namespace

TOptTargetDlg::TOptTargetDlg(TWindow* parent, int /*resourceId*/)
    : TDialog(parent, "Target optimization options") {
  auto* group = new TGroupBox(this, IDC_OPT_TARGET_GROUP, "Parameter to optimize");
  group->SetLayoutCell({0, 0, 0, 1, 2});
  for (int i = 0; i < kTargetOptimizationQuantities; ++i) {
    const auto k = static_cast<std::size_t>(i);
    quantityRadios[k] = new TRadioButton(this, IDC_OPT_TARGET_QUANTITY0 + i, kQuantityTexts[k]);
    quantityRadios[k]->SetLayoutCell({IDC_OPT_TARGET_GROUP, i, 0});
  }
  auto* label = new TStatic(this, -1, "Number of points of the optimal target plot\n(4 - 2000)");
  label->SetLayoutCell({0, 1, 0});
  pointsEdit = new TEdit(this, IDC_OPT_TARGET_POINTS, kPointsCharacters);
  pointsEdit->SetValidator(new TRangeValidator(kFewestOptimalTargetPoints, kMostOptimalTargetPoints));
  pointsEdit->SetLayoutCell({0, 1, 1});
  smoothingBox = new TCheckBox(this, IDC_OPT_TARGET_SMOOTHING, "Smooth the optimal target plot (Savitzky-Golay)");
  smoothingBox->SetLayoutCell({0, 2, 0, 1, 2});
  makeDefaultBox = new TCheckBox(this, IDC_OPT_TARGET_MAKE_DEFAULT, "Make default");
  makeDefaultBox->SetLayoutCell({0, 3, 0, 1, 2});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TButton(this, IDC_OPT_TARGET_HELP, "Help");
  SetCommandHandler(IDC_OPT_TARGET_HELP, [this] { CmHelp(); });
}

void TOptTargetDlg::SetupWindow() {
  TDialog::SetupWindow();
  const int quantity = MechanismOptions.targetOptimizationQuantity;
  // A stored quantity outside 0 to 3 checks no button; CmOk then keeps the stored value unless the
  // user picks one.
  for (int i = 0; i < kTargetOptimizationQuantities; ++i)
    quantityRadios[static_cast<std::size_t>(i)]->SetChecked(i == quantity);
  pointsEdit->SetText(std::to_string(DistributionSizes.optimalTargetPlot));
  // Only 1 counts as smoothing on; another value shows unchecked and becomes 0 on OK.
  smoothingBox->SetChecked(MechanismOptions.optimumTargetSmoothing == 1);
  // The box starts clear at each opening, so marking the default takes a fresh choice every time.
  makeDefaultBox->Uncheck();
}

void TOptTargetDlg::CmOk() {
  // A point count outside 4..2000 is told by the edit's check; the dialog stays open.
  if (!CanClose()) return;
  Destroy(win::IDOK);
  MechanismOptions.optimumTargetSmoothing = smoothingBox->IsChecked() ? 1 : 0;
  for (int i = 0; i < kTargetOptimizationQuantities; ++i) {
    if (!quantityRadios[static_cast<std::size_t>(i)]->IsChecked()) continue;
    MechanismOptions.targetOptimizationQuantity = i;
    break;
  }
  // CanClose has already held the number to its range, so the plain conversion needs no check of
  // its own.
  DistributionSizes.optimalTargetPlot = std::atoi(pointsEdit->GetText().substr(0, kPointsCharacters).c_str());
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultTargetOptimization);
}

void TOptTargetDlg::CmHelp() { OpenHelpPage(kHelpPage); }

int RunTargetOptimizationOptions(TWindow* parent) { return TOptTargetDlg(parent).Execute(); }
