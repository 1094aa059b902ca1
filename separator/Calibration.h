#pragma once
// The linear map between detector channels and a physical value (an energy in MeV, a time in
// ns, a position in mm) of a plot axis: PhysValue = slope x channel + offset, and the inverse
// pair channel = inverseSlope x PhysValue + inverseOffset, which always describe the same line.
// Either pair may be set; `direct` tells which was set last, so that set-up documents store
// that one. A detector block keeps one per measured quantity; the plots label an axis in
// channels with it.

#include <string>

class Calibration {
 public:
  // A slope of exactly 0 is stored as this.
  static constexpr double kSmallestSlope = 1e-20;

  // Slope 1, offset 0 both ways; a null unit gives "PhysValue".
  explicit Calibration(const char* unit = nullptr) : unit_(unit ? unit : "PhysValue") {}

  // Sets the direct pair and derives the inverse one; direct afterwards.
  void SetCoefficients(double slope, double offset) {
    slope_ = slope == 0 ? kSmallestSlope : slope;
    offset_ = offset;
    inverseSlope_ = 1.0 / slope_;
    inverseOffset_ = -offset_ * inverseSlope_;
    direct_ = true;
  }
  // Sets the inverse pair and derives the direct one; not direct afterwards.
  void SetInverseCoefficients(double inverseSlope, double inverseOffset) {
    inverseSlope_ = inverseSlope == 0 ? kSmallestSlope : inverseSlope;
    inverseOffset_ = inverseOffset;
    slope_ = 1.0 / inverseSlope_;
    offset_ = -inverseOffset_ * slope_;
    direct_ = false;
  }
  void SetUnit(const std::string& unit) { unit_ = unit; }
  // Copies both pairs, the direction and the unit.
  void Assign(const Calibration& other) { *this = other; }

  // The channel of a physical value.
  double ValueToChannel(double value) const { return inverseSlope_ * value + inverseOffset_; }

  bool IsDirect() const { return direct_; }
  double GetSlope() const { return slope_; }
  double GetOffset() const { return offset_; }
  double GetInverseSlope() const { return inverseSlope_; }
  double GetInverseOffset() const { return inverseOffset_; }
  const std::string& GetUnit() const { return unit_; }

 private:
  bool direct_ = true;
  double slope_ = 1.0;
  double offset_ = 0.0;
  double inverseSlope_ = 1.0;
  double inverseOffset_ = 0.0;
  std::string unit_;
};
