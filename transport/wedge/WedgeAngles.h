#pragma once
// The two slope angles that matter for a wedge degrader in a dispersive focal plane [mrad]:
// the achromatic angle, at which the image at the setting block no longer depends on momentum,
// and the monochromatic angle, at which every ion of the setting fragment leaves the wedge with
// the same energy. -777 marks an angle that could not be found.

class BLOCK_Wedge_Dlg;
class distribution;

inline constexpr double kAngleNotFound = -777.0;
// Points of the regression across the slit window, both edges included.
inline constexpr int kOpticsAnglePoints = 257;

// Both angles from the first-order optics between the wedge and the record's setting block and
// from the range tables of the setting fragment: across the slit window the material that each
// condition needs is fitted by a straight line, whose slope over the density is the angle.
// The record's slit window, energies and setting block must be current (ComputeAngleLimits).
// Both -777 with a slit side open, without dispersion before the wedge or a singular fit; the
// achromatic one also without dispersion between the wedge and the setting block.
void ComputeWedgeAnglesFromOptics(double* achromatic, double* monochromatic,
                                  const BLOCK_Wedge_Dlg& record);

// Whether the first-order optics from the wedge to the record's setting block disperse in the
// wedge's plane ((x|delta) or (y|delta) above 1.3e-5 mm/%). Without dispersion the image at
// the setting block does not depend on momentum whatever the wedge: there is no achromatic
// angle or shape to find (the setting block is the wedge itself, or no dipole lies between).
bool HasDispersionToSettingBlock(const BLOCK_Wedge_Dlg& record);

// The abscissa of the minimum of a V-shaped scan curve: the crossing of the straight lines
// through the two points on each side of the lowest one (the mirror of the other side's line
// where a side has only one point); -777 when the lowest point is an end point or the lines do
// not form a V. Points of -777 (nothing transmitted) are no points of the curve: the lowest
// point is the lowest known one, and an unknown neighbour counts as the end of the curve.
double AngleAtCurveMinimum(const distribution& curve);

// Index of the smallest (largest) value that is not -777 (the middle of a flat stretch); -1
// when every value is -777.
int IndexOfLowestKnown(const distribution& curve);
int IndexOfHighestKnown(const distribution& curve);
