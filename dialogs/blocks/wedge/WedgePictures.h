#pragma once
// The pictures of the wedge dialogs' glyph buttons and warnings, by resource number
// (platform/owl/Pictures.h). RegisterWedgePictures adds them; the dialogs call it when they are
// made, so it may run any number of times.

#include "platform/owl/Pictures.h"
#include "separator/BlockTypes.h"

enum WedgePictureId {
  kPictureWedgeAngle = 18868,  // a wedge with its slope angle
  kPictureWedgeAngleDisabled = 18867,
  // The thickness button shows the wedge of the line's block pictures (its resource number).
  kPictureWedgeThickness = kPictureBlockTypes + static_cast<int>(kBlockWedge),
  kPictureWedgeThicknessDisabled = kPictureBlockTypesDisabled + static_cast<int>(kBlockWedge),
  kPictureThicknessSignWarning = 16420,  // a yellow triangle with a minus sign
  kPictureFragmentStopped = 16421,       // a red octagon
  kPicturePlotCurve = 16422,             // a curve in a frame
  kPicturePlotCurveDisabled = 16423,
  kPictureRun = 16424,  // a green triangle pointing right
  kPictureRunDisabled = 16425,
  kPictureOpenFile = 16426,  // a folder
  kPictureOpenFileDisabled = 16427,
  kPictureSaveFile = 16428,  // a floppy disc
  kPictureSaveFileDisabled = 16429,
  kPictureShowText = 16430,  // a page with lines
  kPictureShowTextDisabled = 16431,
  kPictureErase = 16432,  // a red bar
  kPictureEraseDisabled = 16433,
  kPictureMakeCurrent = 16434,  // a check mark in a box
  kPictureMakeCurrentDisabled = 16435,
};

void RegisterWedgePictures();
