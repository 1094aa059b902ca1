#pragma once
// Registers the dialogs of this library with the block-editor opener: the optical matrix of a
// block (shared by every optical block dialog), the matrix a Wien filter computed and the
// fit-constraint block (type 17).

void RegisterMatrixBlockDialogs();
