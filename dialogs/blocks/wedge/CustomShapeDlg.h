#pragma once
// TCustomShapeDlg ("Custom Shape degrader  in  dispersive focal plane", resource 16396): a
// degrader whose thickness across the dispersive plane is free: computed point by point from
// the transport so that the image at the setting block is achromatic or monochromatic, given by
// a polynomial, or loaded from a file; it is made as a bent foil like the curved profile. A
// polynomial can be fitted to the current shape, and the setting fragment's position and energy
// at the setting block are shown along the shape.

#include <array>
#include <memory>

#include "dialogs/blocks/wedge/ProfileDegraderDlg.h"
#include "transport/wedge/CustomShapeComputation.h"

inline constexpr int kCustomShapeDialogResource = 16396;

enum CustomShapeIds {
  IDC_SHAPE_THICKNESS = 16600,
  IDC_POLYNOMIAL_GROUP,
  IDC_ORDER,
  IDC_COEFFICIENT = 16610,        // .. 16614, a0 .. a4
  IDC_COEFFICIENT_LABEL = 16620,  // .. 16624
  IDC_COEFFICIENT_UNIT = 16630,   // .. 16634
  IDC_X_LEFT = 16640,
  IDC_X_RIGHT,
  IDC_FIT,
};

class TCustomShapeDlg : public TProfileDegraderDlg {
 public:
  TCustomShapeDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId = kCustomShapeDialogResource);
  ~TCustomShapeDlg() override;

  void SetupWindow() override;
  void UpdateView() override;
  void CmOk() override;
  void CmHelp() override;
  void EraseProfile() override;

  void OrderChanged();
  void ComputeShape();
  // 1 computed; -1 no wedge thickness (outside modes 2 and 3), -2 no shape, -3 no setting block
  // chosen, -4 the setting block not found; 0 stopped by the user.
  int RecomputeAlongShape();
  void ComputePolynomialShape();
  void FitPolynomial();
  void PlotShape();
  void MakeCurrent();

  const ShapePolynomial& GetPolynomial() const { return polynomial; }
  const CustomShapeComputation& GetComputation() const { return *computation; }
  double GetWedgeThickness() const { return wedgeThickness; }

  TStatic* thicknessField;
  TComboBox* orderList;
  std::array<TEdit*, 5> coefficientEdit{};
  std::array<TStatic*, 5> coefficientLabel{};
  std::array<TStatic*, 5> coefficientUnit{};
  TEdit* xLeftEdit;
  TEdit* xRightEdit;
  TButton* fitButton;

 protected:
  void TakeProfileValues() override;

 private:
  void ShowCoefficient(int i);
  void ReadCoefficients();

  ShapePolynomial polynomial;
  double xLeft = 0.0;  // [mm]
  double xRight = 0.0;
  double wedgeThickness = 0.0;  // [micron along the beam]
  double shapeE0 = 0.0;         // [micron] thickness scale of the current shape, its comments' E0
  bool doStatistics = true;
  std::unique_ptr<CustomShapeComputation> computation;
};
