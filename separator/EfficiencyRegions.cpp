#include "separator/EfficiencyRegions.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "distributions/distribution2.h"
#include "physics/FileNameEntries.h"
#include "physics/Paths.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"

namespace {

// What a point line takes, for the message of a refused one.
std::string ExpectedPoint(bool logX, bool logY) {
  return std::string(logX ? "the log10 of the yield" : "a yield [pps] of at least 0") +
         ", above the point before, and " +
         (logY ? "the log10 of an efficiency, at most 0" : "an efficiency from 0 to 1");
}

// The fault of a point in words; empty for a sound one.
std::string PointFault(const win::NumberRow& numbers, bool logX, bool logY, const std::vector<double>& x) {
  if (!numbers.Ok()) return win::NumberRowFaultText(numbers);
  const double xi = numbers.values[0], yi = numbers.values[1];
  if (!logX && xi < 0) return "a yield below 0";
  if (!x.empty() && !(xi > x.back())) return "the yield is not above the point before";
  if (logY ? yi > 0 : (yi < 0 || yi > 1)) return "an efficiency beyond 0 to 1";
  return {};
}

}  // namespace

const char* EfficiencyFileMessage(int code) {
  switch (code) {
    case kEfficiencyFileRead: return "";
    case kEfficiencyFileCannotOpen: return "File  open error!\nCheck path";
    case kEfficiencyFileNoCount: return "wrong 1-st string (first arguments)";
    case kEfficiencyFileNoLogFlag: return "wrong 1-st string (last arguments)";
    case kEfficiencyFileTooFewPoints: return "wrong \"number of rows\" value (2 or more rows needed)";
    case kEfficiencyFileShort: return "n_row parameter > actual row number";
    case kEfficiencyFileNoValue: return "wrong data";
    default: return "Unknown error";
  }
}

std::string CalibrationsFolder() {
  std::string folder = "calibrations";
  AppendPath(folder, UserWorkFolder());
  return folder;
}

EfficiensyRegionFile::EfficiensyRegionFile() = default;

EfficiensyRegionFile::EfficiensyRegionFile(const EfficiensyRegionFile& other) { *this = other; }

EfficiensyRegionFile& EfficiensyRegionFile::operator=(const EfficiensyRegionFile& other) {
  if (this == &other) return *this;
  pointCount_ = other.pointCount_;
  logX_ = other.logX_;
  logY_ = other.logY_;
  fileName_ = other.fileName_;
  curve_ = other.curve_ ? std::make_unique<distribution2>(*other.curve_) : nullptr;
  return *this;
}

EfficiensyRegionFile::~EfficiensyRegionFile() = default;

int EfficiensyRegionFile::SetFileName(const char* name, bool read) {
  fileName_.reset();
  if (name != nullptr) fileName_ = std::string(name, std::strcspn(name, "\n"));
  curve_.reset();
  if (read && fileName_) return Read();
  return 1;
}

int EfficiensyRegionFile::Read() {
  curve_.reset();
  if (!fileName_) return kEfficiencyFileCannotOpen;
  std::string path = *fileName_;
  AppendPath(path, CalibrationsFolder());
  // A pipe or a device named by a document is no efficiency file: refused without waiting.
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return kEfficiencyFileCannotOpen;
  // Empty lines (also of blanks only) hold no point: an editor leaves them, at the end too.
  win::FileLines lines(*text);

  // The first line: the point count and the two log flags (0 or 1; the log-y flag may be
  // missing, and a comment may follow).
  std::string line;
  if (!lines.NextFilled(line)) return kEfficiencyFileNoCount;
  const win::NumberRow header = win::ReadNumberRow(line, {.kinds = "i", .fewest = 2, .most = 3, .comment = true});
  if (header.faultField == 1) return kEfficiencyFileNoCount;
  const auto isFlag = [](double flag) { return flag == 0 || flag == 1; };
  if (!header.Ok() || !isFlag(header.values[1]) || (header.values.size() == 3 && !isFlag(header.values[2])))
    return kEfficiencyFileNoLogFlag;
  if (header.values[0] < 2) return kEfficiencyFileTooFewPoints;
  const bool logX = header.values[1] == 1;
  const bool logY = header.values.size() == 3 && header.values[2] == 1;

  // The points grow with the lines read: a count beyond the lines present asks for no memory.
  // A refused point line is skipped and told.
  win::RefusedValues refused;
  std::vector<double> x, y;
  for (int pointNumber = 1; pointNumber <= header.values[0]; ++pointNumber) {
    if (!lines.NextFilled(line)) return kEfficiencyFileShort;
    const win::NumberRow point = win::ReadNumberRow(line, {.fewest = 2, .most = 2, .comment = true});
    if (const std::string fault = PointFault(point, logX, logY, x); !fault.empty()) {
      refused.Add(lines.Number(), "point", win::TrimmedField(line), ExpectedPoint(logX, logY), fault);
      continue;
    }
    x.push_back(point.values[0]);
    y.push_back(point.values[1]);
  }
  refused.ShowSkippedLines(path, x.size());
  if (x.size() < 2) return kEfficiencyFileNoValue;
  const int count = static_cast<int>(x.size());
  pointCount_ = count;
  logX_ = logX ? 1 : 0;
  logY_ = logY ? 1 : 0;
  curve_ = std::make_unique<distribution2>(x.front(), x.back(), count - 1, "x", "efficiency");
  for (int i = 0; i < count; ++i) curve_->SetPoint(i, x[i], y[i]);
  return kEfficiencyFileRead;
}

double EfficiensyRegionFile::ValueAt(double x) const {
  if (!(x > 0) || !curve_) return 1.0;
  if (logX_ != 0) x = std::log10(x);
  const int last = curve_->GetLastIndex();
  double value = 0.0;
  if (x <= curve_->GetX(0)) {
    value = curve_->GetValue(0);
  } else if (x < curve_->GetX(last)) {
    value = curve_->ValueAtX(x, 3);
  } else {
    value = curve_->GetValue(last);
  }
  return logY_ != 0 ? std::pow(10.0, value) : value;
}

EfficiensyStruct::EfficiensyStruct()
    : regions_{EfficiensyRegion(50, 100.0), EfficiensyRegion(150, 100.0),
               EfficiensyRegion(500, 100.0)} {}

int EfficiensyStruct::RegionOf(int massNumber) const {
  if (massNumber <= regions_[0].A) return 0;
  if (massNumber <= regions_[1].A) return 1;
  return 2;
}
