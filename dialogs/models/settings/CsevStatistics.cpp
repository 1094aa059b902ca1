/*
 * Reads an initial-set file with the reader a run uses and condenses its rows into one record. A
 * single pass gathers count, extremes and sums weighted by cross section, and the means are
 * divided out afterwards. The overload without a path passes on the program's own file.
 */
#include "dialogs/models/settings/CsevStatistics.h"

#include <algorithm>

#include "models/InitialSetFile.h"

int AutoRenameOutputFiles = 0;

bool ReadCsevStatistics(const std::string& path, CsevStatistics& statistics) {
  // A reused record must start afresh: with no counted row, smallestN and smallestZ stay at 200
  // and the largest values at 0.
  statistics = {};
  bool opened = false;
  win::RefusedValues refused;
  const std::vector<InitialSetRow> rows = ReadInitialSetFile(path, &opened, &refused);
  // Told here, before a run reads the same rows without a word.
  refused.ShowSkippedLines(path, rows.size());
  double excitationSum = 0;
  double nSum = 0;
  double zSum = 0;
  for (const InitialSetRow& row : rows) {
    // The file's statistics count the lines of seven columns only.
    if (!row.seventhColumn) continue;
    ++statistics.count;
    statistics.crossSectionSum += row.crossSection;
    excitationSum += (row.lower + row.upper) * row.crossSection * 0.5;
    nSum += row.N * row.crossSection;
    zSum += row.Z * row.crossSection;
    statistics.largestN = std::max(statistics.largestN, row.N);
    statistics.largestZ = std::max(statistics.largestZ, row.Z);
    statistics.smallestN = std::min(statistics.smallestN, row.N);
    statistics.smallestZ = std::min(statistics.smallestZ, row.Z);
  }
  // Without a positive sum the means stay 0 instead of dividing by zero. Rows of 10 mb at N = 50
  // and 30 mb at N = 54 give (500 + 1620) / 40 = 53.
  if (statistics.crossSectionSum > 0) {
    statistics.meanExcitation = excitationSum / statistics.crossSectionSum;
    statistics.meanN = nSum / statistics.crossSectionSum;
    statistics.meanZ = zSum / statistics.crossSectionSum;
  }
  return opened;
}

bool ReadCsevStatistics(CsevStatistics& statistics) { return ReadCsevStatistics(InitialSetFilePath(), statistics); }
