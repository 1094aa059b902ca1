#pragma once
// The program's own drawings (SVG files compiled in under ":/pictures/"): the pictures of
// the dialogs by resource number, the fourteen pictures of the setup panel, and the schemes
// that the picture window shows.

#include <vector>

// Registers the dialogs' pictures under their resource numbers (PictureById draws them).
void RegisterProgramPictures();

// The pictures of the setup panel, shown in turn; a click on one opens the manual page that
// explains what it shows. The panel shows the drawing's part kSetupPanelPart (a separator
// without its labels, too small to read there) at kSetupPanelPictureWidth when it fits.
struct SetupPanelPicture {
  const char* file;        // the drawing, ":/pictures/..."
  const char* title;       // what it shows, as the panel's tool tip tells it
  const char* manualPage;  // page and section of the manual ("separators.md#wien-filter")
};
inline constexpr int kSetupPanelPictureCount = 14;
inline constexpr const char* kSetupPanelPart = "scheme";
inline constexpr double kSetupPanelPictureWidth = 240;  // [logical pixels]
// The picture of an index, taken modulo the count.
const SetupPanelPicture& SetupPanelPictureAt(int index);

// The resource numbers RegisterProgramPictures gives a drawing.
std::vector<int> ProgramPictureIds();
