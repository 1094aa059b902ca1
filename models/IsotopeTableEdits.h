#pragma once
// Bulk edits of the chart's isotope table (IsoTable): marking the particle-bound nuclides that
// the table does not know as "Unknown" (code 16), undoing that mark, and loading the codes
// from a decay-mode text file. The callers write the table back to its file.

#include <filesystem>
#include <functional>

// Reports the percentage done (0..100) once per row of Z; false stops the walk.
using TableWalkProgress = std::function<bool(int percent)>;

// The code a nuclide (Z, N) that the table does not know gets from the search: "Unknown" (16)
// when the mass model calls it bound (stable, or alpha or beta radioactive), and a proton
// emitter below its barrier too when includeProtonEmitters and its proton half-life is not
// below thresholdUnbound [s]; otherwise 0.
int ParticleBoundSearchCode(int Z, int N, bool includeProtonEmitters, double thresholdUnbound);

// Every nuclide of code 0 (Z 0..200, N 0..500) gets its ParticleBoundSearchCode. Returns the
// number marked, or -1 when progress stopped the walk (the rows walked keep their marks).
int MarkParticleBoundUnknown(bool includeProtonEmitters, double thresholdUnbound, const TableWalkProgress& progress);

// Every nuclide of code 16 ("Unknown") back to 0; the number changed.
int ForgetUnknownNuclides();

// Loads a decay-mode file: lines "ZZZNNN code" (key Z * 1000 + N), "!" starts a comment line;
// a key of 0 or less, or a key without a number, ends the reading. Every nuclide not listed
// becomes 0; codes of -777 and keys outside Z 1..200, N 0..500 are skipped; a code is truncated
// to a whole number, one outside 0..78 is refused, and the refusals are named in one message.
// False (the table unchanged) when the file cannot be opened.
bool LoadDecayModeFile(const std::filesystem::path& path);
