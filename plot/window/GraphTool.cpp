/*
 * Builds the button column of a plot window from its plot kind. One pass of yes/no rules turns the
 * kind into an ordered list of command ids, and the constructor creates one gadget per id and
 * records some of them in the slots the window uses later. A click comes back through EvCommand
 * and is passed on to the plot window. The same ids also look up the hint texts, so a new button
 * needs a rule, and a hint or slot where wanted.
 */
#include "plot/window/GraphTool.h"

#include <map>

#include "plot/window/PlotWindow.h"
#include "transport/IsomerList.h"

namespace {

bool Any(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

// Covers kinds 26 to 30, which lose the ordinary Identification button below; kind 28 gets it back
// at the end of the list.
bool IsMonteCarloKind(int kind) { return Any(kind, {26, 27, 28, 29, 30}); }

}  // namespace

// The order of the add calls is the order of the buttons, so moving a rule moves its button. Kind
// 1, for example, gets 14 buttons: printing, axes, colours, Log/Lin, drawing method, legend, text
// saving and statistics, then the four closing ones.
std::vector<int> GraphToolButtons(int kind, bool hasIsomers) {
  std::vector<int> ids;
  const auto add = [&](bool present, int id) {
    if (present) ids.push_back(id);
  };
  const bool below10 = kind < 10;
  // This is the exact complement of upper, so a kind takes either the one-dimensional buttons or
  // the block of rules under upper.
  const bool oneDimensional = below10 && kind != 4 && kind != 6;
  const bool upper = kind == 4 || kind == 6 || kind >= 10;  // rows 13 to 22
  // The same kinds as upper without 4, so kind 4 gets only the contour and projection buttons from
  // the block below.
  const bool peakLike = kind == 6 || kind >= 10;
  add(true, kCmPrintPortrait);
  add(true, kCmPrintLandscape);
  add(!Any(kind, {25, 29, 30, 35}), kCmInvertX);
  add(true, kCmAxisScales);
  add(kind != 35, kCmColours);
  add((below10 && kind != 6) || kind == 25 || kind == 29, kCmLogLin);
  add(oneDimensional, kCmDrawMethod);
  add(oneDimensional, kCmLegend);
  add(oneDimensional || Any(kind, {25, 30, 35}), kCmSaveText);
  add(kind == 2, kCmOptimum);
  add(kind == 3, kCmContribution);
  add(kind == 1 || kind == 8, kCmStatistics);
  if (upper) {
    add(peakLike && !Any(kind, {21, 25, 26, 27, 28, 29, 30, 35}), kCmFillCircles);
    add(peakLike && !IsMonteCarloKind(kind), kCmIdentification);
    add(kind >= 10 && !Any(kind, {29, 30}), kCmSwapAxes);
    add(Any(kind, {4, 20, 25, 26, 27, 28, 29, 30}), kCmContour);
    add(Any(kind, {4, 20, 25, 26, 27, 28, 29, 30}), kCmProjection);
    add(Any(kind, {20, 26, 27, 28, 29, 30}), kCmSaveRun);
    add(Any(kind, {28, 29, 30}), kCmMonteCarloWindow);
    add(kind >= 10 && !Any(kind, {25, 26, 27, 28, 29, 30, 35}), kCmCalibrations);
    add(kind == 20 && hasIsomers, kCmGamma);
    add(peakLike && !Any(kind, {25, 26, 27, 28, 29, 30, 35}), kCmSigmas);
  }
  add(kind == 25 || kind == 35, kCmSizedCells);
  add(kind == 25 || kind == 35, kCmChartOptions);
  add((kind == 4 || kind == 6 || kind >= 20) && !Any(kind, {26, 27, 28, 30, 35}), kCmZScale);
  add(kind == 6, kCmSavePeaks);
  add(true, kCmRestoreView);
  add(true, kCmFontLarger);
  add(true, kCmFontSmaller);
  add(true, kCmHelp);
  // Kind 28 was left out of the earlier Identification rule, so the id still occurs once, but here
  // it stands after Help.
  add(kind == 28, kCmIdentification);
  return ids;
}

// The table is built on the first call and kept. An id without an entry, such as kCmContour or
// kCmFontLarger, gives an empty string.
std::string GraphToolHint(int id) {
  static const std::map<int, std::string> hints = {
      {kCmPrintPortrait, "Print whole page, portrait"},
      {kCmPrintLandscape, "Print half page, landscape"},
      {kCmInvertX, "Invert X-axis"},
      {kCmAxisScales, "Change axis scales"},
      {kCmColours, "Make different colors"},
      {kCmLogLin, "Log/Lin scale"},
      {kCmDrawMethod,
       "choose a method to draw the plot: simple, interpolation(2or 3 points), cubic spline"},
      {kCmLegend, "Make a legend"},
      {kCmSaveText, "Save X-axis and plots to TXT-file"},
      {kCmOptimum, "Put Optimal parameters to config"},
      {kCmContribution, "Read file 'contribution.txt' from disk"},
      {kCmStatistics, "Get distribution statistics: mean, deviation, maximum, area"},
      {kCmFillCircles, "Fill Circles"},
      {kCmIdentification, "Identification"},
      {kCmSwapAxes, "Interchange X-axis and Y-axis"},
      {kCmCalibrations, "Calibrations"},
      {kCmSigmas, "Choose an ellipse width as number of sigmas"},
      {kCmSizedCells, "Make Different Size Rectangles plot"},
      {kCmZScale, "Edit Z-scale"},
      {kCmSavePeaks, "Save peak characteristic changes to file"},
      {kCmRestoreView, "Restore original view"},
      {kCmHelp, "Help for Plot-Window"},
  };
  const auto it = hints.find(id);
  return it == hints.end() ? std::string() : it->second;
}

TGraphTool::TGraphTool(TGraph* graph, int kind) : TToolBox(graph, 1), kind(kind), graph_(graph) {
  SetHintSource(GraphToolHint);
  // Maps command ids to the addresses of the slot members. A slot whose button the kind does not
  // have stays null, so it must be tested before use.
  const std::map<int, TButtonGadget**> slotOf = {
      {kCmSaveText, &saveTextButton},     {kCmOptimum, &optimumButton},
      {kCmStatistics, &statisticsButton}, {kCmLegend, &legendButton},
      {kCmAxisScales, &axisButton},       {kCmSaveRun, &saveRunButton},
      {kCmSigmas, &sigmaButton},          {kCmFillCircles, &fillButton},
      {kCmProjection, &projectionButton}, {kCmZScale, &zScaleButton},
      {kCmChartOptions, &chartOptionsButton}, {kCmContour, &contourButton},
      {kCmGamma, &gammaButton},           {kCmIdentification, &identificationButton},
      {kCmMonteCarloWindow, &mcWindowButton},
  };
  // The isomer list is looked at only here: filling it later does not add the gamma button to an
  // existing column.
  for (int id : GraphToolButtons(kind, !IsomerList.records.empty())) {
    // The run-saving button shows the text-saving picture.
    auto* gadget = new TButtonGadget(id == kCmSaveRun ? kCmSaveText : id, id);
    // Kinds 26 to 30 show this button greyed at first; only kind 20 starts with it usable.
    if (id == kCmSaveRun && kind != 20) gadget->SetEnabled(false);
    if (id == kCmChartOptions) gadget->SetEnabled(false);
    Insert(gadget);
    if (const auto slot = slotOf.find(id); slot != slotOf.end()) *slot->second = gadget;
  }
}

void TGraphTool::RemoveIdentificationButton() {
  if (!identificationButton) return;
  Remove(identificationButton);
  // Clearing the slot makes a second call return at the test above instead of removing the same
  // gadget again.
  identificationButton = nullptr;
}

void TGraphTool::EvCommand(int id) {
  if (!graph_) return;
  // The focus moves first, so the plot window is already the active one when it handles the
  // command.
  graph_->SetFocus();
  graph_->EvCommand(id);
}
