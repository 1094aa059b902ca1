#pragma once
// The pictures of the blocks of the separator line, 31 by 20 pixels: one per block type
// (kPictureBlockTypes + type code) and three drifts of their own (Pictures.h). Used by
// PictureById.

#include <QPixmap>

// The picture of a block-type number, or a null pixmap for another number.
QPixmap BlockPictureById(int id);
