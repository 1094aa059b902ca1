#pragma once
// TGraphTool: the column of picture buttons of a plot window. The plot kind decides which
// buttons exist; a click makes the plot window active and sends it the button's command. The
// window keeps the slots below to enable, disable or remove buttons later.

#include <string>
#include <vector>

#include "platform/owl/ToolBox.h"

class TGraph;

// Command ids of the plot window's tool buttons.
enum GraphCommand {
  kCmPrintPortrait = 12030,
  kCmLogLin = 12031,
  kCmInvertX = 12034,
  kCmFillCircles = 12035,
  kCmIdentification = 12036,
  kCmPrintLandscape = 12037,
  kCmOptimum = 12039,
  kCmColours = 12041,
  kCmLegend = 12042,
  kCmSaveText = 12046,
  kCmRealisticPicture = 12045,
  kCmSwapAxes = 12047,
  kCmHelp = 12048,
  kCmDrawMethod = 12056,
  kCmAxisScales = 12057,
  kCmCalibrations = 12058,
  kCmSizedCells = 12059,
  kCmZScale = 12061,
  kCmStatistics = 12065,
  kCmSigmas = 12067,
  kCmSavePeaks = 12068,
  kCmContour = 12069,
  kCmProjection = 12070,
  kCmSaveRun = 12071,
  kCmChartOptions = 12072,
  kCmGamma = 12073,
  kCmMonteCarloWindow = 12074,
  kCmFontLarger = 12075,
  kCmFontSmaller = 12076,
  kCmContribution = 12587,
  kCmZoom = 12751,
  kCmRestoreView = 12755,
};

// The buttons of a plot kind, in their order (hasIsomers: the isomer list is not empty).
std::vector<int> GraphToolButtons(int kind, bool hasIsomers);
// The hint of a button ("" for buttons without one).
std::string GraphToolHint(int id);

class TGraphTool : public TToolBox {
 public:
  TGraphTool(TGraph* graph, int kind);

  // Takes the Identification button away (when there is one).
  void RemoveIdentificationButton();
  // Activates the plot window and sends it the command.
  void EvCommand(int id) override;

  int kind;
  TButtonGadget* saveTextButton = nullptr;
  TButtonGadget* optimumButton = nullptr;
  TButtonGadget* statisticsButton = nullptr;
  TButtonGadget* legendButton = nullptr;
  TButtonGadget* axisButton = nullptr;
  TButtonGadget* saveRunButton = nullptr;
  TButtonGadget* sigmaButton = nullptr;
  TButtonGadget* fillButton = nullptr;
  TButtonGadget* projectionButton = nullptr;
  TButtonGadget* zScaleButton = nullptr;
  TButtonGadget* chartOptionsButton = nullptr;
  TButtonGadget* contourButton = nullptr;
  TButtonGadget* gammaButton = nullptr;
  TButtonGadget* identificationButton = nullptr;
  TButtonGadget* mcWindowButton = nullptr;

 private:
  TGraph* graph_;
};
