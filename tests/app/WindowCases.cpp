#include "tests/app/WindowCases.h"

#include "physics/Globals.h"
#include "physics/reactions/ReactionProducts.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"

namespace {

const char* const kBaseClasses[] = {
    // Bases of the dialogs of the table.
    "TCN1Dlg",
    "TCN2reactDlg",
    "TCurvedBaseDlg",
    "TDOB",
    "TDecayCalculatorDlg",
    "THalfLifeModelDlg",
    "TLastZBase",
    "TLineEditorDlg",
    "TListWindowBase",
    "TMaterialChoiceDlg",
    "TMatrixBaseDlg",
    "TPlotCS0Dlg",
    "TPlotCS2Dlg",
    "TPlotCSCharacteristicDlg",
    "TProfileDegraderDlg",
    "TRFGapDlg",
    "TRadioChoiceDlg",
    "TThicknessBlockDlg",
    // Parts of the main frame (row "TFrame"): the main window, its panels and side windows.
    "TMainWindow",
    "TIsoTable",
    "TNavigation",
    "TScheme",
    "TShowBlock",
    "TShowSetup",
    "TShowSetup2",
    "TSpeedBallWindow",
    // Parts of a plot window (row "TGraph"): its tool box and pane buttons.
    "TGraphTool",
    "TPaneButton",
    // The start-up picture of fixed size, made inside app/AboutWindow.cpp.
    "TAboutWindow",
    // The statistics of a Monte Carlo run beside its plot window, opened only by a run.
    "TShowMCtrans",
    "PlotRunStatisticsWindow",
};

}  // namespace

BLOCK* WindowContext::FirstBlock(int type) const {
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext())
    if (block->GetType() == type) return block;
  return nullptr;
}

ReactionCinematiqueDistribution& WindowContext::ElasticReaction() {
  return Keep<ReactionCinematiqueDistribution>(GlobalProjectile.GetEnergy(), GlobalProjectile, Celement(4, 5, 4, 0),
                                               GlobalProjectile, Celement(4, 5, 4, 0), 0, 0, 0, 0, false);
}

const std::vector<WindowCase>& WindowCases() {
  static const std::vector<WindowCase> all = [] {
    std::vector<WindowCase> cases;
    for (const auto part :
         {BlockWindowCases(), ModelWindowCases(), PlotWindowCases(), ToolWindowCases(), ApplicationWindowCases()})
      cases.insert(cases.end(), part.begin(), part.end());
    return cases;
  }();
  return all;
}

std::span<const char* const> WindowBaseClasses() { return kBaseClasses; }
