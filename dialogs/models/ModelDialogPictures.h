#pragma once
// The pictures of the glyph buttons of the fission dialogs that open plots or the manual, and of
// the width label of the Friedman dialog (platform/owl/Pictures.h); the buttons that open settings dialogs show the cog wheel
// kPictureBlockSettings. RegisterModelDialogPictures adds them; the dialogs call it when they
// are made, so it may run any number of times.

#include "platform/owl/Pictures.h"

enum ModelDialogPictureId {
  kPictureModelPlot = 16440,  // a curve over two axes
  kPictureModelPlotDisabled = 16441,
  kPictureModelHelp = kPictureHelp,  // a question mark in a blue disc (drawn by platform/owl)
  kPictureModelWindow = 16443,  // a window with a title bar: opens another window
  kPictureModelWeb = 16444,     // a globe: opens a web page
  kPictureModelMap = 16445,     // a grid of coloured cells: a two-dimensional plot
  kPictureModelWarning = 12682,  // a yellow triangle with an exclamation mark
  kPictureModelSigma = 16446,    // "σ =": the label of a momentum width
};

void RegisterModelDialogPictures();
