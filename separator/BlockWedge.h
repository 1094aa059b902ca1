#pragma once
// A wedge (degrader, type 2): a matter block whose thickness may vary across the beam, along x
// (Direction 0) or y (Direction 1). Profile modes: 0 a wedge of constant slope, 1 homogeneous,
// 2 a curved profile, 3 a custom shape (both read from profile files, separator/CurvedProfile.h).

#include <array>
#include <memory>
#include <string>

#include "separator/BlockCompound.h"
#include "separator/ClassCalculateForBlock.h"
#include "separator/CurvedProfile.h"

enum WedgeProfileMode {
  kWedgeSlope = 0,
  kWedgeHomogeneous = 1,
  kWedgeCurved = 2,
  kWedgeCustom = 3,
};

class BLOCK_Wedge : public BLOCK_Compound_CS, public ClassCalculateForBlock {
 public:
  static constexpr int kCoefficients = 5;  // of a polynomial of order 1 to 4
  static constexpr int kLastDesiredProfile = 2;  // 0 achromatic, 1 monochromatic, 2 user-defined

  // Homogeneous; calculated for itself; relative thickness error 0.1 %.
  BLOCK_Wedge(const char* name, int Z, BLOCK* after);
  ~BLOCK_Wedge() override;

  // The thickness [mg/cm2 along the beam] at x, y [mm] (y = -777: only x is given).
  double GetThicknessAt(double x, double y) const override;
  // The plain thickness plus tan(angle) x the thickness of x mm of material [mg/cm2]; angle
  // [mrad] of -777 takes the shape parameter.
  double SlopeThicknessAt(double x, double angle) const;
  // The slope angle [mrad] of the mode: mode 0 its own, modes 2 and 3 the profile's at the
  // centre (0 without data), else 0.
  double GetShapeParameter() const;

  // The material's setter; a curved or custom profile with data is rescaled to the new
  // thickness (micron along the beam).
  void SetThicknessInUnit(double value, int unit) override;

  void SetShapeKind(int mode) { profileMode_ = mode; }
  int GetProfileMode() const { return profileMode_; }
  // "Wedge degrader", "Homogeneous", "Curved profile", "Custom shape"; "" for another mode.
  const char* GetProfileModeName() const;
  double GetSlopeAngle() const { return slopeAngle_; }
  void SetSlopeAngle(double mrad) { slopeAngle_ = mrad; }
  int GetDirection() const { return direction_; }
  void SetDirection(int direction) { direction_ = direction; }
  int GetDesiredProfile() const { return desiredProfile_; }
  void SetDesiredProfile(int kind) { desiredProfile_ = kind; }
  std::array<double, kCoefficients>& Coefficients() { return coefficients_; }
  int GetPolynomialOrder() const { return polynomialOrder_; }
  void SetPolynomialOrder(int order) { polynomialOrder_ = order; }

  // Profiles (owned; null until loaded).
  CurvedProfile* GetCurvedProfile() const { return curved_.get(); }
  CustomShape* GetCustomShape() const { return custom_.get(); }
  void SetCurvedProfile(std::unique_ptr<CurvedProfile> profile) { curved_ = std::move(profile); }
  void SetCustomShape(std::unique_ptr<CustomShape> shape) { custom_ = std::move(shape); }
  bool HasCurvedProfile() const { return curved_ != nullptr; }
  bool HasCustomShape() const { return custom_ != nullptr; }
  bool HasCurvedProfileData() const { return curved_ && curved_->HasData(); }
  bool HasCustomShapeData() const { return custom_ && custom_->HasData(); }

  // File names, cut at the first line feed; an empty or null text leaves no name.
  void SetCurvedFileName(const char* text);
  void SetCustomFileName(const char* text);
  const std::string& GetProfileFileName() const { return profileFileName_; }
  const std::string& GetCustomFileName() const { return customFileName_; }
  bool GetProfileReadInternal() const { return profileReadInternal_; }
  void SetProfileReadInternal(int value) { profileReadInternal_ = value != 0; }
  bool GetCustomReadInternal() const { return customReadInternal_; }
  void SetCustomReadInternal(int value) { customReadInternal_ = value != 0; }

 private:
  // The profile of the current mode when it holds data, else null.
  CurvedProfileBase* ActiveProfile() const;

  int desiredProfile_ = 2;  // 0 achromatic, 1 monochromatic, 2 user-defined
  int direction_ = 0;       // x = 0, y = 1
  std::unique_ptr<CurvedProfile> curved_;
  std::unique_ptr<CustomShape> custom_;
  // Polynomial coefficients [mm^+1, mm^0, mm^-1, mm^-2, mm^-3] and their order (1..4).
  std::array<double, kCoefficients> coefficients_{};
  int polynomialOrder_ = 2;
  int profileMode_ = kWedgeHomogeneous;
  double slopeAngle_ = 0.0;  // [mrad], mode 0
  std::string profileFileName_;
  std::string customFileName_;
  bool profileReadInternal_ = true;
  bool customReadInternal_ = true;
};
