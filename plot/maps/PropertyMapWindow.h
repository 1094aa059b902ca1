#pragma once
// Hands a property or half-life map of the map builder to a new plot window: curves per
// chain with their error curves (kind 1), or a cell map of the chart with the internal colour
// scale (kind 25) or the colours of the external ISO and ISOLIST files (kind 35).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plot/chains/PropertyMap.h"

class TGraph;

struct PropertyMapWindowTexts {
  std::string title;
  std::array<std::string, 3> header;
  std::string yTitle;       // one dimension
  std::string valueUnit;    // a map
  // Shown in the pane when no nucleus of the chains has a value.
  std::string noValue = "None of the chosen nuclei has a value";
};

struct PropertyMapScale {
  double yLow = 0, yHigh = 1;  // one dimension
  bool logarithmic = false;    // the y axis or the colour scale
  bool zeroLine = false;       // a mark line at y = 0
  std::string isoListFile;     // kind 35: the named colours; empty for the internal scale
  double mapTop = 0;           // a map: the upper end of its y range when above 0
  // Per cell (same order as the map's cells), may be empty: the extra number and the note
  // the cell labels show.
  std::vector<double> extras;
  std::vector<std::string> notes;
};

// Builds the map with a progress window of that caption, as a calculation of its own
// (CalculationRun); none after the user stopped it, which the user is told.
std::optional<PropertyMap> BuildPropertyMapWithProgress(PropertyMapRequest& request, const std::string& caption);

// A map without a known value gets the axis its chains run over and says why it is empty.
TGraph& OpenPropertyMapWindow(const PropertyMapRequest& request, const PropertyMap& map,
                              const PropertyMapWindowTexts& texts, const PropertyMapScale& scale);
