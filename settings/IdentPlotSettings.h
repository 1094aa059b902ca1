#pragma once
// Blocks and switches of the identification and detector plots (option-file section "Plots"):
// block names of the line ("M7" material block 7, "T1" the target, "D1" the first dipole),
// at most 4 characters each.

#include <cstddef>
#include <string>

inline constexpr std::size_t kPlotBlockNameCapacity = 5;  // 4 characters and the end

struct IdentPlotSettingsRecord {
  std::string energyLossDetector = "M7";    // "dE-detector"
  std::string energyLossDetector2 = "M13";  // "dE2-detector"
  std::string tofStart = "T1";              // "TOF start": the time of flight starts here
  std::string tofStop = "M7";               // "TOF stop"
  std::string brhoPlot = "D1";              // "Brho plot": dispersive block of Brho plots
  std::string wedgePlot = "S4";             // "Wedge plot": dispersive block of wedge plots
  std::string xDetector = "M4";             // "X-detector"
  std::string xDetector2 = "M5";            // "X2-detector"
  std::string yDetector = "M4";             // "Y-detector"
  std::string tkeDetector = "M7";           // "TKE-detector": total kinetic energy (range)
  std::string rangeTilting = "M1";          // "RO_Tilting": range optimiser's tilted degrader
  std::string rangeStopper = "M2";          // "RO_Stopper": range optimiser's stopper
  std::string rangeWedge = "W1";            // "RO_Wedge": range optimiser's wedge
  std::string conditionBlock = "A10";       // "ConditionBlock"
  int useCondition = 0;       // "UseCondition": yields after conditionBlock gate the
                              // distribution plots of upstream blocks
  int acquisitionStart = 0;   // "Acquisition start": time of flight from 0 a detector, 1 the RF
  int hfDivider = 1;          // "HF diviser": divider of the accelerator's radio frequency
  int ident = 0;              // "ident": identification-plot switch
  double threshold = 1e-20;   // "threshold" [pps]: smallest rate of two-dimensional plots
  int plotSettingFragment = 1;  // no option key: plots show the setting fragment without asking
                                // for a nucleus (plot options); 1 after every option-file read
};

extern IdentPlotSettingsRecord IdentPlotSettings;

void ResetIdentPlotSettings();
