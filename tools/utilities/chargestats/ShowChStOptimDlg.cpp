/*
 * Shows the counters of one finished walk over charge-state combinations as plain text. A row
 * table places captions and empty value cells, and the constructor fills those cells once with
 * figures derived from the walk. No reference to the walk is stored, so the window never refreshes
 * itself.
 */
#include "tools/utilities/chargestats/ShowChStOptimDlg.h"

#include "platform/owl/ControlTable.h"
#include "tools/utilities/chargestats/ChargeStateStatisticsFigures.h"

namespace {

using K = TControlKind;

// The braces at the end of a row give group, row and column: counts stand in column 2, percentages
// in column 3. Captions carry id -1 because no code looks them up again.
const TControlRow kRows[] = {
    {-1, K::kStatic, "Ratio to N_all", {0, 0, 3}},
    {-1, K::kStatic, "N all", {0, 1, 0}},
    {-1, K::kStatic, "Number of all charge states combinations after filters", {0, 1, 1}},
    {IDC_CHST_ALL, K::kStatic, "", {0, 1, 2}},
    {-1, K::kStatic, "N good", {0, 2, 0}},
    {-1, K::kStatic, "Number of ions with non-zero transmission", {0, 2, 1}},
    {IDC_CHST_GOOD, K::kStatic, "", {0, 2, 2}},
    {IDC_CHST_GOOD_PERCENT, K::kStatic, "", {0, 2, 3}},
    {-1, K::kStatic, "%", {0, 2, 4}},
    {-1, K::kStatic, "N last", {0, 3, 0}},
    {-1, K::kStatic, "Number of ions with zero transmission from last block only", {0, 3, 1}},
    {IDC_CHST_LAST, K::kStatic, "", {0, 3, 2}},
    {IDC_CHST_LAST_PERCENT, K::kStatic, "", {0, 3, 3}},
    {-1, K::kStatic, "%", {0, 3, 4}},
    {-1, K::kStatic, "N zero", {0, 4, 0}},
    {-1, K::kStatic, "Number of ions with zero transmission before last block", {0, 4, 1}},
    {IDC_CHST_ZERO, K::kStatic, "", {0, 4, 2}},
    {IDC_CHST_ZERO_PERCENT, K::kStatic, "", {0, 4, 3}},
    {-1, K::kStatic, "%", {0, 4, 4}},
    {-1, K::kStatic, "N removed", {0, 5, 0}},
    {-1, K::kStatic, "Number of \"N_zero\" ions optimized away", {0, 5, 1}},
    {IDC_CHST_REMOVED, K::kStatic, "", {0, 5, 2}},
    {IDC_CHST_REMOVED_PERCENT, K::kStatic, "", {0, 5, 3}},
    {-1, K::kStatic, "%", {0, 5, 4}},
    {-1, K::kStatic, "fragment", {0, 6, 0}},
    {IDC_CHST_FRAGMENT, K::kStatic, "", {0, 6, 1}},
    {win::IDOK, K::kButton, "Quit", {}},
};

}  // namespace

TShowChStOptimDlg::TShowChStOptimDlg(TWindow* parent, const ChargeStateOptimization& walk,
                                     const std::string& nucleusName, int)
    : TDialog(parent, "Charge state optimization statistics") {
  // The labels have to exist before show can find them by id.
  CreateControls(this, kRows);
  const ChargeStateStatisticsFigures f = FiguresOf(walk);
  // The lookup result is used unchecked, so an id passed to show needs a kStatic row in kRows.
  const auto show = [this](int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); };
  show(IDC_CHST_ALL, std::to_string(f.all));
  show(IDC_CHST_GOOD, std::to_string(f.good));
  show(IDC_CHST_LAST, std::to_string(f.last));
  show(IDC_CHST_ZERO, std::to_string(f.zero));
  show(IDC_CHST_REMOVED, std::to_string(f.removed));
  // PercentOfAll returns finished text without the sign; "%" is a caption of its own in column 4.
  show(IDC_CHST_GOOD_PERCENT, f.PercentOfAll(f.good));
  show(IDC_CHST_LAST_PERCENT, f.PercentOfAll(f.last));
  show(IDC_CHST_ZERO_PERCENT, f.PercentOfAll(f.zero));
  show(IDC_CHST_REMOVED_PERCENT, f.PercentOfAll(f.removed));
  show(IDC_CHST_FRAGMENT, nucleusName);
}
