/*
 * Loads a ray trace from text into ray objects and block records. ReadMotraceFile reads the whole
 * text, lets CountTrace find the sizes, creates the rays with one common number of points, then
 * lets FillTrace walk the text again and store the values. Both passes must split the text into
 * rays and blocks by the same rules, or the counts would not fit what is stored. The value -777
 * marks an absent sample, a free rotation entry and the state before the first ray.
 */
#include "tools/utilities/raytrace/MoterTrace.h"

#include <algorithm>
#include <string_view>

#include "physics/LineParsing.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr double kAbsent = -777;
constexpr char kBlockMark[] = "!BLOCK ";         // 7 characters
constexpr char kRotationMark[] = "!RotateZ180";  // 11 characters

bool StartsWith(const std::string& line, const char* mark) { return line.rfind(mark, 0) == 0; }

// Raw coordinate receiving value k (0-based) of a data line; -1 for the unused value.
constexpr int kRawOfValue[13] = {kRawTime, -1,     kRawS,  kRawX, kRawBX, kRawY, kRawBY,
                                 kRawZ,    kRawBZ, kRawVZ, kRawT, kRawP,  kRawBT};

struct TraceCounts {
  int rays = 0;
  int blocks = 0;
  int maxPoints = 0;
  int maxRotations = 0;
};

// First pass: rays (a ray starts whenever the number changes), blocks, the most points and
// rotations of one ray. The pass ends at a line that holds no more than a ray number; empty lines
// are passed over.
TraceCounts CountTrace(std::string_view text) {
  TraceCounts counts;
  int current = -777;
  int points = 0;
  int rotations = 0;
  std::string line;
  win::FileLines file(text);
  while (file.Next(line)) {
    if (win::IsBlankLine(line)) continue;  // an editor leaves empty lines, at the end too
    if (StartsWith(line, "!")) {
      if (StartsWith(line, kBlockMark)) ++counts.blocks;
      if (StartsWith(line, kRotationMark)) {
        counts.maxRotations = std::max(counts.maxRotations, ++rotations);
      }
      continue;
    }
    int number = 0;
    if (!ReadInt(number, line.c_str())) break;
    // Only a change of number starts a ray, so a number that returns later counts again: 1, 1, 2,
    // 1 gives three rays.
    if (number != current) {
      current = number;
      ++counts.rays;
      points = 0;
      rotations = 0;
    }
    counts.maxPoints = std::max(counts.maxPoints, ++points);
  }
  return counts;
}

void ReadBlock(const std::string& line, MOTER_block& block) {
  const char* rest = ReadInt(block.number, line.c_str() + 7);
  if (rest) rest = ReadInt(block.typeCode, rest);
  double* const reals[6] = {&block.d0, &block.d1, &block.d2, &block.d3, &block.d4, &block.d5};
  for (double* real : reals) {
    if (rest) rest = ReadDouble(*real, rest);
  }
  // The name is looked for only when all eight numbers were read; otherwise hasName stays false.
  if (!rest) return;
  const std::size_t open = line.find('"', static_cast<std::size_t>(rest - line.c_str()));
  if (open == std::string::npos) return;
  const std::size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return;
  block.name = line.substr(open + 1, close - open - 1);
  block.hasName = true;
}

