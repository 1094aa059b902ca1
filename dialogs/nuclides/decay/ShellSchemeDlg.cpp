/*
 * Counts the sublevels of the global shell model up to the nucleon limit, derives the number of
 * rows from that count, and places each sublevel as labels in a modeless dialog.
 */
#include "dialogs/nuclides/decay/ShellSchemeDlg.h"

#include <algorithm>
#include <iterator>

#include "physics/FormatText.h"
#include "physics/reactions/ShellLevels.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/LayoutCells.h"

namespace {

constexpr int kHighestCount = 184;
constexpr int kMagicNumbers[] = {2, 8, 20, 28, 50, 82, 126, 184};
constexpr int kColumns = 2;  // the scheme is shown in two columns, lower half on the right

}  // namespace

void ShowShellScheme(TWindow* parent) {
  auto* dialog = new TDialog(parent, "Nuclear shells in a harmonic oscillator with orbit-orbit and spin-orbit terms");
  const Shell& shell = GlobalShell();
  int count = 0;
  while (count < shell.GetSublevelCount() && shell.GetSublevel(count).GetCumulativeCount() <= kHighestCount) ++count;
  // Rounded up, so an odd count leaves the spare cell at the bottom of the right column.
  const int rows = (count + kColumns - 1) / kColumns;
  for (int column = 0; column < kColumns; ++column) {
    PlaceLabel(dialog, "orbit", {0, 0, 3 * column});
    PlaceLabel(dialog, "2j+1", {0, 0, 3 * column + 1});
    PlaceLabel(dialog, "nucleons", {0, 0, 3 * column + 2});
  }
  for (int i = 0; i < count; ++i) {
    const Sublevel& level = shell.GetSublevel(i);
    const int filled = level.GetCumulativeCount();
    const bool magic = std::find(std::begin(kMagicNumbers), std::end(kMagicNumbers), filled) != std::end(kMagicNumbers);
    // Highest on top: the upper half in the left column.
    const int fromTop = count - 1 - i;
    // With count = 5 there are 3 rows: i = 4 goes to the left column, row 1, and i = 0, with
    // fromTop = 4, to the right column, row 2. Row 0 holds the headings.
    const int column = fromTop / rows;
    const int row = 1 + fromTop % rows;
    PlaceLabel(dialog, FormatText("%s %d/2", level.GetLevel().GetText().c_str(), level.GetTwoJ()), {0, row, 3 * column});
    PlaceLabel(dialog, std::to_string(level.GetDegeneracy()), {0, row, 3 * column + 1});
    PlaceLabel(dialog, magic ? FormatText("%d  (magic)", filled) : std::to_string(filled), {0, row, 3 * column + 2});
  }
  new TButton(dialog, win::IDOK, "Close");
  // No pointer to the dialog is kept here, so it must delete itself on closing; this is set before
  // the window opens.
  dialog->SetDeleteOnClose(true);
  dialog->CreateModeless();
}
