#pragma once
// How one coordinate of a beam is distributed: one 32-bit word per beam coordinate, stored
// as it stands in set-up files.
//   bits 0-3   mode: 1 distributed by itself (one-dimensional), 2 forms a two-dimensional
//              phase-space pair with a linked coordinate;
//   bits 4-7   1D shape (BeamShape1D), read by the transport of distributions;
//   bits 8-11  2D shape (BeamShape2D), read by the Monte Carlo tracker;
//   bits 12-14 linked coordinate 1..6, 0 none;
//   bit 15     linked flag, set on both members of a consistent pair by BEAM::CheckLinks;
//   bits 16-31 always 0.
// The default word is mode 1 with every other field 0.

#include <array>
#include <cstdint>

enum BeamShape1D : int {
  Shape1DGaussian = 0,
  Shape1DGaussCutAtOneSigma = 1,
  Shape1DRectangleUniform = 2,
  Shape1DEllipseUniformProjection = 3,
};

enum BeamShape2D : int {
  Shape2DEllipseUniform = 0,
  Shape2DRectangleUniform = 1,
  Shape2DEllipseHollow = 2,
  Shape2DRectangleHollow = 3,
};

inline constexpr int Mode1D = 1;
inline constexpr int Mode2D = 2;

// The names the beam dialogs list, indexed by the shape codes.
inline constexpr std::array<const char*, 4> kBeamShape1DNames = {
    "Gaussian", "Gauss.(cut @ 1sigma)", "Rectangle uniform", "Ellipse uniform (proj.)"};
inline constexpr std::array<const char*, 4> kBeamShape2DNames = {
    "Ellipse uniform", "Rectangle uniform", "Ellipse hollow", "Rectangle hollow"};

class BeamParamShape {
 public:
  BeamParamShape() = default;

  void Reset() { word_ = kDefaultWord; }
  // Takes a stored word; bits 16-31 are dropped.
  void Assign(std::uint32_t word) { word_ = word & 0xFFFFu; }
  // Whether a stored word names a mode, shapes and a linked coordinate the program knows (bits
  // 16-31 aside).
  static bool IsKnownWord(std::uint32_t word) {
    BeamParamShape shape;
    shape.Assign(word);
    return (shape.Is2DOff() || shape.Is2DOn()) && shape.Get1DShape() < static_cast<int>(kBeamShape1DNames.size()) &&
           shape.Get2DShape() < static_cast<int>(kBeamShape2DNames.size()) && shape.GetLinkedCoordinate() <= 6;
  }
  std::uint32_t GetWord() const { return word_; }

  int Get2DMode() const { return Field(kModeShift, kModeMask); }
  int Get1DShape() const { return Field(k1DShift, k1DMask); }
  int Get2DShape() const { return Field(k2DShift, k2DMask); }
  int GetLinkedCoordinate() const { return Field(kLinkShift, kLinkMask); }
  bool IsLinked() const { return Field(kLinkedFlagShift, kLinkedFlagMask) != 0; }

  // Each setter masks its value to the field width and leaves the other fields.
  void Set2DMode(int mode) { SetField(kModeShift, kModeMask, mode); }
  void Set1DShape(int shape) { SetField(k1DShift, k1DMask, shape); }
  void Set2DShape(int shape) { SetField(k2DShift, k2DMask, shape); }
  void SetLinkedCoordinate(int coordinate) { SetField(kLinkShift, kLinkMask, coordinate); }
  void SetLinked(bool linked) { SetField(kLinkedFlagShift, kLinkedFlagMask, linked ? 1 : 0); }

  bool Is2DOff() const { return Get2DMode() == Mode1D; }
  bool Is2DOn() const { return Get2DMode() == Mode2D; }
  void Set2DOff() { Set2DMode(Mode1D); }

  bool operator==(const BeamParamShape&) const = default;

 private:
  static constexpr std::uint32_t kDefaultWord = Mode1D;
  static constexpr int kModeShift = 0, k1DShift = 4, k2DShift = 8, kLinkShift = 12,
                       kLinkedFlagShift = 15;
  static constexpr std::uint32_t kModeMask = 0xF, k1DMask = 0xF, k2DMask = 0xF, kLinkMask = 0x7,
                                 kLinkedFlagMask = 0x1;

  int Field(int shift, std::uint32_t mask) const { return static_cast<int>((word_ >> shift) & mask); }
  void SetField(int shift, std::uint32_t mask, int value) {
    word_ = (word_ & ~(mask << shift)) | ((static_cast<std::uint32_t>(value) & mask) << shift);
  }

  std::uint32_t word_ = kDefaultWord;
};
