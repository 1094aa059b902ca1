/*
 * Builds the thickness profile of a custom degrader in a work copy, by transport calculation or
 * from a polynomial, and plots the result. Calculate fills workProfile, and the computation object
 * keeps the curves along it; MakeCurrent then copies the work profile into currentProfile, which
 * the base's CmOk gives to the wedge. The flag dirty means that the work profile no longer matches
 * the inputs, and UpdateView derives the enabled buttons from it and from the mode. The flag ready
 * is lowered whenever the dialog writes its own controls, so that the handlers ignore it.
 */
#include "dialogs/blocks/wedge/CustomShapeDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/wedge/ProfileFileCommands.h"
#include "dialogs/blocks/wedge/ProfileWindows.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "distributions/distribution.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "physics/FormatText.h"
#include "platform/owl/HelpPages.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/CurvedProfile.h"
#include "separator/WedgeEditCompanion.h"
#include "transport/wedge/ProfilePlots.h"
#include "transport/wedge/SettingFragmentProbe.h"
#include "transport/wedge/WedgeAngles.h"

namespace {

using K = TControlKind;

// Marks an unknown current angle. The shared view compares with the same value exactly and shows a
// blank for it.
constexpr double kUnknown = -777.0;
constexpr int kPolynomialMode = kShapePolynomial;
// Order 4 uses all five coefficients a0 to a4, the fixed size of the coefficient arrays.
constexpr int kMaxOrder = 4;
constexpr const char* kHelpPage = "8_5/8_5_028_CustomShapeDegrader.pdf";
constexpr const char* kCoefficientFilter = "0-9. eE+-";
// The unit of coefficient i is mm to the power 1 - i, so that each term ai * x^i is in mm when x
// is in mm.
constexpr const char* kCoefficientUnits[5] = {"mm", "  ", "mm^(-1)", "mm^(-2)", "mm^(-3)"};

const TControlRow kCustomRows[] = {
    {-1, K::kStatic, "e0 (micron)", {IDC_PROFILE_GROUP, 3, 0}},
    {IDC_SHAPE_THICKNESS, K::kStatic, "", {IDC_PROFILE_GROUP, 3, 1}},
    {IDC_POLYNOMIAL_GROUP, K::kGroupBox, "Polynomial", {0, 4, 0, 1, 2}},
    {-1, K::kStatic, "Polynom order", {IDC_POLYNOMIAL_GROUP, 0, 0}},
    {IDC_ORDER, K::kComboBox, "", {IDC_POLYNOMIAL_GROUP, 0, 1}},
    {-1, K::kStatic, "Boundaries for fit (mm)", {IDC_POLYNOMIAL_GROUP, 0, 3, 1, 2}},
    {-1, K::kStatic, "x-left", {IDC_POLYNOMIAL_GROUP, 1, 3}},
    {IDC_X_LEFT, K::kEdit, "", {IDC_POLYNOMIAL_GROUP, 1, 4}, "0-9. -", 16},
    {-1, K::kStatic, "x-right", {IDC_POLYNOMIAL_GROUP, 2, 3}},
    {IDC_X_RIGHT, K::kEdit, "", {IDC_POLYNOMIAL_GROUP, 2, 4}, "0-9. -", 16},
    {IDC_FIT, K::kGlyphButton, "Fit by a polynom", {IDC_POLYNOMIAL_GROUP, 3, 3, 1, 2}, nullptr, 0,
     kPicturePlotCurve, kPicturePlotCurveDisabled},
};

const ProfileKindTraits kCustomTraits{kProfileCustom,
                                      kCmCustomProfileOpenName,
                                      kCmCustomProfileSaveName,
                                      kSlotCustomDegraderFile,
                                      &CustomShapeFileChosen,
                                      {"Achromatic", "Monochromatic", "Polynomial"}};

}  // namespace

