#pragma once
// A property or half-life map of the map builder in its plot window: the window opens with its
// title and shows its gauge while the map is built, then the map: curves per chain with their
// error curves (kind 1), or a cell map of the chart with the internal colour scale (kind 25) or
// the colours of the external ISO and ISOLIST files (kind 35).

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
  std::string noValue = kNoNucleusHasAValue;
  // Why some chains have no value where others have (which nuclei have one); may be empty.
  std::string chainsWithoutValueReason;
};

struct PropertyMapScale {
  double yLow = 0, yHigh = 1;  // one dimension
  bool logarithmic = false;    // the y axis or the colour scale
  bool zeroLine = false;       // a mark line at y = 0
  std::string isoListFile;     // kind 35: the named colours; empty for the internal scale
  double mapTop = 0;           // a map: the upper end of its y range when above 0
  // Curves: the x axis runs from 0.4 below the lowest point with a value to this far above the
  // highest one.
  double xHighMargin = 0.4;
  // Curves: values from this up stand for no measure (the pane's placeholder); 0 for none.
  double placeholder = 0;
  // Per cell (same order as the map's cells), may be empty: the extra number and the note
  // the cell labels show.
  std::vector<double> extras;
  std::vector<std::string> notes;
};

struct OpenedPropertyMap {
  TGraph& window;
  PropertyMap map;
};
// Opens the map's window (externalColours: a cell map in the ISOLIST file's colours) with the
// title and builds the map with the window's gauge, as a calculation of its own (CalculationRun;
// none opens inside another). Esc or closing the window stops it: the window then goes, the
// user is told, and nothing is returned.
std::optional<OpenedPropertyMap> OpenPropertyMap(PropertyMapRequest& request, const std::string& title,
                                                 bool externalColours);

// Shows the built map in its window (texts.title becomes its title); returns the window. A map
// without a known value gets the axis its chains run over and says why it is empty; curves name
// only the chains drawn, and the pane names the chosen chains without a value.
TGraph& ShowPropertyMap(TGraph& window, const PropertyMapRequest& request, const PropertyMap& map,
                        const PropertyMapWindowTexts& texts, const PropertyMapScale& scale);
