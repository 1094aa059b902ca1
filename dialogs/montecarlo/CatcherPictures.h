#pragma once
// The glyphs of the CATCHER utility's buttons that no other dialog has, by resource number
// (platform/owl/Pictures.h): the projectile, the reaction product, and the layers, the target
// and the catcher in the colours of the set-up drawing (CatcherSetupPicture.h).
// RegisterCatcherPictures adds them; the dialog calls it when it is made, so it may run any
// number of times.

enum CatcherPictureId {
  kPictureCatcherProjectile = 18470,  // a red nucleus flying to the right
  kPictureCatcherProduct = 18471,     // a green fragment leaving a grey nucleus
  kPictureCatcherCone = 18472,        // the catcher: a lilac truncated cone on the beam axis
  kPictureCatcherTarget = 18473,      // the target: a magenta slab across the beam axis
  kPictureCatcherLayer = 18474,       // a layer #1-#6: a thin blue slab across the beam axis
  kPictureCatcherLayerDisabled = 18475,
};

void RegisterCatcherPictures();
