#pragma once
// The axis legend of an energy-deposition pane: the deposited quantity and the two axes with
// their names, units and the scale factors that turn a deposit per cell into a deposit per unit
// of the cell's extent; its text is the pane's subtitle.

#include <string>
#include <utility>

class SubclassLegendMode29 {
 public:
  SubclassLegendMode29(std::string name, std::string unit) : name(std::move(name)), unit(std::move(unit)) {}

  double factor = 1.0;   // applied to the deposits of a cell
  double factor2 = 1.0;  // 1 / the cell's extent along this axis
  std::string name;
  std::string unit;
};

class ClassLegendMode29 {
 public:
  ClassLegendMode29(const std::string& quantityName, const std::string& quantityUnit,
                    const std::string& xName, const std::string& xUnit, const std::string& yName,
                    const std::string& yUnit)
      : quantity(quantityName, quantityUnit), x(xName, xUnit), y(yName, yUnit) {}

  // "dd( Edeposition [MeV/particle] ) / d( X [mm] ) / d( Z [mm] ) " for mode 2; mode 0 divides
  // by the x entry only, mode 1 by the y entry only.
  std::string AxisText() const;

  SubclassLegendMode29 quantity;
  SubclassLegendMode29 x;
  SubclassLegendMode29 y;
  int mode = 2;  // 0 per x unit, 1 per y unit, 2 per x and per y unit
};
