#pragma once
// TGammaDetector: the editor of the program's gamma-detector model (modeless, beside the main
// window). Every change is written into the model at once, so the isomeric gamma spectrum and
// the plot see it; any end but OK puts back the copy taken when the dialog opened, unless a
// document or option file has been read meanwhile (its model stays).

#include "platform/owl/Dialog.h"
#include "settings/CalculatorSettings.h"

inline constexpr int kGammaDetectorResource = 18804;
inline constexpr int kCmGammaDetector = 29911;

// Rows of the geometry: radio kGammaRadio + row, edit kGammaRowEdit + row (0 area, 1 distance,
// 2 geometric efficiency).
inline constexpr int kGammaRadio = 18801;
inline constexpr int kGammaRowEdit = 18805;
inline constexpr int kGammaCoefficient = 18810;  // 18810 .. 18814: a .. e
inline constexpr int kGammaThreshold = 18820;
inline constexpr int kGammaPlot = 18821;
inline constexpr int kGammaGate = 18824;
inline constexpr int kGammaDelay = 18825;
inline constexpr int kGammaTotal = 18827;
inline constexpr int kGammaSketch = 18831;
inline constexpr int kGammaEnergy = 18832;
inline constexpr int kGammaPerFragmentEdit = 18833;
inline constexpr int kGammaUseGeometry = 18840;
inline constexpr int kGammaUseEnergy = 18841;
inline constexpr int kGammaMakeDefault = 10519;

class TGammaDetector : public TDialog {
 public:
  explicit TGammaDetector(TWindow* parent, int resource = kGammaDetectorResource);

  void SetupWindow() override;
  void Destroy(int returnValue) override;
  void CmOk() override;

  void GeometryModeChanged();
  void GeometryChanged();
  void EnergyChanged();
  void AcquisitionChanged();
  void EfficiencyPlot();

 private:
  void RefreshTotal();
  double CellValue(int id) const;
  void SetCell(int id, const char* format, double value);

  GammaDetectorModel saved_;
  int settingsReadsAtOpening_ = 0;
  double rows_[3] = {};
  bool ready_ = false;
};
