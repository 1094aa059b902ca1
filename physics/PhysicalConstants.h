#pragma once
// Constants of the physics core, in its units (MeV, u, T m, V).

inline constexpr double kAtomicMassUnitMeV = 931.494061;  // energy of 1 u [MeV]
inline constexpr double kElectronMassMeV = 0.51099891;    // electron rest energy [MeV]

// The year of every half-life the program reads, converts or shows [s]: NUBASE2020's
// 365.2422 d (31 556 926 s), so that a half-life in years means the same in the nuclide
// database, the half-life tables and the decay systematics.
inline constexpr double kSecondsPerYear = 365.2422 * 86400.0;
