#pragma once
// A material layer the beam crosses, with its thickness held in eight units at once and kept
// consistent through the density and the tilt angle, its thickness error, and the resolutions
// of a detector made of it.
//
// Thickness unit index (three bits): bit value 1 areal density instead of length, 2 along the
// tilted beam path instead of perpendicular to the layer, 4 the thousandfold unit:
//   0 micron, 1 mg/cm2, 2 micron along the beam, 3 mg/cm2 along the beam,
//   4 mm, 5 g/cm2, 6 mm along the beam, 7 g/cm2 along the beam.
// Index 3 is the thickness that energy loss and reaction rates use.

#include <array>
#include <cstdint>
#include <string>

class Celement;

enum ThicknessUnit {
  kMicron = 0,
  kMgCm2 = 1,
  kMicronAlongBeam = 2,
  kMgCm2AlongBeam = 3,
  kMillimetre = 4,
  kGCm2 = 5,
  kMillimetreAlongBeam = 6,
  kGCm2AlongBeam = 7,
};
inline constexpr int kThicknessUnitCount = 8;
inline constexpr int kUnitArealBit = 1;
inline constexpr int kUnitAlongBeamBit = 2;
inline constexpr int kUnitThousandfoldBit = 4;

// Layer flags (bits 0-2 hold the current unit).
inline constexpr std::uint32_t kLayerUnitMask = 7;
inline constexpr std::uint32_t kLayerGas = 8;
inline constexpr std::uint32_t kLayerAbsoluteError = 16;

// Resolution values, by index.
enum ResolutionIndex {
  kEnergyResolutionPercent = 0,
  kEnergyResolutionMeV = 1,
  kTimeResolution = 2,  // [ns]
  kXResolution = 3,     // [mm]
  kYResolution = 4,     // [mm]
};

class Ctarget {
 public:
  // Errors and resolutions from the default-material record; density 0.5, angle 0, solid.
  Ctarget(double thickness, int unit);
  Ctarget(const Ctarget& other);
  Ctarget& operator=(const Ctarget& other);
  virtual ~Ctarget() = default;

  void Assign(const Ctarget& other);

  // Stores the value exactly in its unit (which becomes the current unit) and derives the other
  // seven from it through the density and the angle; then the thickness errors.
  virtual void SetThicknessInUnit(double value, int unit);
  void SetThickness(double value) { SetThicknessInUnit(value, GetUnit()); }
  // Derives every unit again from the value in the current unit (after a density or angle change).
  void RecomputeThickness() { SetThickness(GetThickness()); }
  double GetThickness() const { return GetThicknessInUnit(GetUnit()); }
  double GetThicknessInUnit(int unit) const { return thickness_[UnitIndex(unit)]; }
  double GetBeamThicknessMgCm2() const { return thickness_[kMgCm2AlongBeam]; }
  // The current unit's kind measured along the beam path.
  double GetBeamPathThickness() const { return GetThicknessInUnit(GetUnit() | kUnitAlongBeamBit); }

  int GetUnit() const { return static_cast<int>(flags_ & kLayerUnitMask); }
  // Changes the unit bits only; nothing is recomputed.
  void SetUnit(int unit);
  std::uint32_t GetFlags() const { return flags_; }
  bool HasFlag(std::uint32_t bits) const { return (flags_ & bits) != 0; }
  void SetFlag(std::uint32_t bits) { flags_ |= bits; }
  void ClearFlag(std::uint32_t bits) { flags_ &= ~bits; }

  // [g/cm3]; a density not above 0 becomes 1.0. Recomputes the thickness.
  void SetDensity(double density);
  double GetDensity() const { return density_; }
  // Tilt of the layer against the beam [deg]. Recomputes the thickness.
  void SetAngle(double degrees);
  double GetAngle() const { return angle_; }

  void SetGas() { SetFlag(kLayerGas); }
  void SetSolid() { ClearFlag(kLayerGas); }
  bool IsGas() const { return HasFlag(kLayerGas); }
  bool IsGasState() const { return HasFlag(kLayerGas); }
  bool IsSolid() const { return !HasFlag(kLayerGas); }

  // Thickness error: mode 0 relative [%], 1 absolute [micron].
  void SetErrorAbsolute(bool on);
  bool IsErrorAbsolute() const { return HasFlag(kLayerAbsoluteError); }
  int GetErrorMode() const { return IsErrorAbsolute() ? 1 : 0; }
  // The error value of the active mode.
  double GetThicknessError() const {
    return errorValues_[static_cast<std::size_t>(GetErrorMode())];
  }
  // The value stored for a mode (0 relative [%], 1 absolute [micron]), in use or not.
  double GetErrorValue(int mode) const { return errorValues_[mode == 1 ? 1 : 0]; }
  // Selects the mode, stores its value and derives the errors of every unit.
  void SetThicknessError(double value, int mode);
  double GetThicknessErrorInUnit(int unit) const { return thicknessError_[UnitIndex(unit)]; }
  // The absolute error of the along-beam thickness [mg/cm2] (unit 3).
  double GetThicknessErrorMgCm2() const { return thicknessError_[kMgCm2AlongBeam]; }
  // Absolute errors of every unit from the active error value; an absolute error larger than
  // the thickness counts as 0.1 %, a relative one outside 0..100 % as 1 %.
  void UpdateThicknessErrors();

  // Resolution value by index (non-positive values stored as 0).
  void SetValueAt(int index, double value);
  double GetValueAt(int index) const;
  void SetEnergyResolutionMode(int mode) { energyResolutionMode_ = mode; }
  int GetEnergyResolutionMode() const { return energyResolutionMode_; }
  // The energy resolution of the active mode (0 per cent, 1 MeV).
  double GetEnergyResolution() const;
  // Negative values are ignored.
  void SetTimeResolution(double ns);
  void SetXResolution(double mm);
  void SetYResolution(double mm);
  double GetTimeResolution() const { return resolution_[kTimeResolution]; }
  double GetXResolution() const { return resolution_[kXResolution]; }
  double GetYResolution() const { return resolution_[kYResolution]; }

  // "micron", "mg/cm2", "mm", "g/cm2"; form 1 the plot forms "µm", "mg/cm$2$", "mm", "g/cm$2$".
  // A unit below 0 means the current unit; the along-beam bit does not change the name.
  std::string GetUnitName(int form, int unit = -1) const;
  // The along-beam thickness in the kind of the unit (below 0: the current one), tidied, and its
  // unit name: "46.6 mg/cm2".
  std::string FormatThickness(int form, int unit) const;

  // The element's density from the gas table (gas nonzero) or the solid table.
  static double GetElementDensity(const Celement& element, int gas);

 private:
  static std::size_t UnitIndex(int unit) { return static_cast<std::size_t>(unit & 7); }

  std::uint32_t flags_ = 0;
  std::array<double, kThicknessUnitCount> thickness_{};
  double density_ = 0.5;
  double angle_ = 0.0;
  int energyResolutionMode_ = 0;
  std::array<double, 5> resolution_{};
  std::array<double, kThicknessUnitCount> thicknessError_{};
  std::array<double, 2> errorValues_{};  // 0 relative [%], 1 absolute [micron]
};
