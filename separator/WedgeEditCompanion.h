#pragma once
// What the wedge's editing dialog works on: the wedge's angle settings as they were, the setting
// fragment's energies before and behind the wedge, and the slope angles that the slits around
// the wedge admit. It is not a window; the dialog derives from it.

#include "separator/BlockWedge.h"

class BLOCK;
class BLOCK_Optic;

class BLOCK_Wedge_Dlg {
 public:
  // Copies the wedge's angle settings, finds its neighbouring section starts and the
  // optical block at or before it, and takes the setting fragment's energies before and
  // behind it (the fragment at its charge state of the wedge's section).
  explicit BLOCK_Wedge_Dlg(BLOCK_Wedge* wedge);
  BLOCK_Wedge_Dlg(const BLOCK_Wedge_Dlg&) = delete;
  BLOCK_Wedge_Dlg& operator=(const BLOCK_Wedge_Dlg&) = delete;
  virtual ~BLOCK_Wedge_Dlg();

  // The wedge's thickness [mg/cm2] at x [mm] for a slope angle [mrad] (-777: the wedge's
  // shape parameter); the plain thickness unless a section start lies before the wedge and
  // the angle is not 0; 0 for a wedge without thickness.
  double ThicknessAt(double x, double angle) const;
  // The edges of the slits in the wedge's present dispersion plane between the nearest blocks
  // of nonzero length around it bound the beam; the admissible negative and positive slope
  // angles [mrad] follow from them and the wedge's thickness, the dispersion before the
  // wedge from the optics in that plane. The energy behind is taken again.
  void ComputeAngleLimits();

  BLOCK_Wedge* GetWedge() const { return wedge_; }
  BLOCK* GetSectionStartBefore() const { return sectionStartBefore_; }
  BLOCK* GetNextSectionStart() const { return nextSectionStart_; }
  BLOCK* GetOpticalBlock() const { return opticalBlock_; }
  double GetLowerBound() const { return lowerBound_; }  // [mm]
  double GetUpperBound() const { return upperBound_; }
  double GetNegativeAngleLimit() const { return negativeLimit_; }  // [mrad]
  double GetPositiveAngleLimit() const { return positiveLimit_; }
  double GetDispersion() const { return dispersion_; }      // [mm/%]
  double GetEnergyBefore() const { return energyBefore_; }  // [MeV/u]
  double GetEnergyAfter() const { return energyAfter_; }

  // --- The wedge as it was at construction (the Quit of the wedge-profile dialogs restores
  // from here) ---
  int desiredProfile;  // the angle mode: 0 achromatic, 1 monochromatic, 2 user-defined, 3 profile
  double slopeAngle;   // [mrad]
  int direction;       // the dispersion plane: 0 x, 1 y

  // --- What the wedge-profile dialogs compute and share ---
  // Slope angles [mrad] read off the angle scan (0 when not found) and from the optics
  // (-777 when not computed), and the angle of the shape last made current or fixed.
  double achromaticScanAngle = 0.0;
  double monochromaticScanAngle = 0.0;
  double achromaticFormulaAngle = -777.0;
  double monochromaticFormulaAngle = -777.0;
  double currentAngle = 0.0;
  // The block at which the condition of the angle mode is evaluated; the caller sets it before
  // a computation.
  BLOCK* settingBlock = nullptr;

 private:
  // The setting fragment's energy behind the wedge.
  void UpdateEnergyAfter();

  BLOCK_Wedge* wedge_;
  BLOCK* sectionStartBefore_ = nullptr;
  BLOCK* nextSectionStart_ = nullptr;
  BLOCK* opticalBlock_ = nullptr;
  double lowerBound_ = -1000.0;
  double upperBound_ = 1000.0;
  double negativeLimit_ = 0.0;
  double positiveLimit_ = 0.0;
  double dispersion_ = 0.0;
  double energyBefore_ = 0.0;
  double energyAfter_ = 0.0;
};