TCustomShapeDlg::TCustomShapeDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId)
    : TProfileDegraderDlg(parent, shape, resourceId, "Custom Shape degrader  in  dispersive focal plane",
                          kCustomTraits),
      computation(std::make_unique<CustomShapeComputation>(shape, InstalledSettingFragmentProbe(), nullptr)) {
  CreateControls(this, kCustomRows);
  for (int i = 0; i < 5; ++i) {
    // Row 0 of the group holds the order list, so coefficient i sits in row i + 1; its three
    // control ids are the base ids plus i.
    const int row = i + 1;
    coefficientLabel[i] = static_cast<TStatic*>(CreateControl(
        this, {IDC_COEFFICIENT_LABEL + i, K::kStatic, "", {IDC_POLYNOMIAL_GROUP, row, 0}}));
    coefficientLabel[i]->SetText(FormatText("a%d =", i));
    coefficientEdit[i] = static_cast<TEdit*>(CreateControl(
        this, {IDC_COEFFICIENT + i, K::kEdit, "", {IDC_POLYNOMIAL_GROUP, row, 1}, kCoefficientFilter, 16}));
    coefficientUnit[i] = static_cast<TStatic*>(CreateControl(
        this, {IDC_COEFFICIENT_UNIT + i, K::kStatic, kCoefficientUnits[i], {IDC_POLYNOMIAL_GROUP, row, 2}}));
  }
  thicknessField = ControlById<TStatic>(IDC_SHAPE_THICKNESS);
  orderList = ControlById<TComboBox>(IDC_ORDER);
  xLeftEdit = ControlById<TEdit>(IDC_X_LEFT);
  xRightEdit = ControlById<TEdit>(IDC_X_RIGHT);
  fitButton = ControlById<TButton>(IDC_FIT);
  pointCountLabel->SetText("Dimension of distributions\n (default 32)");
  // The dialog works on its own copy of the polynomial; CmOk writes it back to the wedge.
  std::copy(wedge->Coefficients().begin(), wedge->Coefficients().end(), polynomial.coefficients.begin());
  polynomial.order = wedge->GetPolynomialOrder();

  SetCommandHandler(IDC_ORDER, [this] { OrderChanged(); });
  SetCommandHandler(IDC_PLOT_PROFILE, [this] { PlotShape(); });
  SetCommandHandler(IDC_CALCULATE, [this] { ComputeShape(); });
  SetCommandHandler(IDC_MAKE_CURRENT, [this] { MakeCurrent(); });
  SetCommandHandler(IDC_FIT, [this] { FitPolynomial(); });
}

TCustomShapeDlg::~TCustomShapeDlg() = default;

void TCustomShapeDlg::SetupWindow() {
  TProfileDegraderDlg::SetupWindow();
  const int wedgeMode = wedge->GetDesiredProfile();
  // The thickness scale a shape is taken with is the wedge's: a shape made current before any
  // was taken has it too.
  shapeE0 = WedgeThicknessMicron();
  // A wedge last computed in polynomial mode opens in mode 0. If there is a current profile, the
  // call selects that mode instead and takes its values, which replaces the shapeE0 set above.
  SetupProfileControls(wedgeMode == kPolynomialMode ? 0 : wedgeMode);
  ready = false;
  computation->SetOwner(GetHandle());
  shape.ComputeAngleLimits();
  const double width = shape.GetUpperBound() - shape.GetLowerBound();
  // The fit range starts one tenth of the width inside each limit: limits of -50 and 50 mm give
  // -40 and 40 mm.
  xLeft = shape.GetLowerBound() + 0.1 * width;
  xRight = shape.GetUpperBound() - 0.1 * width;
  xLeftEdit->SetText(CellNumber("%.1f", xLeft));
  xRightEdit->SetText(CellNumber("%.1f", xRight));
  orderList->ClearList();
  for (int order = 1; order <= kMaxOrder; ++order) orderList->AddString(FormatText("%d", order));
  polynomial.order = std::clamp(polynomial.order, 1, kMaxOrder);
  orderList->SetSelIndex(polynomial.order - 1);
  userAngleLabel->Show(false);
  userAngleEdit->Show(false);
  wedgeThickness = WedgeThicknessMicron();
  thicknessField->SetText(CellNumber("%.2f", wedgeThickness));
  // The constant term is the wedge thickness converted from micron to mm, 500 micron giving 0.5.
  // It is read-only because the wedge determines it.
  polynomial.coefficients[0] = wedgeThickness * 0.001;  // [mm]
  for (int i = 0; i < 5; ++i) ShowCoefficient(i);
  coefficientEdit[0]->SetReadOnly(true);
  ready = true;
  // Must follow ready = true, since OrderChanged and UpdateView return at once while it is false.
  // This call hides and clears the coefficients above the order.
  OrderChanged();
  RefreshLimits();
  UpdateView();
}

