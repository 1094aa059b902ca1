#pragma once
// Efficiency regions of the delay block: the nuclides are sorted by mass number into three
// regions, and each region has a value (a time in s or an efficiency in per cent) and an
// efficiency curve read from a text file.
//
// The efficiency-region file: a first line with the point count, the log-x flag and the
// log-y flag ("3 0 0"), then one line per point with x and y ("100 0.95"); with the log-x
// flag x is the log10 of the argument, with the log-y flag y the log10 of the efficiency.
// A comment may follow the numbers of a line; empty lines are passed over. Every number is read
// whole (platform/win/NumberRow.h); a point line with a decimal comma, text after a number, a
// yield below 0 or not above the point before, or an efficiency beyond 0 to 1 is skipped, and the
// skipped lines are told in one message naming the file, their lines and their values.
// Relative names are looked up in the "calibrations" folder of the user work folder.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class distribution2;

// Results of EfficiensyRegionFile::Read besides kEfficiencyFileRead.
enum EfficiencyFileCode {
  kEfficiencyFileRead = 1,
  kEfficiencyFileCannotOpen = -1,
  kEfficiencyFileNoCount = -2,       // the first line has no point count (a whole number)
  kEfficiencyFileNoLogFlag = -3,     // the first line ends before the log-x flag, or a flag is
                                     // not 0 or 1
  kEfficiencyFileTooFewPoints = -4,  // fewer than 2 points announced
  kEfficiencyFileShort = -5,         // fewer point lines than announced
  kEfficiencyFileNoValue = -6,       // fewer than 2 point lines were sound
};

// The message for the user of a failed read (a code below 1), "" for kEfficiencyFileRead.
const char* EfficiencyFileMessage(int code);

// The folder in which relative efficiency-file names are looked up.
std::string CalibrationsFolder();

class EfficiensyRegionFile {
 public:
  EfficiensyRegionFile();
  EfficiensyRegionFile(const EfficiensyRegionFile& other);
  EfficiensyRegionFile& operator=(const EfficiensyRegionFile& other);
  ~EfficiensyRegionFile();

  // A new name (cut at its first line feed; null: none); the curve is dropped. With read and a
  // name, the result of Read(), else 1.
  int SetFileName(const char* name, bool read);
  // Reads the curve from the file, telling the point lines it skipped; a kEfficiencyFile...
  // code. On failure there is no curve. The point count is that of the points used.
  int Read();
  // The efficiency at argument x: 1 for x not above 0 or without a curve; below the first
  // point the first value, beyond the last the last value, in between interpolated.
  double ValueAt(double x) const;

  const std::optional<std::string>& GetFileName() const { return fileName_; }
  int GetPointCount() const { return pointCount_; }
  bool IsLogX() const { return logX_ != 0; }
  bool IsLogY() const { return logY_ != 0; }
  const distribution2* GetCurve() const { return curve_.get(); }

 private:
  int pointCount_ = 0;
  int logX_ = 0;
  int logY_ = 0;
  std::unique_ptr<distribution2> curve_;
  std::optional<std::string> fileName_;
};

// One mass region: nuclides up to mass number A.
class EfficiensyRegion {
 public:
  EfficiensyRegion() = default;
  EfficiensyRegion(int upperMass, double value) : A(upperMass), v(value) {}

  EfficiensyRegionFile file;
  int A = 500;       // upper mass number (inclusive)
  double v = 100.0;  // time [s] or efficiency [%], by the set
};

// One set of three regions (up to A = 50, 150 and 500; value 100).
class EfficiensyStruct {
 public:
  static constexpr int kRegions = 3;

  EfficiensyStruct();

  // The region of mass number A: 0 up to the first bound, 1 up to the second, else 2.
  int RegionOf(int massNumber) const;
  EfficiensyRegion& Region(int i) { return regions_[static_cast<std::size_t>(i)]; }
  const EfficiensyRegion& Region(int i) const { return regions_[static_cast<std::size_t>(i)]; }

  std::uint8_t Available = 0;  // the set is used

 private:
  std::array<EfficiensyRegion, kRegions> regions_;
};
