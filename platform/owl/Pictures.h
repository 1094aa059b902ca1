#pragma once
// The small pictures of glyph buttons and picture statics, by resource number. The program
// draws them itself (no picture files): OK and Cancel, slits, retuning, block settings and
// calibration. Pictures of disabled states are the grey forms of their normal pictures.

#include <QPixmap>

enum PictureId {
  kPictureOk = 18593,              // a green check mark (OK, "Fix")
  kPictureCancel = 18594,          // a red cross (Cancel, "Quit")
  kPictureSlits = 18597,           // two jaws of a slit
  kPictureSlitsDisabled = 18589,
  kPictureRetune = 13285,          // a turning arrow
  kPictureRetuneDisabled = 13325,
  kPictureBlockSettings = 18598,   // a cog wheel
  kPictureCalibration = 18524,     // a ruler
  kPictureError = 18595,           // a red disc with a white bar: a cell holds an unusable value
};

// The picture of a resource number; a null pixmap for a number without one.
QPixmap PictureById(int id);
