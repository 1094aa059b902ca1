#pragma once
// The custom-shape degrader: a thickness profile built point by point across the dispersive
// plane so that the setting fragment reaches the setting block at one position (achromatic
// mode) or with one energy (monochromatic mode). At each position a narrow slit lets through
// the part of the beam there, and the thickness is searched at which the mean position (energy)
// at the setting block equals that of the central axis. The profile can also be a polynomial of
// the position, and the fragment's figures can be recomputed along a given profile.
//
// Positions [mm], thicknesses T [mm along the beam] in the computation and e [micron along the
// beam] in the profile, angles [mrad], energies [MeV/u].
//
// Every computation shows a progress window, stops on Esc, reports its failures in message
// boxes of the given owner and leaves the wedge (thickness, slope angle, profile mode, slit) as
// it was; a stopped computation also leaves the work shape and the result curves as they were.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "platform/win/MessageBox.h"
#include "transport/wedge/SettingFragmentProbe.h"

class BLOCK_Wedge_Dlg;
class CurvedProfileBase;

enum CustomShapeMode {
  kShapeAchromatic = 0,
  kShapeMonochromatic = 1,
  kShapePolynomial = 2,
  kShapeCurrent = 3,
};

// The nine result curves on the grid of the shape.
struct CustomShapeCurves {
  std::unique_ptr<distribution> positionMean, positionPeak, positionSigma;  // at the setting block [mm]
  std::unique_ptr<distribution> energyMean, energyPeak, energySigma;        // [MeV/u]
  std::unique_ptr<distribution> thickness;                                 // [mm]
  std::unique_ptr<distribution> thicknessSlope;                            // [mm per grid step]
  std::unique_ptr<distribution> angle;                                     // [mrad]
};

enum class ShapeOutcome {
  kBuilt,                  // computed (or recomputed) along the transport
  kCorrected,              // went negative: corrected, reported, recomputed along the correction
  kNoCentralTransmission,  // nothing reached the setting block on the central axis (reported)
  kStopped,                // the user pressed Esc
  kNoDispersion,           // achromatic asked with no dispersion to the setting block (reported)
};

// The polynomial of a shape: thickness [mm] = a0 + a1 x + ... + a_order x^order.
struct ShapePolynomial {
  std::array<double, 5> coefficients{};
  int order = 2;  // 1 to 4
};

struct PolynomialFitListing {
  bool fitted = false;  // false: refused with a message
  ShapePolynomial polynomial;
  std::vector<std::string> lines;  // the listing of the text window
};

class CustomShapeComputation {
 public:
  // The record's setting block must be set; the formula angles are those of the record.
  CustomShapeComputation(BLOCK_Wedge_Dlg& record, SettingFragmentProbe& probe, win::HWND owner);
  ~CustomShapeComputation();
  // The window that owns the message boxes.
  void SetOwner(win::HWND owner) { owner_ = owner; }

  // Modes 0 and 1: the shape over -X0 .. L - X0 (default point count) for a wedge of thickness
  // wedgeThickness [micron along the beam] on the central axis.
  ShapeOutcome ComputeShape(CurvedProfileBase& work, int mode, double X0, double L, double wedgeThickness);
  // The figures at the setting block along the work shape; without statistics every point takes
  // those of the central axis.
  ShapeOutcome RecomputeAlongShape(CurvedProfileBase& work, bool doStatistics, double wedgeThickness);
  // The shape of the polynomial over -X0 .. L - X0; true when it had to be corrected for a
  // negative thickness (reported). The figures along it are the caller's next step.
  bool ComputePolynomialShape(CurvedProfileBase& work, const ShapePolynomial& polynomial, double X0, double L);
  // A polynomial of the given order fitted to the work shape's thickness between the boundaries,
  // with its listing; refusals are reported.
  PolynomialFitListing FitPolynomial(const CurvedProfileBase& work, int order, double xLeft, double xRight);

  bool HasCurves() const { return curves_.thickness != nullptr; }
  const CustomShapeCurves& Curves() const { return curves_; }
  void ClearCurves();
  // The angle curve at x = 0; -777 without curves.
  double AngleAtCentre() const;
  double GetReferencePosition() const { return referencePosition_; }
  double GetReferenceEnergy() const { return referenceEnergy_; }
  double GetSmallestThickness() const { return e0min_; }  // [micron]
  double GetMaxHeight() const { return hMax_; }           // [mm]
  // The last computation kept the central-axis figures at every point.
  bool StatisticsSkipped() const { return statisticsSkipped_; }

 private:
  struct Pass;
  // The wedge set up for a pass over the points; false (reported) without central transmission.
  bool StartPass(Pass& pass, const distribution& grid, double wedgeThickness);
  // Steps shared by the ways of building a shape: thickness from T, e0min, slopes and angles,
  // the bent foil; true when a thickness was negative.
  bool FinishShape(CurvedProfileBase& shape, CustomShapeCurves& curves, bool writeThickness, bool bendFoil);
  void ReportNegativeShape() const;

  BLOCK_Wedge_Dlg& record_;
  SettingFragmentProbe& probe_;
  win::HWND owner_;
  CustomShapeCurves curves_;
  double referencePosition_ = 0.0;
  double referenceEnergy_ = 0.0;
  double e0min_ = 0.0;
  double hMax_ = 0.0;
  bool statisticsSkipped_ = false;
};
