#pragma once
// The three look-ups the decay-chain model makes for a nuclide: its chart code, its half-life
// and the share of its first decay mode. The program answers them from the isotope table, the
// half-life estimates and the branching-ratio table; tests build models on small tables.

class RadiationNuclearData {
 public:
  virtual ~RadiationNuclearData() = default;
  // Chart code of (Z, N): 0 not bound or no data, 1 stable, 2 to 18 the decay modes.
  virtual int ChartCode(int Z, int N) const = 0;
  // Half-life [s] (-777 or 0 when unknown); may replace the code (16, mode not determined,
  // comes back as the mode found).
  virtual double HalfLife(int Z, int N, int& code) const = 0;
  // Fraction of the decays of (A, Z) that go by the first of two modes; -777 when unknown.
  virtual double FirstModeFraction(int A, int Z) const = 0;
};

// The program's tables (isotope chart, half-life estimates, decay branching ratios).
const RadiationNuclearData& ProgramRadiationData();
