#pragma once
// The channel-to-value calibration of a plot axis: a unit text and a linear factor (1 when
// built). A detector block keeps one per measured quantity; the plots apply them.
//
// Set-up documents also keep, per quantity, a linear calibration value = slope x input +
// offset given in one direction (direct: channel to value, or inverse) with the other
// direction derived from it, and the name of a calibration file.

#include <string>
#include <utility>

class Calibration {
 public:
  explicit Calibration(std::string unit) : unit_(std::move(unit)) {}

  const std::string& GetUnit() const { return unit_; }
  double GetFactor() const { return factor_; }
  void SetFactor(double factor) { factor_ = factor; }

  // Stores the linear calibration of one direction and derives the other (slope 1/a, offset
  // -b/a); the slope must not be 0.
  void SetLinear(bool direct, double slope, double offset) {
    direct_ = direct;
    double& a = direct ? slope_ : inverseSlope_;
    double& b = direct ? offset_ : inverseOffset_;
    a = slope;
    b = offset;
    (direct ? inverseSlope_ : slope_) = 1.0 / slope;
    (direct ? inverseOffset_ : offset_) = -offset / slope;
  }
  bool IsDirect() const { return direct_; }
  double GetSlope() const { return slope_; }
  double GetOffset() const { return offset_; }
  double GetInverseSlope() const { return inverseSlope_; }
  double GetInverseOffset() const { return inverseOffset_; }
  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }

 private:
  std::string unit_;
  double factor_ = 1.0;
  bool direct_ = true;
  double slope_ = 1.0;
  double offset_ = 0.0;
  double inverseSlope_ = 1.0;
  double inverseOffset_ = 0.0;
  std::string fileName_;
};
