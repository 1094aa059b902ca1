/*
 * Turns the results of a thickness grid into plot descriptions, without drawing anything.
 * TargetWedgeHeader writes the settings into three text lines, and BuildTargetWedgeMaps copies the
 * points into one map per figure and attaches those lines to each. The results must already carry
 * their merit; otherwise no maps come back.
 */
#include "commands/core/TargetWedgeMaps.h"

#include <algorithm>

#include "commands/core/TargetWedgeGrid.h"
#include "physics/FormatText.h"
#include "settings/OptimisationSettings.h"

// Grid sizes come from the results, but dP, dN and the weights come from the record, so the caller
// must pass the record the grid was run with.
std::array<std::string, 3> TargetWedgeHeader(const TargetWedgeResults& r, const TwoWedgeSettingsRecord& record,
                                             const TargetWedgeHeaderFacts& facts) {
  std::array<std::string, 3> header;
  header[0] = facts.reaction;
  if (facts.chargeStatesPerPoint) header[0] += " $optimization$";
  header[0] += "    Config: " + facts.letters;
  header[1] = FormatText("NofT=%d;  NofW=%d;      dP=%d;  dN=%d;      Weights: %.2f  %.2f  %.2f", r.x.points,
                     r.y.points, record.dP, record.dN, record.coefficients[0], record.coefficients[1],
                     record.coefficients[2]);
  header[2] = FormatText("dp/p=%.2f%%   SecReact: \"%s\"    Wedge: %s", facts.momentumAcceptance,
                     facts.secondaryReactions ? "on" : "off",
                     facts.wedgeName.empty() ? "no" : facts.wedgeName.c_str());
  if (!facts.keepBlockName.empty())
    header[2] += FormatText("    Keep values for the block: %s (%.4fTm)", facts.keepBlockName.c_str(), facts.keepBlockBrho);
  return header;
}

std::vector<GridCellMap> BuildTargetWedgeMaps(const TargetWedgeResults& r, const std::array<std::string, 3>& header) {
  if (r.aborted || !r.meritDone) return {};
  // Pairs a point's member with the tracker of the same figure, so one loop can build the five
  // maps. A wrong pairing would put the mark on another figure's maximum.
  struct Kind {
    const char* name;
    double TargetWedgePoint::*value;
    const s_extremum* tracker;
    bool positiveScale;
  };
  const Kind kinds[] = {{"Intensity", &TargetWedgePoint::rate, &r.rateTracker, false},
                        {"Purity", &TargetWedgePoint::purity, &r.purityTracker, false},
                        {"log10(I)*P", &TargetWedgePoint::IP, &r.ipTracker, false},
                        {"Combined", &TargetWedgePoint::combined, &r.combinedTracker, false},
                        {"Total Rate", &TargetWedgePoint::total, &r.totalTracker, true}};
  std::vector<GridCellMap> maps;
  for (const Kind& kind : kinds) {
    GridCellMap map;
    map.title = FormatText("%s & %s plot: %s", r.XName(), r.YName(), kind.name);
    for (const TargetWedgePoint& p : r.points) {
      map.x.push_back(p.x);
      map.halfX.push_back(p.halfX);
      map.y.push_back(p.y);
      map.halfY.push_back(p.halfY);
      // Points without a result are copied too, with their -777, so the arrays keep one entry per
      // grid point.
      map.values.push_back(p.*kind.value);
    }
    // Cells are centred on the grid values, so the axes reach half a step further. An axis from 0
    // to 100 in steps of 10 would span -5 to 105; the lower end is cut to 0, as a thickness is not
    // negative.
    map.xLow = std::max(0.0, r.x.minimum - r.x.step / 2);
    map.xHigh = r.x.maximum + r.x.step / 2;
    map.yLow = std::max(0.0, r.y.minimum - r.y.step / 2);
    map.yHigh = r.y.maximum + r.y.step / 2;
    map.xTitle = FormatText("%s thickness (mg/cm2)", r.XName());
    map.yTitle = FormatText("%s thickness (mg/cm2)", r.YName());
    // The mark has the centre and half widths of the cell holding the maximum, so it frames that
    // cell.
    map.markX = kind.tracker->largest.x;
    map.markHalfX = r.x.step / 2;
    map.markY = kind.tracker->largest.y;
    map.markHalfY = r.y.step / 2;
    map.positiveScale = kind.positiveScale;
    map.header = header;
    maps.push_back(std::move(map));
  }
  return maps;
}
