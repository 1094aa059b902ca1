#pragma once
// The pictures of plot panes and windows, drawn by the program: the colour-scale threshold
// buttons and the three states of the pane button.

enum PanePictureId {
  kPictureThresholdUp = 12049,    // "Increase threshold": an arrow up
  kPictureThresholdDown = 12050,  // "Decrease threshold": an arrow down
  kPicturePaneButton = 12752,     // a small window with a corner arrow
  kPicturePaneButtonFocus = 12753,
  kPicturePaneButtonPressed = 12754,
};

// Registers the pictures above with the picture table (once; later calls do nothing).
void RegisterPanePictures();
