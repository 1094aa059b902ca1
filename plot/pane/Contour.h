#pragma once
// Contour: a polygon drawn over a two-dimensional plot that gates its contents. The pane that
// holds it sums what lies inside (its statistics), and the user keeps it in "*.contour" files:
// an optional block of comment lines beginning with "!", then one "x y" row per point, with
// CR LF line ends. Points clicked with the mouse hold device coordinates until the pane
// converts them to plot values at its next draw.

#include <array>
#include <optional>
#include <string>
#include <vector>

struct ContourPoint {
  double x = 0;
  double y = 0;
  bool inPlotUnits = false;  // false: device coordinates of a click, not converted yet
};

class Contour {
 public:
  static constexpr int kMaxPoints = 99;
  // Indexes into `statistics`.
  enum Statistic {
    kArea,
    kSum,
    kMaximum,
    kMaximumX,
    kMaximumY,
    kMeanX,
    kMeanY,
    kWidthX,
    kWidthY,
    kXYTerm,
    kStatisticCount
  };
  // Counts after a failed read, and results of WriteFile.
  static constexpr int kNoPath = -1;
  static constexpr int kFileError = -2;

  Contour() = default;
  // Copies points, `closed` and the file title; the copy counts as saved when it has a title.
  Contour(const Contour& other);
  Contour& operator=(const Contour&) = delete;
  // Reads a contour file. The comment lines (without their "!") are appended to comment when
  // it is given. The count tells the result: 1 or more points read, 0 none, kNoPath for a null
  // path, kFileError when the file cannot be opened.
  Contour(const char* path, std::string* comment);

  // Appends a point and zeroes the statistics; ignored on a full polygon.
  void AddPoint(double x, double y, bool inPlotUnits);
  // Replaces point index (ignored when there is no such point); the statistics stay.
  void SetPoint(int index, double x, double y, bool inPlotUnits);
  void ClearStatistics() { statistics.fill(0); }

  int GetCount() const { return count_ < 0 ? count_ : static_cast<int>(points_.size()); }
  // 0 (false) for an index that is not below the count.
  double GetX(int index) const { return IsPoint(index) ? points_[index].x : 0; }
  double GetY(int index) const { return IsPoint(index) ? points_[index].y : 0; }
  bool IsPointInPlotUnits(int index) const { return IsPoint(index) && points_[index].inPlotUnits; }
  // The name of the file last read or written, without folder and extension.
  const std::optional<std::string>& GetFileTitle() const { return fileTitle_; }

  // Writes the contour file through a temporary file: 1 when written, kNoPath for a null
  // path, kFileError when the file could not be written completely (the old file, if any,
  // then stays as it was and `saved` is unchanged). A null comment writes no comment block.
  int WriteFile(const char* path, const std::string* comment);
  // The text WriteFile writes.
  std::string FileText(const std::string* comment) const;

  // The gate test in plot units: a crossing count along the vertical line through the point,
  // below and above it apart; points on an edge are inside. The closing edge from the last
  // point to the first always counts.
  bool IsInside(double px, double py) const;

  bool closed = false;
  bool saved = false;
  std::array<double, kStatisticCount> statistics{};

 private:
  bool IsPoint(int index) const { return index >= 0 && index < static_cast<int>(points_.size()); }

  int count_ = 0;  // only a failed read sets it (negative); otherwise the point count rules
  std::vector<ContourPoint> points_;
  std::optional<std::string> fileTitle_;
};
