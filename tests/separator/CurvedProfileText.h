#pragma once
// The text of a curved-degrader profile file for the profile tests.

#include <sstream>
#include <string>

// A profile file of a curved degrader with last point index n over -8 .. 8 mm: thickness 100 +
// 10 i micron, height i / 10 mm, tangent 0.01 i, points read from `rows` rows (all by default).
inline std::string CurvedProfileText(int n, int rows = -1) {
  std::ostringstream text;
  text << "; Curved profile*  Version 10.0.10   01-02-2024   10:11:12\n"
       << "; Block: \"Wedge 1\"    Settings: x      Energy before block: 100.00 MeV/u\n"
       << "; Degrader: Be     Dispersion: 12.00 mm/%\n"
       << "; Mode: Achromat for Block \"Dipole 2\"    Wedge angle=1.0000 mrad\n"
       << "; NP      X0      L       h       E0 (as it was created)\n"
       << "; " << n << "      8.00    16.00   1.50    150.00\n"
       << "; comments here: test\n"
       << ";========================== curved degrader ===============================\n"
       << "; N\tX(mm)\tThick(um)\tH(mm)\tTan(reduced)\n";
  if (rows < 0) rows = n + 1;
  for (int i = 0; i < rows; ++i) {
    text << i << "\t" << -8.0 + 16.0 * i / n << "\t" << 100 + 10 * i << "\t" << i / 10.0 << "\t"
         << 0.01 * i << "\n";
  }
  return text.str();
}