// Second pass: fills the rays and blocks made from the counts.
void FillTrace(std::string_view text, MoterTraceData& data) {
  int rayIndex = -1;
  int current = -777;
  int pointIndex = 0;
  std::size_t blockIndex = 0;
  std::string line;
  win::FileLines file(text);
  while (file.Next(line)) {
    if (win::IsBlankLine(line)) continue;
    if (StartsWith(line, "!")) {
      if (StartsWith(line, kBlockMark) && blockIndex < data.blocks.size()) {
        ReadBlock(line, data.blocks[blockIndex++]);
      } else if (StartsWith(line, kRotationMark) && rayIndex >= 0) {
        // pointIndex is already that of the next point, so a mark after three points of a ray
        // stores 3. A mark ahead of a new ray's first data line goes to the ray before it.
        data.rays[rayIndex]->AddRotationMark(pointIndex);
      }
      continue;
    }
    int number = 0;
    const char* rest = ReadInt(number, line.c_str());
    if (!rest) break;
    if (number != current) {
      if (rayIndex + 1 >= static_cast<int>(data.rays.size())) break;
      current = number;
      data.rays[++rayIndex]->SetNumber(number);
      pointIndex = 0;
    }
    if (rayIndex < 0) continue;  // data before the first ray
    double values[13];
    // Values a short line never reaches stay at -777, and the point is still stored.
    std::fill(std::begin(values), std::end(values), kAbsent);
    for (double& value : values) {
      rest = ReadDouble(value, rest);
      if (!rest) break;
    }
    MOTER_TraceRay& ray = *data.rays[rayIndex];
    if (pointIndex < ray.PointCount()) {
      for (int k = 0; k < 13; ++k) {
        // Values are stored by their place in the line, not by the enum order: the tenth goes to
        // VZ, and the second is dropped for its -1.
        if (kRawOfValue[k] >= 0) ray.Raw(kRawOfValue[k]).SetBinValue(pointIndex, values[k]);
      }
    }
    ++pointIndex;
  }
}

}  // namespace

const char* MoterRawName(int coordinate) {
  // The names must stay in the order of MoterRawCoordinate, since the constructor labels the raw
  // curves by index.
  static const char* const kNames[kRawCount] = {"Time", "S", "X", "BX", "Y",  "BY",
                                                "Z",    "BZ", "T", "P",  "BT", "VZ"};
  return coordinate >= 0 && coordinate < kRawCount ? kNames[coordinate] : "";
}

MOTER_TraceRay::MOTER_TraceRay(int pointsPerRay, int rotationSlots)
    : pointCount_(std::max(pointsPerRay, 2)),
      rotationMarks_(static_cast<std::size_t>(std::max(rotationSlots, 0)) + 1, -777) {
  for (int c = 0; c < kRawCount; ++c) {
    // Point number 1 ... n on the abscissa, every value absent until read.
    raw_.push_back(std::make_unique<distribution>(1.0, pointCount_, pointCount_ - 1));
    for (int i = 0; i < pointCount_; ++i) raw_.back()->SetBinValue(i, kAbsent);
    raw_.back()->SetLabel(MoterRawName(c));
  }
}

bool MOTER_TraceRay::AddRotationMark(int pointIndex) {
  // Entries fill from the front, so the marks keep file order and the free ones stay at the end.
  const auto free = std::find(rotationMarks_.begin(), rotationMarks_.end(), -777);
  if (free == rotationMarks_.end()) return false;
  *free = pointIndex;
  return true;
}

int ReadMotraceFile(const std::string& path, MoterTraceData& data) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return kMotraceCannotOpen;
  const TraceCounts counts = CountTrace(*text);
  // Returning before anything is cleared keeps the caller's previous trace when the new file has
  // no rays.
  if (counts.rays == 0) return kMotraceNoRays;

  data.rays.clear();
  for (int r = 0; r < counts.rays; ++r) {
    data.rays.push_back(std::make_unique<MOTER_TraceRay>(counts.maxPoints, counts.maxRotations));
  }
  data.blocks.assign(static_cast<std::size_t>(counts.blocks), MOTER_block{});
  FillTrace(*text, data);
  // raysBuilt may still hold the count of the former trace; without the reset NeedsRebuild could
  // return false and the new rays would have no curves.
  data.MarkCurvesOutOfDate();
  return kMotraceRead;
}

const char* MotraceResultMessage(int result) {
  switch (result) {
    case kMotraceCannotOpen: return "Couldn't open file";
    case kMotraceNoRays: return "No rays in the file!";
    case kMotraceCannotRewind: return "Error of file position";
    default: return "";
  }
}
