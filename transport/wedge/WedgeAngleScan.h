#pragma once
// The scan of a wedge's slope angle: the setting fragment is transported through the line once
// for every angle of the scan range, and four curves record what reaches the setting block.
// The achromatic angle is where the spread of the position in the wedge's plane is smallest,
// the monochromatic one where the spread of the energy is.

#include <memory>

#include "distributions/distribution.h"

class BLOCK;
class BLOCK_Wedge;
class SettingFragmentProbe;

// The four curves against the wedge's slope angle [mrad], on one grid.
struct AngleScanCurves {
  AngleScanCurves();
  // The range [low, high] with the point count kept; with n > 0 new curves of n intervals.
  void SetRange(double low, double high);
  void Rebuild(int n, double low, double high);
  int GetLastIndex() const { return sigmaX->GetLastIndex(); }

  std::unique_ptr<distribution> sigmaX;             // position spread in the plane [mm]
  std::unique_ptr<distribution> sigmaE;             // energy spread [MeV/u]
  std::unique_ptr<distribution> reducedDispersion;  // [mm/%]
  std::unique_ptr<distribution> xOverP;             // |position / momentum| [mm per MeV/c]
};

enum class AngleScanOutcome {
  kFound,           // the curves hold transmitted points; the angles are read off them
  kStopped,         // the user pressed Esc
  kNothingReached,  // the fragment never reached the setting block
};

struct AngleScanResult {
  AngleScanOutcome outcome = AngleScanOutcome::kNothingReached;
  double achromatic = -777.0;  // [mrad]; -777 when the curve has no inner minimum
  double monochromatic = -777.0;
};

// Runs the scan over the curves' abscissae as slope angles of the plain wedge (progress window
// "Wedge calculation", Esc stops); untransmitted points hold -777 in every curve. The wedge's
// slope angle and profile mode are those of before, however the scan ends. With transmitted
// points the angles are read off the curves and, when the achromatic angle lies outside the
// extremes of the reduced dispersion, the extreme farther from it is masked (-777).
AngleScanResult RunWedgeAngleScan(BLOCK_Wedge& wedge, BLOCK* settingBlock, AngleScanCurves& curves,
                                  SettingFragmentProbe& probe);
