#pragma once
// The outside input rays file: one ion per line, "Z N q X dX X' dX' Y dY Y' dY' E dE [t [dt]]"
// (mm, mrad, MeV/u, ns; a "d" column is the standard deviation of the column before it). Lines
// beginning with "!" or ";" are comments; text after the data is a comment too. Every number is
// read whole (win::ReadNumberRow): a line that breaks that rule, or whose nucleus, charge
// (1 to Z), energy (above 0) or standard deviations (not below 0) are beyond the limits, is no
// ray.

#include <cstdio>
#include <string>

#include "montecarlo/OutsideRay.h"
#include "platform/win/RefusedValues.h"

// Counters of the last scan: comment lines, data rows, total lines; -1 before any scan.
struct OutsideRayFileCountsRecord {
  int comments = -1;
  int rows = -1;
  int total = -1;
};

inline OutsideRayFileCountsRecord OutsideRayFileCounts;
// Rays of the accepted file (0 without one).
inline int OutsideRayCount = 0;

enum OutsideRayResult {
  kOutsideRayRead = 1,
  kOutsideRaysEnded = -910,    // no further ray (or a whole pass without one)
  kOutsideRaysNoFile = -912,
  kOutsideRaysRewindFailed = -913,
};

// The file opened for reading; null when it cannot be opened or is no plain file (a pipe, whose
// reader would wait for a writer, or a device is refused at once, as files named by documents
// are). Ray files are read line by line, whatever their size.
std::FILE* OpenOutsideRayFile(const std::string& fileName);
// The number of data rows, -1 when the file cannot be opened; sets OutsideRayFileCounts.
// refused (when given) receives every line that holds data but is no ray, with its number.
int CountOutsideRays(const std::string& fileName, win::RefusedValues* refused = nullptr);
// The next ray of the open file: 1, or a code of OutsideRayResult. Lines that are no ray are
// skipped; with recycling the file starts again at its end, and a whole pass without a ray
// ends the reading. An empty line, or one of a single field, is passed over like any other line
// that is no ray, and the pass goes on to the end of the file: the run traces every ray
// CountOutsideRays counted and the dialog shows. Ending the pass there would drop the rays below
// it without a word (with recycling, trace the rays above it again in their place), and a file
// whose rays all lay below it would give none at all.
int ReadOutsideRay(std::FILE* file, OutsideRay& ray, bool recycle);
// Parses one line: true for a ray (then ray holds it). A line that holds data but is no ray is
// added to refused (when given) as line lineNumber; comments and empty lines are no data.
bool ParseOutsideRayLine(const char* line, OutsideRay& ray, win::RefusedValues* refused = nullptr,
                         int lineNumber = 0);
