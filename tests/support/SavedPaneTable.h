#pragma once
// The table a plot pane saves (its window's "txt"), as the user reads it: its lines, each split
// at its tabs (a tab that ends a line opens no further cell).

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "plot/pane/PlotPane.h"

// The lines a pane's table writer gives, each split at its tabs.
template <typename Writer>
std::vector<std::vector<std::string>> SavedTableCells(const Writer& write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = ::open_memstream(&buffer, &size);
  write(file);
  std::fclose(file);
  std::istringstream text(std::string(buffer, size));
  std::free(buffer);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string>& row = rows.emplace_back();
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) row.push_back(cell);
  }
  return rows;
}

inline std::vector<std::vector<std::string>> SavedPaneTable(const TMyPlot& pane) {
  return SavedTableCells([&pane](std::FILE* file) { pane.WriteCurveTable(file); });
}

// A cell map's table, with the "! " lines of its title and headers, as its window saves it.
inline std::vector<std::vector<std::string>> SavedCellTable(const TMyPlot& pane, const char* title,
                                                            const std::array<const char*, 3>& headers) {
  return SavedTableCells([&](std::FILE* file) { pane.WriteCellTable(file, title, headers); });
}
