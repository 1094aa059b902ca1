#include "models/DifCcross.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "models/CrossSectionsFolder.h"
#include "models/TextLines.h"
#include "physics/Angles.h"
#include "physics/Paths.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr const char* kOmegaUnit = "mb/sr";
constexpr const char* kOmegaLabel = "dCS/dOmega";
constexpr const char* kThetaLabel = "dCS/dTheta";

constexpr const char* kPointFormat = "a point \"angle value\" [deg, mb/sr]";
constexpr const char* kPointRange = "an angle from 0 to 180 degrees and a value not below 0";

// The table of the points, ordered by angle and reaching 0 and 180 degrees.
std::unique_ptr<distribution2> BuildOmegaTable(std::vector<std::pair<double, double>> points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Where the measurement stops short of an end, the end holds the nearest measured value.
  if (points.front().first > 0.0) points.insert(points.begin(), {0.0, points.front().second});
  if (points.back().first < 180.0) points.push_back({180.0, points.back().second});
  const int n = static_cast<int>(points.size()) - 1;
  auto table = std::make_unique<distribution2>(points.front().first, points.back().first, n,
                                               kOmegaUnit, kOmegaLabel);
  for (int i = 0; i <= n; ++i) table->SetPoint(i, points[i].first, points[i].second);
  table->UpdateRangeFromX();
  return table;
}

}  // namespace

DifCcross::DifCcross(const DifCcross& other) { CopyFrom(other); }

DifCcross& DifCcross::operator=(const DifCcross& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void DifCcross::CopyFrom(const DifCcross& other) {
  if (this == &other) return;
  Clear();
  if (other.omega_) omega_ = std::make_unique<distribution2>(*other.omega_);
  fileName_ = other.fileName_;
  comment_ = other.comment_;
  integrated_ = other.integrated_;
  Ex1 = other.Ex1;
  Ex2 = other.Ex2;
}

void DifCcross::Clear() {
  omega_.reset();
  theta_.reset();
  fileName_.reset();
  comment_.reset();
  integrated_ = 0.0;
}

void DifCcross::SetFileName(const std::string& name) { fileName_ = FirstLineOf(name); }

void DifCcross::SetComment(const std::string& comment) { comment_ = FirstLineOf(comment); }

std::string DifCcross::FilePath(bool absolute) {
  path_ = CrossSectionsFilePath(fileName_.value_or(""), absolute);
  return path_;
}

void DifCcross::SetOmegaDistribution(const distribution2& table) {
  omega_ = std::make_unique<distribution2>(table);
  theta_.reset();
}

int DifCcross::ReadFile(const std::string& path, DifferentialFileCounts* counts) {
  DifferentialFileCounts found;
  if (counts != nullptr) *counts = found;
  // Whatever the file gives, the distribution read before is gone: a file that cannot be read
  // leaves none, as the dialog then shows.
  Clear();
  if (path.empty()) return -1;
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return -2;
  win::FileLines lines(*text);

  std::vector<std::pair<double, double>> points;
  win::RefusedValues refused;
  std::string line;
  while (lines.Next(line)) {
    ++found.lines;
    if (!line.empty() && (line[0] == '!' || line[0] == ';')) {
      if (found.commentLines++ == 0) comment_ = line.substr(1);
      continue;
    }
    if (win::IsEmptyRow(line)) continue;
    const auto refuse = [&](std::string_view expected, std::string_view fault) {
      refused.Add(found.lines, "point", win::TrimmedField(line), expected, fault);
    };
    // A line of one number is a point of value 0; what follows the value (its error, a column
    // more) is not read.
    const win::NumberRow point =
        win::ReadNumberRow(line, {.kinds = "rr", .fewest = 1, .most = 2, .comment = true, .laterFieldsIgnored = true});
    if (!point.Ok()) {
      refuse(kPointFormat, win::NumberRowFaultText(point));
      continue;
    }
    const double angle = point.values[0];
    const double value = point.values.size() > 1 ? point.values[1] : 0.0;
    if (!(angle >= 0.0 && angle <= 180.0 && value >= 0.0))
      refuse(kPointRange, {});
    else if (static_cast<int>(points.size()) >= kMaxPoints)
      refuse("no point more than the " + std::to_string(kMaxPoints) + " a table holds", {});
    else
      points.push_back({angle, value});
  }
  refused.ShowSkippedLines(path, points.size());
  found.points = static_cast<int>(points.size());
  if (counts != nullptr) *counts = found;
  if (points.empty()) return 0;

  omega_ = BuildOmegaTable(std::move(points));
  fileName_ = FileTitle(path, true);
  path_ = path;
  ComputeThetaDistribution();
  return found.points;
}

double DifCcross::ComputeThetaDistribution() {
  integrated_ = 0.0;
  if (!omega_) return 0.0;
  if (!theta_)
    theta_ = std::make_unique<distribution>(0.0, 180.0, kThetaIntervals, kOmegaUnit, kThetaLabel);
  for (int i = 0; i <= kThetaIntervals; ++i) {
    const double theta = theta_->GetBinX(i);  // [deg]
    const double perSteradian = omega_->ValueAtX(theta, 2);
    theta_->SetValue(i, 2.0 * std::numbers::pi * std::sin(DegToRad(theta)) * perSteradian);
  }
  // The Simpson integral runs over degrees; 0.017453292519943 = pi / 180 per degree.
  integrated_ = theta_->Integral() * 0.017453292519943;
  return integrated_;
}

const distribution* DifCcross::GetThetaDistribution() {
  if (integrated_ <= 0.0) return nullptr;
  if (!theta_) ComputeThetaDistribution();
  return theta_.get();
}
