/*
 * Turns the rows of a cross-section list that belong to one mechanism into a chart description:
 * cells, frame, title, header lines and marked nucleus. The list's comment is searched for an
 * evaporation-code header first, and a usable one decides the title, the mark and the header
 * lines. Otherwise these come from the file name, the comment's first lines and, on request, the
 * projectile. Finding a header and judging it are separate steps, so an unreadable one can be
 * reported to the user instead of passing for none.
 */
#include "dialogs/models/settings/CrossSectionListChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "models/CSfile.h"
#include "physics/Celement.h"
#include "physics/Globals.h"
#include "physics/MassTable.h"
#include "physics/Paths.h"
#include "platform/win/NumberRow.h"
#include "platform/win/RefusedValues.h"

namespace {

// The length of "!PACE4 ". "!Gemini " is one character longer, so its line starts with the blank.
constexpr std::size_t kHeaderOffset = 7;

template <class... Values>
std::string Printf(const char* format, Values... values) {
  // Longer texts are cut to 255 characters.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// The comment's first line without its "!" and the next line, skipping line ends and "!".
std::array<std::string, 2> FirstCommentLines(const std::string& comment) {
  std::size_t start = comment.empty() || comment[0] != '!' ? 0 : 1;
  std::size_t end = comment.find_first_of("\r\n", start);
  // Without a line end, end is npos and substr takes the rest of the text.
  std::array<std::string, 2> lines{comment.substr(start, end - start), {}};
  if (end == std::string::npos) return lines;
  // Skips the whole run of line ends and "!", blank lines included: "!a\r\n\r\n!b" gives "a" and
  // "b".
  start = comment.find_first_not_of("\r\n!", end);
  if (start == std::string::npos) return lines;
  end = comment.find_first_of("\r\n", start);
  lines[1] = comment.substr(start, end - start);
  return lines;
}

}  // namespace

std::optional<EvaporationCodeHeader> FindEvaporationCodeHeader(const std::string& comment) {
  EvaporationCodeHeader header;
  std::size_t at = comment.find("!PACE4 ");
  if (at == std::string::npos) {
    at = comment.find("!Gemini ");
    if (at == std::string::npos) return std::nullopt;
    header.gemini = true;
  }
  // The match holds at least seven characters, so the start is within the text; without a line end
  // the count is huge and substr stops at the end.
  const std::string line = comment.substr(at + kHeaderOffset, comment.find('\n', at) - at - kHeaderOffset);
  header.numbers = line;
  const win::NumberRow numbers = win::ReadNumberRow(line, {.kinds = "iirrir", .fewest = 6, .most = 6, .comment = true});
  if (!numbers.Ok()) {
    // A header is returned even when its numbers do not read; fault tells this case from a comment
    // without a header, and the numbers stay 0.
    header.fault = win::NumberRowFaultText(numbers);
    return header;
  }
  const std::vector<double>& n = numbers.values;
  // Converting a double beyond the range of int is undefined, so it is clamped first. Both limits
  // lie outside the chart, so a Z of 1e12 becomes 1000000 and is still refused later.
  const auto whole = [](double value) { return static_cast<int>(std::clamp(value, -1.0, 1e6)); };
  header.Z = whole(n[0]);
  header.N = whole(n[1]);
  header.excitation = n[2];
  header.formationCrossSection = n[3];
  header.mode = whole(n[4]);
  header.maxSpin = n[5];
  return header;
}

std::optional<std::string> EvaporationCodeHeaderProblem(const EvaporationCodeHeader& header) {
  // Must come first: after a fault Z is still 0, and the message below would blame the nucleus
  // instead of the text.
  if (!header.fault.empty()) return "six numbers \"Z N excitation cross-section mode spin\" (" + header.fault + ")";
  const bool nucleus = header.Z >= 1 && header.Z <= kMassTableMaxZ && header.N >= 0 && header.N <= kMassTableMaxN;
  if (!nucleus || !std::isfinite(header.excitation) || !std::isfinite(header.formationCrossSection) ||
      !std::isfinite(header.maxSpin))
    return "a compound nucleus of Z 1 to " + std::to_string(kMassTableMaxZ) + " and N 0 to " +
           std::to_string(kMassTableMaxN) + " with finite energy, cross section and spin";
  return std::nullopt;
}

namespace {

// The list's evaporation-code header when it names a nucleus of the chart; a header that does
// not is told to the user and left out.
std::optional<EvaporationCodeHeader> ChartHeader(const std::string& comment, const std::string& path) {
  std::optional<EvaporationCodeHeader> header = FindEvaporationCodeHeader(comment);
  if (!header) return header;
  if (const std::optional<std::string> problem = EvaporationCodeHeaderProblem(*header)) {
    win::RefusedValues refused;
    refused.Add(0, header->gemini ? "!Gemini" : "!PACE4", header->numbers, *problem);
    refused.Show(path);
    // Without the header the caller goes on as for a list that has none.
    header.reset();
  }
  return header;
}

}  // namespace

std::optional<CrossSectionListChart> BuildCrossSectionListChart(const CSfile& list, int mode, const std::string& path,
                                                                bool markProjectile, int mechanism) {
  const int count = list.Count(mechanism, 0);
  if (count < 1) return std::nullopt;
  CrossSectionListChart chart;
  chart.chartBackground = !markProjectile;
  // Extreme starting values that the first row replaces; the early return above ensures there is
  // at least one.
  double nLow = 1e15, zLow = 1e15, nHigh = -1e15, zHigh = -1e15;
  const std::string comment = list.GetComment().value_or("");
  const std::optional<EvaporationCodeHeader> code = ChartHeader(comment, path);
  chart.title = mode == kChartExcitationEnergies ? "Excitation energy" : "Cross-sections";
  if (code) {
    // Widens the upper side of the frame so that the compound nucleus is inside it even when all
    // rows lie below. Z 50 with rows up to 48 gives zMax 51.1; the lower side follows the rows
    // alone.
    zHigh = code->Z + 1;
    nHigh = code->N + 1;
    chart.title += code->gemini ? " (GEMINI)" : " (PACE4)";
    // N comes before Z, the order of the chart's axes.
    chart.markedNZ = std::array<int, 2>{code->N, code->Z};
    chart.header[0] = Printf("EVAPORATION  -  Compound nucleus %s;   Mode %d",
                             Celement(code->Z, code->N).GetName(10).c_str(), code->mode);
    chart.header[1] = Printf("Excitation energy %.1f MeV", code->excitation);
    if (code->mode > 1) chart.header[1] += Printf(";   Max.compound nucleus spin %.1f hbar", code->maxSpin);
    chart.header[2] = Printf("Compound nucleus formation cross section: %.2e mb", code->formationCrossSection);
  } else {
    if (!path.empty()) chart.header[0] = "input file: \"" + FileTitle(path, false) + "\"";
    if (markProjectile) chart.markedNZ = std::array<int, 2>{GlobalProjectile.GetN(), GlobalProjectile.GetZ()};
    if (list.GetComment()) {
      const auto lines = FirstCommentLines(comment);
      chart.header[1] = lines[0];
      chart.header[2] = lines[1];
    }
  }
  // Stops as soon as the counted rows are found, without walking the rest of the list.
  for (int row = 0; row < list.GetRowCount() && static_cast<int>(chart.cells.size()) < count; ++row) {
    if (list.GetTag(row) != mechanism) continue;
    const double n = list.GetN(row), z = list.GetZ(row);
    chart.cells.push_back({n, z, mode == kChartExcitationEnergies ? list.GetMeanExtraValue(row) : list.GetCrossSection(row)});
    // A cell reaches 0.5 to each side of its nucleus, and the frame adds 0.1: rows from N 20 to 24
    // give 19.4 to 24.6 when no header widens it.
    nLow = std::min(nLow, n - 0.5);
    zLow = std::min(zLow, z - 0.5);
    nHigh = std::max(nHigh, n + 0.5);
    zHigh = std::max(zHigh, z + 0.5);
  }
  chart.nMin = nLow - 0.1;
  chart.nMax = nHigh + 0.1;
  chart.zMin = zLow - 0.1;
  chart.zMax = zHigh + 0.1;
  if (mode == kChartExcitationEnergies) chart.valueUnit = "MeV";
  return chart;
}
