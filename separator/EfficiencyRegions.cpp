#include "separator/EfficiencyRegions.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "distributions/distribution2.h"
#include "physics/FileNameEntries.h"
#include "physics/LineParsing.h"
#include "physics/Paths.h"
#include "platform/win/UserFileReading.h"

namespace {

bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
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
  std::istringstream in(*text);

  std::string line;
  if (!ReadLine(in, line) || SkipSeparators(line.c_str()) == nullptr) return kEfficiencyFileNoCount;
  int count = 0;
  const char* rest = ReadInt(count, line.c_str());
  if (rest == nullptr) return kEfficiencyFileNoLogFlag;
  int logX = 0, logY = 0;
  rest = ReadInt(logX, rest);
  ReadInt(logY, rest);  // may be missing (0)
  if (count < 2) return kEfficiencyFileTooFewPoints;

  // The points grow with the lines read: a count beyond the lines present asks for no memory.
  std::vector<double> x, y;
  for (int i = 0; i < count; ++i) {
    if (!ReadLine(in, line)) return kEfficiencyFileShort;
    double xi = 0.0, yi = 0.0;
    const char* second = ReadDouble(xi, line.c_str());
    if (second == nullptr) return kEfficiencyFileNoValue;
    ReadDouble(yi, second);
    if (!std::isfinite(xi) || !std::isfinite(yi)) return kEfficiencyFileNoValue;
    x.push_back(xi);
    y.push_back(yi);
  }
  pointCount_ = count;
  logX_ = logX;
  logY_ = logY;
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
