#pragma once
// The pictures of the decay calculators (platform/owl/Pictures.h): the state of a decay channel
// beside its values. RegisterDecayPictures adds them; the dialogs call it when they are made.

enum DecayPictureId {
  kPictureDecayBound = 7340,     // a green check mark: the channel is closed (bound)
  kPictureDecayUnbound = 7341,   // a red cross: the particle leaves above its barrier
  kPictureDecayOpen = 9134,      // a blue arrow: the decay channel is open
};

void RegisterDecayPictures();
