#include "montecarlo/OutsideRays.h"

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/win/UserFileReading.h"

namespace {

constexpr int kLineCapacity = 5000;
constexpr const char* kSeparators = "\t ,()[]{|}";

bool IsComment(const char* line) { return line[0] == '!' || line[0] == ';'; }

// Reads the fields of a line in turn: numbers between runs of separator characters; a field
// that begins with a letter "B" to "y" reads as -777.
class FieldReader {
 public:
  explicit FieldReader(const char* line) : cursor_(line) { SkipSeparators(); }

  bool AtEnd() const { return *cursor_ == '\0' || *cursor_ == '\n' || *cursor_ == '\r'; }

  bool Next(double& value) {
    if (AtEnd()) return false;
    const char* start = cursor_;
    const std::size_t length = std::strcspn(cursor_, kSeparators);
    if (*start >= 'B' && *start <= 'y') {
      value = -777.0;
    } else {
      char* end = nullptr;
      value = std::strtod(start, &end);
      if (end == start || !std::isfinite(value)) return false;  // no ray has an infinite value
    }
    cursor_ = start + length;
    SkipSeparators();
    return true;
  }

  // The whole part of a number that an int holds.
  bool Next(int& value) {
    double real = 0.0;
    if (!Next(real) || !(real > INT_MIN - 1.0 && real < INT_MAX + 1.0)) return false;
    value = static_cast<int>(real);
    return true;
  }

 private:
  void SkipSeparators() {
    cursor_ += std::strspn(cursor_, kSeparators);
    if (*cursor_ == '\n' || *cursor_ == '\r') cursor_ += std::strlen(cursor_);
  }

  const char* cursor_;
};

}  // namespace

bool ParseOutsideRayLine(const char* line, OutsideRay& ray) {
  if (IsComment(line)) return false;
  FieldReader fields(line);
  OutsideRay read = ray;
  // Z, N and q, each followed by more text.
  if (!fields.Next(read.Z) || fields.AtEnd() || !fields.Next(read.N) || fields.AtEnd() ||
      !fields.Next(read.q) || fields.AtEnd())
    return false;
  if (read.Z < 1 || read.Z > 200 || read.N < 0 || read.N > 500 || read.q < 1 || read.q > 200)
    return false;
  const std::array<double*, 10> reals = {&read.X, &read.dX, &read.XAngle, &read.dXAngle, &read.Y,
                                         &read.dY, &read.YAngle, &read.dYAngle, &read.E, &read.dE};
  for (std::size_t i = 0; i < reals.size(); ++i) {
    if (!fields.Next(*reals[i])) return false;
    if (i + 1 < reals.size() && fields.AtEnd()) return false;  // text must follow up to E
  }
  if (fields.Next(read.t)) fields.Next(read.dt);
  ray = read;
  return true;
}

std::FILE* OpenOutsideRayFile(const std::string& fileName) {
  if (!win::IsReadablePlainFile(fileName)) return nullptr;
  return std::fopen(fileName.c_str(), "r");
}

int CountOutsideRays(const std::string& fileName) {
  std::FILE* file = OpenOutsideRayFile(fileName);
  if (file == nullptr) return -1;
  OutsideRayFileCounts = {0, 0, 0};
  std::array<char, kLineCapacity + 2> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), file) != nullptr) {
    ++OutsideRayFileCounts.total;
    if (IsComment(line.data())) {
      ++OutsideRayFileCounts.comments;
      continue;
    }
    OutsideRay ray;
    if (ParseOutsideRayLine(line.data(), ray)) ++OutsideRayFileCounts.rows;
  }
  std::fclose(file);
  return OutsideRayFileCounts.rows;
}

int ReadOutsideRay(std::FILE* file, OutsideRay& ray, bool recycle) {
  if (file == nullptr) return kOutsideRaysNoFile;
  std::array<char, kLineCapacity + 2> line{};
  bool rewound = false;
  for (;;) {
    if (std::fgets(line.data(), static_cast<int>(line.size()), file) == nullptr) {
      // After a rewind, a whole pass without a ray: the file has none to give.
      if (!recycle || rewound) return kOutsideRaysEnded;
      if (std::fseek(file, 0, SEEK_SET) != 0) return kOutsideRaysRewindFailed;
      rewound = true;
      continue;
    }
    if (IsComment(line.data())) {
      ++OutsideRayFileCounts.comments;
      continue;
    }
    if (ParseOutsideRayLine(line.data(), ray)) return kOutsideRayRead;
  }
}
