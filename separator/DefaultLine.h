#pragma once
// The separator line a fresh start begins with: target (9Be, 1800 mg/cm2), stripper (C), a
// dipole, the wedge (Al), a second dipole, a Wien filter and seven silicon detectors, with
// the dipoles' first-order matrices of a two-stage fragment separator.

// Replaces the line by the default one, numbers its sections and builds its column map.
void CreateDefaultLine();
