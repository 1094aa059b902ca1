#pragma once
// The main window's optics listings and bulk matrix updates, each shown in a text window, and
// the fast optics editing.

class TWindow;

inline constexpr int kCmUpdateLinkedMatrices = 19903;
inline constexpr int kCmRecalculateEBlockMatrices = 19904;
inline constexpr int kCmOpticsSettingsListing = 28880;

void ListFirstOrderMatrices(TWindow* main);
void ListQuadsAndDipoles(TWindow* main);
// After each update the line's results are cleared, its optics recomputed and the views told
// of the changed matrices.
void UploadLinkedCosyMatrices(TWindow* main);
void RecalculateEBlockMatrices(TWindow* main);
void CmFastOpticsEditing(TWindow* main);
