#pragma once
// The pictures of the decay dialogs (platform/owl/Pictures.h): the state of a decay channel
// beside its values, and the buttons that lead from the isotope dialog to the decay analysis and
// to the branching ratios. RegisterDecayPictures adds them; the dialogs call it when they are
// made.

enum DecayPictureId {
  kPictureDecayBound = 7340,     // a green check mark: the channel is closed (bound)
  kPictureDecayUnbound = 7341,   // a red cross: the particle leaves above its barrier
  kPictureDecayOpen = 9134,      // a blue arrow: the decay channel is open
  kPictureDecayAnalysis = 7348,  // a magnifying glass over a nucleus: the decay mode analysed
  kPictureDecayBranching = 7349,  // an arrow forking in two: the branches of a decay
};

void RegisterDecayPictures();
