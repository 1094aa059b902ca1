/*
 * Reads ray crossings from a text file, groups them by location number and answers questions about
 * them. ReadMotsecFile takes one line at a time, looks up its location with Find, adds one with
 * Append when the number is new, and stores the point there. The queries work on this list;
 * GetRange addresses a location by its place in the list, FindLocation by the number written in
 * the file.
 */
#include "tools/utilities/raytrace/MoterSections.h"

#include <optional>

#include "physics/LineParsing.h"
#include "platform/win/FileLines.h"
#include "platform/win/UserFileReading.h"

int Array_MOTER_location::ReadMotsecFile(const std::string& path) {
  const std::optional<std::string> text = win::ReadUserFile(path);
  if (!text) return kMotsecCannotOpen;
  win::FileLines file(*text);
  // Clearing waits until the file has been read, so a file that cannot be opened keeps the old
  // locations. Later errors return with the locations gathered so far.
  locations_.clear();
  int lines = 0;
  MOTER_point buffer;  // keeps its values from line to line, as the format always did
  std::string line;
  while (file.Next(line)) {
    // An empty line (also of blanks only) holds no point: an editor leaves them, at the end too.
    if (win::IsBlankLine(line)) continue;
    ++lines;
    int ray = 0;
    int number = 0;
    const char* rest = ReadInt(ray, line.c_str());
    if (rest) rest = ReadInt(number, rest);
    if (!rest) return kMotsecBadInteger;

    MOTER_location* location = Find(number);
    if (!location) location = Append(number);
    if (!location) return kMotsecTooManyLocations;

    bool shortLine = false;
    for (int k = 0; k < 6; ++k) {
      rest = ReadDouble(buffer.value[k], rest);
      // Only the first five values are required: a line that ends before dP/P is still accepted.
      if (!rest && k < 5) {
        shortLine = true;
        break;
      }
    }
    // The point is stored even when the line is short, before the error is returned.
    location->points.push_back(buffer);
    if (shortLine) return kMotsecBadReal;
  }
  return lines;
}

const MOTER_location* Array_MOTER_location::FindLocation(int number) const {
  return Find(number);
}

MOTER_location* Array_MOTER_location::Find(int number) const {
  for (const auto& location : locations_) {
    if (location->number == number) return location.get();
  }
  return nullptr;
}

int Array_MOTER_location::RayCount() const {
  return locations_.empty() ? 0 : static_cast<int>(locations_.front()->points.size());
}

bool Array_MOTER_location::GetRange(int locationIndex, int coordinate, double& min,
                                    double& max) const {
  if (locationIndex < 0 || locationIndex >= GetCount()) return false;
  if (coordinate < 0 || coordinate >= 6) return false;
  const MOTER_location& location = *locations_[locationIndex];
  if (location.points.empty()) return false;
  min = 1e50;
  max = -1e50;
  for (const MOTER_point& point : location.points) {
    const double v = point.value[coordinate];
    if (v < min) min = v;
    if (v > max) max = v;
  }
  return true;
}

MOTER_location* Array_MOTER_location::Append(int number) {
  if (GetCount() >= kCapacity) return nullptr;
  // Each location has its own allocation, so pointers to it stay valid while the vector grows.
  locations_.push_back(std::make_unique<MOTER_location>());
  locations_.back()->number = number;
  return locations_.back().get();
}

const char* MotsecResultMessage(int result) {
  switch (result) {
    case kMotsecCannotOpen: return "Couldn't open file";
    case kMotsecBadReal: return "Wrong file format (real part)";
    case kMotsecTooManyLocations: return "STL allocation error";
    default: return "Wrong file format (integer part)";  // -2, and 0 for a file without lines
  }
}
