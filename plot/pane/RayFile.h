#pragma once
// The ray file of a Monte Carlo transmission run: for every ray a line with the values of the
// chosen ray parameters at the chosen locations of the line, as the first tracker's
// rays-generator settings ask. The writer composes the lines in growing strings and counts the
// writes that failed.

#include <array>
#include <cstdio>
#include <string>

class MonteCarloTracker;
struct s_RayFileData;

// Column names of the 33 ray parameters.
extern const std::array<const char*, 33> RayParameterNames;
// The separator of index 0 tab, 1 ";", 2 ",", 3 space (tab for other indexes).
char RaySeparator(int index);

// The path of a rays file name: an absolute path as it is, any other name in the "files"
// folder of the user work folder.
std::string RayFilePath(const std::string& name);

// The header lines (when the settings ask for them) and the column line.
std::string RayFileHeader(const s_RayFileData& settings, const MonteCarloTracker& tracker);
std::string RayColumnLine(const s_RayFileData& settings);
// The line of a ray: its number (with line numbers on), then every field of every location;
// with markUnreached a location the ray did not reach gives "--no--" for each of its fields.
std::string RayDataLine(const s_RayFileData& settings, MonteCarloTracker& tracker,
                        int number, bool markUnreached);

class RayFileWriter {
 public:
  RayFileWriter() = default;
  ~RayFileWriter() { Close(); }
  RayFileWriter(const RayFileWriter&) = delete;
  RayFileWriter& operator=(const RayFileWriter&) = delete;

  // Opens the file for writing, emptying it; false when it cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // One write of the text; a failed write adds to the count.
  void Write(const std::string& text);
  int FailedWrites() const { return failedWrites_; }
  // Writes what is buffered and closes; a failure then adds one to the count.
  void Close();

 private:
  std::FILE* file_ = nullptr;
  int failedWrites_ = 0;
};
