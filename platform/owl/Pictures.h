#pragma once
// The small pictures of glyph buttons, picture statics and list rows, by resource number. The
// program draws them itself (no picture files): OK and Cancel, slits, block settings,
// calibration, and the blocks of the separator line (BlockPictures.cpp). Pictures of disabled
// states are the grey forms of their normal pictures.

#include <QPixmap>
#include <functional>

class QPainter;

enum PictureId {
  kPictureOk = 18593,              // a green check mark (OK, "Fix")
  kPictureCancel = 18594,          // a red cross (Cancel, "Quit")
  kPictureSlits = 18597,           // two jaws of a slit
  kPictureSlitsDisabled = 18589,
  kPictureRetune = 13285,          // the dipole: sets the spectrometer behind a block
  kPictureRetuneDisabled = 13325,
  kPictureBlockSettings = 18598,   // a cog wheel
  kPictureCalibration = 18524,     // a ruler
  kPictureError = 18595,           // a red disc with a white bar: a cell holds an unusable value
  kPictureHelp = 16442,            // a question mark in a blue disc: opens the manual
  // Blocks of the line, 31 by 20: kPictureBlockTypes + type code (0..17), greyed at
  // kPictureBlockTypesDisabled + type code; drifts as quadrupole, electric quadrupole and slits.
  kPictureBlockTypes = 13280,
  kPictureBlockTypesDisabled = 13320,
  kPictureQuadrupole = 13298,
  kPictureElectricQuadrupole = 13299,
  kPictureDriftSlits = 13300,
};
inline constexpr int kBlockTypePictureCount = 18;

// The picture of a resource number (at last a bitmap registered with TModule, such as a tool bar
// glyph); a null pixmap for a number without one.
QPixmap PictureById(int id);
// The grey form of a block picture (kPictureBlockTypesDisabled + type code, or + 18 to 20 for
// the three drift forms), else a null pixmap.
QPixmap DisabledBlockPicture(int id);

// Pictures that the dialog libraries draw themselves: a drawing on a 20 x 20 canvas under a
// resource number, and a disabled form that greys another picture. A number registered again
// takes the new drawing.
using PictureDrawing = std::function<void(QPainter&)>;
void RegisterPicture(int id, PictureDrawing drawing);
void RegisterGreyedPicture(int id, int normalId);
// The picture a drawing makes on a transparent 20 x 20 canvas, antialiased.
QPixmap DrawPicture(const PictureDrawing& drawing);
