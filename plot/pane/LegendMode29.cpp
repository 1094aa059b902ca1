/*
 * Builds the legend's text as a derivative of the quantity, over the axis entries that the mode
 * selects.
 */
#include "plot/pane/LegendMode29.h"

std::string ClassLegendMode29::AxisText() const {
  std::string text = (mode == 2 ? "dd( " : "d( ") + quantity.name + " [" + quantity.unit + "] ) ";
  if (mode == 0 || mode == 2) text += "/ d( " + x.name + " [" + x.unit + "] ) ";
  if (mode == 1 || mode == 2) text += "/ d( " + y.name + " [" + y.unit + "] ) ";
  return text;
}
