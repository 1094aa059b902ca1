#pragma once
// The thickness profile of a wedge across its width: a curved profile (kind 0) or a custom
// shape (kind 1). Three distributions over the position x across the wedge [mm], all on the
// same grid from -x0 to L - x0: the height [mm], the thickness [micron] and the tangent of the
// surface (reduced). Seven comment lines describe how the profile was made.
//
// The profile file (also embedded in set-up documents): up to seven comment lines "; text",
// a separator line and a column-header line, then one row per point
// "N  X(mm)  Thick(um)  H(mm)  Tan(reduced)". Reading needs comment line 1 to carry
// "Version ", comment line 5 to begin with "N" and comment line 6 to give the last point index,
// x0, L, the maximum height and the reference thickness.

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/win/FileReplacement.h"
#include "platform/win/MessageBox.h"

class distribution;

inline constexpr int kProfileCurved = 0;
inline constexpr int kProfileCustom = 1;

// Results of CurvedProfileBase::LoadFile besides 1 (loaded); a missing data item at row N, or one
// that is no finite number, gives -(200 + N) (position), -(300 + N) (thickness) or -(400 + N)
// (height), a file that ends after row N gives -(10 + N).
enum ProfileLoadCode {
  kProfileLoaded = 1,
  kProfileCannotOpen = -1,
  kProfileNotProfileFile = -2,
  kProfileEmptyFile = -3,
  kProfileShortHeader = -4,
  kProfileNoColumnLine = -5,
  kProfileBadColumnLine = -6,
  kProfileNoSizeLine = -7,
  kProfileBadPointCount = -8,  // line 5: a point count outside 16..1024, or a size that is
                               // no finite number
  kProfileBadRowNumber = -100,
};

class CurvedProfileBase {
 public:
  static constexpr int kCommentLines = 7;
  static constexpr int kEditableComment = 6;          // index of the user's comment line
  static constexpr std::size_t kEditableCommentSize = 300;  // its buffer, NUL included
  static constexpr int kMinPoints = 16;   // last point index read from a file: 16..1024
  static constexpr int kMaxPoints = 1024;
  // The largest profile file read: its header, every point and as many comment lines, of the
  // 200 characters a line holds [bytes].
  static constexpr std::uintmax_t kLargestFileBytes = 2 * (kCommentLines + kMaxPoints + 1) * 200;

  explicit CurvedProfileBase(int kind);
  CurvedProfileBase(const CurvedProfileBase& other);
  CurvedProfileBase& operator=(const CurvedProfileBase& other);
  virtual ~CurvedProfileBase();

  // Deletes the three distributions and the comment lines.
  void Clear();
  // The three distributions over -x0 .. L - x0 with last index n (0: the default point count);
  // x0 at least 0.005 mm, L at least 0.01 mm.
  void Create(int n, double x0, double L, bool clearFirst);
  // New range for the three distributions; false when there are none.
  bool SetRange(double x0, double L);
  // A copy of the other's distributions, kind, comment lines and scalars.
  void Assign(const CurvedProfileBase& other);

  // Stores comment line `index` (0..6) without one trailing line feed; the user's comment
  // (index 6) keeps at most 299 characters. Null for another index or a null text.
  const std::string* SetComment(int index, const char* text);
  // Comment line `index`, or null when there are none or the index is outside 0..6.
  const std::string* GetComment(int index) const;

  // Scales the profile to thickness |t| [micron] at position 0 from its tangents, and derives
  // the maximum height, the range and the slope angle at the centre.
  void SetThickness(double t);

  // 1 written, -1 with a message when the file cannot be written. With an open stream the
  // lines go there; without, the file at path is written whole or not at all, and a symbolic
  // link at path is followed or replaced as `link` says.
  int SaveFile(win::HWND window, const std::string& path, std::ostream* out,
               win::LinkAtName link = win::LinkAtName::kFollowed) const;
  // 1 or a negative ProfileLoadCode. With an open stream it reads from its current position.
  int LoadFile(win::HWND window, const std::string& path, std::istream* in);

  bool HasData() const { return height_ != nullptr; }
  int GetKind() const { return kind_; }
  distribution* GetHeight() const { return height_.get(); }
  distribution* GetThicknessDistribution() const { return thickness_.get(); }
  distribution* GetTangent() const { return tangent_.get(); }
  double GetReferenceThickness() const { return referenceThickness_; }
  double GetX0() const { return x0_; }
  double GetLength() const { return length_; }
  double GetMaxHeight() const { return maxHeight_; }
  double GetSlopeAngle() const { return slopeAngle_; }  // at the centre [mrad]

 private:
  // The lines of the file: header, then one row per point.
  std::string FileText() const;
  int ReadStream(win::HWND window, const std::string& path, std::istream& in);
  int ReadRows(std::istream& in);

  std::optional<std::array<std::string, kCommentLines>> comments_;
  std::unique_ptr<distribution> height_;
  std::unique_ptr<distribution> thickness_;
  std::unique_ptr<distribution> tangent_;
  double referenceThickness_ = 0.0;
  double x0_ = 0.005;
  double length_ = 0.01;
  double maxHeight_ = 0.0;
  double slopeAngle_ = 0.0;
  int kind_ = kProfileCurved;
};

class CurvedProfile : public CurvedProfileBase {
 public:
  CurvedProfile() : CurvedProfileBase(kProfileCurved) {}
};

class CustomShape : public CurvedProfileBase {
 public:
  CustomShape() : CurvedProfileBase(kProfileCustom) {}
};
