#pragma once
// Per-target data of non-radiative capture: the files "charge_data/x<Zt>.data" of the
// program's bin folder. A file holds N entries; each entry is a group of target shells
// n1..n2 with one effective charge (Zeff1) and Coulomb parameter charge (Zeff2), and the
// projectile shells m1..m2 the electrons are captured into:
//   N
//   then N times: label, Zeff1, Zeff2, n1, n2, m1, m2 (one value per line)
// Lines are read in pieces of at most 199 characters, each piece counting as a line.

#include <filesystem>

struct ChargeDataEntry {
  double Zeff1 = 0.0;  // effective target charge of the shell group
  double Zeff2 = 0.0;  // charge of the Coulomb (eikonal) parameter
  int n1 = 0, n2 = 0;  // target shells
  int m1 = 0, m2 = 0;  // projectile shells
};

// Status of ReadChargeData.
inline constexpr int kChargeDataRead = 1;
inline constexpr int kChargeDataMissing = -1;
inline constexpr int kChargeDataEmpty = -2;
inline constexpr int kChargeDataNoEntries = -3;
inline constexpr int kChargeDataTruncated = -4;

// The data file of target Zt (truncated to an integer) in the program's bin folder.
std::filesystem::path ChargeDataFile(double Zt);

// Capture cross section [cm2] of one entry into an ion of charge q at E [MeV/u]: the eikonal
// capture of every target shell n into every projectile shell m, weighted 2 n^2 m^2 (target
// electrons times final states); in pass 1 (one electron already in the K shell) the m = 1
// terms are weighted n^2 m^2.
double ShellPairCapture(const ChargeDataEntry& entry, double q, double E, int pass);

// Reads the file of target Zt twice: pass 0 sums the capture into the bare ion Zp (charge Zp),
// pass 1 into the one-electron ion (charge Zp - 0.3 for the first entry, Zp - 1 for the
// others). Returns kChargeDataRead, or a negative status; a missing file leaves both outputs
// untouched, otherwise they start at 0 and each holds its pass's sum once that pass is read.
int ReadChargeData(double Zp, double Zt, double E, double& captureBare, double& captureOneElectron);

// Tells the user once per file (win::MessageBox) that a data file could not be used, and that
// the equilibrium thickness goes on without its capture.
void ReportChargeDataProblem(int status, const std::filesystem::path& file);
// Forgets which files were reported (tests).
void ResetChargeDataReports();
