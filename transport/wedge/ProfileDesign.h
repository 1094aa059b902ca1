#pragma once
// Bent-foil degraders: a foil of uniform thickness e0 bent across the dispersive plane so that
// its thickness seen along the beam, e(x), follows a wanted profile. Where the foil's slope is
// t = tan(acos(e0 / e)) the path through it is e; the height of the bent foil, h(x), is the
// integral of t. Positions x and heights in mm, thicknesses in micron along the beam.
//
// Also the texts that describe a profile: the thickness text of the wedge and the seven
// comment lines that a profile made current carries into its file.

#include <ctime>
#include <string>

class BLOCK_Wedge;
class BLOCK_Wedge_Dlg;
class CurvedProfileBase;

// The profile's curves over -X0 .. L - X0 with the default point count: the range changed
// when the point count is already that, else new curves.
void PrepareProfileGrid(CurvedProfileBase& profile, double X0, double L);

// Fills the slope t(x) from e(x) and the thinnest thickness e0, then the height h(x) by the
// trapezoid rule from the thin end (h = 0 at x_0 unless e(x_n) < e(x_0), then at x_n).
// Returns the height at the far end.
double BendFoil(CurvedProfileBase& profile, double e0);

struct CurvedProfileDesign {
  bool built = false;
  double e0 = 0.0;    // [micron]
  double h = -777.0;  // height at the far end [mm]; -777 when not built
};

// The curved profile that follows a plain wedge of the given slope angle [mrad] across
// -X0 .. L - X0: e(x) from the record's wedge thickness at x, e0 the thinner end, then the
// bent foil. Not built when the thinner end is not above 0 (the curves then hold e(x) only).
CurvedProfileDesign DesignCurvedProfile(const BLOCK_Wedge_Dlg& record, CurvedProfileBase& work, double X0,
                                        double L, double angle);

// "<material> (<micron> micron)": the wedge's material and its thickness along the beam; empty
// for a wedge without thickness.
std::string WedgeThicknessText(const BLOCK_Wedge& wedge);

// What the comment lines and the plot headers say of a profile and how it was made.
struct ProfileDescription {
  std::string wedgeName;
  std::string fragmentName;
  std::string thicknessText;
  std::string modeName;
  std::string settingBlockName;
  double energyBefore = 0.0;  // [MeV/u]
  double dispersion = 0.0;    // before the wedge in its plane [mm/%]
  double angle = 0.0;         // [mrad]
};

// Writes the seven comment lines of a profile made current at the given time; the profile's
// kind chooses the layout (a curved profile lists its height h, a custom shape does not).
// versionText is the program's ("Version 10.0.10"); the profile file reader needs it in line 0.
void WriteProfileComments(CurvedProfileBase& profile, const std::string& versionText, const std::tm& clock,
                          const ProfileDescription& description, double X0, double L, double h, double e0);
