#pragma once
// Commands the block dialogs give the main window (platform/owl/MainWindowCommands.h), beside
// the notifications that code without windows sends too (kCmSetupChanged and the others).

#include "platform/win/MainWindowCommands.h"

inline constexpr int kCmSetupViewChanged = 26209;  // the set-up views repaint
inline constexpr int kCmProjectileDialog = 18842;  // opens the primary beam dialog
inline constexpr int kCmTargetDialog = 18843;      // opens the target dialog
inline constexpr int kCmStripperDialog = 18844;    // opens the stripper dialog
inline constexpr int kCmUnitsConverter = 21479;    // opens the units converter
inline constexpr int kCmBeamSigmaPlot = 18880;     // plot of the beam sigmas along the line
inline constexpr int kCmMatrixView = 18881;        // first-order matrix elements, view and print
inline constexpr int kCmMatrixPlot = 18882;        // plot of the first-order matrix elements
// The RF-optimisation log takes the document's name; the RF separator's optimisation scan.
inline constexpr int kCmMakeRfFitName = 19058;
inline constexpr int kCmRFseparatorOptimization = 19059;
