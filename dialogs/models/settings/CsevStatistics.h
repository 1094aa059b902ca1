#pragma once
// Statistics of the evaporation calculator's initial-set file (*.csev): how many excited
// nuclei a run starts from, their summed cross section and the cross-section-weighted means of
// excitation energy, N and Z. The rows are those the run itself reads (ReadInitialSetFile).

#include <string>

struct CsevStatistics {
  int count = 0;
  double crossSectionSum = 0;  // [mb]
  int largestN = 0;
  int largestZ = 0;
  int smallestN = 200;
  int smallestZ = 200;
  double meanExcitation = 0;  // [MeV], of (lower + upper) / 2
  double meanN = 0;
  double meanZ = 0;
};

// The evaporation calculator renames its output files by itself (0 at start-up, kept in no file).
extern int AutoRenameOutputFiles;

// The statistics of the file at path; false (and empty statistics) when it cannot be opened.
// The lines that are no row are named in one message, with the number of rows a run starts from.
bool ReadCsevStatistics(const std::string& path, CsevStatistics& statistics);
// The same for the program's initial-set file ("no file" at start-up).
bool ReadCsevStatistics(CsevStatistics& statistics);
