#pragma once
// Carrying the content of a distribution through a change of variable by intervals.

#include <vector>

class distribution2;

// Puts d on the abscissae grid (n + 1 rising values, n the last index of d) in the variable
// whose value at point i of d is newX[i]: the content of every interval of d is spread evenly
// over the interval between the new values of its ends (all of it into one cell when they
// coincide) and collected in the cells of the grid; the value at a grid point is the content
// of the cells on either side of it over their joint width. The content that falls on the
// grid is kept (to the accuracy of the point values' trapezoids), the
// values stay non-negative, and the mapping may be steep, flat or turn back anywhere: unlike a
// change of variable through the splines of the inverse function (TransformVariable), points
// crowded on one side of the mapping cannot make the Jacobian ring and invent content.
void CarryContent(distribution2& d, const std::vector<double>& newX, const std::vector<double>& grid);

// Sets the values of d on its own grid from the contents of its cells (one fewer than its
// points): the value at a point is the content of the cells on either side of it over their
// joint width, so that the trapezoids of the values hold the contents.
void SetValuesFromCellContents(distribution2& d, const std::vector<double>& cells);
