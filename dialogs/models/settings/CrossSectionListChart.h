#pragma once
// A cross-section list drawn as a chart of nuclides: one cell per row of the current mechanism
// at (N, Z), coloured by its cross section (mode 1) or by the mean of its two extra values,
// the excitation energy (mode 2). Lists written by outside evaporation codes carry a header
// comment ("!PACE4 " or "!Gemini ") with the compound nucleus, which the chart then marks.

#include <array>
#include <optional>
#include <string>
#include <vector>

class CSfile;

inline constexpr int kChartCrossSections = 1;
inline constexpr int kChartExcitationEnergies = 2;

struct EvaporationCodeHeader {
  bool gemini = false;
  int Z = 0;
  int N = 0;
  double excitation = 0;             // [MeV]
  double formationCrossSection = 0;  // [mb]
  int mode = 0;                      // the code's calculation mode
  double maxSpin = 0;                // [hbar]
  std::string numbers;               // the header's text after the code's name, as read
  std::string fault;                 // what is wrong with the numbers' text; empty when they read
};
// The header in a list's comment text: "!PACE4 " first, else "!Gemini "; six numbers read from
// seven characters after the start of the match, each whole (win::ReadNumberRow).
std::optional<EvaporationCodeHeader> FindEvaporationCodeHeader(const std::string& comment);
// Why the header names no compound nucleus the chart can mark (six numbers that read, Z 1 to
// 200, N 0 to 500, finite energy, cross section and spin); nothing when it does.
std::optional<std::string> EvaporationCodeHeaderProblem(const EvaporationCodeHeader& header);

struct ChartCell {
  double n = 0, z = 0, value = 0;  // half-widths 0.5
};

struct CrossSectionListChart {
  std::string title;
  std::array<std::string, 3> header;
  std::vector<ChartCell> cells;
  double nMin = 0, nMax = 0, zMin = 0, zMax = 0;  // the frame
  // The nucleus marked by window lines at +-0.5 (compound nucleus or projectile).
  std::optional<std::array<int, 2>> markedNZ;
  // A chart mark: N, Z and its size.
  std::optional<std::array<double, 3>> chartMark;
  std::string valueUnit;  // "MeV" in mode 2
  bool positiveScale = true;  // the colour scale of positive values only
  // The grey cells of every known nuclide behind the list's cells; left out when the projectile
  // is marked, whose lines then stand out on the bare chart.
  bool chartBackground = true;
  std::string xTitle = "Neutrons (N)";
  std::string yTitle = "Protons (Z)";
  // The larger the value, the larger the cell; the window fills the screen (else, a dialog's
  // window, it opens beside the dialog).
  bool sizedCells = true;
  bool maximised = true;
};

// The chart of the list's rows tagged with the mechanism; nothing when there are none. path:
// the file the list was read from (empty for the list in memory). A header naming no nucleus
// of the chart is told to the user, and the chart is drawn without it.
std::optional<CrossSectionListChart> BuildCrossSectionListChart(const CSfile& list, int mode, const std::string& path,
                                                                bool markProjectile, int mechanism);
