#pragma once
// The pictures of the blocks of the separator line, 31 by 20 pixels: one per block type
// (kPictureBlockTypes + type code) and three drifts of their own (Pictures.h). Used by
// PictureById.

#include <QPixmap>

// The lit form of a block's glyph for the focused button and the pressed form, at these bases
// + the glyph's number: the type code, or the three drift forms of Pictures.h (18 to 20).
inline constexpr int kPictureBlockTypesDown = 13210;
inline constexpr int kPictureBlockTypesFocus = 13240;
inline constexpr int kBlockGlyphCount = 21;

// The picture of a block-type number, or a null pixmap for another number.
QPixmap BlockPictureById(int id);
