/*
 * Turns a text file of ions into rays, with one line parser behind two ways of reading.
 * CountOutsideRays goes through the whole file once, fills the shared counters and can collect the
 * refused lines. ReadOutsideRay hands out one ray per call from a handle its caller keeps open, so
 * the file position carries the state between calls. Both accept a line by the same test, so a
 * change to the parser changes the count and the traced rays together.
 */
#include "montecarlo/OutsideRays.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/FileLines.h"
#include "platform/win/NumberRow.h"
#include "platform/win/UserFileReading.h"

namespace {

constexpr const char* kRayFormat = "a ray \"Z N q X dX X' dX' Y dY Y' dY' E dE [t [dt]]\"";
constexpr int kHighestZ = 200;
constexpr int kHighestN = 500;

bool IsComment(const char* line) { return line[0] == '!' || line[0] == ';'; }

// Why the ray breaks the limits of the format (nothing when it keeps them).
std::optional<std::string> RayProblem(const OutsideRay& ray) {
  if (ray.Z < 1 || ray.Z > kHighestZ || ray.N < 0 || ray.N > kHighestN)
    return "a nucleus of Z 1 to " + std::to_string(kHighestZ) + " and N 0 to " + std::to_string(kHighestN);
  if (ray.q < 1 || ray.q > ray.Z) return "a charge q from 1 to Z";
  // Written as a negation so that a NaN energy is refused too.
  if (!(ray.E > 0)) return "an energy E above 0";
  for (const double deviation : {ray.dX, ray.dXAngle, ray.dY, ray.dYAngle, ray.dE, ray.dt})
    if (deviation < 0) return "standard deviations not below 0";
  return std::nullopt;
}

}  // namespace

bool ParseOutsideRayLine(const char* line, OutsideRay& ray, win::RefusedValues* refused, int lineNumber) {
  if (IsComment(line) || win::IsEmptyRow(line)) return false;
  const auto refuse = [&](std::string_view expected, std::string_view fault) {
    if (refused) refused->Add(lineNumber, "ray", win::TrimmedField(line), expected, fault);
    return false;
  };
  // Z, N, q and the ten reals up to dE are needed; t and dt may follow.
  const win::NumberRow numbers = win::ReadNumberRow(line,
      {.kinds = "iiirrrrrrrrrrrr", .fewest = 13, .most = 15, .comment = true});
  if (!numbers.Ok()) return refuse(kRayFormat, win::NumberRowFaultText(numbers));
  // Works on a copy, so a refused line leaves the caller's ray untouched and a line of 13 numbers
  // keeps the t and dt already in it.
  OutsideRay read = ray;
  const std::vector<double>& n = numbers.values;
  // Clamping to one step beyond the limits keeps the conversion to int in range while RayProblem
  // still refuses the value: a Z of 1e12 becomes 201, above 200.
  read.Z = static_cast<int>(std::clamp(n[0], -1.0, kHighestZ + 1.0));
  read.N = static_cast<int>(std::clamp(n[1], -1.0, kHighestN + 1.0));
  read.q = static_cast<int>(std::clamp(n[2], -1.0, kHighestZ + 1.0));
  double* const reals[] = {&read.X, &read.dX, &read.XAngle, &read.dXAngle, &read.Y, &read.dY,
                           &read.YAngle, &read.dYAngle, &read.E, &read.dE, &read.t, &read.dt};
  // n[3] goes to X and n[12] to dE; t and dt are reached only with 14 or 15 numbers.
  for (std::size_t i = 3; i < n.size(); ++i) *reals[i - 3] = n[i];
  if (const auto problem = RayProblem(read)) return refuse(*problem, {});
  ray = read;
  return true;
}

// release() hands the open file to the caller, who must close it.
std::FILE* OpenOutsideRayFile(const std::string& fileName) { return win::OpenUserTextFile(fileName).release(); }

int CountOutsideRays(const std::string& fileName, win::RefusedValues* refused) {
  std::FILE* file = OpenOutsideRayFile(fileName);
  if (file == nullptr) return -1;
  // Reset only after a successful open, so a failed one keeps the earlier counts.
  OutsideRayFileCounts = {0, 0, 0};
  std::string line;
  while (win::ReadFileLine(file, line)) {
    ++OutsideRayFileCounts.total;
    if (IsComment(line.c_str())) {
      ++OutsideRayFileCounts.comments;
      continue;
    }
    OutsideRay ray;
    if (ParseOutsideRayLine(line.c_str(), ray, refused, OutsideRayFileCounts.total)) ++OutsideRayFileCounts.rows;
  }
  std::fclose(file);
  return OutsideRayFileCounts.rows;
}

int ReadOutsideRay(std::FILE* file, OutsideRay& ray, bool recycle) {
  if (file == nullptr) return kOutsideRaysNoFile;
  std::string line;
  // Local to the call: each call may rewind once, so a file of two rays gives its first again on
  // the third call.
  bool rewound = false;
  for (;;) {
    if (!win::ReadFileLine(file, line)) {
      // After a rewind, a whole pass without a ray: the file has none to give.
      if (!recycle || rewound) return kOutsideRaysEnded;
      if (!win::RewindUserTextFile(file)) return kOutsideRaysRewindFailed;
      rewound = true;
      continue;
    }
    if (IsComment(line.c_str())) {
      ++OutsideRayFileCounts.comments;
      continue;
    }
    if (ParseOutsideRayLine(line.c_str(), ray)) return kOutsideRayRead;
  }
}
