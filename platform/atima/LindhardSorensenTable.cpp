#include "platform/atima/LindhardSorensenTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace {

// Step of ln E between tabulation energies.
double LogStep() {
  return std::log(kLindhardSorensenTableHigh_MeVu / kLindhardSorensenTableLow_MeVu) /
         (kLindhardSorensenTablePoints - 1);
}

void AppendNumber(std::string& line, double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  line += ' ';
  line.append(buffer, end);
}

// The next blank-separated number of text into value; false at the end or on a bad number.
bool NextNumber(std::string_view& text, double& value) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return false;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || (end != last && *end != ' ' && *end != '\t' && *end != '\r'))
    return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

}  // namespace

double LindhardSorensenTableEnergy(int i) {
  return kLindhardSorensenTableLow_MeVu * std::exp(i * LogStep());
}

std::string LindhardSorensenGridLine() {
  std::string line = "grid " + std::to_string(kLindhardSorensenTablePoints);
  AppendNumber(line, kLindhardSorensenTableLow_MeVu);
  AppendNumber(line, kLindhardSorensenTableHigh_MeVu);
  return line;
}

std::string LindhardSorensenDataLine(int z, const LindhardSorensenColumns& columns) {
  std::string line = std::to_string(z);
  for (double value : columns.stopping) AppendNumber(line, value);
  for (double value : columns.straggling) AppendNumber(line, value);
  return line;
}

bool ParseLindhardSorensenLine(std::string_view line, int z, LindhardSorensenColumns& columns) {
  double lineZ = 0;
  if (!NextNumber(line, lineZ) || lineZ != z) return false;
  LindhardSorensenColumns parsed;
  for (auto* column : {&parsed.stopping, &parsed.straggling}) {
    column->resize(kLindhardSorensenTablePoints);
    for (double& value : *column)
      if (!NextNumber(line, value)) return false;
  }
  double extra;
  if (NextNumber(line, extra) || line.find_first_not_of(" \t\r") != std::string_view::npos)
    return false;
  columns = std::move(parsed);
  return true;
}

LindhardSorensenTableFile IndexLindhardSorensenTableFile(const std::filesystem::path& file) {
  LindhardSorensenTableFile table{file, std::vector<std::int64_t>(kLindhardSorensenTableLastZ + 1, -1), {}};
  std::ifstream in(file, std::ios::binary);
  bool gridSeen = false;
  std::int64_t nextLineStart = 0;
  for (std::string line; in && std::getline(in, line);) {
    const std::int64_t lineStart = nextLineStart;
    nextLineStart += std::ssize(line) + 1;
    if (line.empty() || line[0] == '!') continue;
    if (line.starts_with("grid")) {
      if (line.back() == '\r') line.pop_back();
      gridSeen = line == LindhardSorensenGridLine();
      if (!gridSeen) break;
      continue;
    }
    int z = 0;
    std::from_chars(line.data(), line.data() + line.size(), z);
    if (z >= 1 && z <= kLindhardSorensenTableLastZ) table.lineStartOfZ[z] = lineStart;
  }
  if (!gridSeen)
    table.problem = "cannot read " + file.string() + " with the grid \"" + LindhardSorensenGridLine() + "\"";
  return table;
}

bool ReadLindhardSorensenColumns(const LindhardSorensenTableFile& table, int z,
                                 LindhardSorensenColumns& columns) {
  if (z < 1 || z > kLindhardSorensenTableLastZ || table.lineStartOfZ[z] < 0) return false;
  std::ifstream in(table.path, std::ios::binary);
  std::string line;
  return in.seekg(table.lineStartOfZ[z]) && std::getline(in, line) &&
         ParseLindhardSorensenLine(line, z, columns);
}

double InterpolateLindhardSorensenColumn(const std::vector<double>& column, double energy_MeVu) {
  const double x = std::clamp(std::log(energy_MeVu / kLindhardSorensenTableLow_MeVu) / LogStep(),
                              0.0, kLindhardSorensenTablePoints - 1.0);
  const int i = std::min(static_cast<int>(x), kLindhardSorensenTablePoints - 2);
  const double t = x - i;
  return column[i] + t * (column[i + 1] - column[i]);
}
