#pragma once
// What the optical block dialogs keep between openings and share: the tweak percentage of
// their "+" and "-" buttons (program INI file, section "Calculation", key "Tweak") and the
// pictures they draw themselves.

// The tweak percentage in force [%].
double TweakPercent();
// Takes a new percentage; the program INI file keeps it when the program settings are written.
void SetTweakPercent(double percent);

// Registers the pictures of the family (outside matrix, no neighbour block, matrix
// calculations); once per program run.
void RegisterOpticalBlockPictures();
