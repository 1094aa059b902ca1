#include "commands/OpticsListingCommands.h"

#include "commands/core/OpticsListings.h"
#include "dialogs/blocks/line/SetupQuadDlg.h"
#include "documents/commands/DocumentState.h"
#include "platform/owl/Window.h"
#include "platform/win/MainWindowCommands.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/LineBeam.h"
#include "separator/LineOptics.h"

namespace {

ListingHeading HeadingOf(TWindow* main) {
  return {main != nullptr ? main->GetCaption() : std::string(), ListingDateTime()};
}

// The line's matrices changed: results cleared, optics recomputed, menus and views follow.
void MatricesChanged() {
  SendMainWindowCommand(kCmSetupChanged);
  RecomputeLineOptics();
  SendMainWindowCommand(kCmMechanismChanged);
}

}  // namespace

void ListFirstOrderMatrices(TWindow* main) {
  OpenTextLinesWindow(main, "First order matrix elements",
                      FirstOrderMatrixListing(DocumentNameOrNoname(), LineInitialBeam));
}

void ListQuadsAndDipoles(TWindow* main) {
  // 177 columns: the whole screen.
  OpenTextLinesWindow(main, "Quads & Dipoles settings", QuadsAndDipolesListing(DocumentNameOrNoname()), true);
}

void UploadLinkedCosyMatrices(TWindow* main) {
  const LinkedMatricesUpdate update = UploadLinkedCosyMatrices(HeadingOf(main));
  OpenTextLinesWindow(main, " Upload linked COSY matrices", update.lines);
  MatricesChanged();
}

void RecalculateEBlockMatrices(TWindow* main) {
  const EBlockRecalculation r = RecalculateEBlockMatrices(HeadingOf(main));
  OpenTextLinesWindow(main,
                      " Manual recalculation of optical matrices of e-blocks (approved blocks for extended "
                      "configurations)",
                      r.lines);
  MatricesChanged();
}

void CmFastOpticsEditing(TWindow* main) { TSetupQuadDlg(main).Execute(); }
