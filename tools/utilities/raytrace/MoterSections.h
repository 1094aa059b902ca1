#pragma once
// The intersection file of the ray-tracing program (*.motsec): for every ray the points where
// it crosses a set of numbered planes ("locations"), six phase-space coordinates per point.
// One line: <ray> <location number> X X' Y Y' Length dP/P.

#include <array>
#include <memory>
#include <string>
#include <vector>

// One crossing: X (cm), X' (mrad), Y (cm), Y' (mrad), Length (cm), dP/P (%).
struct MOTER_point {
  std::array<double, 6> value{};
};

// One plane: its number as written in the file and its points in file order.
struct MOTER_location {
  int number = 0;
  std::vector<MOTER_point> points;
};

// Result codes of Array_MOTER_location::ReadMotsecFile (a count of lines read when >= 1).
enum MotsecResult {
  kMotsecCannotOpen = -1,
  kMotsecBadInteger = -2,
  kMotsecBadReal = -3,
  kMotsecTooManyLocations = -4,
};

// The locations of one intersection file in order of first appearance, at most 20.
class Array_MOTER_location {
 public:
  static constexpr int kCapacity = 20;

  // Replaces the locations by those of the file. Returns the number of lines read, 0 for a
  // file without any line, or a negative MotsecResult; any result below 1 is a failure.
  int ReadMotsecFile(const std::string& path);

  int GetCount() const { return static_cast<int>(locations_.size()); }
  const MOTER_location& operator[](int index) const { return *locations_[index]; }
  // The location with that number, or null.
  const MOTER_location* FindLocation(int number) const;
  // Points of the first location: the number of rays (0 without locations).
  int RayCount() const;
  // Extremes of one coordinate (0 ... 5) over a location's points; false when the index is
  // outside the locations or the location has no point.
  bool GetRange(int locationIndex, int coordinate, double& min, double& max) const;
  void Clear() { locations_.clear(); }

 private:
  MOTER_location* Find(int number) const;
  // Appends a new location; null when the array is full.
  MOTER_location* Append(int number);

  std::vector<std::unique_ptr<MOTER_location>> locations_;
};

// The caption under which a reading result below 1 is shown with the file name.
const char* MotsecResultMessage(int result);