// Restores the previous value of ready instead of setting it true, so that a call from SetupWindow
// does not enable the handlers too early.
void TCustomShapeDlg::ShowCoefficient(int i) {
  const bool wasReady = ready;
  ready = false;
  coefficientEdit[static_cast<std::size_t>(i)]->SetText(
      CellNumber("%.4e", polynomial.coefficients[static_cast<std::size_t>(i)]));
  ready = wasReady;
}

// Takes the coefficients from the text, so a fitted value is used with the digits that "%.4e"
// shows. Those above the order become 0: with order 2, a3 and a4 are not read.
void TCustomShapeDlg::ReadCoefficients() {
  for (std::size_t i = 0; i < 5; ++i)
    polynomial.coefficients[i] = static_cast<int>(i) <= polynomial.order ? CellDouble(coefficientEdit[i]->GetText())
                                                                         : 0.0;
}

// Keeps the profile's reference thickness as the scale that MakeCurrent later writes into the
// comments.
void TCustomShapeDlg::TakeProfileValues() {
  TProfileDegraderDlg::TakeProfileValues();
  shapeE0 = e0;
}

// List indices 0 to 3 stand for orders 1 to 4. Coefficients above the order are hidden and zeroed
// in both the polynomial and the edit, so raising the order again starts them from 0: going from 4
// to 2 clears a3 and a4.
void TCustomShapeDlg::OrderChanged() {
  if (!ready) return;
  polynomial.order = orderList->GetSelIndex() + 1;
  for (int i = 0; i < 5; ++i) {
    const bool shown = i <= polynomial.order;
    coefficientEdit[static_cast<std::size_t>(i)]->Show(shown);
    coefficientLabel[static_cast<std::size_t>(i)]->Show(shown);
    coefficientUnit[static_cast<std::size_t>(i)]->Show(shown);
    if (!shown) {
      polynomial.coefficients[static_cast<std::size_t>(i)] = 0.0;
      ready = false;
      coefficientEdit[static_cast<std::size_t>(i)]->SetText("0");
      ready = true;
    }
  }
}

void TCustomShapeDlg::UpdateView() {
  if (!ready) return;
  // Curves of an outdated shape are dropped here, so a calculation must lower dirty before it
  // calls UpdateView or it would lose its own result.
  if (dirty) computation->ClearCurves();
  const bool stale = mode != kCurrentProfileMode && dirty;
  // Calculate stays enabled in polynomial mode because editing a coefficient does not set dirty.
  calculateButton->EnableWindow(stale || mode == kPolynomialMode);
  plotProfileButton->EnableWindow(!stale);
  makeCurrentButton->EnableWindow(mode != kCurrentProfileMode && !dirty);
  for (TWindow* w : {static_cast<TWindow*>(xLeftEdit), static_cast<TWindow*>(xRightEdit),
                     static_cast<TWindow*>(fitButton)})
    w->EnableWindow(mode == kCurrentProfileMode);
  // Starts at 1: a0 follows the wedge thickness and is not for the user to change.
  for (std::size_t i = 1; i < 5; ++i) coefficientEdit[i]->EnableWindow(mode == kPolynomialMode);
  orderList->EnableWindow(mode == kPolynomialMode || mode == kCurrentProfileMode);
  if (mode == kCurrentProfileMode) {
    ready = false;
    TakeProfileValues();
    ready = true;
  }
  ShowExtent(mode == kCurrentProfileMode);
  UpdateSharedView();
}

void TCustomShapeDlg::EraseProfile() {
  // Set before the base call, which refreshes the view and would otherwise still show the erased
  // profile's angle.
  currentAngle = kUnknown;
  TProfileDegraderDlg::EraseProfile();
}

// Does nothing for the current profile or without wedge thickness. Modes 0 and 1 go to the
// transport computation and need a setting block; if no shape results, dirty keeps its value.
void TCustomShapeDlg::ComputeShape() {
  if (mode == kCurrentProfileMode || !(wedge->GetThickness() > 0)) return;
  if (mode == kPolynomialMode) {
    ComputePolynomialShape();
    return;
  }
  doStatistics = true;
  BLOCK* setting = CheckSettingBlock();
  if (setting == nullptr) return;
  shape.settingBlock = setting;
  ComputeWedgeAnglesFromOptics(&shape.achromaticFormulaAngle, &shape.monochromaticFormulaAngle, shape);
  ShowFormulaAngles();
  const ShapeOutcome outcome = computation->ComputeShape(*workProfile, mode, X0, L, wedgeThickness);
  if (outcome == ShapeOutcome::kBuilt || outcome == ShapeOutcome::kCorrected) {
    dirty = false;
    currentAngle = computation->AngleAtCentre();
    UpdateView();
    // A corrected shape counts as valid but is not plotted automatically; the Plot button can
    // still show it.
    if (outcome == ShapeOutcome::kBuilt) PlotShape();
    return;
  }
  UpdateView();
}

