#pragma once
// The pictures of the peak-search dialog: its glyph buttons and the two pictures of a one-
// and a two-dimensional search shown while it is idle.

enum BiPictureId {
  kPicturePlot = 18591,
  kPictureSearch = 18868,
  kPictureResults = 17491,
  kPictureSearch2D = 16845,
  kPictureSearch1D = 16851,
};

// Registers the drawings (once is enough; again does no harm).
void RegisterBiPictures();
