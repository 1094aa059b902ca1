#pragma once
// The ion mass calculator without its window: for one element and charge Q, the atom (q = 0),
// the ion (q = Q) and the bare nucleus (q = Z) with their electron configurations, total
// electron binding energies and masses, and the list of every charge state of the element
// from the ionisation table. Masses include the electron binding energies:
// Mi(A, Z, Q) = Ma(A, Z) - Q me + TBE(0) - TBE(Q).

#include <array>
#include <string>

class Celement;

// Columns of the list of charge states.
inline constexpr int kIonisationListColumns = 6;

struct IonMassRow {
  int q = 0;
  std::string configuration;  // ground-state shells, " " for the bare nucleus
  std::string bindingKeV;     // TBE(q) [keV], "%.3f"
  std::string massU;          // ion mass [u], "%.5f"
  std::string massGeV;        // ion mass [GeV], "%.6f"
};

// The three rows q = 0, Q and Z of the nucleus (its own charge Q). The settings switch that
// puts the electron binding energies into ion masses is on while they are computed and
// restored afterwards.
std::array<IonMassRow, 3> IonMassRows(const Celement& nucleus);

// "\"Ca\"      ----      Z = 20      ----      Calcium".
std::string IonisationHeader(int Z);
// The number of list rows of element Z: Z for 1 <= Z <= 110, else 0.
int IonisationListRowCount(int Z);
// Text of row q (charge q) in columns 0 to 5 (column 0 is "   Z").
std::string IonisationListText(int Z, int q, int column);
// The shell picture of row q: the principal quantum number of the outermost shell, 0..7.
int IonisationShellIcon(int Z, int q);

// True when the ionisation table is loaded.
bool IonisationTableAvailable();