// Follows the existing work profile instead of building a new one. PlotShape goes on only with
// result 1.
int TCustomShapeDlg::RecomputeAlongShape() {
  if (mode < kPolynomialMode && !(wedge->GetThickness() > 0)) return -1;
  if (!workProfile->HasData()) return -2;
  doStatistics = true;
  // Modes 2 and 3 start from a given shape, so the statistics are optional here; Yes skips them.
  if (mode > 1 && MessageBox("Do you  want to skip energy and position calculations?", "Skip to make faster?",
                             win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES)
    doStatistics = false;
  BLOCK* setting = CheckSettingBlock();
  if (setting == nullptr) return chosenIndex < 0 ? -3 : -4;
  shape.settingBlock = setting;
  ComputeWedgeAnglesFromOptics(&shape.achromaticFormulaAngle, &shape.monochromaticFormulaAngle, shape);
  // A stop by the user leaves dirty as it was, so an outdated shape is not taken for a finished
  // one.
  if (computation->RecomputeAlongShape(*workProfile, doStatistics, wedgeThickness) == ShapeOutcome::kStopped)
    return 0;
  dirty = false;
  currentAngle = computation->AngleAtCentre();
  UpdateView();
  return 1;
}

// Builds the shape from the edits first, then runs the transport along it to obtain the curves
// that PlotShape needs.
void TCustomShapeDlg::ComputePolynomialShape() {
  ReadCoefficients();
  computation->ComputePolynomialShape(*workProfile, polynomial, X0, L);
  RecomputeAlongShape();
  PlotShape();
  UpdateView();
}

// Fits the work profile, which in current profile mode is a copy of the current one. A failed fit
// leaves the polynomial and its edits unchanged.
void TCustomShapeDlg::FitPolynomial() {
  xLeft = CellDouble(xLeftEdit->GetText());
  xRight = CellDouble(xRightEdit->GetText());
  PolynomialFitListing listing = computation->FitPolynomial(*workProfile, polynomial.order, xLeft, xRight);
  if (!listing.fitted) return;
  polynomial = listing.polynomial;
  for (int i = 0; i < 5; ++i) ShowCoefficient(i);
  OpenTextLinesWindow(this, "Polynomial description of already calculated custom shape", listing.lines);
}

// A current profile that was loaded or just opened has no curves yet, so they are computed on
// demand; in the other modes a plot without curves is simply not made.
void TCustomShapeDlg::PlotShape() {
  if (!computation->HasCurves()) {
    if (mode != kCurrentProfileMode) return;
    if (RecomputeAlongShape() != 1 || !computation->HasCurves()) return;
  }
  CustomShapePlotInputs in;
  in.window = Window();
  in.description = Describe(currentAngle, true);
  in.statisticsSkipped = computation->StatisticsSkipped();
  in.referencePosition = computation->GetReferencePosition();
  in.referenceEnergy = computation->GetReferenceEnergy();
  in.angleAtCentre = computation->AngleAtCentre();
  OpenProfilePlotWindow(DescribeCustomShapePlot(*workProfile, computation->Curves(), in));
}

void TCustomShapeDlg::MakeCurrent() {
  if (!MakeWorkProfileCurrent(Describe(currentAngle, false), h, shapeE0)) return;
  // Stored before mode changes below, so the wedge remembers how the shape was made and not merely
  // that it is current.
  wedge->SetDesiredProfile(mode);
  // Keeps ModeChanged from reacting to the new selection, which would set dirty.
  ready = false;
  modeList->SetSelIndex(kCurrentProfileMode);
  mode = kCurrentProfileMode;
  workProfile->Assign(*currentProfile);
  ready = true;
  UpdateView();
}

void TCustomShapeDlg::CmOk() {
  // The polynomial goes into the wedge before the base finishes the dialog.
  std::copy(polynomial.coefficients.begin(), polynomial.coefficients.end(), wedge->Coefficients().begin());
  wedge->SetPolynomialOrder(polynomial.order);
  TProfileDegraderDlg::CmOk();
}

void TCustomShapeDlg::CmHelp() { OpenHelpPage(kHelpPage); }
